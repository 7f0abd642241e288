// GWX_REB040EXPORT and GWX_REB050EXPORT: alignments of the drawing as the axes of an
// axis file, each under its Kennzahl.
#pragma once

namespace reb {

// format: 0 data type 040, 1 data type 050.
void runReb040Export(int format);

}  // namespace reb
