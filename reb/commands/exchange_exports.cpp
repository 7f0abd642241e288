// The exported bodies of the exchange commands, for callers outside the host's command
// table.
#include "pwsdk/ed/rx_entry.h"
#include "reb/commands/exchange_commands.h"
#include "reb/commands/prism_volumes.h"
#include "reb/commands/surface_exchange_commands.h"

// Goes through the guarded callback, not through runReb021Import, so a caller from outside gets
// the same exception handling as the host.
PWRX_EXPORT void zarn_gwx_reb021import() { reb::reb021ImportCommand(); }
PWRX_EXPORT void zarn_gwx_reb021export() { reb::reb021ExportCommand(); }
PWRX_EXPORT void zarn_gwx_reb040import() { reb::reb040ImportCommand(); }
// Ends in the same import body as the 040 entry above, with 1 instead of 0 as its argument.
PWRX_EXPORT void zarn_gwx_reb050import() { reb::reb050ImportCommand(); }
PWRX_EXPORT void zarn_gwx_reb040export() { reb::reb040ExportCommand(); }
PWRX_EXPORT void zarn_gwx_reb050export() { reb::reb050ExportCommand(); }
PWRX_EXPORT void zarn_gwx_reb045import() { reb::reb045ImportCommand(); }
PWRX_EXPORT void zarn_gwx_reb045export() { reb::reb045ExportCommand(); }
// Calls the command body itself, which makes its own connection and shows its own dialog.
PWRX_EXPORT void zarn_gwx_prismvol1() { reb::prismVolumes1Command(); }
PWRX_EXPORT void zarn_gwx_prismvol2() { reb::prismVolumes2Command(); }
