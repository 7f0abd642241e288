// What the hatch engine measures on a polyline again and again, kept with it: the
// length of every segment, the distance of every vertex from the start, and the boxes of
// the segments in a tree. A polyline makes it at its first measurement after a change
// (Polyline::index); copies share it.
#pragma once

#include <vector>

#include "hatchpoly/core/box_tree.h"
#include "hatchpoly/core/plane_geometry.h"

namespace hatchpoly {

struct PolylineIndex {
  std::vector<double> lengths;     // of segment k
  std::vector<double> cumulative;  // distance of vertex k from the start, k = 0 .. segment count
  BoxTree segments;
  // Rounding of the arithmetic on these coordinates: boxes are widened by it.
  double rounding = 0.0;
  // How far from the line of a query segment the segment intersection may place a hit on
  // a segment of this polyline, per unit of its tolerance: it compares slopes and
  // intercepts, not distances, so its slack grows with the segments and coordinates.
  double slackPerTolerance = 0.0;
};

// The segments whose intersection with the segment a-b (tolerance tol, as
// intersectSegments and intersectSegmentCircle take it) may give a point, ascending.
void segmentsNear(const Polyline& pl, const Pt& a, const Pt& b, double tol, std::vector<int>& out);

}  // namespace hatchpoly
