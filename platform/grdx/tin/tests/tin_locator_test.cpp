#include "grdx/tin/tin_locator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "grdx/tin/tin_mesh.h"
#include "tin_test_support.h"

namespace grdx::tin {
namespace {

constexpr double kHeightTolerance = 1e-9;  // m
constexpr double kPlanTolerance = 1e-9;    // m

double rough(double x, double y) { return 300.0 + 5.0 * std::sin(x / 4.0 + y / 11.0) + 0.02 * x * y / 50.0; }

// Plane through three points by Cramer's rule, independent of the code under test.
double cramer(const Point3& a, const Point3& b, const Point3& c, double x, double y) {
  const double det = a.x * (b.y - c.y) - a.y * (b.x - c.x) + (b.x * c.y - c.x * b.y);
  const double pa = (a.z * (b.y - c.y) - a.y * (b.z - c.z) + (b.z * c.y - c.z * b.y)) / det;
  const double pb = (a.x * (b.z - c.z) - a.z * (b.x - c.x) + (b.x * c.z - c.x * b.z)) / det;
  const double pc = (a.x * (b.y * c.z - c.y * b.z) - a.y * (b.x * c.z - c.x * b.z) + a.z * (b.x * c.y - c.x * b.y)) / det;
  return pa * x + pb * y + pc;
}

class TinLocatorTest : public ::testing::Test {
 protected:
  // Survey-sized coordinates: rounding must not move a point out of its triangle.
  static constexpr double kX0 = 4450000.0, kY0 = 5530000.0;
  TinMesh mesh = test::buildFromPoints(
      test::scatteredPoints(600, kX0, kY0, kX0 + 200.0, kY0 + 150.0, 11, [](double x, double y) { return rough(x - kX0, y - kY0); }));
  TinLocator locator{mesh};
};

TEST_F(TinLocatorTest, ElevationInsideATriangleIsItsPlane) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int i = 0; i < 2000; ++i) {
    const double x = kX0 + 200.0 * u(rng), y = kY0 + 150.0 * u(rng);
    const std::optional<std::int32_t> t = locator.findTriangle(x, y);
    ASSERT_TRUE(t) << x << "," << y;
    const TinTriangle& tri = mesh.triangles[*t];
    const Point3 &a = mesh.vertices[tri[0]], &b = mesh.vertices[tri[1]], &c = mesh.vertices[tri[2]];
    // Local coordinates for the reference, to keep its determinant well conditioned.
    const Point3 la{a.x - kX0, a.y - kY0, a.z}, lb{b.x - kX0, b.y - kY0, b.z}, lc{c.x - kX0, c.y - kY0, c.z};
    EXPECT_NEAR(*locator.elevationAt(x, y), cramer(la, lb, lc, x - kX0, y - kY0), kHeightTolerance);
  }
}

TEST_F(TinLocatorTest, VerticesEdgesAndOutsidePoints) {
  for (std::size_t v = 0; v < mesh.vertices.size(); v += 37) {
    const Point3& p = mesh.vertices[v];
    EXPECT_NEAR(*locator.elevationAt(p.x, p.y), p.z, kHeightTolerance);
  }
  const TinTriangle& t = mesh.triangles[mesh.triangles.size() / 2];
  const Point3 &a = mesh.vertices[t[0]], &b = mesh.vertices[t[1]];
  const std::optional<double> mid = locator.elevationAt((a.x + b.x) / 2, (a.y + b.y) / 2);
  ASSERT_TRUE(mid);
  EXPECT_NEAR(*mid, (a.z + b.z) / 2, kHeightTolerance);
  const double outside[][2] = {{kX0 - 0.001, kY0 + 10}, {kX0 + 50, kY0 + 150.01}, {0, 0}, {NAN, kY0}};
  for (const auto& p : outside) EXPECT_FALSE(locator.elevationAt(p[0], p[1])) << p[0] << "," << p[1];
}

// Every crossing of the segment with a mesh edge, computed edge by edge, plus the ends
// that lie on the surface: what a section must return.
std::vector<Point3> crossingsByEdges(const TinMesh& mesh, const TinLocator& locator, double x1, double y1, double x2,
                                     double y2) {
  std::vector<std::pair<double, Point3>> found;
  const double dx = x2 - x1, dy = y2 - y1;
  for (const auto& [u, v] : test::edgesOf(mesh)) {
    const Point3 &p = mesh.vertices[u], &q = mesh.vertices[v];
    const double ex = q.x - p.x, ey = q.y - p.y;
    const double den = dx * ey - dy * ex;
    if (den == 0.0) continue;
    const double t = ((p.x - x1) * ey - (p.y - y1) * ex) / den;  // along the segment
    const double s = ((p.x - x1) * dy - (p.y - y1) * dx) / den;  // along the edge
    if (t < 0 || t > 1 || s < 0 || s > 1) continue;
    found.push_back({t, {x1 + t * dx, y1 + t * dy, p.z + s * (q.z - p.z)}});
  }
  for (double t : {0.0, 1.0})
    if (std::optional<double> z = locator.elevationAt(x1 + t * dx, y1 + t * dy)) found.push_back({t, {x1 + t * dx, y1 + t * dy, *z}});
  std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<Point3> out;
  const double len = std::hypot(dx, dy);
  double last = -1;
  for (auto& [t, p] : found)
    if (out.empty() || (t - last) * len > 1e-6) {
      out.push_back(p);
      last = t;
    }
  return out;
}

TEST_F(TinLocatorTest, SectionMatchesTheElevationsOfTheCrossedEdges) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"inside to inside", kX0 + 13.7, kY0 + 8.1, kX0 + 187.2, kY0 + 141.9},
      {"from outside through to outside", kX0 - 30, kY0 + 70.3, kX0 + 230, kY0 + 90.1},
      {"backwards", kX0 + 150.5, kY0 + 140.2, kX0 + 20.5, kY0 + 3.3},
      {"along the rim", kX0, kY0 - 10, kX0, kY0 + 160},
      {"short, inside one triangle", kX0 + 100.0, kY0 + 75.0, kX0 + 100.001, kY0 + 75.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Point3> got = locator.sampleSegment(c.x1, c.y1, c.x2, c.y2);
    const std::vector<Point3> want = crossingsByEdges(mesh, locator, c.x1, c.y1, c.x2, c.y2);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, kPlanTolerance);
      EXPECT_NEAR(got[i].y, want[i].y, kPlanTolerance);
      EXPECT_NEAR(got[i].z, want[i].z, kHeightTolerance);
    }
  }
  EXPECT_TRUE(locator.sampleSegment(kX0 - 10, kY0 - 10, kX0 - 5, kY0 + 300).empty());
}

TEST(TinLocator, VerticesThatAreNoNumbersDoNotBreakTheIndex) {
  // A damaged mesh: one triangle has a corner that is no number.
  const TinMesh mesh{{{0, 0, 1}, {10, 0, 1}, {0, 10, 1}, {NAN, 5, 1}, {10, 10, INFINITY}},
                     {{0, 1, 2}, {1, 3, 2}, {1, 4, 2}}};
  const TinLocator locator(mesh);
  EXPECT_EQ(locator.elevationAt(2, 2), 1.0);
  EXPECT_FALSE(locator.elevationAt(NAN, 2));
  EXPECT_FALSE(locator.sampleSegment(-5, 2, 15, 2).empty());
}

TEST(TinLocator, ASliverBesideThePointDoesNotAnswerForIt) {
  // The sliver comes first and holds both points within the tolerance; its plane rises
  // 100 m over 1e-7 m.
  const TinMesh mesh{{{0, 0, 0}, {10, 0, 0}, {10, 1e-7, 100}, {5, -10, 0}}, {{0, 1, 2}, {0, 3, 1}}};
  const TinLocator locator(mesh);
  EXPECT_EQ(locator.elevationAt(5, -5e-9), 0.0) << "the neighbour holds the point itself";
  EXPECT_EQ(locator.elevationAt(10 - 1e-9, 5e-10), 0.0) << "at a corner, the corner's elevation";
  EXPECT_NEAR(*locator.elevationAt(9.9, 5e-8), 50.0, 1e-6) << "inside the sliver its plane holds";
}

// A surface built from three cross sections at x = 0, 10 and 20 m, triangulated
// between neighbouring sections, so its rim at x = 0 and the row of edges at x = 10 lie
// on station lines. With `sliver`, an imported file's sliver closes the rim: its middle
// corner lies 2e-7 m off the line through the other two, a rounding of the file.
TinMesh crossSectionSurface(bool sliver) {
  const std::vector<Point3> points = {
      {0, 0, 100},    {sliver ? 2e-7 : 0.0, 4, 101}, {0, 10, 100.5},  {10, 0, 102},   {10, 5, 103},
      {10, 10, 101.5}, {20, 0, 101},                   {20, 3, 102.2}, {20, 10, 100},
  };
  std::vector<TinTriangle> triangles = {{0, 3, 1}, {1, 3, 4}, {1, 4, 2}, {2, 4, 5},
                                        {3, 6, 4}, {4, 6, 7}, {4, 7, 5}, {5, 7, 8}};
  if (sliver) triangles.push_back({0, 1, 2});
  TinMesh mesh;
  EXPECT_TRUE(meshFromTriangles(points, triangles, mesh).ok);
  return mesh;
}

TEST(TinLocator, SectionAlongARowOfEdgesMeetsItsVertices) {
  struct Case {
    const char* name;
    bool sliver;
    double x1, y1, x2, y2;
    std::vector<Point3> expected;  // by hand: the vertices' own elevations, or the
                                   // crossed edge's, interpolated along it
  };
  std::vector<Case> cases;
  for (const double off : {0.0, 1e-12, -1e-12, 5e-7, -5e-7}) {
    for (const bool sliver : {false, true}) {
      cases.push_back({sliver ? "along the rim over a sliver" : "along the rim", sliver, off, -1, off, 11,
                       {{off, 0, 100}, {off, 4, 101}, {off, 10, 100.5}}});
    }
    cases.push_back({"along the inner row, end to end", false, 10 + off, 0, 10 + off, 10,
                     {{10 + off, 0, 102}, {10 + off, 5, 103}, {10 + off, 10, 101.5}}});
  }
  // Across the surface through vertex (10, 5): edge (0,4)-(0,10) at a sixth, the vertex,
  // edge (20,3)-(10,10) and edge (20,3)-(20,10) at two sevenths.
  cases.push_back({"through a vertex", false, -2, 5, 20, 5,
                   {{0, 5, 101 - 0.5 / 6}, {10, 5, 103}, {20 - 20.0 / 7, 5, 102.2 - 0.7 * 2 / 7},
                    {20, 5, 102.2 - 2.2 * 2 / 7}}});
  // Starting half a micrometre outside the rim, on edge (0,4)-(0,10) halfway, ending in
  // the plane z = 304/3 + 5/24 x - 1/12 y of triangle (0,4) (10,5) (0,10).
  cases.push_back({"from just outside the rim", false, -5e-7, 7, 5, 7, {{-5e-7, 7, 100.75}, {5, 7, 2443.0 / 24}}});
  cases.push_back({"beyond the tolerance outside the rim", false, -2e-6, -1, -2e-6, 11, {}});
  cases.push_back({"beyond the tolerance outside a sliver", true, -2e-6, -1, -2e-6, 11, {}});

  const TinMesh plain = crossSectionSurface(false), withSliver = crossSectionSurface(true);
  const TinLocator plainLocator(plain), sliverLocator(withSliver);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << ", x1 = " << c.x1);
    const std::vector<Point3> got = (c.sliver ? sliverLocator : plainLocator).sampleSegment(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(got.size(), c.expected.size());
    if (got.size() != c.expected.size()) continue;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.expected[i].x, kPlanTolerance);
      EXPECT_NEAR(got[i].y, c.expected[i].y, kPlanTolerance);
      EXPECT_NEAR(got[i].z, c.expected[i].z, kHeightTolerance);
    }
  }
}

TEST(TinLocator, SectionAcrossAHoleHasNothingInside) {
  TinDefinition def;
  def.points = test::scatteredPoints(300, 0, 0, 100, 100, 2, [](double x, double) { return x; });
  TinBoundary hole;
  hole.kind = TinBoundaryKind::Hide;
  hole.vertices = {{40, 40, 0}, {60, 40, 0}, {60, 60, 0}, {40, 60, 0}};
  def.boundaries.push_back(hole);
  const TinMesh mesh = test::build(def);
  const TinLocator locator(mesh);
  const std::vector<Point3> section = locator.sampleSegment(0.5, 50, 99.5, 50);
  ASSERT_GE(section.size(), 4u);
  EXPECT_EQ(section.front().x, 0.5);
  EXPECT_EQ(section.back().x, 99.5);
  bool exit = false, entry = false;
  for (const Point3& p : section) {
    EXPECT_FALSE(p.x > 40 + 1e-9 && p.x < 60 - 1e-9) << p.x;
    exit = exit || std::fabs(p.x - 40) < 1e-9;
    entry = entry || std::fabs(p.x - 60) < 1e-9;
    EXPECT_NEAR(p.z, p.x, kHeightTolerance);
  }
  EXPECT_TRUE(exit && entry);
  EXPECT_FALSE(locator.elevationAt(50, 50));
}

}  // namespace
}  // namespace grdx::tin
