// Builds a surface's triangulation from its definition: a constrained Delaunay
// triangulation of the points with the breaklines as constraints (exact predicates, so
// crossing breaklines meet in a new vertex), then cut by the boundaries. A definition
// with fixed triangles is taken as it stands.
#pragma once

#include <cstddef>

#include "grdx/tin/tin_definition.h"
#include "grdx/tin/tin_types.h"

namespace grdx::tin {

// Points closer than this in plan are one point. Below the millimetre of survey data,
// so distinct surveyed points never merge.
inline constexpr double kDuplicatePointTolerance = 1e-4;  // m

// What the build did with its input, for messages and tests.
struct TinBuildReport {
  std::size_t inputPoints = 0;      // points, point-file points and breakline vertices
  std::size_t mergedPoints = 0;     // of those, merged into an earlier one
  std::size_t crossingPoints = 0;   // vertices made where breaklines cross
  std::size_t boundaryPoints = 0;   // vertices made along non-destructive boundaries
  std::size_t removedTriangles = 0; // triangles the boundaries took away
};

// Duplicates: breakline vertices come before loose points and point-file points; of
// several points within kDuplicatePointTolerance the first keeps its elevation, so a
// breakline decides the height where it meets a surveyed point. Where two breaklines
// cross, the new vertex takes the mean of both breaklines' heights there, each read
// between the breakline's own vertices however often it is crossed.
// Fails only on a coordinate that is not a finite number (naming it); fewer than three
// points not on one line give success with an empty mesh.
TinStatus buildTinMesh(const TinDefinition& definition, TinMesh& out,
                       TinBuildReport* report = nullptr);

}  // namespace grdx::tin
