// The civil host's custom-draw module: a plug-in makes a client object, registers draw
// callbacks on it, and from then on the module calls them each time the host draws a
// TIN surface (here: when PLOT draws one), with the surface as an automation object
// and a draw target the callback adds multiline texts to. The module draws those
// texts after the surface's mesh and forgets them.
//
// The callbacks only run while the module file (GrdxCustomDraw138) is loaded in the
// host: loading it hooks the module into the surfaces' drawing, unloading takes it out.
// A plug-in's registrations survive that; they end with customDrawUnregisterCallbacks
// or the client's destruction. Callbacks are called in the order they were registered.
// The view kind passed is kCustomDrawPlanView for a plot.
#pragma once

#include <string>

#include "com/com.h"
#include "pwsdk/db/db_id.h"

class PwDbPlotContext;

inline constexpr int kCustomDrawPlanView = 1;
inline constexpr int kCustomDrawModelView = 2;

// One multiline text the callback added; it belongs to the draw target.
struct IGrdxDrawMText : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x5d0c31a7, 0x2f84, 0x4b1e, {0x8e, 0x62, 0x17, 0xa4, 0xc9, 0x03, 0x5b, 0xd6}};
  // 0 to 256 (256 by layer); E_INVALIDARG outside.
  virtual HRESULT put_ColorIndex(LONG colorIndex) = 0;
  // A layer of the drawing; empty means the surface's own layer. E_INVALIDARG for a
  // layer the drawing does not have.
  virtual HRESULT put_Layer(BSTR layer) = 0;
  virtual HRESULT put_Height(double height) = 0;
  // 1 to 9 (top left ... bottom right); E_INVALIDARG outside.
  virtual HRESULT put_AttachmentPoint(LONG attachment) = 0;
};

struct IGrdxDrawTarget : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xa1e94f02, 0x6c3b, 0x4d57, {0x90, 0x8a, 0x3e, 0x21, 0x7d, 0xb5, 0x46, 0xc8}};
  // A text at the point ("\P" breaks paragraphs). E_INVALIDARG for a point or width
  // that is not finite.
  virtual HRESULT AddMText(double x, double y, double z, double width, BSTR text, IGrdxDrawMText** mtext) = 0;
};

// The callback: view kind, the surface (IDispatch of the civil host's surface object),
// the draw target. Returns 0 when it drew nothing on purpose, else 1.
using GrdxCustomDrawCallback = int (*)(const int* viewKind, IDispatch* surface, IDispatch* drawTarget);

// A plug-in's client: its application name and its callbacks.
class GrdxCustomDrawClient {
 public:
  explicit GrdxCustomDrawClient(const wchar_t* applicationName);
  ~GrdxCustomDrawClient();
  GrdxCustomDrawClient(const GrdxCustomDrawClient&) = delete;
  GrdxCustomDrawClient& operator=(const GrdxCustomDrawClient&) = delete;
  const std::wstring& applicationName() const { return m_name; }

 private:
  std::wstring m_name;
};

// The module's four entries. Create constructs the client in the caller's storage;
// destroy ends it (and its registrations). Register gives 0 (done) or -1 (no client or
// no callback); unregister gives the number of callbacks removed.
void customDrawClientCreate(GrdxCustomDrawClient* storage, const wchar_t* applicationName);
void customDrawClientDestroy(GrdxCustomDrawClient* client);
int customDrawRegisterCallback(GrdxCustomDrawClient* client, GrdxCustomDrawCallback callback);
int customDrawUnregisterCallbacks(GrdxCustomDrawClient* client);

namespace customdraw {

// The callbacks registered now, over all clients.
int registeredCallbacks();
// Runs the callbacks for a surface and draws what they added. What the hook calls.
void drawSurface(PwDbObjectId surface, PwDbPlotContext& context);
// Hooks the module into the surfaces' drawing, or takes it out.
void attach();
void detach();
bool attached();

}  // namespace customdraw
