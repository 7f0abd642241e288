// The PVIs of a profile of the drawing as vertex records, for the profile files (data
// type 021).
#pragma once

#include "mfc/cstring.h"
#include "common/core/civil_records.h"
#include "reb/core/da021.h"

namespace reb {

// Empties the list (deleting its records) and appends one record per PVI of the
// profile, in the host's order: end flag (-1 first and last), station, elevation and
// the curve radius (0 without a curve). The number of PVIs, or 0 when the site, the
// alignment or the profile is not found. layout is set (1 for a layout profile, else
// 0) only when the profile is found.
int readProfileVertices(const CString& site, const CString& alignment, const CString& profile, int& layout,
                        TvertRebArray& vertices);

}  // namespace reb
