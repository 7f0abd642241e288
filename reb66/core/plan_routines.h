// Plan routines of the plug-in that its commands do not call: the side of a line, the
// crossing of two segments, and tidying a 3D point list.
#pragma once

#include <vector>

#include "reb66/core/da66_records.h"

namespace reb66 {

// "L" when p lies left of the directed line from a to b in the plan, else "R".
const wchar_t* SideOfLine(const tpoint3& a, const tpoint3& b, const tpoint3& p);

// Plan crossing of segment p1-p2 with segment q1-q2: 1 with the crossing (x, y, 0),
// else -1 with (0, 0, -1) (velm::intersectSegments). Segments whose x extent is below
// the tolerance are vertical; collinear overlapping segments cross at the start of the
// one that lies in the other; a candidate counts only within both segments' extents
// widened by the tolerance.
int IntersectSegments2d(tpoint3 p1, tpoint3 p2, tpoint3 q1, tpoint3 q2, tpoint3& crossing, double tolerance);

// Removes every point within 0.001 m (in space) of an earlier one, then cuts out the
// loops where the line crosses itself in the plan: the part between a segment and a
// later segment that crosses it gives way to the crossing point.
void CleanPolylinePoints(std::vector<tpoint3>& points);

}  // namespace reb66
