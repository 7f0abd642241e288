// Point-in-polygon for boundaries with many vertices: the edges are bucketed in
// horizontal strips so a test looks at the few edges of one strip.
#pragma once

#include <cstdint>
#include <vector>

#include "grdx/tin/tin_types.h"

namespace grdx::tin {

enum class PolygonSide { Outside, Inside, OnBoundary };

class PolygonIndex {
 public:
  // `ring` is a closed plan polygon; a last vertex equal to the first is ignored.
  // Fewer than three distinct vertices give a polygon that contains nothing.
  explicit PolygonIndex(const std::vector<Point3>& ring);

  bool valid() const { return m_vertices.size() >= 3; }

  // Inside by the even-odd rule; OnBoundary within `tolerance` of an edge.
  PolygonSide locate(double x, double y, double tolerance) const;

 private:
  std::vector<Point3> m_vertices;
  double m_minY = 0.0;
  double m_stripHeight = 1.0;
  std::vector<std::size_t> m_stripStart;
  std::vector<std::int32_t> m_stripEdges;  // edge i runs from vertex i to vertex i + 1
};

}  // namespace grdx::tin
