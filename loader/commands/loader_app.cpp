// The menu loader's module: it loads the kit's menu file when the host loads it, and
// again on demand.
#include "loader/plugin/menu_groups.h"
#include "pwsdk/editor.h"
#include "pwsdk/ed/rx_app.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()

namespace {

constexpr wchar_t kMenuFile[] = L"GWX_Extension.cui";

void addResources(pwin::ResourceDirectory& d) { d.strings.push_back({100, L"ZRKloader"}); }
PWIN_RESOURCES(addResources)

void cmdBrennicRibbon() { loader::LoadMenuGroup(kMenuFile, false); }

const PwxCommandEntry kCommands[] = {
    PWXCOMMAND(L"ZRKloader9", L"BrennicRibbon", L"BrennicRibbon", PWRX_CMD_TRANSPARENT, cmdBrennicRibbon)};

class CZRKloaderApp : public PwRxPwxApp {
 public:
  CZRKloaderApp() : PwRxPwxApp(kCommands) {}
  PwRx::AppRetCode On_kInitAppMsg(void* appId) override {
    const PwRx::AppRetCode rc = PwRxPwxApp::On_kInitAppMsg(appId);
    // A missing menu is reported; the module stays loaded so the command can retry.
    loader::LoadMenuGroup(kMenuFile, false);
    return rc;
  }
};

CZRKloaderApp theApp;

}  // namespace

PWRX_IMPLEMENT_APP_ENTRYPOINT(theApp)
