// The constrained Delaunay triangulation behind every built surface. Compact: a
// triangle is three vertex and three neighbour indices (32 bits each) and one byte of
// constraint flags; the hull is closed by triangles on an imaginary vertex outside, so
// a point outside the hull is inserted like one inside. All tests in plan are exact
// (plan_predicates.h); cocircular points are decided by a symbolic perturbation, so the
// result does not depend on the order of insertion. Indices are 32-bit: up to some
// 350 million points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "grdx/tin/paged_vector.h"
#include "grdx/tin/plan_predicates.h"
#include "grdx/tin/tin_types.h"

namespace grdx::tin {

class ConstrainedTriangulation {
 public:
  // Takes the points; none is a vertex before triangulate().
  explicit ConstrainedTriangulation(std::vector<Point3> points);

  // Inserts every point given to the constructor, in an order along a space-filling
  // curve. False (and no triangles) when they are fewer than three not on one line.
  // Points must be distinct in plan.
  bool triangulate();

  // Inserts a point once triangulate() has succeeded and returns its vertex; a point at
  // the position of a vertex gives that vertex and changes nothing.
  std::int32_t insert(const Point3& p);

  // Makes the segment between two vertices a chain of constrained edges. Vertices on
  // it split it; where it crosses an earlier constraint both meet in a new vertex at
  // the mean of the two segments' heights there.
  void insertConstraint(std::int32_t a, std::int32_t b);

  // Constrains every edge of the convex hull.
  void constrainHull();

  // Vertices: the points given, then those made by insert() and insertConstraint().
  // Their heights may be changed, their positions not.
  const std::vector<Point3>& points() const { return m_points; }
  std::vector<Point3>& points() { return m_points; }

  std::size_t triangleCount() const;

  // Calls f(TinTriangle) for every triangle, counter-clockwise.
  template <class F>
  void forEachTriangle(F&& f) const {
    for (const Tri& t : m_tris)
      if (t.v[0] >= 0 && t.v[1] >= 0 && t.v[2] >= 0) f(TinTriangle{t.v[0], t.v[1], t.v[2]});
  }

  // Calls f(a, b) once for every constrained edge between vertices a and b.
  template <class F>
  void forEachConstrainedEdge(F&& f) const {
    for (std::size_t t = 0; t < m_tris.size(); ++t) {
      const Tri& x = m_tris[t];
      for (int i = 0; i < 3; ++i) {
        const std::int32_t a = x.v[ccw(i)], b = x.v[cw(i)];
        if (constrained(static_cast<std::int32_t>(t), i) && a >= 0 && b >= 0 && a < b) f(a, b);
      }
    }
  }

  // Hands the vertices and the triangles over and leaves the triangulation empty.
  TinMesh takeMesh();

 private:
  static constexpr std::int32_t kGhost = -1;  // the imaginary vertex outside the hull

  struct Tri {
    std::int32_t v[3];  // counter-clockwise; at most one is kGhost
    std::int32_t n[3];  // across the edge opposite v[i]: 3 * triangle + its edge there
  };
  enum class Where { Inside, OnEdge, OnVertex };
  struct Location {
    std::int32_t tri;
    Where where;
    int index;  // the edge for OnEdge, the corner for OnVertex
  };
  // An edge of the hole a constraint cuts, seen from inside, with what lies beyond it.
  struct Rim {
    std::int32_t from, to;
    std::int32_t outside;  // as Tri::n; for a new triangle's own edge -1 - (3 * triangle + edge)
    bool constrained;
  };

  static int ccw(int i) { return i == 2 ? 0 : i + 1; }
  static int cw(int i) { return i == 0 ? 2 : i - 1; }
  bool isGhost(std::int32_t t) const {
    const Tri& x = m_tris[static_cast<std::size_t>(t)];
    return x.v[0] < 0 || x.v[1] < 0 || x.v[2] < 0;
  }
  bool constrained(std::int32_t t, int i) const { return (m_fixed[static_cast<std::size_t>(t)] >> i) & 1u; }
  void setConstrained(std::int32_t t, int i, bool on);
  const PlanPoint& pt(std::int32_t v) const { return m_plan[static_cast<std::size_t>(v)]; }
  int mirror(std::int32_t t, int i) const { return m_tris[static_cast<std::size_t>(t)].n[i] % 3; }
  std::int32_t newTri();
  void setTri(std::int32_t t, std::int32_t a, std::int32_t b, std::int32_t c);
  void link(std::int32_t t, int i, std::int32_t u, int j);
  void attach(std::int32_t t, int i, std::int32_t half);  // half as Tri::n

  bool makeFirstTriangle();
  Location locate(const PlanPoint& p, std::int32_t start);
  void insertVertex(std::int32_t v, const Location& at);
  void splitTriangle(std::int32_t t, std::int32_t v);
  void splitEdge(std::int32_t t, int i, std::int32_t v);
  void legalize();
  bool flipWanted(std::int32_t t, int i) const;
  void flip(std::int32_t t, int i);

  void constrainSegment(std::int32_t a, std::int32_t b, std::vector<std::int32_t>& pending);
  std::int32_t crossing(std::int32_t a, std::int32_t b, std::int32_t t, int i);
  void fillHole(std::int32_t a, std::int32_t b, const std::vector<std::int32_t>& left,
                const std::vector<std::int32_t>& right);
  void fillSide(std::int32_t x, std::int32_t y, const std::vector<std::int32_t>& chain,
                std::vector<std::int32_t>& slots);

  std::vector<Point3> m_points;
  PagedVector<PlanPoint> m_plan;           // the points in plan, for the predicates
  PagedVector<Tri> m_tris;
  PagedVector<std::uint8_t> m_fixed;       // bit i: edge opposite v[i] is constrained
  PagedVector<std::int32_t> m_vertexTri;   // a triangle at each vertex; -1 before it is one
  std::int32_t m_last = 0;                 // where the next walk starts
  bool m_bulk = false;                     // m_vertexTri waits for the end of triangulate()
  std::uint32_t m_random = 2463534242u;    // for the walk's choice of edge
  std::vector<std::pair<std::int32_t, int>> m_flips;  // edges to check after an insertion
  std::vector<Rim> m_rim;                  // reused by constrainSegment
  std::vector<std::int32_t> m_hole;        // triangles a constraint cuts
  std::vector<std::int32_t> m_built;       // triangles fillHole made
};

}  // namespace grdx::tin
