/*
 * Checks the rules that turn raw element data into consistent records: line intersections,
 * directions, arc bulges, joints between spirals, and grades with tangent lengths. The geometric
 * functions are compared with values worked out by hand. The group and vertical rules instead
 * change a list of records in place, so those tests build a list, apply one rule and look at what
 * is left. The lists hold plain pointers to records made with new, which have to be released
 * through deleteRecords.
 */
#include "common/core/element_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace velmlib;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-12;

// The caller's list takes over the record. Only the kind and the end points are filled in, since
// the joints between neighbours are what the group rules are tested on.
taxel* record(int kind, double x1, double y1, double x2, double y2) {
  auto* t = new taxel;
  t->kind = kind;
  t->x1 = x1;
  t->y1 = y1;
  t->x2 = x2;
  t->y2 = y2;
  return t;
}

// Frees the records in the destructor, so they are also released when a failed ASSERT leaves the
// test early.
struct Records {
  TaxelArray list;
  ~Records() { deleteRecords<taxel>(list); }
};

}  // namespace

TEST(LineIntersection, MeetsParallelAndCoincidentLinesAsDefined) {
  struct Case {
    const char* name;
    // Each line is a point and a direction in radians: x, y, angle.
    double l1[3], l2[3];
    int result;
    double x, y, z;
  };
  // The result is 1 with the point at z 0, or -1 with 0, 0, -1 for distinct parallels. The sloped
  // lines are y = x and y = 10 - x, which meet at 5, 5. Coincident lines give the point of the
  // first line, so the vertical line given twice yields 1, 2 and not 1, 9.
  const Case cases[] = {
      {"x axis and a vertical line", {0, 0, 0}, {5, 7, kPi / 2}, 1, 5, 0, 0},
      {"the same, lines exchanged", {5, 7, kPi / 2}, {0, 0, 0}, 1, 5, 0, 0},
      {"two sloped lines", {0, 0, kPi / 4}, {10, 0, 3 * kPi / 4}, 1, 5, 5, 0},
      {"parallel and distinct", {0, 0, 0.3}, {0, 1, 0.3}, -1, 0, 0, -1},
      {"one line given twice", {2, 3, 0.3}, {2, 3, 0.3 + kPi}, 1, 2, 3, 0},
      {"two vertical lines", {1, 2, kPi / 2}, {4, 0, 3 * kPi / 2}, -1, 0, 0, -1},
      {"one vertical line twice", {1, 2, kPi / 2}, {1, 9, kPi / 2}, 1, 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled with 9, which no case expects, so a coordinate left unwritten is noticed.
    double p[3] = {9, 9, 9};
    EXPECT_EQ(intersectLines(c.l1, c.l2, p), c.result);
    EXPECT_NEAR(p[0], c.x, 1e-9);
    EXPECT_NEAR(p[1], c.y, 1e-9);
    EXPECT_EQ(p[2], c.z);
    EXPECT_EQ(intersectLines(c.l1, c.l2, nullptr), c.result);
  }
}

TEST(Directions, FollowTheRecordConvention) {
  struct Case {
    const char* name;
    double value, expected;
  };
  // Directions run counter-clockwise from east and stay from 0 up to 2 pi, so south is 3 pi/2 and
  // not -pi/2. An azimuth runs clockwise from north, which makes the direction pi/2 minus the
  // azimuth: pi gives -pi/2, wrapped to 3 pi/2.
  const Case vectors[] = {
      {"east", directionOf(10, 0), 0},
      {"north", directionOf(0, 3), kPi / 2},
      {"west", directionOf(-1, 0), kPi},
      {"south", directionOf(0, -2), 3 * kPi / 2},
      {"south-east", directionOf(1, -1), 7 * kPi / 4},
      {"no length", directionOf(1e-10, -1e-10), 0},
      {"azimuth 0 (north)", directionFromAzimuth(0), kPi / 2},
      {"azimuth 3pi/2 (west)", directionFromAzimuth(3 * kPi / 2), kPi},
      {"azimuth pi (south)", directionFromAzimuth(kPi), 3 * kPi / 2},
  };
  for (const Case& c : vectors) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.value, c.expected, kTolerance);
  }
  // A radius of enormous size, of either sign, becomes 0, the value for straight; an ordinary
  // radius passes unchanged.
  EXPECT_EQ(finiteRadius(1.7e308), 0.0);
  EXPECT_EQ(finiteRadius(-1.7e308), 0.0);
  EXPECT_EQ(finiteRadius(300), 300);
}

TEST(ArcBulge, IsTheTangentOfAQuarterOfTheAngleAndStaysDefinedAtAHalfCircle) {
  // Clockwise quarter circle of radius 10 from (0, 10) to (10, 0) around the origin.
  EXPECT_NEAR(arcBulge(0, 10, 10, 0, -10, 5 * kPi), -std::tan(kPi / 8), kTolerance);
  // Three quarters, counter-clockwise.
  EXPECT_NEAR(arcBulge(10, 0, 0, -10, 10, 15 * kPi), std::tan(3 * kPi / 8), 1e-9);
  // A half circle whose chord comes out a hair longer than the diameter.
  const double b = arcBulge(0, 0, 20.000000001, 0, 10, 10 * kPi);
  // The angle is length over radius, 10 pi / 10 = pi, and a quarter of it has the tangent 1. With
  // a chord above the diameter of 20, a root of radius squared less half the chord squared would
  // be taken of a negative number and give NaN.
  EXPECT_TRUE(std::isfinite(b));
  EXPECT_NEAR(b, 1.0, 1e-4);
}

TEST(GroupRules, DropOrRebuildWhatLiesBetweenTouchingSpirals) {
  {
    Records r;  // spirals that touch: the arc between goes
    r.list.Add(record(kElementSpiralIn, 0, 0, 10, 0));
    r.list.Add(record(kElementArc, 10, 0, 10.0001, 0));
    // The spirals are 0.0004 apart, which still counts as touching; in the next block a gap of 2
    // keeps the arc.
    r.list.Add(record(kElementSpiralOut, 10.0004, 0, 20, 0));
    applyTouchingSpirals(r.list);
    ASSERT_EQ(r.list.GetSize(), 2);
    EXPECT_EQ(r.list[1]->kind, kElementSpiralOut);
  }
  {
    Records r;  // an arc of its own stays
    r.list.Add(record(kElementSpiralIn, 0, 0, 10, 0));
    r.list.Add(record(kElementArc, 10, 0, 12, 0));
    r.list.Add(record(kElementSpiralOut, 12, 0, 20, 0));
    applyTouchingSpirals(r.list);
    EXPECT_EQ(r.list.GetSize(), 3);
  }
  {
    Records r;  // the line is rebuilt to join the spirals exactly
    r.list.Add(record(kElementSpiralOut, 0, 0, 10, 0));
    r.list.Add(record(kElementLine, 10.2, 0, 13, 0));
    r.list.Add(record(kElementSpiralIn, 13, -4, 20, 0));
    applyRebuiltLine(r.list);
    ASSERT_EQ(r.list.GetSize(), 3);
    const taxel* line = r.list[1];
    EXPECT_EQ(line->x1, 10);
    EXPECT_EQ(line->y2, -4);
    // The new line runs from the end of the first spiral at 10, 0 to the start of the second at
    // 13, -4. That is 3 across and 4 down, hence length 5.
    EXPECT_NEAR(line->length, 5.0, kTolerance);
    EXPECT_NEAR(line->dir1, directionOf(3, -4), kTolerance);
    EXPECT_EQ(line->dir1, line->dir2);
  }
  {
    Records r;  // touching spirals: no line
    r.list.Add(record(kElementSpiralOut, 0, 0, 10, 0));
    r.list.Add(record(kElementLine, 10, 0, 10.0001, 0));
    r.list.Add(record(kElementSpiralIn, 10.0001, 0.0001, 20, 0));
    applyRebuiltLine(r.list);
    EXPECT_EQ(r.list.GetSize(), 2);
  }
  taxel last;
  last.radius = 0.0005;
  last.radius2 = -300;
  applyLastSpiral(&last);
  // A first radius close to zero gives way to the second, with its sign, and the second becomes 0.
  EXPECT_EQ(last.radius, -300);
  EXPECT_EQ(last.radius2, 0);
  applyLastSpiral(nullptr);
}

TEST(VerticalRecords, GradesAndTangentsFollowTheCurveKind) {
  struct Case {
    const char* name;
    bool falling;
    int kind;
    double tangent;
  };
  // The grades are 0.02 and -0.01. The parabola's tangent is radius times half the grade
  // difference, 5000 * 0.03 / 2 = 75; the circle uses the tangent of half the angle between the
  // grades.
  const Case cases[] = {
      {"parabolic", false, kCurveParabolic, 75.0},
      {"circular", false, kCurveCircular, 5000 * std::tan((std::atan(0.02) + std::atan(0.01)) / 2)},
      {"no curve", false, kCurveNone, 0.0},
      {"parabolic on falling stations", true, kCurveParabolic, 75.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TvertArray list;
    const double stations[] = {0, 100, 200}, elevations[] = {10, 12, 11};
    for (int i = 0; i < 3; ++i) {
      auto* v = new tvert;
      // Falling stations store the same profile backwards, 200, 100, 0, so the middle record meets
      // 11 to 12 first and 12 to 10 after it.
      const int k = c.falling ? 2 - i : i;
      v->x = stations[k];
      v->y = elevations[k];
      v->vradius = i == 1 ? 5000 : 0;
      list.Add(v);
    }
    completeVerticalRecords(list, {kCurveNone, c.kind, kCurveNone});
    const tvert* mid = list[1];
    // Falling stations mirror the profile: the grades refer to rising station.
    EXPECT_NEAR(mid->gradein, c.falling ? 0.01 : 0.02, kTolerance);
    EXPECT_NEAR(mid->gradeout, c.falling ? -0.02 : -0.01, kTolerance);
    EXPECT_NEAR(mid->tangent, c.tangent, 1e-9);
    EXPECT_EQ(mid->curvekind, c.kind);
    EXPECT_EQ(list[0]->curvekind, kCurveNone);
    // The first record has no grade in and the last no grade out, as nothing lies beyond them.
    EXPECT_EQ(list[0]->gradein, 0);
    EXPECT_EQ(list[2]->gradeout, 0);
    deleteRecords<tvert>(list);
  }
  // Shows that the two curve kinds really differ, by about 0.002, far more than the 1e-9 allowed
  // above.
  EXPECT_NEAR(5000 * std::tan((std::atan(0.02) + std::atan(0.01)) / 2), 74.998, 5e-4);
}
