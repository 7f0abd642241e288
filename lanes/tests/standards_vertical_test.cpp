/*
 * Runs the vertical part of the standards report on small profiles and looks at the text of one
 * check at a time. vertical builds that section from a record, vertices and cross falls;
 * checkBlock then cuts out the block that starts with one of the kV headings. In a block, *17681*
 * introduces findings, *17666* stands for a passed check and *17665* for a missing value.
 */
#include <gtest/gtest.h>

#include "lanes/core/standards_checks.h"
#include "lanes/tests/standards_test_support.h"

namespace lanes {
namespace {

using test::checkBlock;
using test::vertex;

CString vertical(const tdesignstd& record, const std::vector<tvert>& vertices,
                 const std::vector<SuperElevationEntry>& superelevation = {}, const wchar_t* country = L"DEU") {
  ReportText r(test::numberedMessage);
  appendVerticalSection(r, ReportValues::of(record, countryFromCode(country), RF_VERTICAL), vertices, superelevation);
  return r.text();
}

// Headings are given just far enough to tell the checks apart: maximum and minimum grade share
// message 17685 and differ in the comparison sign. A heading that is not found yields an empty
// block, in which no search succeeds.
const CString kV1 = L"*17664* *17685*<=";
const CString kV2 = L"*17664* *17685*>=";
const CString kV3 = L"*17664* *17701*>=";
const CString kV4 = L"*17664* *17687*>=";
const CString kV5 = L"*17664* *17689*>=";

TEST(VerticalChecks, MaximumGradeShowsTheSignedGrade) {
  const std::vector<tvert> profile = {vertex(0, 10), vertex(100, 14), vertex(200, 13)};
  EXPECT_EQ(checkBlock(vertical(test::recordWith({{kSmax, L"3"}}), profile), kV1),
            CString(L"*17664* *17685*<=*17686* (*17708*), *17686*=3.0%:\n*17681*\n"
                    L"[0] 0+000.000 - [1] 0+100.000: *17685*=4.000%.\n"));
  const std::vector<tvert> falling = {vertex(0, 14), vertex(100, 10)};
  // A fall of 4 % breaks the limit of 3 as well, so the size is compared, while the text keeps the
  // sign.
  EXPECT_NE(checkBlock(vertical(test::recordWith({{kSmax, L"3"}}), falling), kV1).Find(L"*17685*=-4.000%."), -1);
  EXPECT_NE(checkBlock(vertical(test::recordWith({{kSmax, L"5"}}), profile), kV1).Find(L"*17666*"), -1);
  EXPECT_EQ(checkBlock(vertical(tdesignstd(), profile), kV1),
            CString(L"*17664* *17685*<=*17686* (*17708*), *17686* *17665*.\n"));
}

TEST(VerticalChecks, TangentLengthAndCrestRadius) {
  // A crest between +2 % and -1 % with R = 5000: |T| = 75 m.
  const std::vector<tvert> crest = {vertex(0, 0), vertex(200, 4, 5000), vertex(400, 2)};
  const tdesignstd newer = test::recordWith({{kStdVer, L"1"}, {kRoadCategory, L"2"}, {kRminconv, L"6000"},
                                             {kRminconc, L"3000"}});
  const CString text = vertical(newer, crest);
  // |T| is R / 2 times the change of grade: 5000 / 2 * 0.03 = 75, under the 100 m asked for in
  // category 2 of the newer set.
  EXPECT_EQ(checkBlock(text, kV3), CString(L"*17664* *17701*>=*17702* (*17708*), *17702*=100.0:\n*17681*\n"
                                           L"[1] 0+200.000: *17701*=75.000.\n"));
  EXPECT_EQ(checkBlock(text, kV4), CString(L"*17664* *17687*>=*17688* (*17707*), *17688*=6000.0:\n*17681*\n"
                                           L"[1] 0+200.000: *17687*=5000.000.\n"));
  EXPECT_NE(checkBlock(text, kV5).Find(L"*17666*"), -1);
  const std::vector<tvert> gentle = {vertex(0, 0), vertex(200, 4, 10000), vertex(400, 2)};
  const CString passing = vertical(newer, gentle);
  // Doubling the radius to 10000 doubles |T| to 150 and also exceeds 6000, so both checks pass.
  EXPECT_NE(checkBlock(passing, kV3).Find(L"*17666*"), -1);
  EXPECT_NE(checkBlock(passing, kV4).Find(L"*17666*"), -1);
}

TEST(VerticalChecks, EqualGradesMakeASagAndNoCurveIsAFinding) {
  const std::vector<tvert> straight = {vertex(0, 0), vertex(100, 1), vertex(200, 2)};
  const CString text = vertical(test::recordWith({{kRminconv, L"6000"}, {kRminconc, L"3000"}}), straight);
  EXPECT_NE(checkBlock(text, kV4).Find(L"*17666*"), -1);
  // Grades of 1 % on both sides count as a sag, so the missing curve shows up as radius 0 here and
  // not under the crest check. With both limits set, a changed classification would swap the two
  // results.
  EXPECT_NE(checkBlock(text, kV5).Find(L"[1] 0+100.000: *17689*=0.000."), -1);
}

TEST(VerticalChecks, MinimumTangentLengthByCategory) {
  struct Case {
    const wchar_t *country, *stdVer, *category, *speed;
    double tmin;
  } cases[] = {{L"DEU", L"0", L"2", L"80", 80},  {L"DEU", L"0", L"6", L"80", 60}, {L"DEU", L"0", L"10", L"60", 30},
               {L"DEU", L"0", L"12", L"60", 0},  {L"DEU", L"1", L"0", L"", 150},  {L"DEU", L"1", L"1", L"", 120},
               {L"DEU", L"1", L"3", L"", 100},   {L"DEU", L"1", L"4", L"", 0},    {L"A", L"0", L"0", L"100", 0}};
  // In the older German set the three non-zero lengths are 1, 0.75 and 0.5 times the design speed:
  // 80, 60 and 30. The newer set gives its lengths with no speed in the record.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << CStringA(c.stdVer).GetString() << "/" << CStringA(c.category).GetString());
    const ReportValues v = ReportValues::of(
        test::recordWith({{kStdVer, c.stdVer}, {kRoadCategory, c.category}, {kDesignSpeed, c.speed}}), countryFromCode(c.country),
        RF_VERTICAL);
    EXPECT_EQ(minimumTangentLength(v), c.tmin);
  }
}

TEST(VerticalChecks, MinimumGradeInRunoffZones) {
  const tdesignstd record = test::recordWith({{kSmin, L"0.5"}});
  const std::vector<tvert> flat = {vertex(0, 0), vertex(300, 0.9)};  // 0.3 %
  const std::vector<SuperElevationEntry> runoff = {{0, -2.5, -2.5}, {150, -2.5, -2.5}, {170, -2.5, 2.5},
                                                   {300, -2.5, 2.5}};
  // One cross fall goes from -2.5 to 2.5 between 150 and 170, which makes those 20 m the zone;
  // only there is the grade of 0.3 % held against the minimum of 0.5.
  EXPECT_EQ(checkBlock(vertical(record, flat, runoff), kV2),
            CString(L"*17664* *17685*>=Smin (*17708*), *17709*=0.5%:\n*17681*\n"
                    L"0+150.000 - 0+170.000: *17685*=0.300%.\n"));
  // A zone that covers the whole segment is found too; a steeper grade passes.
  const std::vector<SuperElevationEntry> wide = {{0, 2.5, -2.5}, {400, -2.5, 2.5}};
  EXPECT_NE(checkBlock(vertical(record, flat, wide), kV2).Find(L"0+000.000 - 0+400.000"), -1);
  const std::vector<tvert> steep = {vertex(0, 0), vertex(300, 3)};
  EXPECT_NE(checkBlock(vertical(record, steep, runoff), kV2).Find(L"*17666*"), -1);
  // Without superelevation there are no zones; cross falls of 0 never form one.
  EXPECT_NE(checkBlock(vertical(record, flat, {}), kV2).Find(L"*17666*"), -1);
  EXPECT_NE(checkBlock(vertical(record, flat, {{0, 0, 0}, {100, -2.5, 2.5}}), kV2).Find(L"*17666*"), -1);
  // The curve's tangents shorten the grade segment: a zone inside the curve is missed.
  const std::vector<tvert> curved = {vertex(0, 0), vertex(200, 0.6, 20000), vertex(400, 0)};  // |T| = 60
  // Grades of 0.3 and -0.3 % with R = 20000 give |T| = 60, so the first straight part ends at 140.
  // The zone from 150 lies in the curve and is passed over; the one from 130 to 135 lies before it
  // and is reported.
  EXPECT_NE(checkBlock(vertical(record, curved, {{150, -2.5, 2.5}, {155, 2.5, -2.5}}), kV2).Find(L"*17666*"), -1);
  EXPECT_NE(checkBlock(vertical(record, curved, {{130, -2.5, 2.5}, {135, 2.5, -2.5}}), kV2).Find(L"*17681*"), -1);
}

TEST(VerticalChecks, OneVertexAndSharedStationsStayFinite) {
  const tdesignstd record = test::recordWith({{kSmax, L"4"}, {kSmin, L"0.5"}, {kRminconv, L"1000"},
                                              {kRminconc, L"1000"}, {kStdVer, L"1"}, {kRoadCategory, L"0"}});
  const CString single = vertical(record, {vertex(0, 5)});
  EXPECT_NE(checkBlock(single, kV1).Find(L"*17666*"), -1);
  EXPECT_EQ(checkBlock(single, kV4), CString(L"*17664* *17687*>=*17688* (*17707*), *17688* *17665*.\n"));
  // Two vertices at one station: that segment has no grade and is not checked.
  const std::vector<tvert> doubled = {vertex(0, 0), vertex(100, 5, 2000), vertex(100, 6), vertex(200, 3)};
  const CString text = vertical(record, doubled, {{0, -2.5, 2.5}, {200, 2.5, -2.5}});
  // A grade between the two vertices at station 100 would divide by a distance of 0, and the
  // result would print as inf or nan.
  EXPECT_EQ(text.Find(L"inf"), -1) << text.GetString();
  EXPECT_EQ(text.Find(L"nan"), -1) << text.GetString();
  EXPECT_EQ(checkBlock(text, kV1).Find(L"[1] 0+100.000 - [2]"), -1);
  // Proves that the block exists, so the -1 above does not merely come from an empty block; the
  // first segment has 5 % against a limit of 4.
  EXPECT_NE(checkBlock(text, kV1).Find(L"[0] 0+000.000 - [1] 0+100.000: *17685*=5.000%."), -1);
}

}  // namespace
}  // namespace lanes
