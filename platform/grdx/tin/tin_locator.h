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
// Sampling along a line: a vertex or an edge this close to the line lies on it, a line
// end this close to the surface's rim lies on the surface, and stations this close
// together are one. Survey files carry three to six decimals, so a surface built from
// cross sections has its rim up to half a micrometre off the station line it was
// measured on.
inline constexpr double kSampleTolerance = 1e-6;  // m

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

  // Elevation at (x, y) for a point within `tolerance` of the surface: a corner that
  // close gives its own elevation; a point inside a triangle that is no sliver (every
  // height above the tolerance) the triangle's plane; else the nearest edge that close
  // its elevation at the nearest point. None farther from the surface.
  std::optional<double> elevationNear(double x, double y, double tolerance) const;

  // The surface along the straight segment from (x1, y1) to (x2, y2), within
  // kSampleTolerance: a point wherever the segment crosses a triangle edge or passes a
  // vertex (with the vertex's elevation), plus each end that lies on the surface (with
  // elevationNear's), ordered from the first end to the second, on the segment. A
  // segment along a row of edges meets them at their vertices. Where the segment leaves
  // the surface and enters it again nothing is interpolated across the gap. Empty when
  // the segment misses the surface.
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
