// GWX_REB66.pwx: the library's exports to the host.
#include "common/plugin/extension_module.h"
#include "pwsdk/ed/rx_entry.h"
#include "reb66/commands/shell.h"
#include "reb66/ui/bitmaps.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()
PWIN_RESOURCES(reb66::addDialogBitmaps)

namespace {
const ExtensionModuleLink attach;
}  // namespace

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  // The lambda captures both parameters by reference, so guardEntryPoint may run it only during
  // this call; the host's return code is the one entryPoint gives.
  return guardEntryPoint(message, [&] { return reb66::entryPoint(message, appId); });
}

PWRX_API_VERSION_EXPORT
