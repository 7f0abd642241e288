#include "reb66/commands/shell.h"

#include "pwsdk/ed/rx_registry.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/register_command.h"
#include "reb66/plugin/messages.h"
#include "reb66/plugin/roadway_connection.h"

namespace reb66 {
namespace {

struct Command {
  const wchar_t* name;
  PwRxFunctionPtr body;
};

constexpr Command kCommands[] = {
    {L"GWX_REB066EXPORT", CmdReb066Export},
    {L"GWX_REB066IMPORT", CmdReb066Import},
};

void initialise(void* appId) {
  if (auto* linker = PwRxDynamicLinker::cast(pwrxSysRegistry()->at(PWRX_DYNAMIC_LINKER))) {
    linker->unlockApplication(appId);
    linker->registerAppMDIAware(appId);
  }
  for (const Command& c : kCommands) reb::registerCommand(kCommandGroup, c.name, c.name, kCommandFlags, c.body, -1);
  loadReb66Messages();
}

void unload() {
  reb::clearLandConnection();
  releaseRoadwayApplication();
  if (PwEdCommandStack* stack = reb::registeredCommandStack())
    for (const Command& c : kCommands) stack->removeCmd(kCommandGroup, c.name);
}

}  // namespace

PwRx::AppRetCode entryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) initialise(appId);
  if (message == PwRx::kUnloadAppMsg) unload();
  return PwRx::kRetOK;
}

}  // namespace reb66
