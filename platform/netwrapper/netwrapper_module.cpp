// The module file netwrapper.pwx: while pwhost has it loaded, the SUPERELEVATION command
// is there.
#include "netwrapper/superelevation_command.h"
#include "pwsdk/ed/rx_entry.h"

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) {
    if (PwRxDynamicLinker* linker = pwrxDynamicLinker()) {
      linker->unlockApplication(appId);
      linker->registerAppMDIAware(appId);
    }
    netwrapper::registerSuperelevationCommands();
  } else if (message == PwRx::kUnloadAppMsg) {
    netwrapper::removeSuperelevationCommands();
  }
  return PwRx::kRetOK;
}

PWRX_API_VERSION_EXPORT
