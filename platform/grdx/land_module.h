// The civil land module: while it is among the host's loaded modules, the host's
// application hands out the civil applications. pwhost loads it as the module file
// grdxuiland.pwx; tests that run without pwhost list it with loadLandModule.
#pragma once

#include "pwsdk/ed/rx_entry.h"

namespace grdx {

PwRx::AppRetCode landModuleEntryPoint(PwRx::AppMsgCode message, void* appId);

// Lists the land module as a module linked into the process. True when it is loaded
// afterwards.
bool loadLandModule();
// Unloads it again. True when it was unloaded.
bool unloadLandModule();

}  // namespace grdx
