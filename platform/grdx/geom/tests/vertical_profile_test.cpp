#include "grdx/geom/vertical_profile.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace grdx::geom;

namespace {

constexpr double kElevationTolerance = 1e-9;  // m
constexpr double kGradeTolerance = 1e-12;     // ratio

VerticalProfile threePvis(VerticalCurve curve, double parameter) {
  VerticalProfile p;
  EXPECT_GE(p.add({0, 10}), 0);
  EXPECT_GE(p.add({200, 11}), 0);
  EXPECT_GE(p.add({100, 12, curve, parameter}), 0);
  return p;
}

}  // namespace

TEST(VerticalProfile, ParabolicCurveFollowsTheParabolaBetweenItsTangentPoints) {
  // Grades +0.02 and -0.01; a curve 150 m long (radius 150/0.03 = 5000).
  const VerticalProfile p = threePvis(VerticalCurve::Parabolic, 150);
  const PviGeometry g = p.geometry(1);
  EXPECT_NEAR(g.gradeIn, 0.02, kGradeTolerance);
  EXPECT_NEAR(g.gradeOut, -0.01, kGradeTolerance);
  EXPECT_NEAR(g.curveStart, 25, kElevationTolerance);
  EXPECT_NEAR(g.curveEnd, 175, kElevationTolerance);
  EXPECT_NEAR(g.radius, 5000, 1e-6);
  // y = z_start + g1*x + (g2 - g1)/(2L)*x^2 from the start of the curve.
  for (double station : {0.0, 25.0, 60.0, 100.0, 140.0, 175.0, 190.0, 200.0}) {
    SCOPED_TRACE(station);
    double z = 0, grade = 0;
    ASSERT_TRUE(p.elevationAt(station, &z));
    ASSERT_TRUE(p.gradeAt(station, &grade));
    double expectedZ = 0, expectedGrade = 0;
    if (station < 25) {
      expectedZ = 10 + 0.02 * station, expectedGrade = 0.02;
    } else if (station > 175) {
      expectedZ = 12 - 0.01 * (station - 100), expectedGrade = -0.01;
    } else {
      const double x = station - 25;
      expectedZ = 10.5 + 0.02 * x - 0.03 / 300 * x * x;
      expectedGrade = 0.02 - 0.03 / 150 * x;
    }
    EXPECT_NEAR(z, expectedZ, kElevationTolerance);
    EXPECT_NEAR(grade, expectedGrade, kGradeTolerance);
  }
  double z = 0;
  p.elevationAt(100, &z);
  EXPECT_NEAR(z, 12 - 0.03 * 150 / 8, kElevationTolerance) << "mid-ordinate (g2 - g1) L / 8";
}

TEST(VerticalProfile, CircularCurveLiesOnTheCircleTangentToBothGradeLines) {
  struct Case {
    double z1;  // elevation of the middle PVI: above the ends is a crest, below a sag
    double radius;
  };
  for (const Case& c : {Case{12, 5000}, Case{8, 3000}, Case{15, 800}}) {
    SCOPED_TRACE(c.z1);
    VerticalProfile p;
    p.add({0, 10});
    p.add({200, 11});
    ASSERT_GE(p.add({100, c.z1, VerticalCurve::Circular, c.radius}), 0);
    const double g1 = (c.z1 - 10) / 100, g2 = (11 - c.z1) / 100;
    // The centre lies R from both lines, on their inner side.
    const double side = g2 > g1 ? 1 : -1;  // sag: above
    const double n1 = std::hypot(1, g1), n2 = std::hypot(1, g2);
    // Lines z = 10 + g1*x and z = c.z1 + g2*(x - 100), each moved by R along its normal.
    const double b1 = 10 + side * c.radius * n1, b2 = c.z1 - 100 * g2 + side * c.radius * n2;
    const double xc = (b2 - b1) / (g1 - g2), zc = b1 + g1 * xc;
    const PviGeometry g = p.geometry(1);
    EXPECT_NEAR(g.curveStart, xc + side * c.radius * g1 / n1, 1e-7);
    EXPECT_NEAR(g.curveEnd, xc + side * c.radius * g2 / n2, 1e-7);
    for (double t = 0; t <= 1.0; t += 0.125) {
      const double station = g.curveStart + t * (g.curveEnd - g.curveStart);
      double z = 0, grade = 0;
      ASSERT_TRUE(p.elevationAt(station, &z));
      p.gradeAt(station, &grade);
      EXPECT_NEAR(std::hypot(station - xc, z - zc), c.radius, 1e-7);
      // Tangent to the circle: perpendicular to the radius.
      EXPECT_NEAR((station - xc) + grade * (z - zc), 0.0, 1e-6);
    }
    double zs = 0, gs = 0;
    p.elevationAt(g.curveStart, &zs);
    p.gradeAt(g.curveStart, &gs);
    EXPECT_NEAR(zs, 10 + g1 * g.curveStart, 1e-8);
    EXPECT_NEAR(gs, g1, 1e-9);
  }
}

TEST(VerticalProfile, RefusesPvisThatBreakItAndStaysAsItWas) {
  struct Case {
    const char* name;
    Pvi pvi;
  };
  const Case cases[] = {
      {"same station as a PVI", {100, 5}},
      {"curve without length", {150, 12, VerticalCurve::Parabolic, 0}},
      {"curve at the new last PVI", {300, 12, VerticalCurve::Parabolic, 10}},
      {"curve at the new first PVI", {-50, 12, VerticalCurve::Circular, 1000}},
      {"curve reaching into its neighbour's", {150, 11.2, VerticalCurve::Parabolic, 80}},
      {"plain PVI that leaves too little room", {170, 11.3}},
      {"station that is no number", {std::nan(""), 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VerticalProfile p = threePvis(VerticalCurve::Parabolic, 150);
    const std::vector<Pvi> before = p.pvis();
    EXPECT_EQ(p.add(c.pvi), -1);
    ASSERT_EQ(p.pvis().size(), before.size());
  }
  VerticalProfile p = threePvis(VerticalCurve::Parabolic, 150);
  EXPECT_FALSE(p.remove(2)) << "the curve would end the profile";
  EXPECT_FALSE(p.replace(1, {100, 12, VerticalCurve::Parabolic, 201}));
  EXPECT_EQ(p.pvis()[1].parameter, 150);
  EXPECT_TRUE(p.replace(1, {100, 12, VerticalCurve::Parabolic, 200})) << "curves may reach their neighbour PVI";
}

TEST(VerticalProfile, HasNoElevationOutsideItsPvis) {
  VerticalProfile p;
  double z = 0;
  EXPECT_FALSE(p.elevationAt(0, &z));
  p.add({10, 1});
  EXPECT_FALSE(p.elevationAt(10, &z)) << "one PVI is no profile";
  p.add({20, 2});
  EXPECT_TRUE(p.elevationAt(10, &z));
  EXPECT_NEAR(z, 1, kElevationTolerance);
  EXPECT_FALSE(p.elevationAt(9.99, &z));
  EXPECT_FALSE(p.elevationAt(20.01, &z));
}

// Which grade line or curve gives a station's elevation: a table over a profile of five
// PVIs with two parabolic curves that touch at 120, hand-computed. Stations on a PVI
// without a curve take the grade line that ends there; the ends hold within the
// tolerance and no further.
TEST(VerticalProfile, EachStationTakesTheCurveOrGradeLineThatCoversIt) {
  VerticalProfile p;
  // Grades: +2 % to 100, -2 % to 200, +4 % to 300, -4 % to 400.
  // Curve at 100: 40 m, 80..120, k = -0.04 / 40; at 200: 160 m, 120..280, k = 0.06 / 160.
  ASSERT_TRUE(p.assign({{0, 100},
                        {100, 102, VerticalCurve::Parabolic, 40},
                        {200, 100, VerticalCurve::Parabolic, 160},
                        {300, 104},
                        {400, 100}}));
  struct Case {
    double station;
    double elevation;
    double grade;
  };
  const Case cases[] = {
      {-0.0000005, 100.0, 0.02},  // before the start within the tolerance: the start
      {0, 100.0, 0.02},
      {50, 101.0, 0.02},
      {80, 101.6, 0.02},     // first curve's start
      {100, 101.8, 0.0},     // its PVI: 101.6 + 0.4 - 0.001 * 400 / 2
      {120, 101.6, -0.02},   // where the two curves touch
      {200, 101.2, 0.01},    // second curve's PVI: 101.6 - 1.6 + 0.000375 * 6400 / 2
      {280, 103.2, 0.04},    // its end
      {290, 103.6, 0.04},
      {300, 104.0, 0.04},    // a PVI without a curve: the grade line that ends there
      {350, 102.0, -0.04},
      {400, 100.0, -0.04},
      {400.0000005, 100.0, -0.04},  // beyond the end within the tolerance: the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.station);
    double z = 0, g = 0;
    ASSERT_TRUE(p.elevationAt(c.station, &z));
    ASSERT_TRUE(p.gradeAt(c.station, &g));
    EXPECT_NEAR(z, c.elevation, kElevationTolerance);
    EXPECT_NEAR(g, c.grade, kGradeTolerance);
  }
  double z = 0;
  EXPECT_FALSE(p.elevationAt(-0.01, &z));
  EXPECT_FALSE(p.elevationAt(400.01, &z));
}
