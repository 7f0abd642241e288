/*
 * Gathers the figures of a mesh in two passes: vertices give the elevation range and extent,
 * triangles give the areas.
 */
#include "grdx/tin/tin_statistics.h"

#include <algorithm>
#include <cmath>

#include "grdx/tin/tin_mesh.h"

namespace grdx::tin {

TinStatistics surfaceStatistics(const TinMesh& mesh) {
  TinStatistics s;
  s.pointCount = mesh.vertices.size();
  s.triangleCount = mesh.triangles.size();
  // Without triangles the elevations stay 0 and the extent empty, even if there are vertices.
  if (mesh.triangles.empty()) return s;
  s.minElevation = mesh.vertices.front().z;
  s.maxElevation = mesh.vertices.front().z;
  for (const Point3& p : mesh.vertices) {
    s.minElevation = std::min(s.minElevation, p.z);
    s.maxElevation = std::max(s.maxElevation, p.z);
    s.extent.add(p.x, p.y);
  }
  for (const TinTriangle& t : mesh.triangles) {
    const Point3& a = mesh.vertices[static_cast<std::size_t>(t[0])];
    const Point3& b = mesh.vertices[static_cast<std::size_t>(t[1])];
    const Point3& c = mesh.vertices[static_cast<std::size_t>(t[2])];
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    // Half the length of the cross product is the sloped area, half its z part the plan area.
    // Edges (3, 0, 4) and (0, 2, 0) give (-8, 0, 6): plan 3, sloped 5.
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    s.planArea += std::fabs(nz) / 2.0;
    s.slopedArea += std::sqrt(nx * nx + ny * ny + nz * nz) / 2.0;
  }
  return s;
}

}  // namespace grdx::tin
