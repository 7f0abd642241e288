// Figures of a built surface: what a listing of the surface shows.
#pragma once

#include <cstddef>

#include "grdx/tin/tin_types.h"

namespace grdx::tin {

struct TinStatistics {
  std::size_t pointCount = 0;
  std::size_t triangleCount = 0;
  double planArea = 0.0;      // m2, triangles projected to the plan
  double slopedArea = 0.0;    // m2, triangles as they lie in space
  double minElevation = 0.0;  // m; both 0 for an empty surface
  double maxElevation = 0.0;  // m
  Extent extent;
};

TinStatistics surfaceStatistics(const TinMesh& mesh);

}  // namespace grdx::tin
