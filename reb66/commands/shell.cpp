/*
 * Sets the plug-in up and takes it down as the host's messages demand. entryPoint sends
 * kInitAppMsg to initialise and kUnloadAppMsg to unload, and answers every message with kRetOK.
 * Registration and removal both go through kCommands, so a new command needs only an entry there.
 */
#include "reb66/commands/shell.h"

#include "common/plugin/land_connection.h"
#include "common/plugin/register_command.h"
#include "reb66/plugin/messages.h"
#include "reb66/plugin/roadway_connection.h"

namespace reb66 {
namespace {

constexpr reb::CommandEntry kCommands[] = {
    {L"GWX_REB066EXPORT", CmdReb066Export},
    {L"GWX_REB066IMPORT", CmdReb066Import},
};

void initialise(void* appId) {
  reb::unlockApplicationMdiAware(appId);
  reb::registerCommands(kCommandGroup, kCommands, kCommandFlags);
  loadReb66Messages();
}

void unload() {
  reb::clearLandConnection();
  releaseRoadwayApplication();
  reb::removeCommands(kCommandGroup, kCommands);
}

}  // namespace

PwRx::AppRetCode entryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) initialise(appId);
  if (message == PwRx::kUnloadAppMsg) unload();
  return PwRx::kRetOK;
}

}  // namespace reb66
