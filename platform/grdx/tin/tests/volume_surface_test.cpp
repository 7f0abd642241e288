/*
 * Checks overlaySurfaces and volumeStatistics against results obtained by other means. Test
 * surfaces are triangulated from seeded scattered points, overlaid into a mesh whose z is
 * comparison minus base, and summed into cut, fill and plan area. Planes are compared with a
 * clipped-polygon integral, curved surfaces with point lookups and with prism sums above a datum.
 * Identical, disjoint and empty surfaces cover the limits.
 */
#include "grdx/tin/volume_surface.h"

#include <gtest/gtest.h>

#include <cmath>

#include "grdx/tin/tin_locator.h"
#include "grdx/tin/tin_mesh.h"
#include "tin_test_support.h"

namespace grdx::tin {
namespace {

constexpr double kVolumeTolerance = 1e-6;  // m3
constexpr double kHeightTolerance = 1e-9;  // m

struct Plane {
  double c, a, b;  // z = c + a x + b y
  double at(double x, double y) const { return c + a * x + b * y; }
};

// The heights are set in a second step because scatteredPoints takes a plain function pointer,
// which can't carry the plane's coefficients.
TinMesh planeSurface(std::size_t points, unsigned seed, const Plane& plane) {
  std::vector<Point3> pts = test::scatteredPoints(points, 0, 0, 100, 100, seed, [](double, double) { return 0.0; });
  for (Point3& p : pts) p.z = plane.at(p.x, p.y);
  return test::buildFromPoints(pts);
}

// Cut and fill of dz = comparison - base over the square [0,100]^2, both planes:
// clip the square by the line dz = 0 and integrate the linear dz over each side.
VolumeStatistics prismReference(const Plane& base, const Plane& comparison) {
  const Plane dz{comparison.c - base.c, comparison.a - base.a, comparison.b - base.b};
  const std::vector<std::pair<double, double>> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  VolumeStatistics s;
  // With sign 1 the part where dz >= 0 is kept and gives the fill; with -1 the other part gives
  // the cut, also as a positive volume.
  for (int sign : {1, -1}) {
    std::vector<std::pair<double, double>> poly;
    for (std::size_t i = 0; i < square.size(); ++i) {
      auto [px, py] = square[i];
      auto [qx, qy] = square[(i + 1) % square.size()];
      const double dp = sign * dz.at(px, py), dq = sign * dz.at(qx, qy);
      if (dp >= 0) poly.push_back({px, py});
      // Both comparisons are strict, so a corner lying exactly on dz = 0 is added once by the line
      // above and not again as a crossing.
      if ((dp > 0 && dq < 0) || (dp < 0 && dq > 0)) {
        // For the planes crossing near a side, dz = 4.9 - 0.05 x. Along the lower edge dp = 4.9
        // and dq = -0.1, so t = 4.9 / 5 = 0.98 and the crossing is at x = 98. The fill is then
        // 24010 and the cut 10.
        const double t = dp / (dp - dq);
        poly.push_back({px + t * (qx - px), py + t * (qy - py)});
      }
    }
    double integral = 0;
    // A fan from the first corner is enough, since a square clipped by a line stays convex.
    // Writing i + 1 < size also keeps an empty polygon from wrapping the unsigned size.
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
      auto [x0, y0] = poly[0];
      auto [x1, y1] = poly[i];
      auto [x2, y2] = poly[i + 1];
      const double area = std::fabs((x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)) / 2;
      integral += area * sign * (dz.at(x0, y0) + dz.at(x1, y1) + dz.at(x2, y2)) / 3;
    }
    (sign > 0 ? s.fill : s.cut) = integral;
  }
  s.planArea = 10000.0;
  return s;
}

TEST(VolumeSurface, BetweenTwoPlanesTheVolumesAreThePrismVolumes) {
  struct Case {
    const char* name;
    Plane base, comparison;
  };
  const Case cases[] = {
      {"comparison above everywhere", {100, 0.01, 0.02}, {103, 0.0, 0.0}},
      {"comparison below everywhere", {100, 0.01, 0.02}, {95, -0.01, 0.0}},
      {"planes crossing diagonally", {100, 0.0, 0.0}, {101, -0.013, -0.007}},
      {"planes crossing near a side", {50, 0.05, 0.0}, {54.9, 0.0, 0.0}},
      {"parallel planes at equal height", {10, 0.1, -0.1}, {10, 0.1, -0.1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Point counts and seeds differ, so the two triangulations don't match and the overlay has to
    // cut triangles even where the planes are parallel.
    const TinMesh base = planeSurface(300, 1, c.base);
    const TinMesh comparison = planeSurface(250, 2, c.comparison);
    const VolumeStatistics got = volumeStatistics(overlaySurfaces(base, comparison));
    const VolumeStatistics want = prismReference(c.base, c.comparison);
    EXPECT_NEAR(got.fill, want.fill, kVolumeTolerance);
    EXPECT_NEAR(got.cut, want.cut, kVolumeTolerance);
    EXPECT_NEAR(got.planArea, want.planArea, kVolumeTolerance);
  }
}

// Over the square, hills stays within 196 to 204 and valley within 197 to 202, so neither is bound
// to lie above the other and both cut and fill can occur.
double hills(double x, double y) { return 200.0 + 4.0 * std::sin(x / 13.0) * std::cos(y / 9.0); }
double valley(double x, double y) { return 199.0 + 0.0004 * (x - 50) * (x - 50) + 2.0 * std::cos(y / 17.0); }

TEST(VolumeSurface, EveryTriangleLiesInOneTriangleOfEachAndCarriesTheirDifference) {
  const TinMesh base = test::buildFromPoints(test::scatteredPoints(500, 0, 0, 100, 100, 21, hills));
  // The comparison covers only part of the base: the overlay is the common area.
  const TinMesh comparison = test::buildFromPoints(test::scatteredPoints(400, 30, -20, 130, 70, 22, valley));
  const TinMesh overlay = overlaySurfaces(base, comparison);
  ASSERT_FALSE(overlay.empty());
  const TinLocator onBase(base), onComparison(comparison);
  auto holds = [](const TinMesh& m, std::int32_t t, const Point3& p) {
    const TinTriangle& tri = m.triangles[t];
    for (int k = 0; k < 3; ++k) {
      const Point3 &a = m.vertices[tri[k]], &b = m.vertices[tri[(k + 1) % 3]];
      // The cross product is the edge length times the distance from the edge, so scaling by the
      // length makes 1e-9 a distance in plan. Negative means outside, which relies on
      // counter-clockwise triangles.
      if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-9 * std::hypot(b.x - a.x, b.y - a.y)) return false;
    }
    return true;
  };
  double area = 0;
  for (const TinTriangle& t : overlay.triangles) {
    const Point3 &a = overlay.vertices[t[0]], &b = overlay.vertices[t[1]], &c = overlay.vertices[t[2]];
    ASSERT_GT(doubleSignedArea(a, b, c), 0.0);
    area += doubleSignedArea(a, b, c) / 2;
    // Corners of an overlay triangle can lie on edges shared by several source triangles; the
    // centroid picks out a single one.
    const double cx = (a.x + b.x + c.x) / 3, cy = (a.y + b.y + c.y) / 3;
    const std::optional<std::int32_t> inBase = onBase.findTriangle(cx, cy);
    const std::optional<std::int32_t> inComparison = onComparison.findTriangle(cx, cy);
    ASSERT_TRUE(inBase && inComparison);
    // The source triangles are convex, so three corners inside mean the whole overlay triangle is
    // inside.
    for (const Point3* p : {&a, &b, &c}) {
      EXPECT_TRUE(holds(base, *inBase, *p));
      EXPECT_TRUE(holds(comparison, *inComparison, *p));
    }
    // dz is linear on the triangle: at the centroid it is the mean of the corners.
    EXPECT_NEAR((a.z + b.z + c.z) / 3, *onComparison.elevationAt(cx, cy) - *onBase.elevationAt(cx, cy),
                kHeightTolerance);
  }
  // The common area is x from 30 to 100 and y from 0 to 70. As each triangle's area is positive, a
  // gap would lower the sum and an overlap would raise it.
  EXPECT_NEAR(area, 70.0 * 70.0, 1e-6);
}

TEST(VolumeSurface, CutMinusFillIsTheDifferenceOfVolumesAboveADatum) {
  // Two independent surveys of the same rectangle.
  const TinMesh base = test::buildFromPoints(test::scatteredPoints(700, 0, 0, 100, 100, 31, hills));
  const TinMesh comparison = test::buildFromPoints(test::scatteredPoints(450, 0, 0, 100, 100, 32, valley));
  const VolumeStatistics v = volumeStatistics(overlaySurfaces(base, comparison));
  const double datum = 150.0;
  EXPECT_GT(v.cut, 1.0);
  EXPECT_GT(v.fill, 1.0);
  // Fill minus cut is the integral of comparison minus base, so cut minus fill is base minus
  // comparison. The datum drops out because both surfaces cover the same rectangle.
  EXPECT_NEAR(v.cut - v.fill, test::prismVolume(base, datum) - test::prismVolume(comparison, datum), kVolumeTolerance);
  EXPECT_NEAR(v.planArea, 10000.0, 1e-6);
}

TEST(VolumeSurface, IdenticalSurfacesGiveNoVolumeAndShareEveryVertex) {
  const TinMesh surface = test::buildFromPoints(test::scatteredPoints(300, 0, 0, 100, 100, 41, hills));
  const TinMesh overlay = overlaySurfaces(surface, surface);
  // Equal counts mean that coinciding edges leave no slivers and that a vertex present in both
  // inputs appears once.
  EXPECT_EQ(overlay.triangles.size(), surface.triangles.size());
  EXPECT_EQ(overlay.vertices.size(), surface.vertices.size());
  const VolumeStatistics v = volumeStatistics(overlay);
  // Compared exactly, without a tolerance: even a rounding residue would fail here.
  EXPECT_EQ(v.cut, 0.0);
  EXPECT_EQ(v.fill, 0.0);
  EXPECT_NEAR(v.planArea, 10000.0, 1e-6);
}

TEST(VolumeSurface, DisjointOrEmptySurfacesGiveNothing) {
  const TinMesh a = test::buildFromPoints(test::scatteredPoints(50, 0, 0, 10, 10, 1, hills));
  const TinMesh b = test::buildFromPoints(test::scatteredPoints(50, 20, 0, 30, 10, 2, hills));
  EXPECT_TRUE(overlaySurfaces(a, b).empty());
  EXPECT_TRUE(overlaySurfaces(a, TinMesh{}).empty());
  const VolumeStatistics none = volumeStatistics(TinMesh{});
  EXPECT_EQ(none.cut + none.fill + none.planArea, 0.0);
}

}  // namespace
}  // namespace grdx::tin
