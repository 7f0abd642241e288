#include "grdx/tin/volume_surface.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "grdx/tin/tin_locator.h"
#include "grdx/tin/tin_mesh.h"

namespace grdx::tin {
namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalPoint = Kernel::Point_2;

// Relative rounding bound of the plain orientation determinant (dimensionless).
constexpr double kOrientationErrorBound = 3.3306690738754716e-16;

// Exact side of p against the line a->b: +1 left, 0 on, -1 right. The plain
// determinant decides when it clearly exceeds its rounding bound; only the doubtful
// cases go to CGAL's exact predicate.
int sideOf(const Point3& a, const Point3& b, double x, double y) {
  const double left = (b.x - a.x) * (y - a.y);
  const double right = (b.y - a.y) * (x - a.x);
  const double det = left - right;
  const double bound = kOrientationErrorBound * (std::fabs(left) + std::fabs(right));
  if (det > bound) return 1;
  if (-det > bound) return -1;
  return static_cast<int>(CGAL::orientation(CgalPoint(a.x, a.y), CgalPoint(b.x, b.y), CgalPoint(x, y)));
}

std::uint64_t edgeKey(std::int32_t u, std::int32_t v) {
  if (u > v) std::swap(u, v);
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(u)) << 32) | static_cast<std::uint32_t>(v);
}

// Where a corner of an overlay cell comes from; neighbouring cells name shared corners
// alike, so they become one vertex with one height difference.
enum class Origin : std::uint8_t { BaseVertex, ComparisonVertex, Crossing };
struct CellCorner {
  double x, y;
  Origin origin;
  std::int32_t vertex;         // base or comparison vertex
  std::uint64_t baseEdge;      // crossing only
  std::uint64_t comparisonEdge;
  double dz;                   // crossing only
  int leaving;                 // edge of the cell leaving this corner: 0-2 base, 3-5 comparison
};

// Crossing vertices made so far, chained per lower vertex of their base edge: a base
// edge is met by its two triangles only, so the chains stay short.
class CrossingTable {
 public:
  explicit CrossingTable(std::size_t baseVertices) : m_head(baseVertices, -1) {}
  std::int32_t& find(std::uint64_t baseEdge, std::uint64_t comparisonEdge) {
    const std::size_t low = static_cast<std::size_t>(baseEdge >> 32);
    for (std::int32_t n = m_head[low]; n >= 0; n = m_nodes[static_cast<std::size_t>(n)].next) {
      Node& node = m_nodes[static_cast<std::size_t>(n)];
      if (node.baseEdge == baseEdge && node.comparisonEdge == comparisonEdge) return node.vertex;
    }
    m_nodes.push_back({baseEdge, comparisonEdge, -1, m_head[low]});
    m_head[low] = static_cast<std::int32_t>(m_nodes.size() - 1);
    return m_nodes.back().vertex;
  }

 private:
  struct Node {
    std::uint64_t baseEdge, comparisonEdge;
    std::int32_t vertex, next;
  };
  std::vector<std::int32_t> m_head;
  std::vector<Node> m_nodes;
};

class Overlay {
 public:
  Overlay(const TinMesh& base, const TinMesh& comparison)
      : m_base(base),
        m_comparison(comparison),
        m_baseVertex(base.vertices.size(), -1),
        m_comparisonVertex(comparison.vertices.size(), -1),
        m_crossings(base.vertices.size()) {}

  TinMesh run() {
    const TinLocator index(m_comparison);
    std::vector<std::int32_t> candidates;
    for (std::size_t b = 0; b < m_base.triangles.size(); ++b) {
      const TinTriangle& bt = m_base.triangles[b];
      const Point3* bp[3] = {&baseAt(bt[0]), &baseAt(bt[1]), &baseAt(bt[2])};
      if (!(doubleSignedArea(*bp[0], *bp[1], *bp[2]) > 0.0)) continue;
      Extent box;
      for (const Point3* p : bp) box.add(p->x, p->y);
      index.trianglesNear(box, candidates);
      for (std::int32_t c : candidates) {
        const TinTriangle& ct = m_comparison.triangles[static_cast<std::size_t>(c)];
        const Point3* cp[3] = {&comparisonAt(ct[0]), &comparisonAt(ct[1]), &comparisonAt(ct[2])};
        if (!(doubleSignedArea(*cp[0], *cp[1], *cp[2]) > 0.0)) continue;
        Extent other;
        for (const Point3* p : cp) other.add(p->x, p->y);
        if (!box.overlaps(other)) continue;
        cell(bt, bp, ct, cp);
      }
    }
    return std::move(m_out);
  }

 private:
  const Point3& baseAt(std::int32_t v) const { return m_base.vertices[static_cast<std::size_t>(v)]; }
  const Point3& comparisonAt(std::int32_t v) const { return m_comparison.vertices[static_cast<std::size_t>(v)]; }

  // Clips base triangle bt by the three edge lines of comparison triangle ct
  // (Sutherland-Hodgman on a convex polygon) and fans the result into the output.
  void cell(const TinTriangle& bt, const Point3* const (&bp)[3], const TinTriangle& ct,
            const Point3* const (&cp)[3]) {
    m_poly.clear();
    for (int k = 0; k < 3; ++k)
      m_poly.push_back({bp[k]->x, bp[k]->y, Origin::BaseVertex, bt[k], 0, 0, 0.0, k});
    for (int j = 0; j < 3 && m_poly.size() >= 3; ++j) {
      const Point3& a = *cp[j];
      const Point3& b = *cp[(j + 1) % 3];
      m_next.clear();
      const std::size_t n = m_poly.size();
      m_sides.resize(n);
      for (std::size_t i = 0; i < n; ++i) m_sides[i] = sideOf(a, b, m_poly[i].x, m_poly[i].y);
      for (std::size_t i = 0; i < n; ++i) {
        const CellCorner& p = m_poly[i];
        const int sp = m_sides[i], sq = m_sides[(i + 1) % n];
        if (sp >= 0) {
          CellCorner kept = p;
          if (sq < 0) {
            if (sp == 0) {
              kept.leaving = 3 + j;
            } else {
              m_next.push_back(kept);
              kept = crossing(p.leaving, j, bt, ct, cp);
              kept.leaving = 3 + j;
            }
          }
          m_next.push_back(kept);
        } else if (sq > 0) {
          CellCorner entry = crossing(p.leaving, j, bt, ct, cp);
          entry.leaving = p.leaving;
          m_next.push_back(entry);
        }
      }
      std::swap(m_poly, m_next);
    }
    if (m_poly.size() < 3) return;

    m_ids.clear();
    for (const CellCorner& k : m_poly) {
      const std::int32_t id = vertexFor(k, bp, cp);
      if (m_ids.empty() || m_ids.back() != id) m_ids.push_back(id);
    }
    while (m_ids.size() > 1 && m_ids.front() == m_ids.back()) m_ids.pop_back();
    for (std::size_t i = 1; i + 1 < m_ids.size(); ++i) {
      const Point3& p0 = m_out.vertices[static_cast<std::size_t>(m_ids[0])];
      const Point3& p1 = m_out.vertices[static_cast<std::size_t>(m_ids[i])];
      const Point3& p2 = m_out.vertices[static_cast<std::size_t>(m_ids[i + 1])];
      if (sideOf(p0, p1, p2.x, p2.y) > 0) m_out.triangles.push_back({m_ids[0], m_ids[i], m_ids[i + 1]});
    }
  }

  // The corner where the cell edge `leaving` meets comparison edge j.
  CellCorner crossing(int leaving, int j, const TinTriangle& bt, const TinTriangle& ct,
                      const Point3* const (&cp)[3]) const {
    if (leaving >= 3) {
      // Two comparison edges meet in their shared corner.
      const int other = leaving - 3;
      const int shared = (other + 1) % 3 == j ? j : (j + 1) % 3;
      return {cp[shared]->x, cp[shared]->y, Origin::ComparisonVertex, ct[shared], 0, 0, 0.0, 0};
    }
    // A base edge crosses a comparison edge. Both are taken from their lower-numbered
    // vertex so that every cell computes the very same point.
    std::int32_t a0 = bt[leaving], a1 = bt[(leaving + 1) % 3];
    std::int32_t c0 = ct[j], c1 = ct[(j + 1) % 3];
    if (a0 > a1) std::swap(a0, a1);
    if (c0 > c1) std::swap(c0, c1);
    const Point3& A0 = baseAt(a0);
    const Point3& A1 = baseAt(a1);
    const Point3& C0 = comparisonAt(c0);
    const Point3& C1 = comparisonAt(c1);
    // A corner lying exactly on the other edge is that corner, not a new crossing.
    if (sideOf(C0, C1, A0.x, A0.y) == 0) return {A0.x, A0.y, Origin::BaseVertex, a0, 0, 0, 0.0, 0};
    if (sideOf(C0, C1, A1.x, A1.y) == 0) return {A1.x, A1.y, Origin::BaseVertex, a1, 0, 0, 0.0, 0};
    if (sideOf(A0, A1, C0.x, C0.y) == 0) return {C0.x, C0.y, Origin::ComparisonVertex, c0, 0, 0, 0.0, 0};
    if (sideOf(A0, A1, C1.x, C1.y) == 0) return {C1.x, C1.y, Origin::ComparisonVertex, c1, 0, 0, 0.0, 0};
    const double ax = A1.x - A0.x, ay = A1.y - A0.y;
    const double cx = C1.x - C0.x, cy = C1.y - C0.y;
    const double wx = C0.x - A0.x, wy = C0.y - A0.y;
    const double denom = ax * cy - ay * cx;
    double t = 0.5, u = 0.5;
    if (denom != 0.0) {
      t = std::clamp((wx * cy - wy * cx) / denom, 0.0, 1.0);
      u = std::clamp((wx * ay - wy * ax) / denom, 0.0, 1.0);
    }
    const double zBase = A0.z + t * (A1.z - A0.z);
    const double zComparison = C0.z + u * (C1.z - C0.z);
    return {A0.x + t * ax, A0.y + t * ay, Origin::Crossing, 0, edgeKey(a0, a1), edgeKey(c0, c1),
            zComparison - zBase, 0};
  }

  std::int32_t vertexFor(const CellCorner& k, const Point3* const (&bp)[3], const Point3* const (&cp)[3]) {
    std::int32_t* slot = nullptr;
    double dz = k.dz;
    switch (k.origin) {
      case Origin::BaseVertex:
        slot = &m_baseVertex[static_cast<std::size_t>(k.vertex)];
        if (*slot < 0) dz = planeElevation(*cp[0], *cp[1], *cp[2], k.x, k.y) - baseAt(k.vertex).z;
        break;
      case Origin::ComparisonVertex:
        slot = &m_comparisonVertex[static_cast<std::size_t>(k.vertex)];
        if (*slot < 0) dz = comparisonAt(k.vertex).z - planeElevation(*bp[0], *bp[1], *bp[2], k.x, k.y);
        break;
      case Origin::Crossing:
        slot = &m_crossings.find(k.baseEdge, k.comparisonEdge);
        break;
    }
    if (*slot < 0) {
      *slot = static_cast<std::int32_t>(m_out.vertices.size());
      m_out.vertices.push_back({k.x, k.y, dz});
    }
    return *slot;
  }

  const TinMesh& m_base;
  const TinMesh& m_comparison;
  std::vector<std::int32_t> m_baseVertex;
  std::vector<std::int32_t> m_comparisonVertex;
  CrossingTable m_crossings;
  TinMesh m_out;
  std::vector<CellCorner> m_poly, m_next;
  std::vector<int> m_sides;
  std::vector<std::int32_t> m_ids;
};

// Integral over a triangle of plan area `area` of max(d, 0), d linear with corner
// values d0, d1, d2.
double positivePart(double area, double d0, double d1, double d2) {
  const int positive = (d0 > 0.0) + (d1 > 0.0) + (d2 > 0.0);
  if (positive == 0) return 0.0;
  const double total = area * (d0 + d1 + d2) / 3.0;
  if (positive == 3) return total;
  // Rotate so that d0 is the odd one out (the only positive, or the only non-positive).
  const bool single = positive == 1;
  auto odd = [&](double d) { return single ? d > 0.0 : d <= 0.0; };
  if (!odd(d0)) {
    if (odd(d1)) std::swap(d0, d1);
    else std::swap(d0, d2);
  }
  // The corner piece cut off where d changes sign is a pyramid-like wedge.
  const double corner = area * d0 * d0 * d0 / (3.0 * (d0 - d1) * (d0 - d2));
  return single ? corner : total - corner;
}

}  // namespace

TinMesh overlaySurfaces(const TinMesh& base, const TinMesh& comparison) {
  if (base.empty() || comparison.empty()) return {};
  return Overlay(base, comparison).run();
}

VolumeStatistics volumeStatistics(const TinMesh& difference) {
  VolumeStatistics s;
  for (const TinTriangle& t : difference.triangles) {
    const Point3& a = difference.vertices[static_cast<std::size_t>(t[0])];
    const Point3& b = difference.vertices[static_cast<std::size_t>(t[1])];
    const Point3& c = difference.vertices[static_cast<std::size_t>(t[2])];
    const double area = std::fabs(doubleSignedArea(a, b, c)) / 2.0;
    s.planArea += area;
    s.fill += positivePart(area, a.z, b.z, c.z);
    s.cut += positivePart(area, -a.z, -b.z, -c.z);
  }
  return s;
}

}  // namespace grdx::tin
