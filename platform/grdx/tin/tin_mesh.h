// Small operations on a built triangulation that every other part of the core shares.
#pragma once

#include <cstddef>
#include <vector>

#include "grdx/tin/tin_types.h"

namespace grdx::tin {

// Builds a mesh from given triangles without retriangulating: triangles are turned
// counter-clockwise, points no triangle uses are left out, vertex order follows first
// use. Fails (naming the triangle, 1-based) when an index lies outside `points`.
TinStatus meshFromTriangles(const std::vector<Point3>& points,
                            const std::vector<TinTriangle>& triangles, TinMesh& out);

// Nine doubles per triangle: x, y, z of corner 1, then corner 2, then corner 3.
std::vector<double> triangleCoordinates(const TinMesh& mesh);
// The same into room for nine doubles per triangle.
void triangleCoordinates(const TinMesh& mesh, double* out);

// Plan extent of the vertices used by triangles.
Extent meshExtent(const TinMesh& mesh);

// Twice the signed plan area of triangle (a, b, c): positive when counter-clockwise.
inline double doubleSignedArea(const Point3& a, const Point3& b, const Point3& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Elevation of the plane through triangle (a, b, c) at (x, y); the triangle must not be
// degenerate in plan.
double planeElevation(const Point3& a, const Point3& b, const Point3& c, double x, double y);

}  // namespace grdx::tin
