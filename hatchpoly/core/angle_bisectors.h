// Guide lines across the slope at the bends of the first edge. Perpendicular hatch lines
// stop at them, and convex bends are fanned along them.
#pragma once

#include <vector>

#include "hatchpoly/core/plane_geometry.h"

namespace hatchpoly {

struct AngleBisector {
  bool hit = false;       // used by the hatch lines: the guide line is drawn
  double distance = 0.0;  // station of the vertex on the first edge
  bool offEdge = false;   // does not end on the second edge
  Pt start, end;          // from the vertex towards the second edge
  bool hasContinuation = false;
  Pt contStart, contEnd;  // from a crossing with another guide line on to the second edge
};

std::vector<AngleBisector> createAngleBisectors(const Polyline& first, const Polyline& second, double a,
                                                double b);

}  // namespace hatchpoly
