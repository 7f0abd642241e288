#include "grdx/geom/element.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace grdx::geom;

namespace {

constexpr double kLengthTolerance = 1e-9;  // m
constexpr double kAngleTolerance = 1e-12;  // rad

// Clothoid from a straight, by its own series: with theta = L^2 / (2 A^2),
// x = L * sum (-1)^n theta^(2n) / ((4n+1)(2n)!), y = L * sum (-1)^n theta^(2n+1) / ((4n+3)(2n+1)!).
Point2 clothoidBySeries(double a, double length) {
  const long double theta = static_cast<long double>(length) * length / (2.0L * a * a);
  long double x = 0, y = 0, term = 1;  // term = theta^k / k!
  for (int k = 0; k < 60; ++k) {
    if (k > 0) term *= theta / k;
    const long double sign = (k / 2) % 2 == 0 ? 1 : -1;
    if (k % 2 == 0)
      x += sign * term / (2 * k + 1);
    else
      y += sign * term / (2 * k + 1);
  }
  return {static_cast<double>(length * x), static_cast<double>(length * y)};
}

}  // namespace

TEST(Element, ClothoidEndPointAndTangentMatchTheSeriesExpansion) {
  struct Case {
    double a, length;
  };
  // From a gentle transition to one that turns through more than a right angle.
  const Case cases[] = {{100, 30}, {100, 150}, {250, 400}, {60, 110}, {450, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "A=" << c.a << " L=" << c.length);
    const double k1 = c.length / (c.a * c.a);
    const Element e = Element::laidOut(Pose{{0, 0}, 0}, c.length, 0.0, k1);
    ASSERT_EQ(e.kind(), ElementKind::Spiral);
    const Point2 expected = clothoidBySeries(c.a, c.length);
    EXPECT_NEAR(e.end().point.x, expected.x, kLengthTolerance);
    EXPECT_NEAR(e.end().point.y, expected.y, kLengthTolerance);
    EXPECT_NEAR(e.end().direction, c.length * c.length / (2 * c.a * c.a), kAngleTolerance);
    EXPECT_NEAR(e.clothoidParameter(), c.a, 1e-9);

    // The mirror image turns right; placed elsewhere it is moved and turned rigidly.
    const Element right = Element::laidOut(Pose{{0, 0}, 0}, c.length, 0.0, -k1);
    EXPECT_NEAR(right.end().point.y, -expected.y, kLengthTolerance);
    const double turn = 2.1;
    const Element moved = Element::laidOut(Pose{{5000, -300}, turn}, c.length, 0.0, k1);
    EXPECT_NEAR(moved.end().point.x, 5000 + expected.x * std::cos(turn) - expected.y * std::sin(turn), kLengthTolerance);
    EXPECT_NEAR(moved.end().point.y, -300 + expected.x * std::sin(turn) + expected.y * std::cos(turn), kLengthTolerance);
  }
}

TEST(Element, SpiralBetweenTwoRadiiIsTheMiddlePieceOfItsClothoid) {
  // A compound spiral from R 600 to R 300 is the part of the clothoid with the same A
  // that lies between those radii: laying out the clothoid from its straight end and
  // continuing from the pose where it reaches R 600 must give the same end.
  const double r1 = 600, r2 = 300, length = 80;
  const double a2 = length / (1 / r2 - 1 / r1);  // A^2
  const double s1 = a2 / r1, s2 = a2 / r2;
  const Element whole = Element::laidOut(Pose{{10, 20}, 0.3}, s2, 0, 1 / r2);
  const Element part = Element::laidOut(whole.poseAt(s1), length, 1 / r1, 1 / r2);
  EXPECT_NEAR(s2 - s1, length, 1e-9);
  EXPECT_NEAR(part.end().point.x, whole.end().point.x, kLengthTolerance);
  EXPECT_NEAR(part.end().point.y, whole.end().point.y, kLengthTolerance);
  EXPECT_NEAR(part.end().direction, whole.end().direction, kAngleTolerance);
  EXPECT_NEAR(part.clothoidParameter(), std::sqrt(a2), 1e-9);
}

TEST(Element, ArcStaysOnItsCircleAndTurnsTheWayItsCurvatureSays) {
  for (double k : {1 / 50.0, -1 / 50.0, 1e-7}) {
    SCOPED_TRACE(k);
    const Element arc = Element::laidOut(Pose{{100, 100}, 1.0}, 120, k, k);
    const Point2 c = arc.centre();
    for (double s : {0.0, 30.0, 77.7, 120.0}) {
      const Pose p = arc.poseAt(s);
      EXPECT_NEAR(distance(p.point, c), 1 / std::fabs(k), 1e-9 + 1e-15 / std::fabs(k));
      EXPECT_NEAR(signedAngle(p.direction - (1.0 + k * s)), 0.0, kAngleTolerance);
    }
    // Left turns keep the centre on the left.
    EXPECT_EQ(cross(unit(1.0), c - arc.start().point) > 0, k > 0);
  }
}

TEST(Element, ProjectionRecoversDistanceAndOffsetOnEveryKind) {
  const Element pieces[] = {
      Element::line({0, 0}, {100, 50}),
      Element::laidOut(Pose{{0, 0}, 0.4}, 150, 1 / 80.0, 1 / 80.0),
      Element::laidOut(Pose{{0, 0}, 0.4}, 320, -1 / 90.0, -1 / 90.0),  // more than a half circle
      Element::laidOut(Pose{{0, 0}, 0.4}, 120, 0, 1 / 150.0),
      Element::laidOut(Pose{{0, 0}, 0.4}, 120, -1 / 600.0, -1 / 200.0),
  };
  for (size_t i = 0; i < std::size(pieces); ++i) {
    const Element& e = pieces[i];
    for (double s : {0.0, 0.5, 33.3, e.length() / 2, e.length() - 1e-3, e.length()}) {
      for (double offset : {0.0, -12.5, 7.25, 40.0}) {
        SCOPED_TRACE(testing::Message() << "piece " << i << " s=" << s << " offset=" << offset);
        const Projection p = e.project(e.pointAt(s, offset));
        EXPECT_TRUE(p.inside);
        EXPECT_NEAR(p.s, s, 1e-8);
        EXPECT_NEAR(p.offset, offset, 1e-8);
      }
    }
    // Before the start along the tangent: not on the piece, nearest is the start.
    const Pose start = e.start();
    const Projection before = e.project(start.point - 5.0 * unit(start.direction) + 2.0 * rightOf(start.direction));
    EXPECT_FALSE(before.inside);
    EXPECT_EQ(before.s, 0.0);
    EXPECT_NEAR(before.distance, std::hypot(5.0, 2.0), 1e-9);
  }
}

TEST(Element, StepCountsOfAnyRealStayInRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double wanted;
    int expected;
  } cases[] = {{0.0, 1}, {-7.5, 1}, {2.0, 2}, {2.0001, 3}, {999.2, 1000}, {1e300, 1000}, {inf, 1000},
               {-inf, 1}, {std::numeric_limits<double>::quiet_NaN(), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wanted);
    EXPECT_EQ(boundedCount(c.wanted, 1, 1000), c.expected);
  }
}

TEST(Element, ASpiralOfNoRoadStillProjectsInBoundedTime) {
  // Ten thousand kilometres from straight to radius 300 m: its nearest-point search
  // samples at most its bound, and the start is still the start.
  const Element e = Element::laidOut(Pose{{0, 0}, 0.0}, 1e7, 0.0, 1 / 300.0);
  const Projection p = e.project({0.0, -2.0});
  EXPECT_NEAR(p.s, 0.0, 1e-9);
  EXPECT_NEAR(p.offset, 2.0, 1e-9);
}
