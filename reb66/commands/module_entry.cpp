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
  try {
    return reb66::entryPoint(message, appId);
  } catch (...) {
    // A load that could not finish is refused; the host then removes what it left.
    return message == PwRx::kInitAppMsg ? PwRx::kRetError : PwRx::kRetOK;
  }
}

PWRX_API_VERSION_EXPORT
