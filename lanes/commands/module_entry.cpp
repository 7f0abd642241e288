// GWX_Lanes.pwx: the library's exports to the host and to outside callers.
#include "com/olesafearray.h"
#include "com/safearray.h"
#include "com/variant.h"
#include "common/plugin/export_guard.h"
#include "common/plugin/extension_module.h"
#include "lanes/commands/shell.h"
#include "lanes/plugin/lanes_export.h"
#include "lanes/plugin/module_state.h"
#include "lanes/plugin/reactors.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/ed/rx_entry.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()

namespace {
// Constructed while the library is being loaded, before the host can call pwrxEntryPoint.
const ExtensionModuleLink attach;
}  // namespace

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  return guardEntryPoint(message, [&] { return lanes::entryPoint(message, appId); });
}

PWRX_API_VERSION_EXPORT

// The alignment's lanes as rows (number, label, width, driving flag), by lane number.
extern "C" __attribute__((visibility("default"))) int getLanes(const char* alignmentHandle, SAFEARRAY** lanes) {
  // The work is passed as a lambda so that all of it, argument handling included, runs inside the
  // guard.
  return guardExport(0, [&] { return lanes::getLanesArray(alignmentHandle, lanes); });
}

extern "C" __attribute__((visibility("default"))) double getLaneWidth() { return 0.0; }

// Any positive value switches the reactor on, zero and negatives switch it off: 5 returns 1, -1
// returns 0. The flag is the one set on load and cleared on unload.
extern "C" __attribute__((visibility("default"))) int enableLanesReactor(int on) {
  lanes::lanesReactorEnabled = on > 0;
  return lanes::lanesReactorEnabled ? 1 : 0;
}

extern "C" __attribute__((visibility("default"))) bool addLanesReactor(PwDbObject* alignment) {
  // The qualifier is essential: a plain addLanesReactor here would name this export and call
  // itself.
  return guardExport(false, [&] { return lanes::addLanesReactor(alignment); });
}
