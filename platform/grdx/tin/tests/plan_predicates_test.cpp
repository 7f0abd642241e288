#include "grdx/tin/plan_predicates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace grdx::tin {
namespace {

// Near the line y = x through (12, 12) and (24, 24) the orientation is the sign of
// y - x exactly; a plain floating-point determinant gets a good share of these wrong.
TEST(PlanPredicates, OrientationIsExactBesideALine) {
  const PlanPoint a{12, 12}, b{24, 24};
  for (int i = 0; i < 64; ++i)
    for (int j = 0; j < 64; ++j) {
      const PlanPoint c{0.5 + i * 0x1p-53, 0.5 + j * 0x1p-53};
      const int expected = c.y > c.x ? 1 : c.y < c.x ? -1 : 0;
      ASSERT_EQ(orientation(a, b, c), expected) << i << "," << j;
      ASSERT_EQ(orientation(b, c, a), expected);
      ASSERT_EQ(orientation(b, a, c), -expected);
    }
}

TEST(PlanPredicates, InCircleIsExactOnAndBesideACircle) {
  // Corners of a square at survey coordinates lie on one circle; a step of one unit in
  // the last place moves the fourth inside or outside.
  const double x0 = 3445000.125, y0 = 5539000.25, s = 1.5;
  const PlanPoint a{x0, y0}, b{x0 + s, y0}, c{x0 + s, y0 + s};
  struct Case {
    std::string name;
    PlanPoint d;
    int expected;
  };
  const Case cases[] = {
      {"on the circle", {x0, y0 + s}, 0},
      {"a unit in the last place inside", {std::nextafter(x0, x0 + 1), y0 + s}, 1},
      {"a unit in the last place outside", {std::nextafter(x0, x0 - 1), y0 + s}, -1},
      {"the centre", {x0 + s / 2, y0 + s / 2}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(inCircle(a, b, c, k.d), k.expected);
    EXPECT_EQ(inCircle(b, c, a, k.d), k.expected);
    // The tie-break never leaves a tie, and the two ways of asking agree.
    const int broken = perturbedInCircle(a, b, c, k.d);
    EXPECT_NE(broken, 0);
    if (k.expected != 0) {
      EXPECT_EQ(broken, k.expected);
    }
  }
}

TEST(PlanPredicates, SegmentsCrossWithTheMeanOfTheirHeights) {
  Point3 at;
  ASSERT_TRUE(segmentCrossing({0, 0, 0}, {10, 10, 10}, {0, 10, 20}, {10, 0, 40}, at));
  EXPECT_EQ(at.x, 5.0);
  EXPECT_EQ(at.y, 5.0);
  EXPECT_DOUBLE_EQ(at.z, (5.0 + 30.0) / 2.0);
  EXPECT_FALSE(segmentCrossing({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, at)) << "parallel";
  EXPECT_FALSE(segmentCrossing({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, -1, 0}, at)) << "apart";
}

}  // namespace
}  // namespace grdx::tin
