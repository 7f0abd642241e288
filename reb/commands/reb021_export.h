// GWX_REB021EXPORT: the PVIs of one layout profile to a profile file (data type 021).
#pragma once

namespace reb {

// The whole command: connection, dialog with its pick loop, writing, messages.
void runReb021Export();

}  // namespace reb
