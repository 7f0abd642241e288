// Where the widening of each curve of an alignment starts, where it is complete and
// where it ends, by the national standard: an ordered list of widening points.
#pragma once

#include <functional>
#include <vector>

#include "lanes/core/curve_widening.h"
#include "lanes/core/widening.h"

namespace lanes {

struct WideningInput {
  std::vector<taxel> elements;  // the alignment's horizontal elements, in order
  int vehicleMask = 0;
  double halfTransition = -1;  // m; negative: computed from the design speed and lanes
  LaneList leftLanes, rightLanes;
  double startStation = 0;
  double direction = 1;  // +1 when stations grow along the alignment
  double designSpeed = 0;  // km/h
};

// Told when a requested run-in or run-out length is cut to the room available:
// (requested, limit), both m.
using LengthLimitSink = std::function<void(double requested, double limit)>;

// Fills `points` (emptied first) and returns the number of elements processed.
int computeWidenings(const WideningInput& input, const WideningRules& rules, std::vector<twidening>& points,
                     const LengthLimitSink& onLimit = {});

// The Swiss half transition length for a radius, m.
double swissHalfTransition(double radius);

}  // namespace lanes
