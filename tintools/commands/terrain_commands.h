// The terrain commands: the triangle annotation's settings of a surface, the number
// grid, and the lisp function of the grid.
#pragma once

namespace tintools {

void cmdDtmTriangleAnnotation();
void cmdDtmDepth();
// The lisp function DtmDepth: (DtmDepth surface [depth-mode]).
int lispDtmDepth();

}  // namespace tintools
