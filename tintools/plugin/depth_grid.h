// The height or depth number grid: a surface's elevations on the drawing's grid over
// its limits, as texts in one new anonymous block inserted at the origin.
#pragma once

#include "pwsdk/database.h"

namespace tintools {

// False, writing nothing, when the surface cannot be reached or the grid unit is not
// positive.
bool writeDepthNumberGrid(PwDbObjectId surface, int depthMode);
// One grid text in the block (x shifted by USERR1); the block is open for write.
Pwdb::Status appendGridText(PwDbObjectId& id, const PwGePoint3d& position, const wchar_t* text, double height,
                            double rotation, int colour, PwDbBlockTableRecord* block);

}  // namespace tintools
