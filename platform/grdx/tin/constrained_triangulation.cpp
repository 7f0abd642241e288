#include "grdx/tin/constrained_triangulation.h"

#include <algorithm>
#include <utility>

#include "grdx/tin/plan_predicates.h"
#include "grdx/tin/spatial_order.h"

namespace grdx::tin {

ConstrainedTriangulation::ConstrainedTriangulation(std::vector<Point3> points)
    : m_points(std::move(points)), m_vertexTri(m_points.size(), -1) {}

std::size_t ConstrainedTriangulation::triangleCount() const {
  std::size_t n = 0;
  forEachTriangle([&n](const TinTriangle&) { ++n; });
  return n;
}

void ConstrainedTriangulation::setConstrained(std::int32_t t, int i, bool on) {
  const std::int32_t u = m_tris[static_cast<std::size_t>(t)].n[i] / 3;
  const int j = mirror(t, i);
  auto set = [on](std::uint8_t& bits, int k) {
    bits = static_cast<std::uint8_t>(on ? bits | (1u << k) : bits & ~(1u << k));
  };
  set(m_fixed[static_cast<std::size_t>(t)], i);
  set(m_fixed[static_cast<std::size_t>(u)], j);
}

namespace {
// Room for a few vertices more than the points: crossings and boundary corners come
// later, and a vector that doubles would hold twice the triangles for a moment.
std::size_t withRoom(std::size_t n) { return n + n / 64 + 64; }

// Grows a full vector by an eighth instead of doubling it.
template <class Vector>
void makeRoom(Vector& v) {
  if (v.size() == v.capacity()) v.reserve(v.size() + v.size() / 8 + 64);
}
}  // namespace

TinMesh ConstrainedTriangulation::takeMesh() {
  m_plan = PagedVector<PlanPoint>();
  m_fixed = PagedVector<std::uint8_t>();
  m_vertexTri = PagedVector<std::int32_t>();
  TinMesh mesh;
  mesh.triangles.reserve(triangleCount());
  forEachTriangle([&mesh](const TinTriangle& t) { mesh.triangles.push_back(t); });
  m_tris = PagedVector<Tri>();
  mesh.vertices = std::move(m_points);
  m_points = std::vector<Point3>();
  return mesh;
}

std::int32_t ConstrainedTriangulation::newTri() {
  makeRoom(m_tris);
  makeRoom(m_fixed);
  m_tris.push_back(Tri{{kGhost, kGhost, kGhost}, {-1, -1, -1}});
  m_fixed.push_back(0);
  return static_cast<std::int32_t>(m_tris.size() - 1);
}

void ConstrainedTriangulation::setTri(std::int32_t t, std::int32_t a, std::int32_t b, std::int32_t c) {
  Tri& x = m_tris[static_cast<std::size_t>(t)];
  x.v[0] = a;
  x.v[1] = b;
  x.v[2] = c;
  if (!m_bulk)
    for (std::int32_t v : {a, b, c})
      if (v >= 0) m_vertexTri[static_cast<std::size_t>(v)] = t;
}

void ConstrainedTriangulation::attach(std::int32_t t, int i, std::int32_t half) {
  m_tris[static_cast<std::size_t>(t)].n[i] = half;
  m_tris[static_cast<std::size_t>(half / 3)].n[half % 3] = 3 * t + i;
}

void ConstrainedTriangulation::link(std::int32_t t, int i, std::int32_t u, int j) {
  m_tris[static_cast<std::size_t>(t)].n[i] = 3 * u + j;
  m_tris[static_cast<std::size_t>(u)].n[j] = 3 * t + i;
}

// ---------------------------------------------------------------------------------
// Points

bool ConstrainedTriangulation::triangulate() {
  const std::size_t n = m_points.size();
  const PagedVector<std::int32_t> order = hilbertOrder(m_points);
  m_points.reserve(withRoom(n));
  // Work on the points in plan in curve order, so that neighbours in the mesh lie near
  // each other in memory; the input order comes back at the end.
  m_plan.reserve(withRoom(n));
  m_plan.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    const Point3& p = m_points[static_cast<std::size_t>(order[k])];
    m_plan[k] = {p.x, p.y};
  }
  m_tris.clear();
  m_fixed.clear();
  // Two triangles a point (the imaginary ones included): no reallocation.
  m_tris.reserve(2 * withRoom(n) + 2);
  m_fixed.reserve(2 * withRoom(n) + 2);
  const bool made = makeFirstTriangle();
  // The triangle at each vertex is found once at the end, not at every change.
  m_bulk = true;
  if (made)
    for (std::size_t k = 0; k < n; ++k) {
      const auto v = static_cast<std::int32_t>(k);
      if (m_vertexTri[k] >= 0) continue;
      const Location at = locate(pt(v), m_last);
      if (at.where == Where::OnVertex) continue;  // distinct points never get here
      insertVertex(v, at);
    }
  m_bulk = false;
  for (std::size_t t = 0; t < m_tris.size(); ++t)
    for (std::int32_t v : m_tris[t].v)
      if (v >= 0) m_vertexTri[static_cast<std::size_t>(v)] = static_cast<std::int32_t>(t);
  for (std::size_t k = 0; k < n; ++k) m_plan[k] = {m_points[k].x, m_points[k].y};
  for (Tri& t : m_tris)
    for (std::int32_t& v : t.v)
      if (v >= 0) v = order[static_cast<std::size_t>(v)];
  PagedVector<std::int32_t> vertexTri;
  vertexTri.reserve(withRoom(n));
  vertexTri.resize(n, -1);
  if (made)
    for (std::size_t k = 0; k < n; ++k) vertexTri[static_cast<std::size_t>(order[k])] = m_vertexTri[k];
  m_vertexTri.swap(vertexTri);
  if (!made) {
    m_tris.clear();
    m_fixed.clear();
  }
  return made;
}

bool ConstrainedTriangulation::makeFirstTriangle() {
  const auto n = static_cast<std::int32_t>(m_points.size());
  if (n < 3) return false;
  const std::int32_t a = 0, b = 1;
  std::int32_t c = -1;
  int turn = 0;
  for (std::int32_t k = 2; k < n && c < 0; ++k)
    if ((turn = orientation(pt(a), pt(b), pt(k))) != 0) c = k;
  if (c < 0) return false;
  const std::int32_t t = newTri(), g0 = newTri(), g1 = newTri(), g2 = newTri();
  const std::int32_t p = turn > 0 ? b : c, q = turn > 0 ? c : b;  // a, p, q counter-clockwise
  setTri(t, a, p, q);
  setTri(g0, q, p, kGhost);
  setTri(g1, a, q, kGhost);
  setTri(g2, p, a, kGhost);
  link(t, 0, g0, 2);
  link(t, 1, g1, 2);
  link(t, 2, g2, 2);
  link(g0, 0, g2, 1);
  link(g0, 1, g1, 0);
  link(g1, 1, g2, 0);
  m_last = t;
  return true;
}

ConstrainedTriangulation::Location ConstrainedTriangulation::locate(const PlanPoint& p, std::int32_t start) {
  std::int32_t t = start;
  if (isGhost(t)) {
    const Tri& g = m_tris[static_cast<std::size_t>(t)];
    t = g.n[g.v[0] < 0 ? 0 : g.v[1] < 0 ? 1 : 2] / 3;
  }
  int back = -1;  // the edge the walk came in through: the point lies beyond it
  for (;;) {
    const Tri& x = m_tris[static_cast<std::size_t>(t)];
    // A random first edge: a walk in a constrained triangulation could otherwise circle.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    const int first = static_cast<int>(m_random % 3);
    int side[3] = {1, 1, 1};
    std::int32_t next = -1;
    for (int k = 0; k < 3; ++k) {
      const int i = (first + k) % 3;
      if (i == back) continue;
      side[i] = orientation(pt(x.v[ccw(i)]), pt(x.v[cw(i)]), p);
      if (side[i] < 0) {
        next = x.n[i] / 3;
        back = x.n[i] % 3;
        break;
      }
    }
    if (next < 0) {
      const int zeros = (side[0] == 0) + (side[1] == 0) + (side[2] == 0);
      if (zeros == 0) return {t, Where::Inside, 0};
      if (zeros == 1) return {t, Where::OnEdge, side[0] == 0 ? 0 : side[1] == 0 ? 1 : 2};
      return {t, Where::OnVertex, side[0] != 0 ? 0 : side[1] != 0 ? 1 : 2};
    }
    t = next;
    // Beyond the hull: the point sees this hull edge from outside.
    if (isGhost(t)) return {t, Where::Inside, 0};
  }
}

std::int32_t ConstrainedTriangulation::insert(const Point3& p) {
  const Location at = locate(PlanPoint{p.x, p.y}, m_last);
  if (at.where == Where::OnVertex) return m_tris[static_cast<std::size_t>(at.tri)].v[at.index];
  makeRoom(m_points);
  makeRoom(m_plan);
  makeRoom(m_vertexTri);
  m_points.push_back(p);
  m_plan.push_back({p.x, p.y});
  m_vertexTri.push_back(-1);
  const auto v = static_cast<std::int32_t>(m_points.size() - 1);
  insertVertex(v, at);
  return v;
}

void ConstrainedTriangulation::insertVertex(std::int32_t v, const Location& at) {
  if (at.where == Where::OnEdge)
    splitEdge(at.tri, at.index, v);
  else
    splitTriangle(at.tri, v);
  legalize();
  m_last = at.tri;
}

void ConstrainedTriangulation::splitTriangle(std::int32_t t, std::int32_t p) {
  const Tri old = m_tris[static_cast<std::size_t>(t)];
  const std::uint8_t bits = m_fixed[static_cast<std::size_t>(t)];
  const std::int32_t t1 = newTri(), t2 = newTri();
  const std::int32_t a = old.v[0], b = old.v[1], c = old.v[2];
  setTri(t, a, b, p);
  setTri(t1, b, c, p);
  setTri(t2, c, a, p);
  attach(t, 2, old.n[2]);
  attach(t1, 2, old.n[0]);
  attach(t2, 2, old.n[1]);
  link(t, 0, t1, 1);
  link(t, 1, t2, 0);
  link(t1, 0, t2, 1);
  m_fixed[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(bits & 4u);
  m_fixed[static_cast<std::size_t>(t1)] = static_cast<std::uint8_t>((bits & 1u) << 2);
  m_fixed[static_cast<std::size_t>(t2)] = static_cast<std::uint8_t>((bits & 2u) << 1);
  m_flips.push_back({t, 2});
  m_flips.push_back({t1, 2});
  m_flips.push_back({t2, 2});
}

void ConstrainedTriangulation::splitEdge(std::int32_t t, int i, std::int32_t p) {
  const std::int32_t u = m_tris[static_cast<std::size_t>(t)].n[i] / 3;
  const int j = mirror(t, i);
  const Tri T = m_tris[static_cast<std::size_t>(t)], U = m_tris[static_cast<std::size_t>(u)];
  const std::uint8_t tb = m_fixed[static_cast<std::size_t>(t)], ub = m_fixed[static_cast<std::size_t>(u)];
  auto bit = [](std::uint8_t bits, int k) { return static_cast<std::uint8_t>((bits >> k) & 1u); };
  const std::uint8_t split = bit(tb, i);
  const std::int32_t a = T.v[i], b = T.v[ccw(i)], c = T.v[cw(i)], d = U.v[j];
  // What lies beyond the four outer edges, and whether they are constrained.
  const std::int32_t tab = T.n[cw(i)], tca = T.n[ccw(i)], udc = U.n[cw(j)], ubd = U.n[ccw(j)];
  const std::uint8_t fab = bit(tb, cw(i)), fca = bit(tb, ccw(i)), fdc = bit(ub, cw(j)), fbd = bit(ub, ccw(j));
  const std::int32_t t1 = newTri(), u1 = newTri();
  setTri(t, a, b, p);
  setTri(t1, a, p, c);
  setTri(u, d, c, p);
  setTri(u1, d, p, b);
  attach(t, 2, tab);
  attach(t1, 1, tca);
  attach(u, 2, udc);
  attach(u1, 1, ubd);
  link(t, 1, t1, 2);
  link(t, 0, u1, 0);
  link(t1, 0, u, 0);
  link(u, 1, u1, 2);
  m_fixed[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(split | fab << 2);
  m_fixed[static_cast<std::size_t>(t1)] = static_cast<std::uint8_t>(split | fca << 1);
  m_fixed[static_cast<std::size_t>(u)] = static_cast<std::uint8_t>(split | fdc << 2);
  m_fixed[static_cast<std::size_t>(u1)] = static_cast<std::uint8_t>(split | fbd << 1);
  m_flips.push_back({t, 2});
  m_flips.push_back({t1, 1});
  m_flips.push_back({u, 2});
  m_flips.push_back({u1, 1});
}

void ConstrainedTriangulation::legalize() {
  while (!m_flips.empty()) {
    const auto [t, i] = m_flips.back();
    m_flips.pop_back();
    if (flipWanted(t, i)) flip(t, i);
  }
}

bool ConstrainedTriangulation::flipWanted(std::int32_t t, int i) const {
  if (constrained(t, i)) return false;
  const Tri& T = m_tris[static_cast<std::size_t>(t)];
  const std::int32_t u = T.n[i] / 3;
  const Tri& U = m_tris[static_cast<std::size_t>(u)];
  const std::int32_t q = U.v[mirror(t, i)];
  const bool tg = isGhost(t), ug = isGhost(u);
  if (!tg && !ug) return perturbedInCircle(pt(T.v[0]), pt(T.v[1]), pt(T.v[2]), pt(q)) > 0;
  if (!tg || !ug) return false;  // a hull edge stays
  // Two imaginary triangles: the hull grows over a hull vertex the new point sees
  // strictly from outside.
  const std::int32_t p = T.v[i], x = T.v[ccw(i)], y = T.v[cw(i)];
  if (y == kGhost) return orientation(pt(p), pt(x), pt(q)) > 0;
  return orientation(pt(p), pt(q), pt(y)) > 0;
}

void ConstrainedTriangulation::flip(std::int32_t t, int i) {
  const std::int32_t u = m_tris[static_cast<std::size_t>(t)].n[i] / 3;
  const int j = mirror(t, i);
  const Tri T = m_tris[static_cast<std::size_t>(t)], U = m_tris[static_cast<std::size_t>(u)];
  const std::uint8_t tb = m_fixed[static_cast<std::size_t>(t)], ub = m_fixed[static_cast<std::size_t>(u)];
  auto bit = [](std::uint8_t bits, int k) { return static_cast<std::uint8_t>((bits >> k) & 1u); };
  const std::int32_t p = T.v[i], x = T.v[ccw(i)], y = T.v[cw(i)], q = U.v[j];
  const std::int32_t tpx = T.n[cw(i)], typ = T.n[ccw(i)], uqy = U.n[cw(j)], uxq = U.n[ccw(j)];
  const std::uint8_t fpx = bit(tb, cw(i)), fyp = bit(tb, ccw(i)), fqy = bit(ub, cw(j)), fxq = bit(ub, ccw(j));
  setTri(t, p, x, q);
  setTri(u, p, q, y);
  attach(t, 0, uxq);
  attach(t, 2, tpx);
  attach(u, 0, uqy);
  attach(u, 1, typ);
  link(t, 1, u, 2);
  m_fixed[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(fxq | fpx << 2);
  m_fixed[static_cast<std::size_t>(u)] = static_cast<std::uint8_t>(fqy | fyp << 1);
  m_flips.push_back({t, 0});
  m_flips.push_back({u, 0});
}

// ---------------------------------------------------------------------------------
// Constraints

void ConstrainedTriangulation::constrainHull() {
  for (std::size_t t = 0; t < m_tris.size(); ++t) {
    const Tri& g = m_tris[t];
    const int k = g.v[0] < 0 ? 0 : g.v[1] < 0 ? 1 : g.v[2] < 0 ? 2 : -1;
    if (k >= 0) setConstrained(static_cast<std::int32_t>(t), k, true);
  }
}

void ConstrainedTriangulation::insertConstraint(std::int32_t a, std::int32_t b) {
  std::vector<std::int32_t> pending = {a, b};  // segment ends, two by two, done last first
  while (!pending.empty()) {
    const std::int32_t to = pending.back();
    pending.pop_back();
    const std::int32_t from = pending.back();
    pending.pop_back();
    if (from != to) constrainSegment(from, to, pending);
  }
}

// Constrains a-b up to the first vertex on it or the first constraint it crosses and
// leaves the rest in `pending`.
void ConstrainedTriangulation::constrainSegment(std::int32_t a, std::int32_t b, std::vector<std::int32_t>& pending) {
  const PlanPoint& A = pt(a);
  const PlanPoint& B = pt(b);
  // The triangle at a that the segment leaves a through.
  std::int32_t t = m_vertexTri[static_cast<std::size_t>(a)];
  const std::int32_t around = t;
  std::int32_t exitTri = -1;
  for (;;) {
    const Tri& x = m_tris[static_cast<std::size_t>(t)];
    const int k = x.v[0] == a ? 0 : x.v[1] == a ? 1 : 2;
    const std::int32_t c = x.v[ccw(k)], d = x.v[cw(k)];
    if (c == b) {
      setConstrained(t, cw(k), true);
      return;
    }
    if (d == b) {
      setConstrained(t, ccw(k), true);
      return;
    }
    if (exitTri < 0 && c >= 0 && d >= 0) {
      const PlanPoint& C = pt(c);
      const PlanPoint& D = pt(d);
      const int oc = orientation(A, C, B), od = orientation(A, D, B);
      // A vertex on the segment: constrain up to it, the rest later.
      if (oc == 0 && lessInPlan(A, C) == lessInPlan(A, B)) {
        setConstrained(t, cw(k), true);
        pending.insert(pending.end(), {c, b});
        return;
      }
      if (od == 0 && lessInPlan(A, D) == lessInPlan(A, B)) {
        setConstrained(t, ccw(k), true);
        pending.insert(pending.end(), {d, b});
        return;
      }
      if (oc > 0 && od < 0) exitTri = t;
    }
    t = x.n[ccw(k)] / 3;
    if (t == around) break;
  }
  if (exitTri < 0) return;  // cannot happen for two vertices of a triangulation

  // Walk along the segment through the triangles it cuts; `c` right of it, `d` left.
  std::vector<std::int32_t>& hole = m_hole;
  hole.clear();
  std::vector<std::int32_t> left, right;
  t = exitTri;
  int e = 0;
  {
    const Tri& x = m_tris[static_cast<std::size_t>(t)];
    e = x.v[0] == a ? 0 : x.v[1] == a ? 1 : 2;
  }
  std::int32_t c = m_tris[static_cast<std::size_t>(t)].v[ccw(e)], d = m_tris[static_cast<std::size_t>(t)].v[cw(e)];
  right.push_back(c);
  left.push_back(d);
  hole.push_back(t);
  std::int32_t end = -1;
  for (;;) {
    if (constrained(t, e)) {
      const std::int32_t at = crossing(a, b, t, e);
      pending.insert(pending.end(), {at, b, a, at});
      if (at != c && at != d) pending.insert(pending.end(), {at, d, c, at});
      return;
    }
    const std::int32_t u = m_tris[static_cast<std::size_t>(t)].n[e] / 3;
    const int j = mirror(t, e);
    const std::int32_t q = m_tris[static_cast<std::size_t>(u)].v[j];
    hole.push_back(u);
    if (q == b) {
      end = b;
      break;
    }
    const int side = orientation(A, B, pt(q));
    if (side == 0) {
      end = q;
      break;
    }
    if (side > 0) {
      left.push_back(q);
      e = ccw(j);
      d = q;
    } else {
      right.push_back(q);
      e = cw(j);
      c = q;
    }
    t = u;
  }

  fillHole(a, end, left, right);
  if (end != b) pending.insert(pending.end(), {end, b});
}

// Where a-b crosses the constrained edge e of t: the vertex both constraints then
// share. The crossing edge loses its constraint unless the crossing is one of its ends.
std::int32_t ConstrainedTriangulation::crossing(std::int32_t a, std::int32_t b, std::int32_t t, int e) {
  const Tri& x = m_tris[static_cast<std::size_t>(t)];
  const std::int32_t c = x.v[ccw(e)], d = x.v[cw(e)], p0 = x.v[e];
  const std::int32_t u = x.n[e] / 3;
  const std::int32_t p1 = m_tris[static_cast<std::size_t>(u)].v[mirror(t, e)];
  const PlanPoint &A = pt(a), &B = pt(b), &C = pt(c), &D = pt(d);
  Point3 crossed;
  const auto point = [this](std::int32_t v) { return m_points[static_cast<std::size_t>(v)]; };
  if (!segmentCrossing(point(a), point(b), point(d), point(c), crossed)) {
    // Too thin to compute: the nearest of the four ends stands for the crossing.
    auto dist = [](const PlanPoint& p, const PlanPoint& q) {
      return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
    };
    const std::int32_t ends[4] = {a, b, c, d};
    std::int32_t best = c;
    double bestDist = HUGE_VAL;
    for (std::int32_t v : ends) {
      const double dd = std::min(dist(pt(v), A) + dist(pt(v), B), dist(pt(v), C) + dist(pt(v), D));
      if (dd < bestDist) bestDist = dd, best = v;
    }
    if (best == a || best == b) setConstrained(t, e, false);
    return best;
  }
  // A rounded crossing outside the two triangles at the edge would fold the mesh:
  // the nearer end of the edge takes its place.
  const PlanPoint& P0 = pt(p0);
  const PlanPoint& P1 = pt(p1);
  const PlanPoint at{crossed.x, crossed.y};
  const bool outside = orientation(C, D, at) > 0
                           ? orientation(D, P0, at) < 0 || orientation(P0, C, at) < 0
                           : orientation(C, P1, at) < 0 || orientation(P1, D, at) < 0;
  if (outside) {
    const double dc = (at.x - C.x) * (at.x - C.x) + (at.y - C.y) * (at.y - C.y);
    const double dd = (at.x - D.x) * (at.x - D.x) + (at.y - D.y) * (at.y - D.y);
    return dc < dd ? c : d;
  }
  setConstrained(t, e, false);
  m_last = t;
  return insert(crossed);
}

void ConstrainedTriangulation::fillHole(std::int32_t a, std::int32_t b, const std::vector<std::int32_t>& left,
                                        const std::vector<std::int32_t>& right) {
  std::vector<std::int32_t> slots = m_hole;
  std::sort(slots.begin(), slots.end());
  // Every edge of the hole's old and new triangles, by its two ends: the rim edges with
  // what lies beyond them, then the new triangles' edges, which pair up with those.
  m_rim.clear();
  for (std::int32_t h : m_hole) {
    const Tri& x = m_tris[static_cast<std::size_t>(h)];
    for (int i = 0; i < 3; ++i)
      if (!std::binary_search(slots.begin(), slots.end(), x.n[i] / 3))
        m_rim.push_back({x.v[ccw(i)], x.v[cw(i)], x.n[i], constrained(h, i)});
  }
  m_built.clear();
  fillSide(a, b, left, slots);
  const std::vector<std::int32_t> reversed(right.rbegin(), right.rend());
  fillSide(b, a, reversed, slots);

  for (std::int32_t t : m_built) {
    m_fixed[static_cast<std::size_t>(t)] = 0;
    const Tri& x = m_tris[static_cast<std::size_t>(t)];
    for (int i = 0; i < 3; ++i) m_rim.push_back({x.v[ccw(i)], x.v[cw(i)], -(3 * t + i) - 1, false});
  }
  using Ends = std::pair<std::int32_t, std::int32_t>;
  auto key = [](const Rim& r) { return Ends(std::min(r.from, r.to), std::max(r.from, r.to)); };
  std::sort(m_rim.begin(), m_rim.end(), [&key](const Rim& p, const Rim& q) {
    return key(p) != key(q) ? key(p) < key(q) : p.outside > q.outside;  // a rim edge before a new one
  });
  const Ends segment(std::min(a, b), std::max(a, b));
  for (std::size_t k = 0; k + 1 < m_rim.size(); ++k) {
    const Rim& p = m_rim[k];
    const Rim& q = m_rim[k + 1];
    if (key(p) != key(q)) continue;
    const std::int32_t half = -q.outside - 1;  // q is always a new triangle's edge
    const std::int32_t t = half / 3;
    const int i = half % 3;
    if (p.outside >= 0) {
      attach(t, i, p.outside);
      if (p.constrained) m_fixed[static_cast<std::size_t>(t)] |= static_cast<std::uint8_t>(1u << i);
    } else {
      const std::int32_t other = -p.outside - 1;
      link(t, i, other / 3, other % 3);
      // The segment is the one edge inside the hole with both its ends.
      if (key(p) == segment) {
        m_fixed[static_cast<std::size_t>(t)] |= static_cast<std::uint8_t>(1u << i);
        m_fixed[static_cast<std::size_t>(other / 3)] |= static_cast<std::uint8_t>(1u << (other % 3));
      }
    }
    ++k;
  }
  m_last = m_built.front();
}

// Triangulates the polygon x, y, then the chain back to x (the chain lies left of x-y
// and runs from x's end to y's end), constrained Delaunay: each edge takes the chain
// vertex whose circle through its ends holds no other, and the two sides that leaves
// are done the same way.
void ConstrainedTriangulation::fillSide(std::int32_t x, std::int32_t y, const std::vector<std::int32_t>& chain,
                                        std::vector<std::int32_t>& slots) {
  struct Part {
    std::int32_t x, y;
    std::size_t first, count;
  };
  std::vector<Part> todo = {{x, y, 0, chain.size()}};
  while (!todo.empty()) {
    const Part part = todo.back();
    todo.pop_back();
    if (part.count == 0) continue;
    std::size_t best = part.first;
    for (std::size_t i = part.first + 1; i < part.first + part.count; ++i)
      if (perturbedInCircle(pt(part.x), pt(part.y), pt(chain[best]), pt(chain[i])) > 0) best = i;
    const std::int32_t t = slots.back();
    slots.pop_back();
    setTri(t, part.x, part.y, chain[best]);
    m_built.push_back(t);
    todo.push_back({part.x, chain[best], part.first, best - part.first});
    todo.push_back({chain[best], part.y, best + 1, part.first + part.count - best - 1});
  }
}

}  // namespace grdx::tin
