// GWX_REB.pwx: the library's attach and its exports to the host.
#include "common/plugin/extension_module.h"
#include "pwsdk/ed/rx_entry.h"
#include "reb/commands/shell.h"
#include "reb/ui/surface_exchange_templates.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()
PWIN_RESOURCES(reb::addSurfaceExchangeTemplates)

namespace {
const ExtensionModuleLink attach;
}  // namespace

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  try {
    return reb::rebShell().entryPoint(message, appId);
  } catch (...) {
    // A load that could not finish is refused; the host then removes what it left.
    return message == PwRx::kInitAppMsg ? PwRx::kRetError : PwRx::kRetOK;
  }
}

PWRX_API_VERSION_EXPORT
