#include <gtest/gtest.h>

#include "lanes/core/widening.h"

namespace lanes {
namespace {

constexpr double kTol = 1e-9;  // m

LaneList lanesOf(std::initializer_list<const wchar_t*> widths) {
  LaneList l;
  int n = 1;
  for (const wchar_t* w : widths) l.append(std::to_wstring(n++), L"", w, L"1");
  return l;
}

twidening point(double station, std::vector<double> left, std::vector<double> right = {}) {
  twidening p;
  p.station = station;
  p.left = std::move(left);
  p.right = std::move(right);
  return p;
}

double offset(double x, const std::vector<twidening>& pts, const wchar_t* standard, int lane = 1,
              const LaneList& lanes = lanesOf({L"0"})) {
  return *laneOffsetAtStation(x, lane, lanes, pts, 0, 1, {}, countryFromCode(standard));
}

TEST(LaneOffset, LaneWidthsAddUpAndBeyondTheCountIsRefused) {
  LaneList left = lanesOf({L"3.5", L"3,25"});
  EXPECT_EQ(*laneOffsetAtStation(50, 0, left, {}, 0, 1, {}, Country::kAustria), 0.0);
  EXPECT_NEAR(*laneOffsetAtStation(50, -2, left, {}, 0, 1, {}, Country::kAustria), 6.75, kTol);
  EXPECT_FALSE(laneOffsetAtStation(50, -3, left, {}, 0, 1, {}, Country::kAustria).has_value());
}

TEST(LaneOffset, TransitionShapesBetweenTwoPoints) {
  const std::vector<twidening> pts = {point(0, {}, {0}), point(100, {}, {0}), point(130, {}, {0.6}),
                                      point(200, {}, {0.6})};
  struct {
    const wchar_t* standard;
    double x, expected;
  } cases[] = {
      {L"A", 115, 0.3},       {L"POL", 115, 0.3},  {L"ENG", 115, 0.188},  // 0.6 * f(0.5) = 0.1875, to mm
      {L"CH", 115, 0.3},      {L"XX", 115, 0.0},   {L"A", 100, 0.0},
      {L"A", 130, 0.6},       {L"A", 250, 0.6},    {L"A", -10, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.standard, c.standard + wcslen(c.standard)) << " " << c.x);
    EXPECT_NEAR(offset(c.x, pts, c.standard), c.expected, kTol);
  }
  // Croatian ramp with parabolic ends: U = 20, V = 20/3, at s = 3.
  const std::vector<twidening> hrv = {point(100, {}, {0}), point(120, {}, {0.6})};
  EXPECT_NEAR(offset(103, hrv, L"HRV"), 0.030, kTol);
  // Falling: slow at the smaller widening, here at the end.
  const std::vector<twidening> falling = {point(100, {}, {0.6}), point(130, {}, {0})};
  EXPECT_NEAR(offset(115, falling, L"ENG"), 0.188, kTol);
}

TEST(LaneOffset, UnsetValuesAreSkippedAndMillimetresTruncated) {
  const std::vector<twidening> pts = {point(100, {}, {0}), point(110, {}, {kUnsetWidening}),
                                      point(130, {}, {0.6})};
  EXPECT_NEAR(offset(115, pts, L"A"), 0.3, kTol);
  EXPECT_NEAR(offset(50, {}, L"A", 1, lanesOf({L"3.74949"})), 3.749, kTol);
  EXPECT_NEAR(offset(50, {}, L"A", 1, lanesOf({L"3.7496"})), 3.75, kTol);
}

TEST(LaneOffset, PointsAgainstTheDirectionAndOutOfOrder) {
  // Stations falling: the alignment runs from 200 down to 0. Between 130 and 100 the
  // widening rises from 0 to 0.6 (Austria: straight), so 115 is half way.
  const LaneList one = lanesOf({L"0"});
  const std::vector<twidening> falling = {point(200, {}, {0}), point(130, {}, {0}), point(100, {}, {0.6}),
                                          point(0, {}, {0.6})};
  const LaneOffsets against(one, falling, 200, -1, {}, Country::kAustria);
  const struct {
    double x, expected;
  } cases[] = {{250, 0.0}, {200, 0.0}, {130, 0.0}, {115, 0.3}, {100, 0.6}, {50, 0.6}, {-10, 0.6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(*against.at(c.x, 1), c.expected, kTol);
    EXPECT_NEAR(*laneOffsetAtStation(c.x, 1, one, falling, 200, -1, {}, Country::kAustria), c.expected, kTol);
  }
  // Points out of order are walked as given: the first point beyond 115 is the one at
  // 300, the second in the list, so the widening runs from 0.2 at 100 to 0.4 at 300:
  // 0.2 + 0.2 * 15 / 200 = 0.215 (not between 110 and 120, the two points around 115).
  const std::vector<twidening> shuffled = {point(100, {}, {0.2}), point(300, {}, {0.4}), point(110, {}, {1.0}),
                                           point(120, {}, {0})};
  EXPECT_NEAR(*LaneOffsets(one, shuffled, 0, 1, {}, Country::kAustria).at(115, 1), 0.215, kTol);
}

TEST(LaneOffset, GermanShapeRoundsTheRampOnLines) {
  // A line of 200 m: ramp from 0 to 1 m between 50 and 110 with 15 m roundings.
  taxel line;
  line.length = 200;
  const std::vector<twidening> pts = {point(50, {}, {0}), point(110, {}, {1})};
  auto at = [&](double x) { return *laneOffsetAtStation(x, 1, lanesOf({L"0"}), pts, 0, 1, {line}, Country::kGermany); };
  EXPECT_NEAR(at(50), 0, kTol);
  EXPECT_NEAR(at(80), 0.5, 0.001) << "symmetric ramp passes half way at the middle";
  EXPECT_NEAR(at(110), 1, kTol);
  const double Y = 60 - 15;
  EXPECT_NEAR(at(55), std::trunc((25.0 / (2 * Y * 15) + 0.0005) * 1000) / 1000, kTol);
}

}  // namespace
}  // namespace lanes
