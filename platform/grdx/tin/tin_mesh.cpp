/*
 * Turns indexed triangles into a compact mesh and reads corner coordinates, plan extent and plane
 * elevations back from triangles. Vertex indices are checked once, while the mesh is built; the
 * other functions index the vertices directly and rely on that.
 */
#include "grdx/tin/tin_mesh.h"

#include <string>
#include <utility>

namespace grdx::tin {

TinStatus meshFromTriangles(const std::vector<Point3>& points,
                            const std::vector<TinTriangle>& triangles, TinMesh& out) {
  TinMesh mesh;
  std::vector<std::int32_t> remap(points.size(), -1);
  mesh.triangles.reserve(triangles.size());
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    TinTriangle tri = triangles[t];
    for (std::int32_t& v : tri) {
      if (v < 0 || static_cast<std::size_t>(v) >= points.size())
        return TinStatus::failure("triangle " + std::to_string(t + 1) +
                                  " refers to a point that does not exist");
      std::int32_t& slot = remap[static_cast<std::size_t>(v)];
      // A slot of -1 marks a point not used so far. If the first triangle is {4, 2, 0}, points 4,
      // 2 and 0 become vertices 0, 1 and 2.
      if (slot < 0) {
        slot = static_cast<std::int32_t>(mesh.vertices.size());
        mesh.vertices.push_back(points[static_cast<std::size_t>(v)]);
      }
      v = slot;
    }
    const auto& vx = mesh.vertices;
    if (doubleSignedArea(vx[tri[0]], vx[tri[1]], vx[tri[2]]) < 0.0) std::swap(tri[1], tri[2]);
    mesh.triangles.push_back(tri);
  }
  // Assigned only after the last triangle, so a bad index leaves the caller's mesh as it was.
  out = std::move(mesh);
  return TinStatus::success();
}

void triangleCoordinates(const TinMesh& mesh, double* out) {
  for (const TinTriangle& t : mesh.triangles)
    for (std::int32_t v : t) {
      const Point3& p = mesh.vertices[static_cast<std::size_t>(v)];
      *out++ = p.x;
      *out++ = p.y;
      *out++ = p.z;
    }
}

std::vector<double> triangleCoordinates(const TinMesh& mesh) {
  std::vector<double> out(mesh.triangles.size() * 9);
  triangleCoordinates(mesh, out.data());
  return out;
}

Extent meshExtent(const TinMesh& mesh) {
  Extent e;
  for (const TinTriangle& t : mesh.triangles)
    for (std::int32_t v : t) {
      const Point3& p = mesh.vertices[static_cast<std::size_t>(v)];
      e.add(p.x, p.y);
    }
  return e;
}

double planeElevation(const Point3& a, const Point3& b, const Point3& c, double x, double y) {
  // Barycentric weights relative to corner a keep the numbers small for survey
  // coordinates in the millions.
  const double d = doubleSignedArea(a, b, c);
  // For a = (0, 0, 10), b = (10, 0, 20), c = (0, 10, 30) and the point (5, 2), d is 100, wb 0.5
  // and wc 0.2, giving 10 + 5 + 4 = 19.
  const double wb = ((x - a.x) * (c.y - a.y) - (y - a.y) * (c.x - a.x)) / d;
  const double wc = ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / d;
  return a.z + wb * (b.z - a.z) + wc * (c.z - a.z);
}

}  // namespace grdx::tin
