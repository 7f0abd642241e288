#include "lanes/plugin/shell.h"

#include "common/core/cxmsg.h"
#include "common/plugin/host_catalogue.h"
#include "lanes/plugin/reactors.h"
#include "libs/civil/gwx_velmlib.h"
#include "pwsdk/ed_host.h"
#include "pwsdk/rx_registry.h"
#include "reb/plugin/register_command.h"

namespace lanes {

CString currentCountry = L"DEU";
CString currentStdVer = L"0";
bool lanesReactorEnabled = false;

namespace {

CxMsgCatalogue g_catalogue(kCatalogueName);

struct Command {
  const wchar_t* name;
  PwRxFunctionPtr body;
};

constexpr Command kCommands[] = {
    {L"GWX_LANES", cmdLanes},
    {L"GWX_COUNTRY", cmdCountry},
    {L"GWX_EXTENSIONVER", cmdExtensionVer},
    {L"GWX_LANESTEST", cmdLanesTest},
};

void initialise(void* appId) {
  if (auto* linker = PwRxDynamicLinker::cast(pwrxSysRegistry()->at(PWRX_DYNAMIC_LINKER))) {
    linker->unlockApplication(appId);
    linker->registerAppMDIAware(appId);
  }
  connectCxMsgToHost();
  for (const Command& c : kCommands) reb::registerCommand(kCommandGroup, c.name, c.name, kCommandFlags, c.body, -1);
  initHAlignmentReactorClass();
  initLaneHatchReactorClass();
  lanesReactorEnabled = true;
}

void unload() {
  lanesReactorEnabled = false;
  zarn_gwx_releaseGrdxObject();
  if (PwEdCommandStack* stack = reb::registeredCommandStack()) stack->removeGroup(kCommandGroup);
  g_catalogue.release();
}

}  // namespace

CString getMessageText(int number) { return g_catalogue.get(number); }

CWnd* mainWindow() { return CWnd::FromHandle(pwsw_pwhostMainWnd()); }

PwRx::AppRetCode entryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) initialise(appId);
  if (message == PwRx::kUnloadAppMsg) unload();
  return PwRx::kRetOK;
}

}  // namespace lanes
