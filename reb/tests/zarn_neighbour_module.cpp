// A module that shares the command group "ZARN_" with GWX_REB, as GWX_VOLUME does.
#include "pwsdk/editor.h"

namespace {

void cmdNeighbour() { pwutPrintf(L"neighbour runs\n"); }

PwEdCommandStack* stack() { return PwEdCommandStack::cast(pwrxSysRegistry()->at(PWRX_COMMAND_STACK)); }

}  // namespace

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) {
    pwrxDynamicLinker()->unlockApplication(appId);
    stack()->addCommand(L"ZARN_", L"TESTZARNNEIGHBOUR", L"TESTZARNNEIGHBOUR", 3, cmdNeighbour);
  } else if (message == PwRx::kUnloadAppMsg) {
    stack()->removeCmd(L"ZARN_", L"TESTZARNNEIGHBOUR");
  }
  return PwRx::kRetOK;
}

PWRX_API_VERSION_EXPORT
