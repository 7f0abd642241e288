#include "grdx/tin/tin_locator.h"

#include <algorithm>
#include <cmath>

#include "grdx/tin/tin_mesh.h"

namespace grdx::tin {
namespace {

// About two triangles per cell keeps both the lists and the cell count small.
constexpr double kTrianglesPerCell = 2.0;
// Keeps the cell count bounded for strongly elongated extents.
constexpr double kMaxCellsPerTriangle = 4.0;

struct Corners {
  const Point3* a;
  const Point3* b;
  const Point3* c;
};

Corners cornersOf(const TinMesh& mesh, std::int32_t t) {
  const TinTriangle& tri = mesh.triangles[static_cast<std::size_t>(t)];
  return {&mesh.vertices[static_cast<std::size_t>(tri[0])],
          &mesh.vertices[static_cast<std::size_t>(tri[1])],
          &mesh.vertices[static_cast<std::size_t>(tri[2])]};
}

// Signed distance-like test of p against edge (a, b) of a counter-clockwise triangle:
// inside when not more than `tolerance` to the right of the edge.
bool leftOfOrNear(const Point3& a, const Point3& b, double x, double y, double tolerance) {
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double cross = ex * (y - a.y) - ey * (x - a.x);
  return cross >= -tolerance * std::hypot(ex, ey);
}

bool holds(const Corners& k, double x, double y, double tolerance) {
  return leftOfOrNear(*k.a, *k.b, x, y, tolerance) && leftOfOrNear(*k.b, *k.c, x, y, tolerance) &&
         leftOfOrNear(*k.c, *k.a, x, y, tolerance);
}

}  // namespace

TinLocator::TinLocator(const TinMesh& mesh) : m_mesh(&mesh) {
  const std::size_t count = mesh.triangles.size();
  m_extent = meshExtent(mesh);
  if (count == 0 || m_extent.empty()) return;

  const double width = m_extent.maxX - m_extent.minX;
  const double height = m_extent.maxY - m_extent.minY;
  const double wanted = std::max(1.0, static_cast<double>(count) / kTrianglesPerCell);
  double cell = std::sqrt(width * height / wanted);
  if (!(cell > 0.0)) cell = std::max(width, height) / wanted;
  if (!(cell > 0.0)) cell = 1.0;
  const double limit = kMaxCellsPerTriangle * static_cast<double>(count) + 1.0;
  while ((std::floor(width / cell) + 1.0) * (std::floor(height / cell) + 1.0) > limit) cell *= 2.0;
  m_cellSize = cell;
  m_columns = static_cast<std::int32_t>(std::floor(width / cell)) + 1;
  m_rows = static_cast<std::int32_t>(std::floor(height / cell)) + 1;

  const std::size_t cells = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
  m_cellStart.assign(cells + 1, 0);
  auto forEachCell = [&](std::size_t t, auto&& visit) {
    const Corners k = cornersOf(mesh, static_cast<std::int32_t>(t));
    const std::int32_t c0 = columnOf(std::min({k.a->x, k.b->x, k.c->x}));
    const std::int32_t c1 = columnOf(std::max({k.a->x, k.b->x, k.c->x}));
    const std::int32_t r0 = rowOf(std::min({k.a->y, k.b->y, k.c->y}));
    const std::int32_t r1 = rowOf(std::max({k.a->y, k.b->y, k.c->y}));
    for (std::int32_t r = r0; r <= r1; ++r)
      for (std::int32_t c = c0; c <= c1; ++c)
        visit(static_cast<std::size_t>(r) * static_cast<std::size_t>(m_columns) +
              static_cast<std::size_t>(c));
  };
  for (std::size_t t = 0; t < count; ++t) forEachCell(t, [&](std::size_t cellIndex) { ++m_cellStart[cellIndex + 1]; });
  for (std::size_t i = 1; i <= cells; ++i) m_cellStart[i] += m_cellStart[i - 1];
  m_cellTriangles.resize(m_cellStart[cells]);
  std::vector<std::size_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
  for (std::size_t t = 0; t < count; ++t)
    forEachCell(t, [&](std::size_t cellIndex) {
      m_cellTriangles[fill[cellIndex]++] = static_cast<std::int32_t>(t);
    });
}

std::int32_t TinLocator::columnOf(double x) const {
  double c = std::floor((x - m_extent.minX) / m_cellSize);
  if (!(c >= 0.0)) c = 0.0;  // also for NaN
  return static_cast<std::int32_t>(std::clamp(c, 0.0, static_cast<double>(m_columns - 1)));
}

std::int32_t TinLocator::rowOf(double y) const {
  double r = std::floor((y - m_extent.minY) / m_cellSize);
  if (!(r >= 0.0)) r = 0.0;  // also for NaN
  return static_cast<std::int32_t>(std::clamp(r, 0.0, static_cast<double>(m_rows - 1)));
}

void TinLocator::addCell(std::int32_t column, std::int32_t row, std::vector<std::int32_t>& out) const {
  const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                           static_cast<std::size_t>(column);
  out.insert(out.end(), m_cellTriangles.begin() + static_cast<std::ptrdiff_t>(m_cellStart[cell]),
             m_cellTriangles.begin() + static_cast<std::ptrdiff_t>(m_cellStart[cell + 1]));
}

std::optional<std::int32_t> TinLocator::findTriangle(double x, double y, double tolerance) const {
  if (m_columns == 0 || !std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  if (x < m_extent.minX - tolerance || x > m_extent.maxX + tolerance ||
      y < m_extent.minY - tolerance || y > m_extent.maxY + tolerance)
    return std::nullopt;
  const std::size_t cell = static_cast<std::size_t>(rowOf(y)) * static_cast<std::size_t>(m_columns) +
                           static_cast<std::size_t>(columnOf(x));
  // A triangle that holds the point itself comes before one that holds it only within
  // the tolerance: next to a sliver, the sliver's steep plane would otherwise answer for
  // a point that lies in its neighbour.
  for (const double slack : {0.0, tolerance}) {
    for (std::size_t i = m_cellStart[cell]; i < m_cellStart[cell + 1]; ++i) {
      const std::int32_t t = m_cellTriangles[i];
      const Corners k = cornersOf(*m_mesh, t);
      if (doubleSignedArea(*k.a, *k.b, *k.c) > 0.0 && holds(k, x, y, slack)) return t;
    }
    if (tolerance <= 0.0) break;
  }
  return std::nullopt;
}

std::optional<double> TinLocator::elevationAt(double x, double y, double tolerance) const {
  const std::optional<std::int32_t> t = findTriangle(x, y, tolerance);
  if (!t) return std::nullopt;
  const Corners k = cornersOf(*m_mesh, *t);
  // At a corner, within the tolerance, the corner's own elevation.
  for (const Point3* corner : {k.a, k.b, k.c})
    if (std::hypot(corner->x - x, corner->y - y) <= tolerance) return corner->z;
  return planeElevation(*k.a, *k.b, *k.c, x, y);
}

void TinLocator::trianglesNear(const Extent& box, std::vector<std::int32_t>& out) const {
  out.clear();
  if (m_columns == 0 || box.empty() || !box.overlaps(m_extent)) return;
  for (std::int32_t r = rowOf(box.minY), r1 = rowOf(box.maxY); r <= r1; ++r)
    for (std::int32_t c = columnOf(box.minX), c1 = columnOf(box.maxX); c <= c1; ++c) addCell(c, r, out);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

std::optional<double> TinLocator::elevationNear(double x, double y, double tolerance) const {
  if (m_columns == 0 || !std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  Extent box;
  box.add(x - tolerance, y - tolerance);
  box.add(x + tolerance, y + tolerance);
  std::vector<std::int32_t> near;
  trianglesNear(box, near);
  // A corner within the tolerance answers with its own elevation.
  const Point3* corner = nullptr;
  double cornerDistance = tolerance;
  for (const std::int32_t t : near) {
    const Corners k = cornersOf(*m_mesh, t);
    for (const Point3* c : {k.a, k.b, k.c}) {
      const double d = std::hypot(c->x - x, c->y - y);
      if (d <= cornerDistance) {
        corner = c;
        cornerDistance = d;
      }
    }
  }
  if (corner != nullptr) return corner->z;
  // Inside a triangle that is no sliver: its plane. A point inside a sliver lies within
  // the tolerance of the sliver's edges and takes the nearest of them below, not the
  // sliver's steep plane.
  for (const std::int32_t t : near) {
    const Corners k = cornersOf(*m_mesh, t);
    const Point3* edge[3][2] = {{k.a, k.b}, {k.b, k.c}, {k.c, k.a}};
    const double area2 = doubleSignedArea(*k.a, *k.b, *k.c);
    bool inside = area2 > 0.0;
    for (int e = 0; e < 3 && inside; ++e) {
      const Point3& a = *edge[e][0];
      const Point3& b = *edge[e][1];
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      inside = area2 > tolerance * length && ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) >= 0.0;
    }
    if (inside) return planeElevation(*k.a, *k.b, *k.c, x, y);
  }
  // Within the tolerance of an edge (also outside the surface, by its rim): the edge's
  // elevation at the nearest point.
  std::optional<double> z;
  double edgeDistance = tolerance;
  for (const std::int32_t t : near) {
    const Corners k = cornersOf(*m_mesh, t);
    const Point3* edge[3][2] = {{k.a, k.b}, {k.b, k.c}, {k.c, k.a}};
    for (const auto& [a, b] : edge) {
      const double ex = b->x - a->x, ey = b->y - a->y;
      const double squared = ex * ex + ey * ey;
      if (!(squared > 0.0)) continue;
      const double s = std::clamp(((x - a->x) * ex + (y - a->y) * ey) / squared, 0.0, 1.0);
      const double d = std::hypot(a->x + s * ex - x, a->y + s * ey - y);
      if (d <= edgeDistance) {
        z = a->z + s * (b->z - a->z);
        edgeDistance = d;
      }
    }
  }
  return z;
}

std::vector<Point3> TinLocator::sampleSegment(double x1, double y1, double x2, double y2) const {
  constexpr double kTolerance = kSampleTolerance;
  std::vector<Point3> result;
  if (m_columns == 0) return result;
  const double dx = x2 - x1, dy = y2 - y1;
  const double length = std::hypot(dx, dy);
  if (!std::isfinite(length)) return result;
  if (length <= kTolerance) {
    if (std::optional<double> z = elevationNear(x1, y1, kTolerance)) result.push_back({x1, y1, *z});
    return result;
  }

  // Candidate triangles: for each grid row within the tolerance of the segment, the
  // cells whose columns a point within the tolerance of it can lie in.
  Extent box;
  box.add(x1, y1);
  box.add(x2, y2);
  Extent wide = box;
  wide.add(box.minX - kTolerance, box.minY - kTolerance);
  wide.add(box.maxX + kTolerance, box.maxY + kTolerance);
  if (!wide.overlaps(m_extent)) return result;
  std::vector<std::int32_t> candidates;
  for (std::int32_t r = rowOf(wide.minY), r1 = rowOf(wide.maxY); r <= r1; ++r) {
    double xa = box.minX, xb = box.maxX;
    if (dy != 0.0) {
      const double low = std::max(box.minY, m_extent.minY + r * m_cellSize - kTolerance);
      const double high = std::min(box.maxY, m_extent.minY + (r + 1) * m_cellSize + kTolerance);
      xa = x1 + dx * (low - y1) / dy;
      xb = x1 + dx * (high - y1) / dy;
      if (xa > xb) std::swap(xa, xb);
      xa = std::max(xa, box.minX);
      xb = std::min(xb, box.maxX);
    }
    for (std::int32_t c = columnOf(xa - kTolerance), c1 = columnOf(xb + kTolerance); c <= c1; ++c)
      addCell(c, r, candidates);
  }
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

  // The stations the section needs: both ends where they lie on the surface, every
  // vertex within the tolerance of the segment and every edge that crosses it. An edge
  // counts as crossing only when its ends lie beyond the tolerance on either side: one
  // that runs along the segment, or ends on it, is met at its vertices instead, so
  // nearly parallel edges never give a crossing. Signs are read only beyond the
  // tolerance, far above the rounding of coordinates in the millions.
  enum Kind : int { kEnd = 0, kVertex = 1, kCrossing = 2 };  // preference within a station
  struct Station {
    double t;  // along the segment, 0 to 1
    int kind;
    double z;
  };
  std::vector<Station> stations;
  for (const double t : {0.0, 1.0}) {
    if (std::optional<double> z = elevationNear(t == 0.0 ? x1 : x2, t == 0.0 ? y1 : y2, kTolerance))
      stations.push_back({t, kEnd, *z});
  }
  std::vector<std::int32_t> vertices;
  std::vector<std::uint64_t> edges;
  for (const std::int32_t t : candidates) {
    const TinTriangle& tri = m_mesh->triangles[static_cast<std::size_t>(t)];
    for (int e = 0; e < 3; ++e) {
      const auto u = static_cast<std::uint32_t>(tri[e]), v = static_cast<std::uint32_t>(tri[(e + 1) % 3]);
      vertices.push_back(tri[e]);
      edges.push_back(u < v ? (std::uint64_t{u} << 32 | v) : (std::uint64_t{v} << 32 | u));
    }
  }
  std::sort(vertices.begin(), vertices.end());
  vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  // Signed distance of a vertex from the segment's line (left positive) and its place
  // along the segment, both in metres.
  auto across = [&](const Point3& p) { return (dx * (p.y - y1) - dy * (p.x - x1)) / length; };
  auto along = [&](const Point3& p) { return (dx * (p.x - x1) + dy * (p.y - y1)) / length; };
  auto onSegment = [&](double metres) { return metres >= -kTolerance && metres <= length + kTolerance; };
  for (const std::int32_t v : vertices) {
    const Point3& p = m_mesh->vertices[static_cast<std::size_t>(v)];
    const double a = along(p);
    if (std::fabs(across(p)) <= kTolerance && onSegment(a)) stations.push_back({std::clamp(a / length, 0.0, 1.0), kVertex, p.z});
  }
  for (const std::uint64_t key : edges) {
    const Point3& p = m_mesh->vertices[static_cast<std::size_t>(key >> 32)];
    const Point3& q = m_mesh->vertices[static_cast<std::size_t>(key & 0xFFFFFFFFu)];
    const double dp = across(p), dq = across(q);
    if (!((dp > kTolerance && dq < -kTolerance) || (dp < -kTolerance && dq > kTolerance))) continue;
    const double s = dp / (dp - dq);  // along the edge from p: well conditioned, |dp - dq| > 2 tolerances
    const double a = along(p) + s * (along(q) - along(p));
    if (onSegment(a)) stations.push_back({std::clamp(a / length, 0.0, 1.0), kCrossing, p.z + s * (q.z - p.z)});
  }

  // Stations closer than the tolerance are one; an end keeps its own place, a vertex its
  // elevation.
  std::sort(stations.begin(), stations.end(), [](const Station& a, const Station& b) {
    return a.t < b.t || (a.t == b.t && (a.kind < b.kind || (a.kind == b.kind && a.z < b.z)));
  });
  const double merge = kTolerance / length;
  for (std::size_t i = 0; i < stations.size();) {
    std::size_t end = i + 1;
    const Station* chosen = &stations[i];
    for (; end < stations.size() && stations[end].t - stations[i].t <= merge; ++end)
      if (stations[end].kind < chosen->kind) chosen = &stations[end];
    const double t = chosen->t;
    result.push_back({t == 1.0 ? x2 : x1 + t * dx, t == 1.0 ? y2 : y1 + t * dy, chosen->z});
    i = end;
  }
  return result;
}

}  // namespace grdx::tin
