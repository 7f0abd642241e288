// A module that brings GWX_CHECKSTANDARD into pwhost for the tests, with the country
// setting given by the command STANDARDCOUNTRY instead of the regional settings file.
#include "common/plugin/host_catalogue.h"
#include "lanes/plugin/check_standard.h"
#include "lanes/plugin/lanes_messages.h"
#include "mfc/resource_module.h"
#include "pwsdk/editor.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()

namespace {

CString& country() {
  static CString c;
  return c;
}

void cmdCheckStandard() { lanes::checkStandard(country()); }

void cmdCountry() {
  wchar_t text[64] = {};
  if (pwedGetString(0, L"Country standard: ", text) == RTNORM) country() = text;
}

PwEdCommandStack* stack() { return PwEdCommandStack::cast(pwrxSysRegistry()->at(PWRX_COMMAND_STACK)); }

}  // namespace

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) {
    pwrxDynamicLinker()->unlockApplication(appId);
    connectCxMsgToHost();
    stack()->addCommand(L"GWX_", lanes::kCheckStandardCommand, lanes::kCheckStandardCommand, 3, cmdCheckStandard);
    stack()->addCommand(L"GWX_", L"STANDARDCOUNTRY", L"STANDARDCOUNTRY", 3, cmdCountry);
  } else if (message == PwRx::kUnloadAppMsg) {
    stack()->removeCmd(L"GWX_", lanes::kCheckStandardCommand);
    stack()->removeCmd(L"GWX_", L"STANDARDCOUNTRY");
    lanes::releaseMessageText();
  }
  return PwRx::kRetOK;
}

PWRX_API_VERSION_EXPORT
