/*
 * Follows the cross fall check from its limits to its report. The first tests ask for the cross
 * fall a standard requires on arcs and straights, the next ones measure sections and sort
 * stations, and the last ones compare both in the report text. Roads and corridors are built in
 * memory, and messages appear as their numbers between asterisks, so the expected texts do not
 * depend on the catalogue's wording. In those texts 17681 introduces findings and 17666 says there
 * are none.
 */
#include <gtest/gtest.h>

#include "lanes/core/standards_checks.h"
#include "lanes/tests/standards_test_support.h"

namespace lanes {
namespace {

using test::arc;
using test::line;

// Fills only the four fields that the cross fall rules are tested with. The road type matters in
// two Swiss rows of the table below; elsewhere it stays at 0.
ReportValues valuesFor(const wchar_t* country, const wchar_t* stdVer, const wchar_t* category, const wchar_t* speed,
                       const wchar_t* roadType = L"0") {
  return ReportValues::of(test::recordWith({{kStdVer, stdVer}, {kRoadCategory, category}, {kDesignSpeed, speed},
                                            {kRoadType, roadType}}),
                          countryFromCode(country), RF_CROSSFALL);
}

// The radius counts without its sign: -40 m asks for 7 % like any sharp curve. A required value of
// 0 means that the standard asks nothing, as for a design speed of 140 in the older German set or
// for a country without a rule here.
TEST(CrossFallRules, RequiredOnArcs) {
  struct Case {
    const wchar_t *country, *stdVer, *category, *speed, *roadType;
    double radius, q;
  } cases[] = {
      {L"DEU", L"1", L"0", L"130", L"0", 900, 6},       {L"DEU", L"1", L"0", L"130", L"0", 1500, 4.497},
      {L"DEU", L"1", L"0", L"130", L"0", 2957, 2.5},    {L"DEU", L"1", L"0", L"130", L"0", 500, 7},
      {L"DEU", L"1", L"4", L"50", L"0", 77, 6},         {L"DEU", L"1", L"4", L"50", L"0", 100, 4.400},
      {L"DEU", L"1", L"4", L"50", L"0", 161, 2.5},      {L"DEU", L"1", L"4", L"50", L"0", -40, 7},
      {L"DEU", L"1", L"5", L"70", L"0", 182, 6},        {L"DEU", L"1", L"6", L"50", L"0", 100, 2.5},
      {L"DEU", L"0", L"2", L"80", L"0", 500, 4.222},    {L"DEU", L"0", L"2", L"80", L"0", 100, 8},
      {L"DEU", L"0", L"2", L"80", L"0", 5000, 2.5},     {L"DEU", L"0", L"2", L"140", L"0", 500, 0},
      {L"DEU", L"0", L"6", L"40", L"0", 30, 6},         {L"DEU", L"0", L"6", L"50", L"0", 30, 0},
      {L"A", L"0", L"0", L"80", L"0", 550, 5.25},       {L"A", L"0", L"0", L"120", L"0", 2500, 2.5},
      {L"A", L"0", L"0", L"140", L"0", 500, 0},         {L"CH", L"", L"0", L"80", L"0", 650, 6},
      {L"CH", L"", L"0", L"80", L"0", 300, 7},          {L"CH", L"", L"1", L"50", L"1", 120, 4},
      {L"CH", L"", L"0", L"100", L"2", 1000, 7},        {L"RU", L"", L"0", L"100", L"0", 300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << CStringA(c.country).GetString() << " " << CStringA(c.stdVer).GetString()
                                    << " cat " << CStringA(c.category).GetString() << " R " << c.radius);
    // The expected values are rounded to three decimals, hence a tolerance of half the last digit.
    EXPECT_NEAR(requiredArcCrossFall(valuesFor(c.country, c.stdVer, c.category, c.speed, c.roadType), c.radius), c.q,
                0.0005);
  }
}

// The category decides as well as the country: in the newer German set category 5 asks for 2.5 %
// and category 6 for nothing.
TEST(CrossFallRules, MinimumOnStraights) {
  EXPECT_EQ(minimumStraightCrossFall(valuesFor(L"DEU", L"0", L"12", L"50")), 2.5);
  EXPECT_EQ(minimumStraightCrossFall(valuesFor(L"DEU", L"1", L"6", L"50")), 0.0);
  EXPECT_EQ(minimumStraightCrossFall(valuesFor(L"DEU", L"1", L"5", L"50")), 2.5);
  EXPECT_EQ(minimumStraightCrossFall(valuesFor(L"CH", L"", L"0", L"80")), 3.0);
  EXPECT_EQ(minimumStraightCrossFall(valuesFor(L"SLO", L"", L"0", L"80")), 0.0);
}

// Points are offset and height, inserted out of order. The last one lies 0.00000005 m from the
// crown and is dropped for its offset, although its height differs by 0.2 m. What remains gives
// -0.14 / 3.5 = -4 % on the left and -0.0875 / 3.5 = -2.5 % on the right.
TEST(CorridorSections, PavementPointsGiveBothCrossFalls) {
  std::vector<PavementPoint> points;
  for (const PavementPoint& p : {PavementPoint{3.5, -0.0875}, PavementPoint{-3.5, -0.14}, PavementPoint{0, 0},
                                 PavementPoint{0.00000005, 0.2}})
    insertPavementPoint(points, p);
  ASSERT_EQ(points.size(), 3u);  // the point on top of the crown is dropped
  CorridorStation entry;
  ASSERT_TRUE(measureCrossFalls(points, entry));
  EXPECT_NEAR(entry.left, -4.0, 1e-9);
  EXPECT_NEAR(entry.right, -2.5, 1e-9);
  // One point has no slope, so the call fails and the station stays unmeasured.
  CorridorStation lone;
  EXPECT_FALSE(measureCrossFalls({PavementPoint{-3.5, 0}}, lone));
  EXPECT_FALSE(lone.measured);
  // A pavement wholly right of the baseline measures no left side.
  CorridorStation right;
  // The slope is taken between the two points, -0.06 m over 3 m, not from the baseline.
  ASSERT_TRUE(measureCrossFalls({PavementPoint{1, 0}, PavementPoint{4, -0.06}}, right));
  EXPECT_EQ(right.left, 0.0);
  EXPECT_NEAR(right.right, -2.0, 1e-9);
}

// Unlike pavement points, stations are never merged: both entries at 20 survive, and so does
// 20.0000001 as one of its own. Exact comparison works because the values are stored, not
// calculated.
TEST(CorridorSections, ASharedRegionBoundaryIsAnEntryOfEachRegion) {
  std::vector<CorridorStation> stations;
  for (double s : {20.0, 0.0, 10.0, 20.0, 20.0000001, 30.0}) insertCorridorStation(stations, s);
  std::vector<double> order;
  for (const CorridorStation& e : stations) order.push_back(e.station);
  EXPECT_EQ(order, (std::vector<double>{0.0, 10.0, 20.0, 20.0, 20.0000001, 30.0}));
}

// The alignment handle is always 4A and the start station 0, so a corridor takes part only if its
// baseline carries that handle.
CString crossFall(const ReportValues& v, const std::vector<taxel>& elements, const std::vector<tcorridor>& corridors) {
  ReportText r(test::numberedMessage);
  appendCrossFallSection(r, v, 0, elements, corridors, L"4A");
  return r.text();
}

// The stations go in as listed, without insertCorridorStation, so the callers write them in
// ascending order.
tcorridor corridorWith(const CString& handle, std::initializer_list<CorridorStation> stations) {
  tcorridor c;
  c.name = L"Ortsstraße";
  tbaseline b;
  b.alignmentHandle = handle;
  b.stations = stations;
  c.baselines.push_back(b);
  return c;
}

// The arc of 900 m asks for 6 % at this speed and the straights for 2.5 %. At 150 the left side is
// 0.4 off and passes; at 160 it is 0.6 off and is reported. A straight takes its signs from the
// neighbouring arc, here minus on the left and plus on the right, so the reversed falls at 260 are
// findings on both sides, once for each of the two entries.
TEST(CrossFallSection, ArcsAndStraightsAgainstTheStandard) {
  // Straight, right-hand arc of 900 m, straight, left-hand arc.
  const std::vector<taxel> road = {line(100), arc(900, 100), line(100), arc(-900, 100)};
  const ReportValues v = valuesFor(L"DEU", L"1", L"0", L"130");
  const tcorridor c = corridorWith(L"4A", {{50, -2.5, 2.5, true},      // straight before the right-hand arc
                                           {150, -5.6, 6.0, true},     // arc: expected -6 / +6
                                           {160, -5.4, 6.0, true},     // left side 0.6 off
                                           {250, 0, 0, false},         // no pavement: 0 on both sides
                                           {260, 2.5, -2.5, true},     // straight: sign of the arc before
                                           {260, 2.5, -2.5, true}});   // the same station of a second region
  const CString text = crossFall(v, road, {c});
  EXPECT_EQ(text, CString(L"\n*17684*:\n\n*17664* *17691*=*17692*:\n\n"
                          L"*17695*: Ortsstraße, *17696*: 0+050.000 - 0+260.000\n*17681*\n"
                          L"0+160.000 *17670*=900.0 *17693* : *17691*=-5.400%, (*17692*=-6.000%)\n"
                          L"0+250.000 *17670*=INF *17693* : *17691*=0.000%, (*17692*=-2.500%)\n"
                          L"0+250.000 *17670*=INF *17694* : *17691*=0.000%, (*17692*=2.500%)\n"
                          L"0+260.000 *17670*=INF *17693* : *17691*=2.500%, (*17692*=-2.500%)\n"
                          L"0+260.000 *17670*=INF *17694* : *17691*=-2.500%, (*17692*=2.500%)\n"
                          L"0+260.000 *17670*=INF *17693* : *17691*=2.500%, (*17692*=-2.500%)\n"
                          L"0+260.000 *17670*=INF *17694* : *17691*=-2.500%, (*17692*=2.500%)\n\n"));
}

// With no arc in the road there is no sign to follow, so 2.5 % may fall either way and the
// expected value is printed with a plus-minus sign. Stations 0 and 100 mirror each other and both
// pass; at 150 the left side has only 2 %.
TEST(CrossFallSection, StraightsWithoutArcsAndTheirLimits) {
  const std::vector<taxel> road = {line(200)};
  const tcorridor c = corridorWith(L"4A", {{0, -2.5, 2.5, true}, {100, 2.5, -2.5, true}, {150, -2.0, -2.5, true}});
  const CString older = crossFall(valuesFor(L"A", L"0", L"0", L"80"), road, {c});
  EXPECT_EQ(older.Find(L"0+000.000 *17670*"), -1);
  EXPECT_EQ(older.Find(L"0+100.000 *17670*"), -1);
  EXPECT_NE(older.Find(L"0+150.000 *17670*=INF *17693* : *17691*=-2.000%, (*17692*=\u00b12.500%)\n"), -1)
      << older.GetString();
}

TEST(CrossFallSection, OnlyBaselinesOfTheAlignmentWithAStretch) {
  const std::vector<taxel> road = {line(200)};
  const ReportValues v = valuesFor(L"A", L"0", L"0", L"80");
  // Cross falls of 0 would be findings on this road, so the empty text shows that the corridor of
  // another alignment was skipped, heading included.
  EXPECT_TRUE(crossFall(v, road, {corridorWith(L"4B", {{0, 0, 0, true}, {10, 0, 0, true}})}).IsEmpty());
  // A single station spans no stretch and is skipped in the same way.
  EXPECT_TRUE(crossFall(v, road, {corridorWith(L"4A", {{0, 0, 0, true}})}).IsEmpty());
  EXPECT_TRUE(crossFall(v, road, {}).IsEmpty());
  // An arc whose standard asks nothing is not checked.
  const std::vector<taxel> curve = {arc(500, 200)};
  EXPECT_NE(crossFall(valuesFor(L"A", L"0", L"0", L"140"), curve,
                      {corridorWith(L"4A", {{10, 0, 0, true}, {20, 0, 0, true}})})
                .Find(L"*17666*"),
            -1);
}

}  // namespace
}  // namespace lanes
