// Bringing two edge polylines into a common frame: the common stretch, corresponding
// stations, and the closed outline of the band between them.
#pragma once

#include <vector>

#include "hatchpoly/core/plane_geometry.h"

namespace hatchpoly {

struct MatchedRange {
  double a = 0.0;  // start distance on the first edge
  Pt p1;           // start point on the second edge
  double b = 0.0;  // end distance on the first edge
  Pt p2;           // end point on the second edge
};

// False when the edges share no stretch. May restart a closed first edge, restarts a
// closed second edge at the start point and turns the second edge to run like the first.
bool matchEdgePair(bool perpendicular, Polyline& first, Polyline& second, MatchedRange& out);

struct StationPair {
  double first = 0.0;
  double second = 0.0;
};

std::vector<StationPair> sampleStationPairs(const Polyline& first, const Polyline& second,
                                            double a, double& b);

// The band from the first edge's parameter pa to pb, then the second edge back from
// parameter qb to qa, closed. Bulges belong to the segment that starts at each vertex.
Polyline buildBandLoop(const Polyline& first, double pa, double pb, const Polyline& second,
                       double qa, double qb);

}  // namespace hatchpoly
