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
  return guardEntryPoint(message, [&] { return reb::rebShell().entryPoint(message, appId); });
}

PWRX_API_VERSION_EXPORT
