// The module file of the civil land module (grdxuiland.pwx).
#include "grdx/land_module.h"

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  return grdx::landModuleEntryPoint(message, appId);
}

PWRX_API_VERSION_EXPORT
