// GWX_REB040IMPORT and GWX_REB050IMPORT: the axes of an axis file as new alignments,
// drawn by their tangent polygon (PI) or element by element as fixed and floating
// entities.
#pragma once

namespace reb {

// format: 0 data type 040, 1 data type 050.
void runReb040Import(int format);

}  // namespace reb
