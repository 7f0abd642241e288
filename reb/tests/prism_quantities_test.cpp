// Prism quantities per triangle, the split into cut and fill, and the zero line.
#include "reb/core/prism_quantities.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/tests/surface_records.h"

namespace {

constexpr double kTolerance = 1e-9;  // m, m2, m3

using reb_test::addPoint;
using reb_test::addTriangle;

TEST(PrismQuantities, WorkedTriangle) {
  tsurfacedata data;
  addPoint(data, L"", 0, 0, 0);
  addPoint(data, L"", 10, 0, 0);
  addPoint(data, L"", 0, 10, 3);
  // computePrisms writes its results into the triangle records themselves, so t shows them after
  // the call.
  const ttriangle* t = addTriangle(data, 0, 1, 2, L"A1");
  EXPECT_EQ(reb::computePrisms(data, L"A1", 0.0), 1);
  EXPECT_NEAR(t->centroidY, 10.0 / 3, kTolerance);
  EXPECT_NEAR(t->centroidX, 10.0 / 3, kTolerance);
  EXPECT_NEAR(t->centroidZ, 1.0, kTolerance);
  // The mean of the corner heights above the reference, (0 + 0 + 3) / 3 = 1. Times the plan area
  // of 50 it gives the volume of 50.
  EXPECT_NEAR(t->meanHeight, 1.0, kTolerance);
  EXPECT_NEAR(t->baseArea, 50.0, kTolerance);
  // Half the length of the cross product of the edges (10, 0, 3 - 3) would miss the slope; with
  // (10, 0, 0) and (0, 10, 3) it is (0, -30, 100), so about 52.2.
  EXPECT_NEAR(t->topArea, 0.5 * std::sqrt(30.0 * 30.0 + 100.0 * 100.0), kTolerance);
  EXPECT_NEAR(t->volume, 50.0, kTolerance);
}

TEST(PrismQuantities, OnlyTheExactCodeOrderFreeAndSignedBelowTheReference) {
  tsurfacedata data;
  addPoint(data, L"", 0, 0, 5);
  addPoint(data, L"", 4, 0, 5);
  addPoint(data, L"", 0, 3, 5);
  addPoint(data, L"", 0, 0, 0);
  addPoint(data, L"", 0, 0, 9);
  const ttriangle* ccw = addTriangle(data, 0, 1, 2, L"A1");
  const ttriangle* cw = addTriangle(data, 0, 2, 1, L"A1");
  ttriangle* other = addTriangle(data, 0, 1, 2, L"a1");
  // Its corners lie on one line in plan, so base area and volume are 0, yet it still counts as
  // computed. The sloped area is real: 9 high and 4 wide gives 18.
  const ttriangle* vertical = addTriangle(data, 3, 4, 1, L"A1");
  // A value no computation here would give, so any write to the triangle coded a1 would show.
  other->volume = 77;
  EXPECT_EQ(reb::computePrisms(data, L"A1", 7.0), 3);
  EXPECT_NEAR(ccw->baseArea, 6.0, kTolerance);
  EXPECT_NEAR(cw->baseArea, ccw->baseArea, kTolerance);
  EXPECT_NEAR(cw->topArea, ccw->topArea, kTolerance);
  EXPECT_NEAR(ccw->topArea, ccw->baseArea, kTolerance) << "a horizontal triangle";
  EXPECT_NEAR(ccw->volume, (5.0 - 7.0) * 6.0, kTolerance);
  EXPECT_EQ(other->volume, 77) << "another code keeps its values";
  EXPECT_NEAR(vertical->baseArea, 0.0, kTolerance);
  EXPECT_NEAR(vertical->volume, 0.0, kTolerance);
  EXPECT_GT(vertical->topArea, 0.0);
  EXPECT_EQ(reb::computePrisms(data, L"B", 0.0), 0);
}

TEST(PrismQuantities, CopiesKeepOrChangeTheHeights) {
  tsurfacedata data;
  addPoint(data, L"", 1, 2, 3);
  addTriangle(data, 0, 0, 0, L"7")->volume = 4;
  tsurfacedata kept, lifted;
  reb::copySurfaceData(data, kept, reb::kKeepHeights);
  // The last argument replaces each height and is not added to it: 3 becomes 100, not 103. The
  // source keeps its 3, so the copies do not share its point records.
  reb::copySurfaceData(data, lifted, 100.0);
  EXPECT_EQ(kept.points[0]->Z, 3.0);
  EXPECT_EQ(lifted.points[0]->Z, 100.0);
  EXPECT_EQ(lifted.triangles[0]->volume, 4.0);
  EXPECT_EQ(data.points[0]->Z, 3.0);
}

// With a total T = cut + fill from the host, the result is cut = (T + mass) / 2 and fill = (T -
// mass) / 2. For mass 100 with 120 and 30, T is 150 and the split is 125 and 25. When T is 0 this
// would give a negative side, so the whole mass goes to cut or fill by its sign.
TEST(CutAndFill, TheMassIsTheNetAndTheHostsTotalStays) {
  const struct {
    double mass, cut, fill, expectCut, expectFill;
  } cases[] = {
      {7307.629, 7307.629, 0.0, 7307.629, 0.0},  // consistent: the host's figures
      {100.0, 120.0, 30.0, 125.0, 25.0},         // the host's net 90 against the mass 100
      {-50.0, 10.0, 60.0, 10.0, 60.0},
      {80.0, 0.0, 0.0, 80.0, 0.0},   // no volume surface: the mass is cut
      {-80.0, 0.0, 0.0, 0.0, 80.0},  // or fill
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mass);
    const reb::CutAndFill r = reb::balanceCutAndFill(c.mass, c.cut, c.fill);
    EXPECT_NEAR(r.cut, c.expectCut, 1e-9);
    EXPECT_NEAR(r.fill, c.expectFill, 1e-9);
    EXPECT_NEAR(r.cut - r.fill, c.mass, 1e-9);
  }
}

// A right-angled triangle with corners A (0, 0), B (10, 0) and C (0, 10), counterclockwise. d
// holds the height difference at each corner, and the contour runs where it is 0.
reb::DifferenceTriangle triangle(double d0, double d1, double d2) {
  reb::DifferenceTriangle t;
  t.x[0] = 0, t.y[0] = 0, t.d[0] = d0;
  t.x[1] = 10, t.y[1] = 0, t.d[1] = d1;
  t.x[2] = 0, t.y[2] = 10, t.d[2] = d2;
  return t;
}

TEST(ZeroContour, CrossingsZeroEdgesAndNoRepeats) {
  // A corner on zero with the others on both sides: from the middle of B-C to A.
  auto lines = reb::buildZeroContourLines({triangle(0, 1, -1)});
  ASSERT_EQ(lines.size(), 1u);
  // The sum of both distances also fixes the direction: the line starts at the crossing (5, 5) and
  // ends at corner A.
  EXPECT_NEAR(std::hypot(lines[0].x1 - 5, lines[0].y1 - 5) + std::hypot(lines[0].x2, lines[0].y2), 0, 1e-9);
  // Zero only at a corner: nothing of positive length.
  EXPECT_TRUE(reb::buildZeroContourLines({triangle(0, -1, -1)}).empty());
  // A zero edge shared by two triangles, the second listed clockwise: drawn once.
  reb::DifferenceTriangle mirrored = triangle(0, 0, -5);
  // Moving C to (0, -10) puts this triangle on the other side of the shared edge A-B and turns it
  // clockwise. Both triangles report that edge, and only one line may remain.
  mirrored.y[2] = -10;
  lines = reb::buildZeroContourLines({triangle(0, 0, 5), mirrored});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].y1, 0);
  EXPECT_EQ(lines[0].y2, 0);
  // Everything above: no line.
  EXPECT_TRUE(reb::buildZeroContourLines({triangle(1, 2, 3)}).empty());
}

TEST(ZeroContour, TwoIntersectingPlanesMeetOnOneStraightLine) {
  // Difference d = x - 4 over a strip of triangles: the zero line is x = 4.
  std::vector<reb::DifferenceTriangle> strip;
  // Each step adds a rectangle 10 wide and 2 high, cut along its diagonal into two triangles.
  for (int i = 0; i < 4; ++i) {
    reb::DifferenceTriangle a, b;
    const double y0 = i * 2.0, y1 = y0 + 2.0;
    const double xs[2] = {0, 10};
    a.x[0] = xs[0], a.y[0] = y0, a.x[1] = xs[1], a.y[1] = y0, a.x[2] = xs[1], a.y[2] = y1;
    b.x[0] = xs[0], b.y[0] = y0, b.x[1] = xs[1], b.y[1] = y1, b.x[2] = xs[0], b.y[2] = y1;
    for (reb::DifferenceTriangle* t : {&a, &b})
      for (int k = 0; k < 3; ++k) t->d[k] = t->x[k] - 4;
    strip.push_back(a);
    strip.push_back(b);
  }
  const auto lines = reb::buildZeroContourLines(strip);
  // One line per triangle: pieces that continue each other across an edge are not joined. The
  // difference runs from -4 at x = 0 to 6 at x = 10, so every crossing lies 4/10 along, on the
  // diagonals too.
  EXPECT_EQ(lines.size(), 8u);
  for (const reb::ZeroLine& l : lines) {
    EXPECT_NEAR(l.x1, 4, 1e-9);
    EXPECT_NEAR(l.x2, 4, 1e-9);
    EXPECT_EQ(l.z1, 0);
  }
}

}  // namespace

namespace {

// Opposite directions of a side must give the same readable angle: (1, 1) and (-1, -1) both give
// pi/4, and both vertical directions -pi/2. A side of no length gives 0.
TEST(SideLabelAngle, AlongTheSideAndNeverUpsideDown) {
  const double pi = 3.14159265358979323846;
  const struct {
    double dx, dy, angle;
  } cases[] = {{-10, 0, 0}, {10, 0, 0}, {0, -5, -pi / 2}, {0, 5, pi / 2 - pi}, {1, 1, pi / 4}, {-1, -1, pi / 4},
               {-1, 1, -pi / 4}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    double angle = reb::sideLabelAngle(c.dx, c.dy);
    // -pi/2 and 3pi/2 are the same direction.
    if (angle > pi) angle -= 2 * pi;
    EXPECT_NEAR(angle, c.angle, 1e-12);
  }
}

}  // namespace
