// PIs of an axis file's tangent polygon placed on the file's lengths, radii and
// directions rather than on its rounded points.
#include "reb/core/pi_placement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/core/tangent_polygon.h"
#include "reb/core/da040.h"
#include "common/tests/reb_test_files.h"

namespace {

// Where the two straights of a line, spiral, arc, spiral, line group meet, found by
// integrating the curvature along the curve (no series): the tangent length from the
// curve's start.
double integratedTangentLength(double lin, double r, double arc, double lout) {
  double x = 0, y = 0, direction = 0;
  const auto walk = [&](double length, double k0, double k1) {
    if (length <= 0) return;
    const int steps = 20000;
    const double h = length / steps;
    for (int i = 0; i < steps; ++i) {
      const double s = (i + 0.5) * h;
      const double d = direction + k0 * s + (k1 - k0) * s * s / (2 * length);
      x += h * std::cos(d);
      y += h * std::sin(d);
    }
    direction += (k0 + k1) / 2 * length;
  };
  walk(lin, 0, 1 / r);
  walk(arc, 1 / r, 1 / r);
  walk(lout, 1 / r, 0);
  // The exit straight through (x, y) at the direction reached meets the x axis here.
  return x - y / std::tan(direction);
}

TEST(PiPlacement, TangentLengthOfAGroupMatchesItsGeometry) {
  struct Case {
    const char* name;
    double lin, r, arc, lout;
  } const cases[] = {
      {"arc alone", 0, 250, 80, 0},
      {"symmetric spirals", 40, 300, 50, 40},
      {"unequal spirals", 30, 150, 20, 60},
      {"spirals without an arc", 50, 200, 0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double delta = c.lin / (2 * c.r) + c.arc / c.r + c.lout / (2 * c.r);
    EXPECT_NEAR(reb::groupTangentLength(c.lin, c.r, c.lout, delta), integratedTangentLength(c.lin, c.r, c.arc, c.lout),
                1e-6);  // m
  }
}

TEST(PiPlacement, PiOfARoundedFileLiesOnItsCurveStartTangent) {
  // Line 60, clothoid 40 to R 300, arc 50, clothoid 40, line 50: points to the mm.
  reb::RebLineReader in = reb_test::memory(reb_test::crlf({
      "0401          0       0           0        0  1000000000           0           0",
      "0401      60000   60000           0  -109545  1000000000       60000           0",
      "0401     100000   40000    -3000000        0   957558682       99982         889",
      "0401     150000   50000    -3000000  -109545   851455386      149364        8352",
      "0401     190000   40000           0        0   809014068      187823       19319",
      "0401     240000   50000           0        0   809014068      235589       34095",
  }));
  ThalignArray axes;
  ASSERT_EQ(readReb040(in, axes), 6);
  std::vector<taxel> elements;
  for (INT_PTR i = 0; i < axes[0]->elements.GetSize(); ++i) elements.push_back(*axes[0]->elements[i]);
  deleteAxes(axes);
  std::vector<tvert> polygon = velmlib::tangentPolygon(elements, true);
  ASSERT_EQ(polygon.size(), 3u);
  reb::placePisOnFileValues(polygon, elements);
  const double exact = 60 + integratedTangentLength(40, 300, 50, 40);
  EXPECT_NEAR(polygon[1].x, exact, 1e-4);  // m
  EXPECT_NEAR(polygon[1].y, 0.0, 1e-9);
  // The last side runs at the file's direction, 0.3 rad.
  EXPECT_NEAR(std::atan2(polygon[2].y - polygon[1].y, polygon[2].x - polygon[1].x), 0.3, 1e-7);
  EXPECT_LT(std::hypot(polygon[2].x - 235.589, polygon[2].y - 34.095), 0.001);
}

}  // namespace
