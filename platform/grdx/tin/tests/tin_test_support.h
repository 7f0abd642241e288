// Small helpers shared by the terrain core's tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "grdx/tin/tin_builder.h"
#include "grdx/tin/tin_definition.h"
#include "grdx/tin/tin_types.h"

namespace grdx::tin::test {

// Deterministic scattered points over [x0, x1] x [y0, y1] with the four corners
// included, so the surface covers the whole rectangle.
inline std::vector<Point3> scatteredPoints(std::size_t count, double x0, double y0, double x1, double y1,
                                           unsigned seed, double (*height)(double, double)) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> ux(x0, x1), uy(y0, y1);
  std::vector<Point3> pts = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  while (pts.size() < count) pts.push_back({ux(rng), uy(rng), 0.0});
  for (Point3& p : pts) p.z = height(p.x, p.y);
  return pts;
}

inline TinMesh build(const TinDefinition& def, TinBuildReport* report = nullptr) {
  TinMesh mesh;
  const TinStatus st = buildTinMesh(def, mesh, report);
  EXPECT_TRUE(st.ok) << st.message;
  return mesh;
}

inline TinMesh buildFromPoints(std::vector<Point3> points) {
  TinDefinition def;
  def.points = std::move(points);
  return build(def);
}

// Index of the mesh vertex at (x, y), or -1.
inline std::int32_t vertexAt(const TinMesh& mesh, double x, double y, double tolerance = 1e-9) {
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
    if (std::hypot(mesh.vertices[i].x - x, mesh.vertices[i].y - y) <= tolerance) return static_cast<std::int32_t>(i);
  return -1;
}

inline std::set<std::pair<std::int32_t, std::int32_t>> edgesOf(const TinMesh& mesh) {
  std::set<std::pair<std::int32_t, std::int32_t>> edges;
  for (const TinTriangle& t : mesh.triangles)
    for (int k = 0; k < 3; ++k) edges.insert(std::minmax(t[k], t[(k + 1) % 3]));
  return edges;
}

inline double planArea(const TinMesh& mesh) {
  double sum = 0.0;
  for (const TinTriangle& t : mesh.triangles) {
    const Point3& a = mesh.vertices[t[0]];
    const Point3& b = mesh.vertices[t[1]];
    const Point3& c = mesh.vertices[t[2]];
    sum += ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
  }
  return sum;
}

// Volume between a surface's own triangles and the datum: the prism sum.
inline double prismVolume(const TinMesh& mesh, double datum) {
  double sum = 0.0;
  for (const TinTriangle& t : mesh.triangles) {
    const Point3& a = mesh.vertices[t[0]];
    const Point3& b = mesh.vertices[t[1]];
    const Point3& c = mesh.vertices[t[2]];
    const double area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
    sum += area * ((a.z + b.z + c.z) / 3.0 - datum);
  }
  return sum;
}

}  // namespace grdx::tin::test
