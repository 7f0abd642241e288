// The module file the host loads by name (GrdxCustomDraw138.pwx): while it is loaded
// the registered callbacks run when surfaces are drawn.
#include "customdraw/custom_draw.h"
#include "pwsdk/ed/rx_app.h"

namespace {

class CustomDrawApp : public PwRxPwxApp {
 public:
  PwRx::AppRetCode On_kInitAppMsg(void* appId) override {
    const PwRx::AppRetCode rc = PwRxPwxApp::On_kInitAppMsg(appId);
    customdraw::attach();
    return rc;
  }
  PwRx::AppRetCode On_kUnloadAppMsg(void* appId) override {
    customdraw::detach();
    return PwRxPwxApp::On_kUnloadAppMsg(appId);
  }
};

CustomDrawApp theApp;

}  // namespace

PWRX_IMPLEMENT_APP_ENTRYPOINT(theApp)
