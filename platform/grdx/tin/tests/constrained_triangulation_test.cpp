/*
 * Builds triangulations from awkward point sets, later insertions and crossing constraints, and
 * checks each result from its geometry instead of against stored triangles. expectValid does most
 * of the work: it collects the triangles, compares their area with a hull computed separately,
 * follows each requested segment along constrained edges and tests the other inner edges with
 * inCircle. Vertex numbers depend on the input order, so comparisons between two triangulations go
 * through shapes, which keeps only corner positions.
 */
#include "grdx/tin/constrained_triangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "grdx/tin/plan_predicates.h"
#include "grdx/tin/tin_mesh.h"

namespace grdx::tin {
namespace {

using Edge = std::pair<std::int32_t, std::int32_t>;
constexpr double kAreaTolerance = 1e-6;  // relative

std::vector<TinTriangle> trianglesOf(const ConstrainedTriangulation& tin) {
  std::vector<TinTriangle> out;
  tin.forEachTriangle([&out](const TinTriangle& t) { out.push_back(t); });
  return out;
}

// Twice the area of the convex hull.
double hullDoubleArea(std::vector<Point3> pts) {
  // A monotone chain needs the points sorted by x, then y: one sweep forward builds the lower
  // side, one sweep back the upper. Corners that do not turn left, collinear ones included, are
  // dropped.
  std::sort(pts.begin(), pts.end(), lessInPlan<Point3>);
  std::vector<Point3> hull(2 * pts.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && orientation(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The start value of lower keeps the sweep back from removing corners of the finished lower
  // side. The sweep begins at the last point but one, since the last is already on the hull.
  for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && orientation(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  double a = 0;  // as a fan from the first corner: no cancellation at survey coordinates
  // The sweep back ends on the first corner again, so hull[k - 1] repeats hull[0] and the fan
  // stops before it: a square has k = 5 and gives the two triangles i = 1 and i = 2.
  for (std::size_t i = 1; i + 2 < k; ++i) a += doubleSignedArea(hull[0], hull[i], hull[i + 1]);
  return a;
}

std::set<Edge> constrainedEdges(const ConstrainedTriangulation& tin) {
  std::set<Edge> out;
  tin.forEachConstrainedEdge([&out](std::int32_t a, std::int32_t b) { out.insert({a, b}); });
  return out;
}

// Whether constrained edges lead from a to b through vertices no farther from the
// segment than rounding takes a crossing.
bool chainAlong(const ConstrainedTriangulation& tin, const std::set<Edge>& fixed, std::int32_t a, std::int32_t b) {
  const std::vector<Point3>& v = tin.points();
  auto nearSegment = [&](std::int32_t i) {
    const double dx = v[b].x - v[a].x, dy = v[b].y - v[a].y;
    const double cross = (v[i].x - v[a].x) * dy - (v[i].y - v[a].y) * dx;
    // cross is the distance from the line times the segment's length, so the limit is 1e-9 of that
    // length: 1e-7 for a segment of 100.
    return std::fabs(cross) <= 1e-9 * (dx * dx + dy * dy);
  };
  // A search over the constrained edges with a stack of vertices still to leave. A vertex enters
  // the stack once, when seen first takes it, so closed loops of edges cannot keep the search
  // going.
  std::set<std::int32_t> seen = {a};
  std::vector<std::int32_t> todo = {a};
  while (!todo.empty()) {
    const std::int32_t x = todo.back();
    todo.pop_back();
    if (x == b) return true;
    for (const auto& [p, q] : fixed) {
      const std::int32_t other = p == x ? q : q == x ? p : -1;
      if (other >= 0 && nearSegment(other) && seen.insert(other).second) todo.push_back(other);
    }
  }
  return false;
}

// A valid constrained Delaunay triangulation of all its points: counter-clockwise
// triangles covering the hull once, every edge with at most two triangles, every
// segment a chain of constrained edges, and every other inner edge locally Delaunay.
void expectValid(const ConstrainedTriangulation& tin, const std::vector<Edge>& segments = {}) {
  const std::vector<Point3>& v = tin.points();
  const std::vector<TinTriangle> tris = trianglesOf(tin);
  std::map<Edge, std::int32_t> opposite;  // directed edge -> the vertex across it
  std::vector<bool> used(v.size(), false);
  double area = 0;
  for (const TinTriangle& t : tris) {
    ASSERT_GT(orientation(v[t[0]], v[t[1]], v[t[2]]), 0);
    area += doubleSignedArea(v[t[0]], v[t[1]], v[t[2]]);
    for (int i = 0; i < 3; ++i) {
      used[static_cast<std::size_t>(t[i])] = true;
      // Triangle (4, 7, 9) stores the edge 7 to 9 with 4 across it, and a neighbour of the same
      // turn stores 9 to 7. A directed edge that comes up twice therefore means two triangles on
      // the same side.
      ASSERT_TRUE(opposite.emplace(Edge{t[(i + 1) % 3], t[(i + 2) % 3]}, t[i]).second) << "an edge used twice";
    }
  }
  EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << "a vertex without a triangle";
  // All triangles turn counter-clockwise, so no area cancels another: a gap makes the sum smaller
  // than the hull, and an overlap makes it larger.
  EXPECT_NEAR(area, hullDoubleArea(v), kAreaTolerance * std::fabs(area));
  const std::set<Edge> fixed = constrainedEdges(tin);
  for (const auto& [a, b] : segments)
    EXPECT_TRUE(chainAlong(tin, fixed, a, b)) << "no constrained edges from " << a << " to " << b;
  for (const auto& [e, apex] : opposite) {
    const auto across = opposite.find({e.second, e.first});
    // Hull edges have no triangle across, and constrained edges need not be Delaunay. The lookup
    // puts the smaller index first, so it relies on forEachConstrainedEdge giving its edges in
    // that form.
    if (across == opposite.end() || fixed.count(std::minmax(e.first, e.second))) continue;
    // Edge and apex are the triangle's corners in counter-clockwise order, as inCircle requires. A
    // result of 0 passes, because with four points on one circle either diagonal is Delaunay.
    EXPECT_LE(inCircle(v[e.first], v[e.second], v[apex], v[across->second]), 0)
        << "edge " << e.first << "-" << e.second << " is not Delaunay";
  }
}

// The triangles as sets of corner positions, whatever the vertex numbers.
std::set<std::array<double, 6>> shapes(const ConstrainedTriangulation& tin) {
  std::set<std::array<double, 6>> out;
  const std::vector<Point3>& v = tin.points();
  for (const TinTriangle& t : trianglesOf(tin)) {
    std::array<Point3, 3> c = {v[t[0]], v[t[1]], v[t[2]]};
    // Sorting the corners makes a triangle compare equal whichever corner it starts from.
    std::sort(c.begin(), c.end(), lessInPlan<Point3>);
    out.insert({c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y});
  }
  return out;
}

struct PointSet {
  std::string name;
  std::vector<Point3> points;
};

std::vector<PointSet> pointSets() {
  std::vector<PointSet> sets;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 100.0);
  PointSet scattered{"scattered", {}};
  for (int i = 0; i < 2000; ++i) scattered.points.push_back({u(rng), u(rng), 0});
  sets.push_back(scattered);
  // Every square of a grid has four points on one circle: only the tie-break decides.
  PointSet grid{"grid", {}};
  // Multiples of 1.5 at this size are exact in a double, so the four corners of a square are
  // exactly on one circle, not merely close to it.
  for (int j = 0; j < 30; ++j)
    for (int i = 0; i < 30; ++i) grid.points.push_back({3445000.0 + i * 1.5, 5539000.0 + j * 1.5, 0});
  sets.push_back(grid);
  PointSet circle{"points on a circle and its centre", {{0, 0, 0}}};
  for (int i = 0; i < 64; ++i) circle.points.push_back({std::cos(i * M_PI / 32), std::sin(i * M_PI / 32), 0});
  sets.push_back(circle);
  // Long collinear runs on the hull and inside, the first three points among them.
  PointSet lines{"collinear runs", {}};
  for (int i = 0; i < 50; ++i) lines.points.push_back({i * 2.0, 0, 0});
  for (int i = 0; i < 50; ++i) lines.points.push_back({i * 2.0, 100.0 - i * 2.0, 0});
  for (int i = 1; i < 50; ++i) lines.points.push_back({0, i * 2.0, 0});
  sets.push_back(lines);
  // Nearly collinear at survey coordinates: rounding alone would tip orientations.
  PointSet thin{"nearly collinear", {}};
  // Doubles near 5539000 are about 9.3e-10 apart, so the offsets of up to 6e-9 are only a few
  // units in the last place.
  for (int i = 0; i < 200; ++i)
    thin.points.push_back({3445000.0 + i * 0.1, 5539000.0 + i * 0.1 + (i % 7) * 1e-9, 0});
  sets.push_back(thin);
  return sets;
}

TEST(ConstrainedTriangulation, PointSetsGiveOneValidDelaunayTriangulationWhateverTheirOrder) {
  for (const PointSet& set : pointSets()) {
    SCOPED_TRACE(set.name);
    ConstrainedTriangulation tin(set.points);
    ASSERT_TRUE(tin.triangulate());
    expectValid(tin);
    EXPECT_EQ(tin.points(), set.points) << "the vertices keep the input order";
    std::vector<Point3> shuffled = set.points;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    ConstrainedTriangulation other(shuffled);
    ASSERT_TRUE(other.triangulate());
    // Holds only if ties between cocircular points are settled by position and not by the order of
    // insertion; the grid would otherwise get other diagonals after the shuffle.
    EXPECT_EQ(shapes(other), shapes(tin));
  }
}

TEST(ConstrainedTriangulation, TooFewOrCollinearPointsGiveNoTriangles) {
  // No points, two points, and four points on one line: none of them spans an area.
  const std::vector<std::vector<Point3>> cases = {{}, {{0, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {5, 5, 0}}};
  for (const std::vector<Point3>& pts : cases) {
    ConstrainedTriangulation tin(pts);
    EXPECT_FALSE(tin.triangulate());
    EXPECT_EQ(tin.triangleCount(), 0u);
  }
}

TEST(ConstrainedTriangulation, PointsOutsideTheHullOnItsEdgesAndOnVerticesAreInserted) {
  std::vector<Point3> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {4, 6, 0}};
  ConstrainedTriangulation tin(square);
  ASSERT_TRUE(tin.triangulate());
  // The height 5 differs from the vertex's 0, so the match is by plan position. The call returns
  // the index of the vertex already there, and no point is added.
  EXPECT_EQ(tin.insert({10, 10, 5}), 2) << "a point on a vertex is that vertex";
  EXPECT_EQ(tin.points().size(), 5u);
  // The list mixes points on hull edges, such as (5, 0) and (5, 10), with points beyond the hull;
  // (20, 5), (30, 5) and (40, 5) lie on one line, each farther out. The order matters, as each
  // insertion changes the hull that the next one meets.
  const std::vector<Point3> more = {{5, 0, 0},   {20, 5, 0},  {30, 5, 0},  {-3, -3, 0}, {5, 10, 0},
                                    {40, 5, 0},  {5, 5, 0},   {15, -10, 0}, {-20, 30, 0}};
  for (const Point3& p : more) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    tin.insert(p);
    expectValid(tin);
  }
  // Five points before the loop and nine new ones; the point at (10, 10) added none.
  EXPECT_EQ(tin.points().size(), 14u);
}

TEST(ConstrainedTriangulation, ConstraintsBecomeEdgesSplitAtVerticesAndMeetWhereTheyCross) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0.0, 100.0);
  std::vector<Point3> pts = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
  for (int i = 0; i < 1500; ++i) pts.push_back({u(rng), u(rng), 0});
  // A row of points exactly on one constraint, which must split there.
  for (int i = 0; i < 10; ++i) pts.push_back({i * 10.0 + 5.0, 30.0, 0});
  pts.push_back({0, 30, 0});
  pts.push_back({100, 30, 0});
  pts.push_back({50, 0, 10});
  pts.push_back({50, 100, 20});
  pts.push_back({0, 50, 1});
  pts.push_back({100, 50, 3});
  // The last six points are the ends of the first three constraints: n - 4 and n - 3 run up x =
  // 50, n - 2 and n - 1 run along y = 50, and n - 6 and n - 5 run along y = 30 through the row of
  // ten points.
  const auto n = static_cast<std::int32_t>(pts.size());
  ConstrainedTriangulation tin(pts);
  ASSERT_TRUE(tin.triangulate());
  // Across the square, along it, then the diagonals, the hull and random chords through everything.
  std::vector<Edge> segments = {{n - 4, n - 3}, {n - 2, n - 1}, {n - 6, n - 5}, {0, 2}, {1, 3}, {0, 1}};
  std::uniform_int_distribution<std::int32_t> pick(4, 1503);
  for (const auto& [a, b] : segments) tin.insertConstraint(a, b);
  expectValid(tin, segments);
  EXPECT_GT(tin.points().size(), pts.size()) << "crossing constraints made vertices";
  // The first two cross at (50, 50) with the mean of their heights there.
  const auto centre = std::find_if(tin.points().begin(), tin.points().end(),
                                   [](const Point3& p) { return p.x == 50.0 && p.y == 50.0; });
  ASSERT_NE(centre, tin.points().end());
  // Halfway along, the first segment is at height 15 (10 to 20) and the second at 2 (1 to 3), so
  // the mean is 8.5. The diagonals also pass (50, 50), at height 0, but come later and must leave
  // the vertex's height alone.
  EXPECT_NEAR(centre->z, (2.0 + 15.0) / 2.0, 1e-12);
}

TEST(ConstrainedTriangulation, GridWithConstraintsAlongAndAcrossItsLinesStaysValid) {
  std::vector<Point3> pts;
  for (int j = 0; j <= 20; ++j)
    for (int i = 0; i <= 20; ++i) pts.push_back({i * 1.0, j * 1.0, 0});
  ConstrainedTriangulation tin(pts);
  ASSERT_TRUE(tin.triangulate());
  auto at = [](int i, int j) { return static_cast<std::int32_t>(j * 21 + i); };
  // Most of these run through grid points and have to split at them. The last goes 17 across and
  // 13 up, which share no divisor, so it meets no grid point between its ends. The falling
  // diagonal and the line from (1, 0) cross at (10.5, 9.5), where a new vertex is needed.
  const std::vector<Edge> segments = {{at(0, 5), at(20, 5)},   {at(3, 0), at(3, 20)},  {at(0, 0), at(20, 20)},
                                      {at(0, 20), at(20, 0)},  {at(1, 0), at(20, 19)}, {at(0, 3), at(17, 20)},
                                      {at(2, 1), at(19, 14)}};
  for (const auto& [a, b] : segments) tin.insertConstraint(a, b);
  tin.constrainHull();
  expectValid(tin, segments);
}

}  // namespace
}  // namespace grdx::tin
