// GWX_HatchPoly.pwx: the library's exports to the host.
#include "common/plugin/extension_module.h"
#include "hatchpoly/commands/shell.h"
#include "hatchpoly/ui/button_bitmaps.h"
#include "hatchpoly/ui/info_pictures.h"
#include "pwsdk/ed/rx_entry.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()
PWIN_RESOURCES(hatchpoly::addButtonBitmaps)
PWIN_RESOURCES(hatchpoly::addInfoPictures)

namespace {
// A static object: its constructor runs while the library is being loaded, before the host can
// call pwrxEntryPoint, and its destructor when the library is unloaded.
const ExtensionModuleLink attach;
}  // namespace

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  return guardEntryPoint(message, [&] { return hatchpoly::entryPoint(message, appId); });
}

PWRX_API_VERSION_EXPORT
