// Turns polylines with arc segments (bulges) into chords for breaklines and boundaries:
// every chord stays within the mid-ordinate distance of its arc.
#pragma once

#include <vector>

#include "grdx/tin/tin_types.h"

namespace grdx::tin {

// A polyline vertex; `bulge` belongs to the segment that starts here: the tangent of a
// quarter of the arc's included angle, positive counter-clockwise, 0 for a straight one.
struct BulgeVertex {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double bulge = 0.0;
};

// Upper limit of chords per arc, whatever the mid-ordinate distance asks for.
inline constexpr int kMaxChordsPerArc = 4096;

// Vertices of the polyline with each arc replaced by equal chords whose mid-ordinate
// is at most `midOrdinate` (m; 0 or less gives the chord limit). Elevations run
// linearly along each arc. A closed polyline also turns its closing segment and ends
// with its first vertex again.
std::vector<Point3> tessellateBulgedPolyline(const std::vector<BulgeVertex>& vertices, bool closed,
                                             double midOrdinate);

}  // namespace grdx::tin
