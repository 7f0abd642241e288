// Fans of hatch lines round a convex bend of the first edge, across the bend's guide
// line: first parallel to the incoming segment's normal, then to the outgoing one's.
#pragma once

#include <vector>

#include "hatchpoly/core/angle_bisectors.h"
#include "hatchpoly/core/hatch_lines.h"

namespace hatchpoly {

struct FanInput {
  double d = 0.0;  // station of the line just drawn
  double s = 0.0;  // spacing to the next station
  double longScale = 1.0;
  double shortScale = 0.5;
  int side = 1;  // +1: the second edge lies to the right of the first edge's direction
  bool cut = false;
};

// False, and nothing drawn, when the bend is not convex, the edge cannot be evaluated
// or the guide line gives no positive step along it.
bool createFanLines(const Polyline& first, const Polyline& second, const FanInput& in, bool& isLong,
                    AngleBisector& bisector, std::vector<HatchLine>& lines);

}  // namespace hatchpoly
