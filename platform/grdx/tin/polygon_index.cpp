/*
 * Tells whether a point lies in, on or outside a polygon by looking only at the edges near its y.
 * The constructor drops unusable vertices, cuts the y range into strips of equal height and lists
 * for each strip the edges whose y range touches it; locate picks the strip of y, measures the
 * distance to its edges and counts crossings to the right. Both must derive the strip from the
 * same m_minY and m_stripHeight, or a point would meet the wrong edges.
 */
#include "grdx/tin/polygon_index.h"

#include <algorithm>
#include <cmath>

namespace grdx::tin {

PolygonIndex::PolygonIndex(const std::vector<Point3>& ring) {
  for (const Point3& p : ring) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!m_vertices.empty() && m_vertices.back().x == p.x && m_vertices.back().y == p.y) continue;
    m_vertices.push_back(p);
  }
  while (m_vertices.size() > 1 && m_vertices.front().x == m_vertices.back().x &&
         m_vertices.front().y == m_vertices.back().y)
    m_vertices.pop_back();
  if (m_vertices.size() < 3) {
    m_vertices.clear();
    return;
  }
  const std::size_t n = m_vertices.size();
  double minY = m_vertices[0].y, maxY = m_vertices[0].y;
  for (const Point3& p : m_vertices) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  m_minY = minY;
  const std::size_t strips = std::max<std::size_t>(1, n / 4);
  m_stripHeight = (maxY - minY) / static_cast<double>(strips);
  // A ring without extent in y gives height 0, and stripOf would divide by it.
  if (!(m_stripHeight > 0.0)) m_stripHeight = 1.0;
  auto stripOf = [&](double y) {
    const double s = std::floor((y - m_minY) / m_stripHeight);
    return static_cast<std::size_t>(std::clamp(s, 0.0, static_cast<double>(strips - 1)));
  };
  m_stripStart.assign(strips + 1, 0);
  auto forEachStrip = [&](std::size_t i, auto&& visit) {
    const Point3& a = m_vertices[i];
    const Point3& b = m_vertices[(i + 1) % n];
    for (std::size_t s = stripOf(std::min(a.y, b.y)), s1 = stripOf(std::max(a.y, b.y)); s <= s1; ++s) visit(s);
  };
  // Two passes build all lists in one array. The first counts each strip's edges one slot ahead,
  // so the running sum turns counts of 2 and 3 into the starts 0, 2, 5; the second puts each edge
  // in its strip's next free slot.
  for (std::size_t i = 0; i < n; ++i) forEachStrip(i, [&](std::size_t s) { ++m_stripStart[s + 1]; });
  for (std::size_t s = 1; s <= strips; ++s) m_stripStart[s] += m_stripStart[s - 1];
  m_stripEdges.resize(m_stripStart[strips]);
  std::vector<std::size_t> fill(m_stripStart.begin(), m_stripStart.end() - 1);
  for (std::size_t i = 0; i < n; ++i)
    forEachStrip(i, [&](std::size_t s) { m_stripEdges[fill[s]++] = static_cast<std::int32_t>(i); });
}

PolygonSide PolygonIndex::locate(double x, double y, double tolerance) const {
  if (!valid() || !std::isfinite(x) || !std::isfinite(y)) return PolygonSide::Outside;
  const std::size_t strips = m_stripStart.size() - 1;
  const double s = std::floor((y - m_minY) / m_stripHeight);
  // A point up to one strip below or above the ring is still tested against the end strip, so one
  // a hair outside the lowest or highest edge can be OnBoundary.
  if (s < -1.0 || s > static_cast<double>(strips)) return PolygonSide::Outside;
  const std::size_t strip = static_cast<std::size_t>(std::clamp(s, 0.0, static_cast<double>(strips - 1)));
  const std::size_t n = m_vertices.size();
  bool inside = false;
  for (std::size_t k = m_stripStart[strip]; k < m_stripStart[strip + 1]; ++k) {
    const std::size_t i = static_cast<std::size_t>(m_stripEdges[k]);
    const Point3& a = m_vertices[i];
    const Point3& b = m_vertices[(i + 1) % n];
    // Distance to the edge first, so points on it are reported as such.
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double len2 = ex * ex + ey * ey;
    // The constructor dropped repeated neighbours, so the edge has a length to divide by. The
    // clamp keeps the nearest point between the two ends.
    const double u = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / len2, 0.0, 1.0);
    if (std::hypot(a.x + u * ex - x, a.y + u * ey - y) <= tolerance) return PolygonSide::OnBoundary;
    // An end counts as above only when strictly above y, so a ray through a vertex where the ring
    // goes on upwards counts once, not twice. The two ends then differ in y, which keeps ey from
    // being 0 in the division.
    if ((a.y > y) != (b.y > y)) {
      const double xCross = a.x + (y - a.y) * ex / ey;
      if (xCross > x) inside = !inside;
    }
  }
  return inside ? PolygonSide::Inside : PolygonSide::Outside;
}

}  // namespace grdx::tin
