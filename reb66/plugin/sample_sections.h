// DA066 export: the chosen surfaces cut along the sample lines of a sample line group.
//
// One section per usable sample line (in the group's order), holding one surface line
// per pair of a drawing surface and a chosen entry of that surface's name, in the order
// of the drawing's surfaces. A sample line that is bent or not at right angles to the
// alignment (message 323) or whose station does not fit the DA066 station field
// (message 324) is left out; one where the alignment changes direction is used with
// warning 325. Offsets are negative left of the alignment, whichever way the line runs.
#pragma once

#include "mfc/cstring.h"
#include "reb66/core/da66_records.h"

namespace reb66 {

// Stations from this value on do not fit the DA066 station field (m).
inline constexpr double kLargestStation = 999999.999;

// Appends the sections to the set. False (after a message) when the alignment or the
// sample line group cannot be found. Needs the land connection.
bool SampleCorridorSections(const CString& outputFile, tda66set& set);

}  // namespace reb66
