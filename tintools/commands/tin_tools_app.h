// The terrain-annotation plug-in's application: its binding to the civil host's
// custom-draw module and its commands.
#pragma once

#include "customdraw/custom_draw.h"
#include "pwsdk/ed/rx_app.h"

namespace tintools {

inline constexpr wchar_t kCommandGroup[] = L"DTM_TOOLS";
// The names the custom-draw module goes by: as the host lists it when it loaded the
// module itself, and the module file this plug-in loads.
inline constexpr wchar_t kCustomDrawListed[] = L"GrdxCustomDraw.pdx";
inline constexpr wchar_t kCustomDrawModule[] = L"GrdxCustomDraw138";

class CTinEditToolsApp : public PwRxPwxApp {
 public:
  CTinEditToolsApp();
  PwRx::AppRetCode On_kInitAppMsg(void* appId) override;
  PwRx::AppRetCode On_kUnloadAppMsg(void* appId) override;
  bool loadedCustomDraw() const { return m_loadedCustomDraw; }

 private:
  PwRx::AppRetCode initTinEditTools(void* appId);
  PwRx::AppRetCode unloadTinEditTools(void* appId);
  bool m_loadedCustomDraw = false;
};

CTinEditToolsApp& tinEditToolsApp();
GrdxCustomDrawClient* customDrawClient();

}  // namespace tintools
