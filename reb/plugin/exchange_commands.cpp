/*
 * Runs the import and export bodies inside a guard that catches their exceptions, drops the land
 * connection and prints a line for the user, with the exception's text when it has one.
 */
#include "reb/plugin/exchange_commands.h"

#include <exception>

#include "mfc/cstring.h"
#include "pwsdk/ut_printf.h"
#include "reb/plugin/land_connection.h"
#include "reb/plugin/reb021_export.h"
#include "reb/plugin/reb021_import.h"

namespace reb {

void runGuarded(void (*body)()) {
  try {
    body();
  } catch (const std::exception& e) {
    // Released before the message is built, so the connection is gone even if making the text
    // throws.
    releaseLandApplication();
    pwutPrintf(L"\nThe command stopped: %ls\n", CString(AnsiToWide(e.what()).c_str()).GetString());
  } catch (...) {
    releaseLandApplication();
    pwutPrintf(L"\nThe command stopped.\n");
  }
}

void reb021ImportCommand() { runGuarded(runReb021Import); }
void reb021ExportCommand() { runGuarded(runReb021Export); }

}  // namespace reb
