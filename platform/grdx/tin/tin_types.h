// Plain value types of the terrain core: points, triangles, a built triangulation and
// the small result every fallible operation gives back. Coordinates are metres: x is
// easting, y is northing, z is elevation.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace grdx::tin {

struct Point3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  bool operator==(const Point3&) const = default;
};

// Three 0-based vertex indices into TinMesh::vertices, counter-clockwise in plan.
using TinTriangle = std::array<std::int32_t, 3>;

// A built triangulation: what the surface answers queries from. Every vertex is used by
// at least one triangle.
struct TinMesh {
  std::vector<Point3> vertices;
  std::vector<TinTriangle> triangles;

  bool empty() const { return triangles.empty(); }
  void clear() {
    vertices.clear();
    triangles.clear();
  }
  bool operator==(const TinMesh&) const = default;
};

// Plan rectangle; empty() until something was added.
struct Extent {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();

  bool empty() const { return minX > maxX || minY > maxY; }
  // Coordinates that are no finite numbers are left out.
  void add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
  }
  bool overlaps(const Extent& o) const {
    return !(o.minX > maxX || o.maxX < minX || o.minY > maxY || o.maxY < minY);
  }
};

// Outcome of reading, building or unpacking. `line` is the 1-based line of the file
// that failed (0 when no line applies); `message` is complete, naming the file.
struct TinStatus {
  bool ok = true;
  int line = 0;
  std::string message;

  static TinStatus success() { return {}; }
  static TinStatus failure(std::string text, int lineNumber = 0) {
    return {false, lineNumber, std::move(text)};
  }
  explicit operator bool() const { return ok; }
};

}  // namespace grdx::tin
