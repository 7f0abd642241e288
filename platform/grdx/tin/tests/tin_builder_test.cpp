/*
 * Builds meshes from small definitions and compares them with geometry worked out by hand:
 * breaklines, their crossings, merged points, boundaries, switched-off input and given triangles.
 * A test fills a TinDefinition and passes it to build(), or to buildTinMesh() where a refusal is
 * expected. Vertices are looked up by position with vertexAt() and edges through edgesOf(), so the
 * checks do not rest on the order of the vertices in the mesh.
 */
#include "grdx/tin/tin_builder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "grdx/tin/tin_locator.h"
#include "grdx/tin/tin_mesh.h"
#include "grdx/tin/tin_statistics.h"
#include "tin_test_support.h"

namespace grdx::tin {
namespace {

using test::build;
using test::edgesOf;
using test::vertexAt;

constexpr double kHeightTolerance = 1e-9;  // m
constexpr double kAreaTolerance = 1e-6;    // m2

// A plane: interpolation in whatever triangle gives its height back up to rounding, so a new
// corner can be checked without knowing which triangle it came from.
double tilted(double x, double y) { return 100.0 + 0.1 * x - 0.05 * y; }
// A curved surface, so that heights along a breakline fit only if the mesh follows the line and
// not the ground around it.
double bumpy(double x, double y) { return 50.0 + 3.0 * std::sin(x / 9.0) * std::cos(y / 7.0); }

// A regular grid whose Delaunay triangulation would never hold the long diagonal.
std::vector<Point3> grid(int n, double spacing, double (*height)(double, double)) {
  std::vector<Point3> pts;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Small shifts, at most 0.052 in x and 0.066 in y, break the regular pattern; in a plain
      // grid the four corners of a cell lie on one circle and either diagonal would do. With
      // spacing 10, i = 1 and j = 1 give (10, 10.011).
      const double x = i * spacing + 0.013 * ((i * 7 + j * 3) % 5), y = j * spacing + 0.011 * ((i * 3 + j * 5) % 7);
      pts.push_back({x, y, height(x, y)});
    }
  return pts;
}

TEST(TinBuilder, BreaklineSegmentsAreEdgesAndCarryTheirHeights) {
  TinDefinition def;
  def.points = grid(12, 10.0, bumpy);
  TinBreakline ridge;
  ridge.description = "ridge";
  ridge.sourceIds = {42};
  ridge.polylines = {{{3.0, 4.0, 80.0}, {57.0, 81.0, 90.0}, {104.0, 22.0, 70.0}}};
  def.breaklines.push_back(ridge);
  TinBuildReport report;
  const TinMesh mesh = build(def, &report);
  const auto edges = edgesOf(mesh);
  const TinLocator locator(mesh);

  const std::vector<Point3>& line = ridge.polylines[0];
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    SCOPED_TRACE(i);
    // The segment may be split where it passes grid points; walk its pieces.
    const Point3& a = line[i];
    const Point3& b = line[i + 1];
    std::vector<std::pair<double, std::int32_t>> onSegment;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
      const Point3& p = mesh.vertices[v];
      const double len2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
      // The place along the segment as a fraction, 0 at a and 1 at b. For the first segment, (30,
      // 42.5) gives (27 * 54 + 38.5 * 77) / 8845 = 0.5.
      const double t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len2;
      // The distance from the line in metres: the cross product divided by the length of the
      // segment.
      const double off = std::fabs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / std::sqrt(len2);
      if (t >= -1e-12 && t <= 1 + 1e-12 && off < 1e-9) onSegment.emplace_back(t, static_cast<std::int32_t>(v));
    }
    // Pairs sort by the fraction first, so neighbours in the list are the two ends of one piece.
    std::sort(onSegment.begin(), onSegment.end());
    ASSERT_GE(onSegment.size(), 2u);
    // Exact equality, height included: the ends of a breakline must come through unchanged.
    EXPECT_EQ(mesh.vertices[onSegment.front().second], a);
    EXPECT_EQ(mesh.vertices[onSegment.back().second], b);
    for (std::size_t k = 0; k + 1 < onSegment.size(); ++k) {
      // The lookup needs the smaller vertex index first, whichever way the breakline runs.
      EXPECT_TRUE(edges.count(std::minmax(onSegment[k].second, onSegment[k + 1].second)))
          << "piece " << k << " of the breakline is not an edge";
      // Along the breakline the surface is the breakline's own linear height.
      const double t = (onSegment[k].first + onSegment[k + 1].first) / 2.0;
      const std::optional<double> z = locator.elevationAt(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
      ASSERT_TRUE(z);
      EXPECT_NEAR(*z, a.z + t * (b.z - a.z), kHeightTolerance);
    }
  }
  // The two segments share the corner (57, 81), which does not count as a crossing.
  EXPECT_EQ(report.crossingPoints, 0u);
}

TEST(TinBuilder, CrossingBreaklinesMeetInAVertexWithTheMeanOfTheirHeights) {
  TinDefinition def;
  def.points = grid(6, 20.0, tilted);
  TinBreakline first, second;
  first.polylines = {{{10.0, 10.0, 60.0}, {90.0, 90.0, 100.0}}};   // 80 at the crossing
  second.polylines = {{{10.0, 90.0, 70.0}, {90.0, 10.0, 50.0}}};   // 60 at the crossing
  def.breaklines = {first, second};
  TinBuildReport report;
  const TinMesh mesh = build(def, &report);
  EXPECT_EQ(report.crossingPoints, 1u);
  const std::int32_t x = vertexAt(mesh, 50.0, 50.0);
  ASSERT_GE(x, 0);
  // The mean of 80 and 60. The ground there, 102.5 by tilted(), has no say.
  EXPECT_NEAR(mesh.vertices[x].z, 70.0, kHeightTolerance);
  const auto edges = edgesOf(mesh);
  // Only x and y of these ends are used. The shifts in grid() keep its points off both lines, for
  // example (40, 40.022) instead of (40, 40), so each half of a line is a single edge up to the
  // crossing.
  for (const Point3& end : {Point3{10, 10, 0}, Point3{90, 90, 0}, Point3{10, 90, 0}, Point3{90, 10, 0}}) {
    const std::int32_t v = vertexAt(mesh, end.x, end.y);
    ASSERT_GE(v, 0);
    EXPECT_TRUE(edges.count(std::minmax(v, x))) << end.x << "," << end.y;
  }
}

// A breakline crossed twice: each crossing takes the lines' own heights there, not
// those of a piece already split at the other crossing, in whatever order they come.
TEST(TinBuilder, EachCrossingOfALineCrossedTwiceTakesTheLinesOwnHeights) {
  const std::vector<Point3> along{{10.0, 50.0, 40.0}, {90.0, 50.0, 80.0}};   // 50 at x 30, 70 at x 70
  const std::vector<Point3> west{{30.0, 10.0, 100.0}, {30.0, 90.0, 60.0}};   // 80 at y 50
  const std::vector<Point3> east{{70.0, 10.0, 0.0}, {70.0, 90.0, 20.0}};     // 10 at y 50
  const std::vector<std::vector<std::vector<Point3>>> orders{{along, west, east}, {west, east, along},
                                                             {east, along, west}};
  for (std::size_t o = 0; o < orders.size(); ++o) {
    SCOPED_TRACE(o);
    TinDefinition def;
    def.points = grid(6, 20.0, tilted);
    for (const std::vector<Point3>& line : orders[o]) {
      TinBreakline b;
      b.polylines = {line};
      def.breaklines.push_back(b);
    }
    TinBuildReport report;
    const TinMesh mesh = build(def, &report);
    EXPECT_EQ(report.crossingPoints, 2u);
    const std::int32_t w = vertexAt(mesh, 30.0, 50.0), e = vertexAt(mesh, 70.0, 50.0);
    ASSERT_GE(w, 0);
    ASSERT_GE(e, 0);
    // At x 30 the lines have 50 and 80.
    EXPECT_NEAR(mesh.vertices[w].z, 65.0, kHeightTolerance);
    // At x 70 they have 70 and 10. A piece already split at x 30, with 65 there, would reach 75 at
    // x 70 and make the mean 42.5.
    EXPECT_NEAR(mesh.vertices[e].z, 40.0, kHeightTolerance);
  }
}

TEST(TinBuilder, PointsCloserThanTheToleranceMergeAndTheFirstKeepsItsHeight) {
  struct Case {
    const char* name;
    Point3 extra;          // a point added after the corners
    bool asBreakline;      // given as a breakline vertex instead of a loose point
    double expectedZ;      // at (50, 50)
    std::size_t merged;
  };
  const Case cases[] = {
      {"same place, later point ignored", {50.0, 50.0, 9.0}, false, 5.0, 1},
      {"within tolerance", {50.0 + 0.6 * kDuplicatePointTolerance, 50.0, 9.0}, false, 5.0, 1},
      {"beyond tolerance stays separate", {50.0 + 3 * kDuplicatePointTolerance, 50.0, 9.0}, false, 5.0, 0},
      {"breakline vertex wins over a point", {50.0, 50.0, 9.0}, true, 9.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TinDefinition def;
    // Four corners at height 0 and the point under test in the middle at height 5; the extra point
    // always brings 9, so the height that remains tells which one won.
    def.points = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {50.0, 50.0, 5.0}};
    if (c.asBreakline) {
      TinBreakline b;
      // The second vertex only gives the breakline a length; it lies far from the other points and
      // merges with none.
      b.polylines = {{c.extra, {60.0, 60.0, 9.0}}};
      def.breaklines.push_back(b);
    } else {
      def.points.push_back(c.extra);
    }
    TinBuildReport report;
    const TinMesh mesh = build(def, &report);
    EXPECT_EQ(report.mergedPoints, c.merged);
    const std::int32_t v = vertexAt(mesh, 50.0, 50.0);
    ASSERT_GE(v, 0);
    EXPECT_EQ(mesh.vertices[v].z, c.expectedZ);
    // Building twice gives the very same mesh.
    EXPECT_EQ(build(def), mesh);
  }

  // A chain of points, each within the tolerance of the next: a point joins only a
  // point that was kept, so the third one stays.
  const double step = 0.9 * kDuplicatePointTolerance;
  TinDefinition chain;
  chain.points = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0},
                  {50.0, 50.0, 1.0}, {50.0 + step, 50.0, 2.0}, {50.0 + 2 * step, 50.0, 3.0}};
  TinBuildReport report;
  const TinMesh mesh = build(chain, &report);
  // The second point is 0.9 tolerances from the first and joins it. The third is as close to the
  // second, but 1.8 tolerances from the first, which is the one that was kept.
  EXPECT_EQ(report.mergedPoints, 1u);
  EXPECT_EQ(mesh.vertices.size(), 6u);
  // The last argument of 0.0 asks for the exact position, since another vertex of the chain lies
  // very near.
  const std::int32_t third = vertexAt(mesh, 50.0 + 2 * step, 50.0, 0.0);
  ASSERT_GE(third, 0);
  EXPECT_EQ(mesh.vertices[third].z, 3.0);
}

// Area of the intersection of two axis-aligned rectangles.
double overlap(double ax0, double ay0, double ax1, double ay1, double bx0, double by0, double bx1, double by1) {
  // Each side is cut off at zero, because two negative sides of rectangles that lie apart would
  // multiply to a positive area. For the outer reaching past the data this gives 49.7 * 61.2 =
  // 3041.64.
  return std::max(0.0, std::min(ax1, bx1) - std::max(ax0, bx0)) * std::max(0.0, std::min(ay1, by1) - std::max(ay0, by0));
}

// A closed ring, counter-clockwise, with the first corner repeated at the end.
std::vector<Point3> rectangle(double x0, double y0, double x1, double y1) {
  return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {x0, y0, 0}};
}

TEST(TinBuilder, NonDestructiveBoundariesCutTheSurfaceExactly) {
  // Data over [0,100]^2 on a tilted plane, so every new corner must lie on the plane.
  struct Case {
    const char* name;
    std::vector<TinBoundary> boundaries;
    double expectedArea;
  };
  auto outer = [](std::vector<Point3> ring) {
    TinBoundary b;
    b.kind = TinBoundaryKind::Outer;
    b.vertices = std::move(ring);
    return b;
  };
  auto hide = [](std::vector<Point3> ring) {
    TinBoundary b;
    b.kind = TinBoundaryKind::Hide;
    b.vertices = std::move(ring);
    return b;
  };
  // The triangle's area is half the cross product of its sides (80, 10) and (30, 75), which is
  // 2850.
  const Case cases[] = {
      {"outer inside the data", {outer(rectangle(12.5, 17.3, 71.1, 64.9))}, (71.1 - 12.5) * (64.9 - 17.3)},
      {"outer reaching past the data", {outer(rectangle(50.3, 20.7, 150.0, 81.9))}, overlap(0, 0, 100, 100, 50.3, 20.7, 150, 81.9)},
      {"outer as a triangle", {outer({{10, 10, 0}, {90, 20, 0}, {40, 85, 0}})}, (80.0 * 75.0 - 10.0 * 30.0) / 2.0},
      {"hide cuts a hole", {hide(rectangle(30.5, 30.5, 60.25, 45.75))}, 10000.0 - 29.75 * 15.25},
      {"two outers keep their union",
       {outer(rectangle(5.5, 5.5, 40.5, 40.5)), outer(rectangle(60.5, 60.5, 95.5, 95.5))},
       2 * 35.0 * 35.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TinDefinition def;
    // The points must fill the square right to its corners, since the case with the hole counts on
    // a full 10000 m2.
    def.points = test::scatteredPoints(400, 0, 0, 100, 100, 7, tilted);
    def.boundaries = c.boundaries;
    TinBuildReport report;
    const TinMesh mesh = build(def, &report);
    EXPECT_NEAR(test::planArea(mesh), c.expectedArea, kAreaTolerance);
    EXPECT_GT(report.removedTriangles, 0u);
    // The rings are given at height 0 while the plane is nowhere below 95 here, so a new corner
    // that took its height from the ring would show at once.
    for (const Point3& p : mesh.vertices) EXPECT_NEAR(p.z, tilted(p.x, p.y), kHeightTolerance);
  }
}

TEST(TinBuilder, DestructiveOuterBoundaryKeepsWholeTrianglesInside) {
  TinDefinition def;
  def.points = test::scatteredPoints(300, 0, 0, 100, 100, 3, tilted);
  TinBoundary b;
  // In this mode triangles crossed by the ring are dropped whole instead of being cut, so the rim
  // is ragged and lies within the ring.
  b.nonDestructive = false;
  b.vertices = rectangle(20, 20, 80, 80);
  def.boundaries.push_back(b);
  const TinMesh all = test::buildFromPoints(def.points);
  const TinMesh mesh = build(def);
  // An empty mesh would pass every check that follows.
  ASSERT_FALSE(mesh.empty());
  EXPECT_LT(mesh.triangles.size(), all.triangles.size());
  for (const Point3& p : mesh.vertices) {
    EXPECT_GE(p.x, 20.0);
    EXPECT_LE(p.x, 80.0);
    EXPECT_GE(p.y, 20.0);
    EXPECT_LE(p.y, 80.0);
  }
  // No new corners: every vertex is one of the data points.
  for (const Point3& p : mesh.vertices) EXPECT_GE(vertexAt(all, p.x, p.y, 0.0), 0);
}

TEST(TinBuilder, SwitchedOffOperationsAreKeptButNotBuilt) {
  TinDefinition def;
  def.points = grid(5, 10.0, tilted);
  TinBreakline b;
  // Heights of 500 and 300 stand far off the plane, so any of this input reaching the mesh changes
  // it.
  b.polylines = {{{5.0, 5.0, 500.0}, {35.0, 35.0, 500.0}}};
  def.breaklines.push_back(b);
  def.pointFiles.push_back({"extra.txt", "PENZ (space delimited)", {{20.5, 20.5, 300.0}}});
  def.boundaries.push_back({"", TinBoundaryKind::Outer, true, 1.0, 0, rectangle(0, 0, 20, 20)});
  def.options = {false, false, false};
  const TinMesh mesh = build(def);
  EXPECT_EQ(mesh, test::buildFromPoints(def.points));
  // The same definition with everything on must give another mesh, or the equality above would
  // prove nothing.
  def.options = {true, true, true};
  EXPECT_NE(build(def), mesh);
}

TEST(TinBuilder, UnusableInputIsRefusedAndDegenerateInputGivesNoTriangles) {
  TinDefinition bad;
  // The third point is sound in plan; a height that is no number is enough for a refusal.
  bad.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, std::nan("")}};
  TinMesh mesh{{{1, 1, 1}}, {}};
  const TinStatus st = buildTinMesh(bad, mesh);
  EXPECT_FALSE(st.ok);
  EXPECT_NE(st.message.find("point"), std::string::npos);

  // Points on one line span no triangle. That is an empty mesh and not an error, just as for a
  // definition without points.
  TinDefinition line;
  line.points = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  EXPECT_TRUE(build(line).empty());
  EXPECT_TRUE(build(TinDefinition{}).empty());
}

TEST(TinBuilder, FixedTrianglesAreKeptAsGivenButTurnedCounterClockwise) {
  TinDefinition def;
  def.points = {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {10, 10, 4}, {99, 99, 99}};
  def.fixedTriangles = {{0, 2, 1}, {1, 2, 3}};  // both clockwise; point 4 unused
  const TinMesh mesh = build(def);
  ASSERT_EQ(mesh.triangles.size(), 2u);
  // Five points go in, but the one that no triangle uses is left out of the mesh.
  EXPECT_EQ(mesh.vertices.size(), 4u);
  for (const TinTriangle& t : mesh.triangles)
    EXPECT_GT(doubleSignedArea(mesh.vertices[t[0]], mesh.vertices[t[1]], mesh.vertices[t[2]]), 0.0);
  // Nine doubles a triangle, corner after corner.
  const std::vector<double> coordinates = triangleCoordinates(mesh);
  // The triangles keep their order and their first corner, and the other two corners are swapped:
  // {0, 2, 1} comes out as 0, 1, 2 and {1, 2, 3} as 1, 3, 2.
  EXPECT_EQ(coordinates, (std::vector<double>{0, 0, 1, 10, 0, 2, 0, 10, 3, 10, 0, 2, 10, 10, 4, 0, 10, 3}));
  // There are only five points, so index 7 is out of range. The message counts triangles from 1,
  // which makes this one number 3.
  def.fixedTriangles.push_back({0, 1, 7});
  TinMesh out;
  const TinStatus st = buildTinMesh(def, out);
  EXPECT_FALSE(st.ok);
  EXPECT_NE(st.message.find("triangle 3"), std::string::npos) << st.message;
}

}  // namespace
}  // namespace grdx::tin
