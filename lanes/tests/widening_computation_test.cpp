/*
 * Checks how a curve widening is laid out along an alignment as a list of points, and how lane
 * offsets follow from that list. The fixture lineArcLine feeds computeWidenings, which fills pts
 * with stations and one value per lane for the left and the right side; laneOffsetAtStation then
 * reads the same points. kUnsetWidening marks a lane for which a point gives no value, so a point
 * can fix one side and leave the other open.
 */
#include "lanes/core/widening_computation.h"

#include <gtest/gtest.h>

namespace lanes {
namespace {

constexpr double kTol = 1e-9;  // m

taxel element(int kind, double length, double radius = 0, double radius2 = 0) {
  taxel e;
  e.kind = kind;
  e.length = length;
  e.radius = radius;
  e.radius2 = radius2;
  return e;
}

// The last text marks the driving lane: 1 here, 0 for the shoulder and verge further down.
LaneList oneLane(const wchar_t* width = L"3.5") {
  LaneList l;
  l.append(L"1", L"", width, L"1");
  return l;
}

// The arc lies between stations 100 and 150 with a radius of 60; a positive radius is a left
// curve. A negative half transition asks for a computed one, which depends on the design speed.
WideningInput lineArcLine(double halfTransition) {
  WideningInput in;
  in.elements = {element(kElementLine, 100), element(kElementArc, 50, 60), element(kElementLine, 100)};
  in.vehicleMask = 0x1;
  in.halfTransition = halfTransition;
  in.leftLanes = oneLane();
  in.rightLanes = oneLane();
  in.designSpeed = 80;
  return in;
}

TEST(WideningComputation, LineArcLineGivesRunInMiddleAndFullPoints) {
  WideningRules rules{Country::kAustria, GermanGuideline::kOlder, nullptr};
  std::vector<twidening> pts;
  // The result is 3 although eight points follow: it matches the three elements, not the points.
  EXPECT_EQ(computeWidenings(lineArcLine(10), rules, pts), 3);
  // The expected amount comes from curveWidening itself, so this test pins where the widening is
  // placed, not how large it is.
  const double W = curveWidening(60, 50, 0, 0x1, 3.5, 3.5, 1, 1, rules).total();
  ASSERT_GT(W, 0);
  struct {
    double station, left, right;
    int kind;
  } expected[] = {
      {0, 0, 0, -1},
      {90, 0, kUnsetWidening, -1},      // run-in start
      {100, kUnsetWidening, 0, -1},     // middle
      {110, W, 0, 1},                   // full widening
      {140, W, 0, 1},
      {150, kUnsetWidening, 0, -1},
      {160, 0, kUnsetWidening, -1},
      {250, 0, 0, -1},
  };
  ASSERT_EQ(pts.size(), std::size(expected));
  for (size_t i = 0; i < pts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(pts[i].station, expected[i].station, kTol);
    ASSERT_EQ(pts[i].left.size(), 1u);
    ASSERT_EQ(pts[i].right.size(), 1u);
    EXPECT_NEAR(pts[i].left[0], expected[i].left, kTol);
    EXPECT_NEAR(pts[i].right[0], expected[i].right, kTol);
    EXPECT_EQ(pts[i].kind, expected[i].kind);
  }
  // The lane edge follows: full widening inside the arc, nothing on the straights.
  LaneList left = oneLane();
  // Adding half a millimetre before cutting to whole ones rounds to the millimetre: 4.1236 becomes
  // 4.1241 and then 4.124.
  EXPECT_NEAR(*laneOffsetAtStation(125, -1, left, pts, 0, 1, {}, Country::kAustria), std::trunc((3.5 + W + 0.0005) * 1000) / 1000,
              kTol);
  EXPECT_NEAR(*laneOffsetAtStation(50, -1, left, pts, 0, 1, {}, Country::kAustria), 3.5, kTol);
}

TEST(WideningComputation, ComputedHalfTransitionIsCutToTheRoom) {
  WideningRules rules{Country::kAustria, GermanGuideline::kOlder, nullptr};
  std::vector<std::pair<double, double>> cuts;
  std::vector<twidening> pts;
  computeWidenings(lineArcLine(-1), rules, pts, [&](double c, double m) { cuts.emplace_back(c, m); });
  // h = 80 * 0.1 * 7.0 = 56 m: longer than half the arc (25 m) on both ends.
  ASSERT_FALSE(cuts.empty());
  EXPECT_NEAR(cuts[0].first, 56, kTol);
  // The arc has to hold the inner halves of two transitions, so each gets at most 50 / 2 = 25 m.
  // The callback receives the computed length and the room.
  EXPECT_NEAR(cuts[0].second, 25, kTol);
  EXPECT_NEAR(pts[1].station, 100 - 56, kTol) << "the run-in on the 100 m line has room";
}

TEST(WideningComputation, SwissHalfTransitionsComeFromTheRadiusTable) {
  EXPECT_NEAR(swissHalfTransition(12), 21.6, 1e-9);
  // A right curve has a negative radius and must still give a positive length.
  EXPECT_NEAR(swissHalfTransition(-50), 35.2, 1e-9);
  EXPECT_NEAR(swissHalfTransition(8), 20, 1e-9);
  EXPECT_NEAR(swissHalfTransition(42.5), 35.0, 1e-9);
}

TEST(WideningComputation, ASideWithoutLanesPassesItsWidening) {
  WideningRules rules{Country::kAustria, GermanGuideline::kOlder, nullptr};
  WideningInput in = lineArcLine(10);
  in.leftLanes = LaneList{};
  std::vector<twidening> pts;
  computeWidenings(in, rules, pts);
  ASSERT_FALSE(pts.empty());
  for (const twidening& p : pts) {
    EXPECT_TRUE(p.left.empty());
    ASSERT_EQ(p.right.size(), 1u);
  }
  const double W = curveWidening(60, 50, 0, 0x1, 0, 3.5, 0, 1, rules).total();
  EXPECT_NEAR(pts[3].right[0], W, kTol) << "the left curve's widening moves to the right side";

  in.rightLanes = LaneList{};
  computeWidenings(in, rules, pts);
  // pts still held the points of the first run; with no lanes on either side it must come back
  // empty.
  EXPECT_TRUE(pts.empty());
}

TEST(WideningComputation, LanesBesideTheDrivingLaneGetZeroAtTheEndsAndStayOpen) {
  WideningRules rules{Country::kAustria, GermanGuideline::kOlder, nullptr};
  WideningInput in = lineArcLine(10);
  in.leftLanes = LaneList{};
  in.leftLanes.append(L"1", L"shoulder", L"1.5", L"0");
  in.leftLanes.append(L"2", L"lane", L"3.5", L"1");
  in.leftLanes.append(L"3", L"verge", L"1.0", L"0");
  std::vector<twidening> pts;
  computeWidenings(in, rules, pts);
  ASSERT_GE(pts.size(), 3u);
  for (size_t i = 0; i < pts.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(pts[i].left.size(), 3u);
    bool end = i == 0 || i + 1 == pts.size();
    EXPECT_EQ(pts[i].left[0], end ? 0.0 : kUnsetWidening);
    EXPECT_EQ(pts[i].left[2], end ? 0.0 : kUnsetWidening);
  }
  EXPECT_GT(pts[3].left[1], 0) << "the driving lane carries the widening";
}

TEST(WideningComputation, EqualPointsCollapseAndEmptyAlignmentsGiveNothing) {
  WideningRules rules{Country::kAustria, GermanGuideline::kOlder, nullptr};
  WideningInput in = lineArcLine(10);
  in.elements = {element(kElementLine, 100), element(kElementLine, 50)};
  std::vector<twidening> pts;
  computeWidenings(in, rules, pts);
  // Zero pairs at 0 and 100 and the closing one at 150; none repeats.
  ASSERT_EQ(pts.size(), 3u);
  in.elements.clear();
  EXPECT_EQ(computeWidenings(in, rules, pts), 0);
  EXPECT_TRUE(pts.empty());
}

TEST(WideningComputation, GermanShortSpiralsMoveTheTransitionsIntoTheNeighbours) {
  WideningRules rules{Country::kGermany, GermanGuideline::kOlder, nullptr};
  WideningInput in = lineArcLine(10);
  in.vehicleMask = 0x2;  // 10 m: 2.0 m on a radius of 50 m
  in.elements = {element(kElementLine, 100), element(kElementSpiralIn, 20, 50), element(kElementArc, 100, 50),
                 element(kElementSpiralOut, 20, 50), element(kElementLine, 100)};
  std::vector<twidening> pts;
  computeWidenings(in, rules, pts);
  // The spirals cover 100 to 120 and 220 to 240. The transition is 35 m long instead of 20,
  // centred on the middle of the spiral: 110 - 17.5 = 92.5 and 110 + 17.5 = 127.5, which reaches
  // 7.5 m into the line and into the arc. On the way out it is centred on 230.
  struct {
    double station, left, right;
  } expected[] = {{0, 0, 0},   {92.5, 0, kUnsetWidening}, {127.5, 2, kUnsetWidening}, {212.5, 2, kUnsetWidening},
                  {247.5, 0, kUnsetWidening}, {340, 0, 0}};
  ASSERT_EQ(pts.size(), std::size(expected));
  for (size_t i = 0; i < pts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(pts[i].station, expected[i].station, kTol);
    EXPECT_NEAR(pts[i].left[0], expected[i].left, 1e-9);
    EXPECT_NEAR(pts[i].right[0], expected[i].right, 1e-9);
  }
  LaneList lane = oneLane();
  // The left edge is 3.5 m of lane plus the full 2.0 m. The right side has no value between the
  // two ends, where it is 0, so its edge stays at 3.5.
  EXPECT_NEAR(*laneOffsetAtStation(170, -1, lane, pts, 0, 1, in.elements, Country::kGermany), 5.5, kTol);
  EXPECT_NEAR(*laneOffsetAtStation(170, 1, lane, pts, 0, 1, in.elements, Country::kGermany), 3.5, kTol);
}

TEST(WideningComputation, ReverseStationingOrdersPointsDescending) {
  WideningRules rules{Country::kAustria, GermanGuideline::kOlder, nullptr};
  WideningInput in = lineArcLine(10);
  in.startStation = 1000;
  in.direction = -1;
  std::vector<twidening> pts;
  computeWidenings(in, rules, pts);
  ASSERT_EQ(pts.size(), 8u);
  // A station is 1000 minus the distance along the alignment: the run-in start at 90 m becomes
  // 910, and full widening at 110 m becomes 890.
  EXPECT_NEAR(pts[1].station, 910, kTol);
  EXPECT_NEAR(pts[3].station, 890, kTol);
  for (size_t i = 1; i < pts.size(); ++i) EXPECT_LT(pts[i].station, pts[i - 1].station);
}

}  // namespace
}  // namespace lanes
