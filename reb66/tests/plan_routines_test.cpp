// The plan routines the plug-in carries beside its commands.
#include "reb66/core/plan_routines.h"

#include <gtest/gtest.h>

using namespace reb66;

// The side is seen looking from the first point to the second. A point exactly on the line counts
// as right.
TEST(PlanRoutines, SideOfLine) {
  EXPECT_STREQ(SideOfLine({0, 0, 0}, {10, 0, 0}, {5, 1, 0}), L"L");
  EXPECT_STREQ(SideOfLine({0, 0, 0}, {10, 0, 0}, {5, -1, 0}), L"R");
  EXPECT_STREQ(SideOfLine({0, 0, 0}, {10, 0, 0}, {5, 0, 0}), L"R");
}

// The result is 1 for a meeting point and -1 for none. Where segments overlap along a line, one
// point stands for the common stretch: 4 to 10 gives x = 4, the start of the second segment.
TEST(PlanRoutines, SegmentCrossings) {
  const struct {
    const char* name;
    tpoint3 p1, p2, q1, q2;
    int result;
    double x, y;
  } cases[] = {
      {"crossing", {0, 0, 0}, {10, 10, 0}, {0, 10, 0}, {10, 0, 0}, 1, 5, 5},
      {"apart", {0, 0, 0}, {1, 1, 0}, {5, 0, 0}, {6, -1, 0}, -1, 0, 0},
      {"parallel", {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, -1, 0, 0},
      {"collinear overlap", {0, 0, 0}, {10, 0, 0}, {4, 0, 0}, {20, 0, 0}, 1, 4, 0},
      {"one vertical", {5, -5, 0}, {5, 5, 0}, {0, 1, 0}, {10, 3, 0}, 1, 5, 2},
      {"both vertical, overlapping", {5, 0, 0}, {5, 10, 0}, {5, 4, 0}, {5, 20, 0}, 1, 5, 4},
      {"shared end point", {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 5, 0}, 1, 10, 0},
      {"reversed ends", {10, 10, 0}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, 1, 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tpoint3 at;
    EXPECT_EQ(IntersectSegments2d(c.p1, c.p2, c.q1, c.q2, at, 1e-6), c.result);
    EXPECT_NEAR(at.x, c.x, 1e-9);
    EXPECT_NEAR(at.y, c.y, 1e-9);
    // z tells the outcome as well: 0 with a point found, -1 without, when x and y are 0.
    EXPECT_EQ(at.z, c.result == 1 ? 0 : -1);
  }
}

// The near repeat goes first, leaving five points. The first segment then crosses the third at
// (7.5, 0), and this point replaces the two vertices of the loop, so four remain. Its z is taken
// along the first segment: three quarters of the way from 0 to 10 is 7.5.
TEST(PlanRoutines, CleaningDropsRepeatsAndCutsLoops) {
  // A line that doubles back over itself: (0,0) (10,0) (10,5) (5,-5) (20,-5), with a
  // repeat of (10,0) a hair away.
  std::vector<tpoint3> points = {{0, 0, 0}, {10, 0, 10}, {10.0004, 0, 10}, {10, 5, 0}, {5, -5, 0}, {20, -5, 0}};
  CleanPolylinePoints(points);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_NEAR(points[1].x, 7.5, 1e-9);  // where (0,0)-(10,0) meets (10,5)-(5,-5)
  EXPECT_NEAR(points[1].y, 0, 1e-9);
  EXPECT_NEAR(points[1].z, 7.5, 1e-9);
  EXPECT_EQ(points[2].x, 5);
  EXPECT_EQ(points[3].x, 20);
  // Neighbouring segments share an end point, which must not be taken for a loop, and vertices in
  // a straight run are kept.
  std::vector<tpoint3> straight = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}};
  CleanPolylinePoints(straight);
  EXPECT_EQ(straight.size(), 4u);
}
