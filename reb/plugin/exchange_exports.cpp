// The exported bodies of the exchange commands, for callers outside the host's command
// table.
#include "pwsdk/rx_entry.h"
#include "reb/plugin/exchange_commands.h"

PWRX_EXPORT void zarn_gwx_reb021import() { reb::reb021ImportCommand(); }
PWRX_EXPORT void zarn_gwx_reb021export() { reb::reb021ExportCommand(); }
