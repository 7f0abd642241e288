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

std::vector<Point3> TinLocator::sampleSegment(double x1, double y1, double x2, double y2) const {
  std::vector<Point3> result;
  if (m_columns == 0) return result;
  const double dx = x2 - x1, dy = y2 - y1;
  const double length = std::hypot(dx, dy);
  if (!std::isfinite(length)) return result;
  if (length == 0.0) {
    if (std::optional<double> z = elevationAt(x1, y1)) result.push_back({x1, y1, *z});
    return result;
  }

  // Candidate triangles: for each grid row the segment passes, the cells between the
  // segment's x at the row's lower and upper edge.
  Extent box;
  box.add(x1, y1);
  box.add(x2, y2);
  if (!box.overlaps(m_extent)) return result;
  std::vector<std::int32_t> candidates;
  for (std::int32_t r = rowOf(box.minY), r1 = rowOf(box.maxY); r <= r1; ++r) {
    const double bandLow = std::max(box.minY, m_extent.minY + r * m_cellSize);
    const double bandHigh = std::min(box.maxY, m_extent.minY + (r + 1) * m_cellSize);
    double xa = box.minX, xb = box.maxX;
    if (dy != 0.0) {
      xa = x1 + dx * (bandLow - y1) / dy;
      xb = x1 + dx * (bandHigh - y1) / dy;
      if (xa > xb) std::swap(xa, xb);
      xa = std::max(xa, box.minX) - kLocateTolerance;
      xb = std::min(xb, box.maxX) + kLocateTolerance;
    }
    for (std::int32_t c = columnOf(xa), c1 = columnOf(xb); c <= c1; ++c) addCell(c, r, candidates);
  }
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

  // Each triangle clips the segment to a parameter interval; its ends are the edge
  // crossings (or the segment's ends when they lie inside).
  struct Hit {
    double t;
    std::int32_t triangle;
    int edge;  // the triangle edge crossed there, -1 for an end of the segment inside
  };
  std::vector<Hit> hits;
  const double tEpsilon = kSampleMergeTolerance / length;
  for (std::int32_t t : candidates) {
    const Corners k = cornersOf(*m_mesh, t);
    if (!(doubleSignedArea(*k.a, *k.b, *k.c) > 0.0)) continue;
    const Point3* edge[3][2] = {{k.a, k.b}, {k.b, k.c}, {k.c, k.a}};
    double lo = 0.0, hi = 1.0;
    int loEdge = -1, hiEdge = -1;
    bool miss = false;
    for (int e = 0; e < 3 && !miss; ++e) {
      const double ex = edge[e][1]->x - edge[e][0]->x, ey = edge[e][1]->y - edge[e][0]->y;
      const double n0 = ex * (y1 - edge[e][0]->y) - ey * (x1 - edge[e][0]->x);
      const double nd = ex * dy - ey * dx;
      if (nd == 0.0) {
        miss = n0 < -kLocateTolerance * std::hypot(ex, ey);
      } else if (nd > 0.0) {
        if (-n0 / nd >= lo) {
          lo = -n0 / nd;
          loEdge = e;
        }
      } else if (-n0 / nd <= hi) {
        hi = -n0 / nd;
        hiEdge = e;
      }
    }
    if (miss || lo > hi + tEpsilon) continue;
    hits.push_back({lo, t, loEdge});
    hits.push_back({std::max(lo, hi), t, hi >= lo ? hiEdge : loEdge});
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.t < b.t || (a.t == b.t && (a.triangle < b.triangle || (a.triangle == b.triangle && a.edge < b.edge)));
  });

  double lastT = -1.0;
  for (const Hit& h : hits) {
    if (!result.empty() && h.t - lastT <= tEpsilon) continue;
    lastT = h.t;
    const double x = h.t == 1.0 ? x2 : x1 + h.t * dx;
    const double y = h.t == 1.0 ? y2 : y1 + h.t * dy;
    const Corners k = cornersOf(*m_mesh, h.triangle);
    if (h.edge < 0) {
      result.push_back({x, y, planeElevation(*k.a, *k.b, *k.c, x, y)});
      continue;
    }
    // On an edge the height is the edge's own, so neighbouring triangles agree.
    const Point3* corner[3] = {k.a, k.b, k.c};
    const Point3& a = *corner[h.edge];
    const Point3& b = *corner[(h.edge + 1) % 3];
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double s = std::clamp(((x1 - a.x) * dy - (y1 - a.y) * dx) / (ex * dy - ey * dx), 0.0, 1.0);
    result.push_back({x, y, a.z + s * (b.z - a.z)});
  }
  return result;
}

}  // namespace grdx::tin
