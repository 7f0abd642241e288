// The horizontal geometry of one alignment of the drawing as element records, for the
// axis files.
#pragma once

#include "common/core/civil_records.h"
#include "mfc/cstring.h"

namespace reb {

// A spiral counts as degenerate below this sharp-end radius, m, or this turn, rad.
inline constexpr double kDegenerateSpiralRadius = 0.001;
inline constexpr double kDegenerateSpiralTurn = 0.001;

// Empties elements (deleting the records) and reads the alignment of that site (empty
// or beginning with '*': no site) and name into them; start receives its start station
// when it is found. Returns the number of entities visited; 0 when the alignment is not
// found or has no entities; -(i + 1) when record i is the first spiral with a sharp-end
// radius below 0.001 m or a turn below 0.001 rad (directions compared modulo 2 pi); the
// records stay then.
int readAlignmentElements(const CString& site, const CString& alignment, double* start, TaxelArray& elements);

// The first degenerate spiral among the records, or -1.
int firstDegenerateSpiral(const TaxelArray& elements);

}  // namespace reb
