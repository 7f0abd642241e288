// The library's entry point: the host loads it as a module too. It registers nothing;
// at initialisation it lets itself be unloaded and declares that it works with several
// drawings.
#include "pwsdk/ed/rx_entry.h"
#include "pwsdk/ed/rx_registry.h"

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  try {
    if (message == PwRx::kInitAppMsg) {
      if (auto* linker = PwRxDynamicLinker::cast(pwrxSysRegistry()->at(PWRX_DYNAMIC_LINKER))) {
        linker->unlockApplication(appId);
        linker->registerAppMDIAware(appId);
      }
    }
  } catch (...) {
    // Nothing of the host throws here; an entry point never lets anything out.
  }
  return PwRx::kRetOK;
}

PWRX_API_VERSION_EXPORT
