/*
 * Checks curveWidening, which turns a radius, a length, a vehicle mask and the widths and lane
 * counts of both sides into a widening in metres for each side, under the rules of one national
 * standard. The sign of the radius picks the side that is widened. The mask carries the vehicles
 * in its low bits and the distribution mode from bit 16 up. WideningRules brings the standard, the
 * German guideline and the table that only the Russian case supplies.
 */
#include "lanes/core/curve_widening.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lanes {
namespace {

constexpr double kTol = 1e-3;  // m

// Widths are those of a whole side, not of one lane: two lanes on the right go with 7 m.
struct Case {
  const char* what;
  const wchar_t* standard;
  const wchar_t* guideline;
  double R, L;
  int mask;
  double widthLeft, widthRight;
  int nLeft, nRight;
  double left, right;
};

TEST(CurveWidening, WorkedValuesPerStandard) {
  const Case cases[] = {
      {"ENG one vehicle, one lane a side", L"ENG", L"", 100, 0, 0x1, 3.5, 3.5, 1, 1, 1.0, 0},
      {"ENG two vehicles, one lane left, two right", L"ENG", L"", 100, 0, 0x11, 3.5, 7, 1, 2, 1.08, 0},
      {"ENG right-turning curve widens the right side", L"ENG", L"", -100, 0, 0x1, 3.5, 3.5, 1, 1, 0, 1.0},
      {"DEU older guideline, long curve", L"DEU", L"0", 50, 100, 0x2, 3.5, 3.5, 1, 1, 2.0, 0},
      {"DEU older guideline, short curve reduced", L"DEU", L"0", 50, 10, 0x2, 3.5, 3.5, 1, 1, 1.587, 0},
      {"DEU below the limit of a wide road", L"DEU", L"0", 500, 0, 0x4, 3.5, 3.5, 1, 1, 0, 0},
      {"DEU unknown guideline", L"DEU", L"7", 50, 100, 0x2, 3.5, 3.5, 1, 1, 0, 0},
      {"DEU no vehicle", L"DEU", L"0", 50, 100, 0, 3.5, 3.5, 1, 1, 0, 0},
      {"HUN cut to quarter metres", L"HUN", L"", 150, 30, 0, 3.5, 3.5, 1, 1, 0.25, 0},
      {"HUN above 200 m", L"HUN", L"", 250, 30, 0, 3.5, 3.5, 1, 1, 0, 0},
      {"POL 0.2 m gives nothing", L"POL", L"", 400, 0, 0, 3.5, 3.5, 1, 1, 0, 0},
      {"POL rounded up to 0.05 m", L"POL", L"", 300, 0, 0, 3.5, 3.5, 1, 1, 0.3, 0},
      {"CZ two lanes on one side", L"CZ", L"", 150, 0, 0, 6, 3, 2, 1, 0, 0},
      {"CZ by lane width and band", L"CZ", L"", 150, 0, 0, 3.0, 2.75, 1, 1, 0.95, 0},
      {"unknown standard", L"XX", L"", 50, 100, 0x1, 3.5, 3.5, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No case in this list is Russian, so the table pointer can stay null.
    WideningRules rules{countryFromCode(c.standard), guidelineFromText(c.guideline), nullptr};
    CurveWideningResult r =
        curveWidening(c.R, c.L, 0, c.mask, c.widthLeft, c.widthRight, c.nLeft, c.nRight, rules);
    EXPECT_NEAR(r.left, c.left, kTol);
    EXPECT_NEAR(r.right, c.right, kTol);
  }
}

// Mode 1 halves the 1.0 m of the first worked case. Mode 2 gives each side its own amount, and the
// two don't add up to the 1.08 m that the same vehicles yield in mode 0.
TEST(CurveWidening, DistributionModesSplitTheTotal) {
  WideningRules rules{Country::kEngland, GermanGuideline::kOlder, nullptr};
  CurveWideningResult halves = curveWidening(100, 0, 0, 0x1 | (1 << 16), 3.5, 3.5, 1, 1, rules);
  EXPECT_NEAR(halves.left, 0.5, kTol);
  EXPECT_NEAR(halves.right, 0.5, kTol);
  CurveWideningResult sides = curveWidening(100, 0, 0, 0x11 | (2 << 16), 3.5, 7, 1, 2, rules);
  EXPECT_NEAR(sides.left, 0.5, kTol);
  EXPECT_NEAR(sides.right, 0.16, kTol);
}

TEST(CurveWidening, AustrianAndSwissRulesGrowAsRadiiShrink) {
  WideningRules austria{Country::kAustria, GermanGuideline::kOlder, nullptr}, swiss{Country::kSwitzerland, GermanGuideline::kOlder, nullptr};
  // A start value above any real widening lets the first radius pass; the radii then rise, so each
  // result has to be smaller than the one before.
  double previous = 1e9;
  for (double R : {12.0, 15.0, 20.0, 30.0}) {
    SCOPED_TRACE(R);
    double a = curveWidening(R, 200, 0, 0x1, 3.5, 3.5, 1, 1, austria).total();
    EXPECT_LT(a, previous);
    previous = a;
  }
  previous = 1e9;
  for (double R : {20.0, 30.0, 50.0, 80.0}) {
    SCOPED_TRACE(R);
    double ch = curveWidening(R, 200, 0, 0x1, 3.5, 3.5, 1, 1, swiss).total();
    EXPECT_LT(ch, previous);
    previous = ch;
  }
  // Two vehicles of the Swiss rule: the second on the outer radius, the first inside it.
  const double Ro = 20 + 3.5, e2 = Ro - std::sqrt(Ro * Ro - 100), Ri = 20 - e2;
  // With Ro = 23.5, e2 is 2.234 and Ri 17.766, which makes about 5.315 m.
  EXPECT_NEAR(curveWidening(20, 200, 0, 0x1, 3.5, 3.5, 1, 1, swiss).left, e2 + Ri - std::sqrt(Ri * Ri - 100), kTol);
  // Austria on a long curve: 2 * (R - sqrt(R^2 - Lv^2) + 2.55) - W + 0.5 at full factor.
  const double R = 30, Lv = 9.77, e0 = R - std::sqrt(R * R - Lv * Lv) + 2.55;
  // e0 is about 4.185, so the expected value is 8.371 - 7 + 0.5 = 1.871 m.
  EXPECT_NEAR(curveWidening(R, 1000, 0, 0x1, 3.5, 3.5, 1, 1, austria).left, 2 * e0 - 7 + 0.5, kTol);
  // A very short curve is reduced.
  EXPECT_LT(curveWidening(30, 1, 0, 0x1, 3.5, 3.5, 1, 1, swiss).total(),
            curveWidening(30, 200, 0, 0x1, 3.5, 3.5, 1, 1, swiss).total());
}

TEST(CurveWidening, RussianTableInterpolatesBetweenDescendingKeys) {
  // Lines before the first header belong to section 0, in any order and with either line ending;
  // the line without a key is dropped.
  RuWideningTable table = parseRuWideningTable(
      "100=0.4\r\n300=0.1\n200=0.2\n[Medosna11-13]\n50=1.5\n[Unknown]\n60=1.0\njunk line\n");
  ASSERT_EQ(table.sections[0].size(), 3u);
  EXPECT_EQ(table.sections[0][0].first, 300);
  EXPECT_EQ(table.sections[0][2].first, 100);
  ASSERT_EQ(table.sections[1].size(), 2u) << "an unknown header keeps the current section";
  WideningRules rules{Country::kRussia, GermanGuideline::kOlder, &table};
  struct {
    double R, expected;
  } cases[] = {{400, 0}, {300, 0.1}, {150, 0.3}, {100, 0.4}, {50, 0.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.R);
    EXPECT_NEAR(curveWidening(c.R, 0, 0, 0x1, 3.5, 3.5, 1, 1, rules).left, c.expected, kTol);
  }
  // Mask 0x2 reads section 1. 55 lies halfway between 60 and 50, hence 1.25, which also shows that
  // the entry after the unknown header landed there.
  EXPECT_NEAR(curveWidening(55, 0, 0, 0x2, 3.5, 3.5, 1, 1, rules).left, 1.0 + (1.5 - 1.0) * 5 / 10, kTol);
}

}  // namespace
}  // namespace lanes
