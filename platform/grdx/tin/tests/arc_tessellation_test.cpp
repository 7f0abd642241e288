/*
 * Compares tessellateBulgedPolyline with arcs whose centre and radius are worked out by hand, all
 * from (0,0) to (20,0), and then tries straight, closed, empty and zero-tolerance input. For each
 * arc the points must lie on the circle, the heights must rise evenly, and the chords must be as
 * few as the mid-ordinate allows and turn the right way.
 */
#include "grdx/tin/arc_tessellation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace grdx::tin {
namespace {

constexpr double kPlanTolerance = 1e-9;  // m

TEST(ArcTessellation, ChordsStayWithinTheMidOrdinateOfTheirArc) {
  struct Case {
    const char* name;
    double bulge;       // from (0,0) to (20,0)
    double midOrdinate;
    double cx, cy, radius;
  };
  const double quarter = std::tan(M_PI / 8.0);  // a quarter circle
  const Case cases[] = {
      {"half circle to the right", 1.0, 0.1, 10.0, 0.0, 10.0},
      {"half circle to the left", -1.0, 0.01, 10.0, 0.0, 10.0},
      {"quarter circle", quarter, 0.05, 10.0, 10.0, 10.0 * std::sqrt(2.0)},
      {"three quarters", 1.0 / quarter, 0.2, 10.0, -10.0, 10.0 * std::sqrt(2.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Point3> pts = tessellateBulgedPolyline({{0, 0, 10, c.bulge}, {20, 0, 30, 0}}, false, c.midOrdinate);
    ASSERT_GE(pts.size(), 3u);
    EXPECT_EQ(pts.front(), (Point3{0, 0, 10}));
    EXPECT_EQ(pts.back(), (Point3{20, 0, 30}));
    // A bulge is the tangent of a quarter of the arc's angle: 4 * atan(1) is pi, a half circle.
    // Its sign only gives the direction, hence fabs.
    const double angle = std::fabs(4 * std::atan(c.bulge));
    for (std::size_t i = 0; i < pts.size(); ++i) {
      EXPECT_NEAR(std::hypot(pts[i].x - c.cx, pts[i].y - c.cy), c.radius, kPlanTolerance);
      EXPECT_NEAR(pts[i].z, 10 + 20.0 * i / (pts.size() - 1), 1e-9);  // equal chords: linear in the index
      if (i == 0) continue;
      const double chord = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
      // The largest gap between chord and arc: the radius less the distance from the centre to the
      // chord, which follows from the radius and half the chord.
      const double sagitta = c.radius - std::sqrt(c.radius * c.radius - chord * chord / 4);
      EXPECT_LE(sagitta, c.midOrdinate + 1e-12);
    }
    // As few chords as the mid-ordinate allows.
    const double step = 2 * std::acos(1 - c.midOrdinate / c.radius);
    // For the half circle of radius 10 and mid-ordinate 0.1 the step is 2 * acos(0.99) = 0.2831,
    // and pi / 0.2831 = 11.1, so 12 chords are expected.
    EXPECT_EQ(pts.size() - 1, static_cast<std::size_t>(std::ceil(angle / step)));
    // Counter-clockwise for a positive bulge: the path turns left.
    const Point3 &a = pts[0], &b = pts[1], &d = pts[2];
    const double turn = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
    EXPECT_EQ(turn > 0, c.bulge > 0);
  }
}

TEST(ArcTessellation, StraightSegmentsAndClosing) {
  const std::vector<BulgeVertex> square = {{0, 0, 1, 0}, {10, 0, 2, 0}, {10, 10, 3, 0}, {0, 10, 4, 0}};
  const std::vector<Point3> open = tessellateBulgedPolyline(square, false, 0.1);
  EXPECT_EQ(open.size(), 4u);
  const std::vector<Point3> closed = tessellateBulgedPolyline(square, true, 0.1);
  // Closing repeats the first vertex with its own height, so four vertices give five points.
  ASSERT_EQ(closed.size(), 5u);
  EXPECT_EQ(closed.back(), (Point3{0, 0, 1}));
  EXPECT_TRUE(tessellateBulgedPolyline({}, true, 0.1).empty());
  // A mid-ordinate of zero still ends the arc at its vertex, with the chord limit.
  const std::vector<Point3> fine = tessellateBulgedPolyline({{0, 0, 0, 1.0}, {2, 0, 0, 0}}, false, 0.0);
  EXPECT_EQ(fine.size(), static_cast<std::size_t>(kMaxChordsPerArc) + 1);
}

}  // namespace
}  // namespace grdx::tin
