/*
 * Runs the profile and axis exchange commands behind one exception barrier. Each callback hands
 * its body to runGuarded as a plain function pointer, and the 040 and 050 commands share their
 * bodies, told apart by an argument of 0 or 1. A body that throws loses its connection to the land
 * application here, before the reason is shown.
 */
#include "reb/commands/exchange_commands.h"

#include <exception>

#include "mfc/cstring.h"
#include "pwsdk/ed/ed_failure.h"
#include "pwsdk/ed/ut_printf.h"
#include "common/plugin/land_connection.h"
#include "reb/commands/reb021_export.h"
#include "reb/commands/reb021_import.h"
#include "reb/commands/reb040_export.h"
#include "reb/commands/reb040_import.h"

namespace reb {

void runGuarded(void (*body)()) {
  try {
    body();
  } catch (const std::exception& e) {
    // The REB021 bodies release the connection as one of their last steps, which an exception
    // skips; the handler makes up for it.
    releaseLandApplication();
    const CString reason = L"The command stopped: " + CString(AnsiToWide(e.what()).c_str());
    pwutPrintf(L"\n%ls\n", reason.GetString());
    pwedCommandFailedAsShown(reason.GetString());
  } catch (...) {
    releaseLandApplication();
    pwutPrintf(L"\nThe command stopped.\n");
    pwedCommandFailedAsShown(L"The command stopped.");
  }
}

void reb021ImportCommand() { runGuarded(runReb021Import); }
void reb021ExportCommand() { runGuarded(runReb021Export); }
// A lambda without captures converts to the function pointer runGuarded takes, so the 0 has to be
// written inside it.
void reb040ImportCommand() { runGuarded([] { runReb040Import(0); }); }
void reb050ImportCommand() { runGuarded([] { runReb040Import(1); }); }
void reb040ExportCommand() { runGuarded([] { runReb040Export(0); }); }
void reb050ExportCommand() { runGuarded([] { runReb040Export(1); }); }

}  // namespace reb
