// Model-space entities of the plug-in beside the boundary polylines of the import: no
// command draws with these, callers of the plug-in's code may.
#pragma once

#include "pwsdk/db/db_id.h"
#include "pwsdk/db/ge_array.h"

namespace reb66 {

// A line from start to end on the layer (created with colour 7 when missing). The
// colour index is set only below 255; 255 and above leave the line by layer. Null id
// when there is no working drawing or the line cannot be appended.
PwDbObjectId AddLine(const PwGePoint3d& start, const PwGePoint3d& end, const wchar_t* layer, int colorIndex);

}  // namespace reb66
