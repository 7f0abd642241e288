/*
 * Runs the horizontal section of the standards report over short roads built in memory and
 * compares the text it writes. Each check of the section has its own block, which the tests cut
 * out by its opening words. A block ends in one of three ways: 17681 followed by the findings,
 * 17666 when there are none, or 17665 when the record gives no limit. Element kinds appear as
 * 19502 for an arc, 19503 for a clothoid and 19504 for a straight, and elements are numbered from
 * 0.
 */
#include <gtest/gtest.h>

#include "lanes/core/standards_checks.h"
#include "lanes/tests/standards_test_support.h"

namespace lanes {
namespace {

using test::arc;
using test::checkBlock;
using test::line;
using test::spiral;

// The country comes in as its code and the flags choose the checks, so one record can be run under
// several standards.
CString horizontal(const tdesignstd& record, const wchar_t* country, int flags, const std::vector<taxel>& elements,
                   double startStation = 0) {
  ReportText r(test::numberedMessage);
  appendHorizontalSection(r, ReportValues::of(record, countryFromCode(country), flags), startStation, elements);
  return r.text();
}

// Opening words by which checkBlock finds each check. They must stay distinct: minimum and maximum
// length differ only in their comparison sign. The fourth stops there because the number after it
// changes with the flag, 17680 with it and 17676 without.
const CString kH1 = L"*17664* *17670*>=*17671*";
const CString kH2 = L"*17664* *17672*>=*17673*";
const CString kH3 = L"*17664* *17674*>=*17675*";
const CString kH4 = L"*17664* *17674*<=";
const CString kH5 = L"*17664* *17677*";
const CString kH6CH = L"*17664* *17710*";
const CString kH6DEU = L"*17664* *17711*";
const CString kH7 = L"*17664* *17700*";

// A radius equal to the limit passes: with 300 only the arc of 250 is found, and with 250 nothing
// is. The left-hand arc is stored as -250 but compared and printed without its sign. Its station
// 0+100 is the length of the straight before it.
TEST(HorizontalChecks, MinimumRadiusFindsSharpCurvesWithoutSign) {
  const std::vector<taxel> road = {line(100), arc(-250, 50), arc(300, 50)};
  const CString text = horizontal(test::recordWith({{kRmin, L"300"}}), L"DEU", RF_HORIZONTAL, road);
  EXPECT_EQ(checkBlock(text, kH1),
            CString(L"*17664* *17670*>=*17671* (*17704*, *17705*), *17671*=300.0:\n*17681*\n"
                    L" 1    *19502*              *17667*=0+100.000         *17670*=250.000 \n"));
  const CString passing = horizontal(test::recordWith({{kRmin, L"250"}}), L"DEU", RF_HORIZONTAL, road);
  EXPECT_EQ(checkBlock(passing, kH1), CString(L"*17664* *17670*>=*17671* (*17704*, *17705*), *17671*=250.0:\n*17666*\n"));
  const CString undefined = horizontal(tdesignstd(), L"DEU", RF_HORIZONTAL, road);
  EXPECT_EQ(checkBlock(undefined, kH1), CString(L"*17664* *17670*>=*17671* (*17704*, *17705*),*17671* *17665*.\n"));
}

// A clothoid's parameter is the root of radius times length, so the second one, 400 over 25 m, has
// A = 100. It starts at 50 + 100 + 30 = 180.
TEST(HorizontalChecks, ClothoidParameterAgainstMinimumAndRadius) {
  // From a straight into a radius of 400 over 100 m: A = 200.
  const std::vector<taxel> road = {line(50), spiral(kElementSpiralIn, 400, 100), arc(400, 30),
                                   spiral(kElementSpiralOut, 400, 25)};
  // Both parameters, 200 and 100, are below 250, so the minimum check lists both.
  const CString text = horizontal(test::recordWith({{kAmin, L"250"}, {kRoadCategory, L"0"}}), L"DEU", RF_HORIZONTAL, road);
  const CString h2 = checkBlock(text, kH2);
  EXPECT_NE(h2.Find(L" 1    *19503*              *17667*=0+050.000         *17672*=200.000 \n"), -1) << h2.GetString();
  EXPECT_NE(h2.Find(L"*17672*=100.000"), -1);
  // H5: 400/3 <= 200 <= 400 passes; A = 100 is below R/3.
  const CString h5 = checkBlock(text, kH5);
  EXPECT_EQ(h5.Find(L"=200.000"), -1) << h5.GetString();
  EXPECT_NE(h5.Find(L" 3    *19503*              *17667*=0+180.000         *17672*=100.000 *17670*=400.000 \n"), -1)
      << h5.GetString();
  const CString passing = horizontal(test::recordWith({{kAmin, L"90"}}), L"DEU", RF_HORIZONTAL, road);
  EXPECT_NE(checkBlock(passing, kH2).Find(L"*17666*"), -1);
  // H5 is written only for some countries and German main roads.
  EXPECT_EQ(horizontal(test::recordWith({{kRoadCategory, L"4"}}), L"DEU", RF_HORIZONTAL, road).Find(kH5), -1);
  EXPECT_EQ(horizontal(tdesignstd(), L"A", RF_HORIZONTAL, road).Find(kH5), -1);
  EXPECT_NE(horizontal(tdesignstd(), L"CZ", RF_HORIZONTAL, road).Find(kH5), -1);
}

// Each kind has its own minimum: the straight of 30 is below 40, the arc of 20 below 25 and the
// clothoid of 40 below 50. The clothoid would pass either of the other two limits, so its finding
// proves that it is held against kLmin. The last straight is long enough and must not be listed.
TEST(HorizontalChecks, MinimumLengthsByElementKind) {
  const std::vector<taxel> road = {line(30), arc(500, 20), spiral(kElementSpiralOut, 500, 40), line(500)};
  const tdesignstd record = test::recordWith({{kLmin, L"50"}, {kLrmin, L"25"}, {kLlmin, L"40"}});
  const CString all = checkBlock(horizontal(record, L"DEU", RF_HORIZONTAL | RF_ARC_MIN, road), kH3);
  EXPECT_EQ(all.Left(all.Find(L"\n")),
            CString(L"*17664* *17674*>=*17675* (*17705*, *17704*, *17703*), "
                    L"*17675*=50.0, *17678*=25.0, *17679*=40.0:"));
  EXPECT_NE(all.Find(L" 0    *19504*"), -1);
  EXPECT_NE(all.Find(L" 1    *19502*"), -1);
  EXPECT_NE(all.Find(L" 2    *19503*              *17667*=0+050.000         *17674*=40.000 \n"), -1) << all.GetString();
  EXPECT_EQ(all.Find(L" 3    "), -1);
  // Without the arc flag the arc minimum takes no part.
  const CString noArc = checkBlock(horizontal(record, L"DEU", RF_HORIZONTAL, road), kH3);
  EXPECT_EQ(noArc.Find(L"*17678*"), -1);
  EXPECT_EQ(noArc.Find(L"*19502*"), -1);
  // With no minimum in the record the heading names the kinds in another order, so this text
  // cannot be derived from the one above.
  EXPECT_EQ(checkBlock(horizontal(tdesignstd(), L"DEU", RF_HORIZONTAL, road), kH3),
            CString(L"*17664* *17674*>=*17675* (*17703*, *17704*, *17705*), *17675* *17665*.\n"));
}

// The record is empty, yet the check runs, because the limit follows from the radius. At 120 m a
// transition of 50 m is asked for, so 45 m is a finding; at 2500 m nothing is asked for and 5 m
// passes.
TEST(HorizontalChecks, RussianTransitionLengthsFollowTheRadius) {
  const std::vector<taxel> road = {spiral(kElementSpiralIn, 120, 45), arc(120, 10), spiral(kElementSpiralIn, 2500, 5)};
  const CString h3 = checkBlock(horizontal(tdesignstd(), L"RU", RF_HORIZONTAL, road), kH3);
  EXPECT_EQ(h3, CString(L"*17664* *17674*>=*17675*, *17675*=f(R):\n*17681*\n"
                        L" 0    *19503*              *17667*=0+000.000         *17674*=45.000 *17670*=120.000 \n"));
  // The pairs sit on the edges of the steps: a step begins at its radius, so 999 still needs 120
  // and 1000 needs 100. Radii below the first step give -1, and the largest ones give 0.
  const std::pair<double, double> first[] = {{149, -1}, {150, 60}, {999, 120}, {1000, 100}, {2500, 0}};
  for (const auto& [radius, length] : first) EXPECT_EQ(minTransitionLengthRU(radius, true), length) << radius;
  // The other table starts lower, at 30 instead of 150.
  const std::pair<double, double> other[] = {{29, -1}, {30, 30}, {120, 50}, {150, 60}, {2000, 0}};
  for (const auto& [radius, length] : other) EXPECT_EQ(minTransitionLengthRU(radius, false), length) << radius;
}

TEST(HorizontalChecks, MaximumStraightOnlyWithItsFlag) {
  const std::vector<taxel> road = {line(2500), arc(800, 100), line(1500)};
  const tdesignstd record = test::recordWith({{kLlmax, L"2000"}});
  const CString h4 = checkBlock(horizontal(record, L"DEU", RF_HORIZONTAL | RF_STRAIGHT_MAX, road), kH4);
  EXPECT_EQ(h4, CString(L"*17664* *17674*<=*17680* (*17703*), *17680*=2000.0:\n*17681*\n"
                        L" 0    *19504*              *17667*=0+000.000         *17674*=2500.000 \n"));
  // The record still holds 2000, but without the flag the maximum is reported as undefined.
  EXPECT_EQ(checkBlock(horizontal(record, L"DEU", RF_HORIZONTAL, road), kH4),
            CString(L"*17664* *17674*<=*17676* (*17703*), *17676* *17665*.\n"));
}

// The lengths are chosen so that each parameter equals its radius: 400 over 400 m gives A = 400,
// and 250 over 250 m gives A = 250.
TEST(HorizontalChecks, ReverseClothoidRatio) {
  // A1 = 400 leaving a right-hand curve, A2 = 250 entering a left-hand one: 1.6.
  const std::vector<taxel> steep = {arc(400, 10), spiral(kElementSpiralOut, 400, 400),
                                    spiral(kElementSpiralIn, -250, 250), arc(-250, 10)};
  const tdesignstd newer = test::recordWith({{kStdVer, L"1"}, {kRoadCategory, L"1"}});
  const CString h6 = checkBlock(horizontal(newer, L"DEU", RF_HORIZONTAL | RF_REVERSE_CLOTHOID, steep), kH6DEU);
  EXPECT_NE(h6.Find(L" 1    *19503*              *17667*1=0+010.000        *17672*1=400.000 "
                    L"2    *19503*              *17667*2=0+410.000        *17672*2=250.000 \n"),
            -1)
      << h6.GetString();
  // A2 above 300 is never a finding in the newer set, whatever the ratio.
  const std::vector<taxel> wide = {spiral(kElementSpiralOut, 500, 500), spiral(kElementSpiralIn, -320, 320)};
  EXPECT_NE(checkBlock(horizontal(newer, L"DEU", RF_HORIZONTAL | RF_REVERSE_CLOTHOID, wide), kH6DEU).Find(L"*17666*"),
            -1);
  // Switzerland: exactly 1.5 and two thirds pass, just beyond does not.
  struct Case {
    // The ratio is limited both ways: 152/100 = 1.52 is above 1.5, and 100/152 = 0.658 is below
    // two thirds.
    double a1, a2;
    bool finding;
  } cases[] = {{150, 100, false}, {100, 150, false}, {152, 100, true}, {100, 152, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a1 << "/" << c.a2);
    // Length is A squared over the radius, so A = 150 at a radius of 100 needs 225 m.
    const std::vector<taxel> pair = {spiral(kElementSpiralOut, 100, c.a1 * c.a1 / 100),
                                     spiral(kElementSpiralIn, -100, c.a2 * c.a2 / 100)};
    const CString block = checkBlock(horizontal(tdesignstd(), L"CH", RF_HORIZONTAL | RF_REVERSE_CLOTHOID, pair), kH6CH);
    EXPECT_EQ(block.Find(L"*17681*") != -1, c.finding) << block.GetString();
  }
  // Without its flag the check is not written at all.
  EXPECT_EQ(horizontal(newer, L"DEU", RF_HORIZONTAL, steep).Find(kH6DEU), -1);
}

// For a first radius, gives the range allowed for the second. An upper value of 0 comes with a
// lower one well above it, as for 500, so it is no bound to compare with.
TEST(HorizontalChecks, ArcRelationLimits) {
  struct Case {
    const wchar_t* stdVer;
    const wchar_t* category;
    double r1, lower, upper;
  } cases[] = {
      {L"0", L"0", 200, 144, 295}, {L"0", L"0", 500, 303.846, 0},  {L"1", L"2", 400, 200, 600},
      {L"0", L"2", 150, 108, 245}, {L"0", L"1", 50, 38.571, 66}, {L"0", L"2", 400, 198.182, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << CStringA(c.stdVer).GetString() << " " << c.r1);
    const ReportValues v = ReportValues::of(test::recordWith({{kStdVer, c.stdVer}, {kRoadCategory, c.category}}),
                                            Country::kGermany, RF_HORIZONTAL);
    // Starting at -1, which no row expects, shows a limit that was left unset.
    double lower = -1, upper = -1;
    ASSERT_TRUE(arcRelationLimits(v, c.r1, lower, upper));
    EXPECT_NEAR(lower, c.lower, 0.001);
    EXPECT_NEAR(upper, c.upper, 0.001);
  }
  // German roads of category 4 have no such relation, so the call returns false.
  const ReportValues other = ReportValues::of(test::recordWith({{kRoadCategory, L"4"}}), Country::kGermany, RF_HORIZONTAL);
  double lower = 0, upper = 0;
  EXPECT_FALSE(arcRelationLimits(other, 200, lower, upper));
}

// The two arcs are paired across the straight between them, as elements 0 and 2, and the second
// one's turn to the left plays no part. A first radius of 200 allows 144 to 295, so 300 and 140
// are findings and 150 passes.
TEST(HorizontalChecks, ArcRelationPairsOfConsecutiveArcs) {
  const tdesignstd older = test::recordWith({{kStdVer, L"0"}, {kRoadCategory, L"0"}});
  const auto block = [&](double r2) {
    const std::vector<taxel> road = {arc(200, 50), line(100), arc(-r2, 50)};
    return checkBlock(horizontal(older, L"DEU", RF_HORIZONTAL, road), kH7);
  };
  EXPECT_EQ(block(300), CString(L"*17664* *17700* (*17704*/*17704*):\n*17681*\n"
                                L" 0    *17667*=0+000.000         *17670*=200.000 2    *17667*=150.000 "
                                L"*17670*=300.000 (144.000<*17670*<295.000) \n"));
  EXPECT_NE(block(150).Find(L"*17666*"), -1);
  EXPECT_NE(block(140).Find(L"*17681*"), -1);
  // Pairs with a radius above 1500 are not looked at; other countries have no such check.
  EXPECT_NE(block(1600).Find(L"*17666*"), -1);
  EXPECT_EQ(horizontal(older, L"A", RF_HORIZONTAL, {arc(200, 50), arc(300, 50)}).Find(kH7), -1);
}

// Without the flag or without elements not even the heading is written. The 11 characters compared
// are the complete heading with its line breaks.
TEST(HorizontalChecks, SectionNeedsItsFlagAndElements) {
  EXPECT_TRUE(horizontal(tdesignstd(), L"DEU", RF_VERTICAL, {line(10)}).IsEmpty());
  EXPECT_TRUE(horizontal(tdesignstd(), L"DEU", RF_HORIZONTAL, {}).IsEmpty());
  EXPECT_EQ(horizontal(tdesignstd(), L"DEU", RF_HORIZONTAL, {line(10)}).Left(11), CString(L"\n*17682*:\n\n"));
}

// The road is 170 m long. At 100 and 150, where two elements meet, the earlier one is returned.
// Half a micrometre beyond either end still counts as on the road, while a centimetre gives -1, as
// does a road without elements.
TEST(HorizontalChecks, ElementIndexAtDistanceBelongsToTheEarlierElement) {
  const std::vector<taxel> road = {line(100), arc(300, 50), line(20)};
  const std::pair<double, int> cases[] = {{-0.0000005, 0}, {-0.01, -1}, {100, 0}, {100.001, 1},
                                          {150, 1},        {170.0000005, 2}, {170.01, -1}};
  for (const auto& [distance, index] : cases) EXPECT_EQ(elementIndexAtDistance(road, distance), index) << distance;
  EXPECT_EQ(elementIndexAtDistance({}, 0), -1);
}

}  // namespace
}  // namespace lanes
