// Point location and sampling on a built triangulation through a uniform grid over the
// triangles. Works the same for triangulated and imported surfaces.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "grdx/tin/tin_types.h"

namespace grdx::tin {

// How far outside a triangle a point may lie and still count as inside it: rounding of
// survey coordinates in the millions, not a modelling tolerance.
inline constexpr double kLocateTolerance = 1e-8;  // m
// Two sample points of a section closer than this along the segment are one point.
inline constexpr double kSampleMergeTolerance = 1e-7;  // m

class TinLocator {
 public:
  // Borrows `mesh`, which must outlive the locator and stay unchanged.
  explicit TinLocator(const TinMesh& mesh);

  const TinMesh& mesh() const { return *m_mesh; }

  // The first triangle (in mesh order) that holds (x, y), points on an edge included;
  // none outside the surface. Triangles without plan area hold nothing.
  std::optional<std::int32_t> findTriangle(double x, double y,
                                           double tolerance = kLocateTolerance) const;

  // Elevation of the surface at (x, y) from the plane of the triangle that holds it;
  // none outside the surface.
  std::optional<double> elevationAt(double x, double y,
                                    double tolerance = kLocateTolerance) const;

  // The surface along the straight segment from (x1, y1) to (x2, y2): a point wherever
  // the segment crosses a triangle edge or passes a vertex, plus each end that lies on
  // the surface, ordered from the first end to the second, with the surface's
  // elevation. Where the segment leaves the surface and enters it again nothing is
  // interpolated across the gap. Empty when the segment misses the surface.
  std::vector<Point3> sampleSegment(double x1, double y1, double x2, double y2) const;

  // Triangles whose grid cells meet `box`, ascending and without repeats. A superset of
  // the triangles that overlap the box.
  void trianglesNear(const Extent& box, std::vector<std::int32_t>& out) const;

 private:
  std::int32_t columnOf(double x) const;
  std::int32_t rowOf(double y) const;
  void addCell(std::int32_t column, std::int32_t row, std::vector<std::int32_t>& out) const;

  const TinMesh* m_mesh;
  Extent m_extent;
  double m_cellSize = 1.0;
  std::int32_t m_columns = 0;
  std::int32_t m_rows = 0;
  std::vector<std::size_t> m_cellStart;  // columns * rows + 1 offsets
  std::vector<std::int32_t> m_cellTriangles;
};

}  // namespace grdx::tin
