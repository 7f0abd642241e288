// GWX_VelmReport.pwx: the library's attach and its exports to the host.
#include "common/plugin/extension_module.h"
#include "pwsdk/ed/rx_entry.h"
#include "common/plugin/register_command.h"
#include "report/commands/report_commands.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()

namespace {
// A static object: it is constructed while the library loads, before the host can call the entry
// point.
const ExtensionModuleLink attach;
}  // namespace

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  return guardEntryPoint(message, [&] {
    switch (message) {
      case PwRx::kInitAppMsg:
        reb::unlockApplicationMdiAware(appId);
        report::registerReportCommands();
        break;
      case PwRx::kUnloadAppMsg:
        report::unloadReportPlugin();
        break;
      // Other messages cause no action and are still answered with kRetOK, like the two handled
      // above.
      default:
        break;
    }
    return PwRx::kRetOK;
  });
}

PWRX_API_VERSION_EXPORT
