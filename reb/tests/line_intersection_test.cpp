// GWX_REB's exact line intersection, beside the civil library's toleranced one.
#include "reb/core/line_intersection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/core/element_rules.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct Met {
  int result;
  double x, y, status;
};

}  // namespace

TEST(RebLineIntersection, ComparesExactlyWhereTheLibraryAllowsATolerance) {
  struct Case {
    const char* name;
    double a[3], b[3];
    Met reb, library;
  };
  const Case cases[] = {
      {"two horizontal lines apart", {0, 1, 0}, {5, 2, 0}, {-1, 0, 0, -1}, {-1, 0, 0, -1}},
      {"the same line twice: line a's point", {1, 1, kPi / 4}, {1, 1, kPi / 4}, {1, 1, 1, 0}, {1, 1, 1, 0}},
      {"one level line through two points", {0, 2, 0}, {5, 2, 0}, {1, 0, 2, 0}, {1, 0, 2, 0}},
      // y = 2 exactly, not 1 + 2 * (x - ...) rounded through the slope.
      {"a horizontal line a keeps its y", {0, 2, 0}, {1, 0, 1.1}, {1, 1 + 2 / std::tan(1.1), 2, 0},
       {1, 1 + 2 / std::tan(1.1), 2, 0}},
      {"crossing at 45 degrees", {0, 0, kPi / 4}, {4, 0, 3 * kPi / 4}, {1, 2, 2, 0}, {1, 2, 2, 0}},
      // Slopes 1e-10 apart: for GWX_REB they meet 1e10 to the left; for the library they
      // are parallel, and apart.
      {"slopes a hair apart", {0, 0, 0}, {0, 1, 1e-10}, {1, -1e10, 0, 0}, {-1, 0, 0, -1}},
      // Intercepts a hair apart: GWX_REB keeps them apart, the library takes one line.
      {"intercepts a hair apart", {0, 0, 0}, {1, 1e-10, 0}, {-1, 0, 0, -1}, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double r[3] = {7, 7, 7}, v[3] = {7, 7, 7};
    EXPECT_EQ(reb::intersectLines(c.a, c.b, r), c.reb.result);
    EXPECT_EQ(velmlib::intersectLines(c.a, c.b, v), c.library.result);
    EXPECT_NEAR(r[0], c.reb.x, 1e-9 * (1 + std::fabs(c.reb.x)));
    EXPECT_NEAR(r[1], c.reb.y, 1e-9);
    EXPECT_EQ(r[2], c.reb.status);
    EXPECT_NEAR(v[0], c.library.x, 1e-9);
    EXPECT_NEAR(v[1], c.library.y, 1e-9);
    EXPECT_EQ(v[2], c.library.status);
    EXPECT_EQ(reb::intersectLines(c.a, c.b, nullptr), c.reb.result);  // no result record asked for
  }
}

TEST(RebLineIntersection, AVerticalDirectionHasAFiniteSlope) {
  // The x axis and the vertical through (5, 7): the slope tan(pi/2) of a double is about
  // 1.6e16, so x comes out as 5 up to rounding and y as the horizontal line's 0.
  const double vertical[3] = {5, 7, kPi / 2}, axis[3] = {0, 0, 0};
  double r[3];
  ASSERT_EQ(reb::intersectLines(vertical, axis, r), 1);
  EXPECT_NEAR(r[0], 5.0, 1e-9);
  EXPECT_EQ(r[1], 0.0);
  ASSERT_EQ(reb::intersectLines(axis, vertical, r), 1);
  EXPECT_NEAR(r[0], 5.0, 1e-9);
  EXPECT_EQ(r[1], 0.0);
}
