// GWX_REB021IMPORT: a profile file (data type 021) to a new layout profile of an
// alignment, with its vertical curves, shown in a profile view.
#pragma once

namespace reb {

// The whole command: connection, dialog with its pick loop, reading, the new profile.
void runReb021Import();

}  // namespace reb
