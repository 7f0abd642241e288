/*
 * Checks the longitudinal-section table from its inputs to the written report. Most tests fill a
 * GlsInputs with plan elements, sample lines and profile points, let build() run
 * buildGlsTableFrom, and compare labels, row indexes and values worked out by hand. Other tests
 * call the steps beneath it directly: merging station rows, profile elevations, corridor sections
 * and text padding. In a finished table station rows have even indexes and the intervals between
 * them odd ones, which the index checks rely on. Profile points need completeGrades first, since
 * their grades and tangent lengths are not set otherwise.
 */
#include "report/core/gls_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/tests/profile_vertices.h"
#include "report/core/gls_writers.h"
#include "report_test_support.h"

namespace {

using namespace report;
using reporttest::expectGolden;
using reporttest::header;
using reporttest::parseMarkupText;
using reporttest::texts;
using velm::testing::pvi;

std::string u8(const CString& text) { return WideToUtf8(text.str()); }

// Directions are in radians and must fit length and radius: an arc of 100 m with radius 200 turns
// by 100 / 200 = 0.5. The tests that pass bare numbers use 0 for a line, 1 for an arc, 2 and 3 for
// spirals.
taxel element(int kind, double length, double dir1, double dir2, double radius = 0, double radius2 = 0) {
  taxel e;
  e.kind = kind;
  e.length = length;
  e.dir1 = dir1;
  e.dir2 = dir2;
  e.radius = radius;
  e.radius2 = radius2;
  return e;
}

// Grades and half lengths as the civil library completes them, for parabolic curves.
void completeGrades(std::vector<tvert>& p) {
  // The first point gets no incoming grade and the last no outgoing one. The x values must differ
  // from point to point, as they are divided by their difference.
  for (size_t i = 0; i < p.size(); ++i) {
    if (i > 0) p[i].gradein = (p[i].y - p[i - 1].y) / (p[i].x - p[i - 1].x);
    if (i + 1 < p.size()) p[i].gradeout = (p[i + 1].y - p[i].y) / (p[i + 1].x - p[i].x);
    // Needs both grades, so it comes after them. For exampleRoad the grades are 0.02 and -0.01,
    // giving 2000 * 0.03 / 2 = 30 m.
    if (i > 0 && i + 1 < p.size()) p[i].tangent = p[i].vradius * std::fabs(p[i].gradeout - p[i].gradein) / 2.0;
  }
}

// Line, arc, line with three PVIs and two sample lines.
GlsInputs exampleRoad() {
  // The alignment is 300 m long with the arc from 100 to 200. The intersection point at 150 has a
  // curve from 120 to 180, so all its points fall within the arc.
  GlsInputs in;
  in.elements = {element(kElementLine, 100, 0, 0), element(kElementArc, 100, 0, 0.5, 200),
                 element(kElementLine, 100, 0.5, 0.5)};
  in.sampleLines = {{L"QP 50", 50}, {L"QP 250", 250}};
  in.points = {pvi(0, 100), pvi(150, 103, 2000), pvi(300, 101.5)};
  completeGrades(in.points);
  return in;
}

// Corridor values at two stations, as a corridor step would find them.
void corridorAt100And250(std::vector<tglsRow>& rows) {
  for (double s : {100.0, 250.0}) {
    std::vector<CorridorPoint> points;
    // The points go in as right, left, centre, so the expected slopes also hold for input not
    // sorted by offset. The edges lie 0.07 m below the centre at 3.5 m, which is -2 %.
    for (CorridorPoint p : {CorridorPoint{s, 3.5, 101.93}, CorridorPoint{s, -3.5, 101.93}, CorridorPoint{s, 0, 102.0}})
      insertCorridorPoint(points, p);
    applyCorridorSection(points, rows);
  }
}

tglsTable build(const GlsInputs& in, const ReportTexts& t, const CorridorStep& step = {}) {
  tglsTable table;
  buildGlsTableFrom(in, t, step, table);
  return table;
}

std::vector<CString> labels(const tglsTable& table) {
  std::vector<CString> out;
  // Steps by two to skip the interval rows: n station rows make 2n - 1 rows.
  for (size_t i = 0; i < table.rows.size(); i += 2) out.push_back(table.rows[i].label);
  return out;
}

TEST(GlsTable, LineArcLineWithThreePvisAndTwoSampleLines) {
  const ReportTexts t = texts();
  const tglsTable table = build(exampleRoad(), t, corridorAt100And250);
  ASSERT_EQ(table.rows.size(), 15u);  // eight station rows, seven intervals
  // The first row is at station 50, not 0, because a line at the start gives no row of its own.
  // The stations are 50, 100, 120, 150, 180, 200, 250 and 300, and the last row has no label.
  EXPECT_EQ(labels(table), (std::vector<CString>{L"QP 50", L"BA1", L"AA1", L"TS1", L"AE1", L"BE1", L"QP 250", L""}));
  // Boundaries are row indexes: rows 2 and 10 are stations 100 and 200, the ends of the arc, and
  // row 6 below is the intersection point at 150.
  EXPECT_EQ(table.horBoundaries, (std::vector<int>{2, 10}));
  EXPECT_EQ(table.verBoundaries, (std::vector<int>{6}));
  ASSERT_EQ(table.verElems.size(), 2u);
  EXPECT_DOUBLE_EQ(table.verElems[0].radius, -2000.0);  // a crest
  EXPECT_NEAR(table.verElems[0].curveHalfLength, 30.0, 1e-9);

  const tglsRow& ip = table.rows[6];
  EXPECT_NEAR(ip.gradeLineElevation, 103.0, 1e-9);
  // At the intersection point the curve lies T^2 / 2R = 900 / 4000 = 0.225 m below the tangents.
  EXPECT_NEAR(ip.profileElevation, 103.0 - 30.0 * 30.0 / 4000.0, 1e-9);
  // curveX is the distance from the start of the curve, 150 - 120 = 30; a row outside a curve has
  // -1.
  EXPECT_NEAR(ip.curveX, 30.0, 1e-9);
  EXPECT_EQ(table.rows[0].curveX, -1.0);
  // The arc's data in the middle of its span, rows 2 to 10.
  EXPECT_EQ(table.rows[6].elementType, kElementArc);
  // The deflection is given in gon: 0.5 rad * 200 / pi is about 31.83.
  EXPECT_NEAR(table.rows[6].elementDeflection, 0.5 * 200.0 / M_PI, 1e-9);
  EXPECT_EQ(table.rows[1].elementType, kElementLine);
  // Corridor values where the corridor had sections, the marker elsewhere.
  EXPECT_NEAR(table.rows[2].slopeLeft, -2.0, 1e-9);
  EXPECT_NEAR(table.rows[2].widthRight, 3.5, 1e-9);
  EXPECT_NEAR(table.rows[2].heightLeft, -0.07, 1e-9);
  // Row 4 is station 120, where the corridor step supplied no section.
  EXPECT_EQ(table.rows[4].slopeLeft, kNoCorridorValue);

  expectGolden(glsText(header(t(301), L"/daten/gls.txt"), table, t), "gls.txt");
  const CString html = glsHtml(header(t(301), L"/daten/gls.html"), table, t);
  expectGolden(html, "gls.html");
  EXPECT_EQ(parseMarkupText(html), "");
  expectGolden(glsCells(header(t(301), L"/daten/gls.xlsx"), table, t).listing(), "gls_cells.txt");
}

TEST(GlsTable, StationRowsMergeWithinATenthOfAMillimetre) {
  std::vector<tglsRow> rows;
  rows.push_back({});
  rows.back().station = 10;
  rows.push_back({});
  rows.back().station = 20;
  // 10.00005 is 0.05 mm from the row at 10, so the label joins that row and the row keeps its
  // station. The result is the index of the row that took the label.
  EXPECT_EQ(addStationRow(L"a", 10.00005, rows), 0);
  EXPECT_EQ(rows[0].label, CString(L"a"));
  EXPECT_EQ(rows[0].station, 10.0);
  EXPECT_EQ(addStationRow(L"b", 10.00001, rows), 0);
  EXPECT_EQ(rows[0].label, CString(L"a, b"));
  EXPECT_EQ(addStationRow(L"c", 5, rows), 0);  // before the first row: the new first
  // No interval rows lie between these rows, so 15 gets index 2 among 5, 10, 15 and 20.
  EXPECT_EQ(addStationRow(L"d", 15, rows), 2);
  // 1 mm past the end is more than the merging tolerance, and no row is added behind the last one.
  EXPECT_EQ(addStationRow(L"e", 20.001, rows), -1);  // beyond the last row: dropped
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].label, CString(L"c"));
  EXPECT_EQ(rows[2].label, CString(L"d"));
}

// Each kind of label has its own counter. Where two elements meet, one row carries the end of the
// first and the start of the second, as in "BE1, BA2". Two spirals that meet directly still get an
// arc start and end there.
TEST(GlsTable, JunctionLabelsCountEachKind) {
  const struct {
    const char* name;
    std::vector<taxel> elements;
    std::vector<CString> labels;
  } cases[] = {
      {"three lines", {element(0, 10, 0, 0), element(0, 10, 1, 1), element(0, 10, 2, 2)}, {L"ILL1-2", L"ILL2-3", L""}},
      {"arc after arc", {element(1, 10, 0, 0.1, 50), element(1, 10, 0.1, 0.2, 80)}, {L"BA1", L"BE1, BA2", L"BE2"}},
      {"spiral arc spiral",
       {element(0, 10, 0, 0), element(2, 10, 0, 0.1, 100), element(1, 10, 0.1, 0.2, 100), element(3, 10, 0.2, 0.3, 100),
        element(0, 10, 0.3, 0.3)},
       {L"KA1", L"BA1", L"BE1", L"KE1", L""}},
      {"spiral into spiral",
       {element(2, 10, 0, 0.1, 100), element(3, 10, 0.1, 0.2, 100)},
       {L"KA1", L"BA1, BE1", L"KE1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GlsInputs in;
    in.elements = c.elements;
    // Without sample lines or profile points every label comes from the plan elements.
    EXPECT_EQ(labels(build(in, texts())), c.labels);
  }
}

TEST(GlsTable, SpiralParameterOfAFlatOrCompoundStart) {
  GlsInputs in;
  in.elements = {element(2, 50, 0, 0.1, 200), element(2, 30, 0.1, 0.2, 100, 200), element(2, 30, 0.2, 0.3, 200, 100)};
  const tglsTable table = build(in, texts());
  ASSERT_EQ(table.horElems.size(), 3u);
  EXPECT_NEAR(table.horElems[0].value, 100.0, 1e-9);              // sqrt(200 * 50)
  EXPECT_NEAR(table.horElems[1].value, std::sqrt(6000.0), 1e-9);  // 30*100/(1-100/200)
  // Radius 200 against 100 gives 30 * 200 / (1 - 200 / 100) = -6000, which has no square root, so
  // the value is 0.
  EXPECT_EQ(table.horElems[2].value, 0.0);                        // no real parameter
}

TEST(GlsTable, PvisWithoutCurvesKeepTheirTextsInTheirSpans) {
  // Two PVIs without vertical curves, and a sample line whose name begins like the
  // intersection-point label: the texts still land between the right rows.
  GlsInputs in;
  in.elements = {element(kElementLine, 400, 0, 0)};
  in.sampleLines = {{L"TS Probe", 0}, {L"QP 300", 300}};
  in.points = {pvi(0, 100), pvi(100, 102), pvi(200, 101), pvi(400, 103)};
  completeGrades(in.points);
  const tglsTable table = build(in, texts());
  // Without a radius the tangent length is 0, so curve start, intersection point and curve end
  // share one station and merge into one row.
  EXPECT_EQ(labels(table), (std::vector<CString>{L"TS Probe", L"AA1, TS1, AE1", L"AA2, TS2, AE2", L"QP 300", L""}));
  EXPECT_EQ(table.verBoundaries, (std::vector<int>{2, 4}));
  ASSERT_EQ(table.rows.size(), 9u);
  // Each tangent's grade above its length in the middle of its span; a span of one row
  // (between two neighbouring intersection points) takes both in that row.
  EXPECT_EQ(u8(table.rows[0].verticalText), "Steigung 2.00%");
  EXPECT_EQ(u8(table.rows[1].verticalText), "L 100.00 m ,Wanne H = 0 m");
  EXPECT_EQ(u8(table.rows[2].verticalText), "T = 0.00 m");
  // The grades are 2 %, -1 % and 1 %, so the changes are 3 % here and 2 % at the next point. Rows
  // 2 and 4 bound this span, which leaves row 3 alone for all its texts.
  EXPECT_EQ(u8(table.rows[3].verticalText), "Neigungswechsel = 3.00% ,Gef\u00e4lle 1.00% ,L 100.00 m ,Wanne H = 0 m");
  EXPECT_EQ(u8(table.rows[4].verticalText), "T = 0.00 m");
  // The last span runs from row 4 to row 8; its middle, row 6, takes the length and the row above
  // it the grade.
  EXPECT_EQ(u8(table.rows[5].verticalText), "Neigungswechsel = 2.00% ,Steigung 1.00%");
  EXPECT_EQ(u8(table.rows[6].verticalText), "L 200.00 m");
  EXPECT_EQ(u8(table.rows[8].verticalText), "");
}

TEST(GlsTable, ElevationsOutsideTheProfileFollowTheEndGrades) {
  std::vector<tvert> p = {pvi(100, 100), pvi(200, 102, 5000), pvi(300, 101)};
  completeGrades(p);
  std::vector<tverticalElement> pieces;
  buildVerticalTangents(p, pieces);
  ASSERT_EQ(pieces.size(), 3u);
  // 50 m before the first point at grade 0.02 is 100 - 1 = 99; 50 m past the last at -0.01 is 101
  // - 0.5 = 100.5.
  EXPECT_NEAR(profileElevationAt(50, pieces), 99.0, 1e-9);
  EXPECT_NEAR(profileElevationAt(350, pieces), 100.5, 1e-9);
  EXPECT_NEAR(profileElevationAt(200, pieces), 102.0 - 75.0 * 75.0 / (2.0 * 5000.0), 1e-9);  // T^2 / 2R below the IP
  // Without any pieces the elevation is 0, not an error.
  EXPECT_EQ(profileElevationAt(10, {}), 0.0);

  GlsInputs in;
  in.elements = {element(kElementLine, 400, 0, 0)};
  in.points = p;
  const tglsTable table = build(in, texts());
  const tglsRow& end = table.rows.back();
  // The alignment ends at 400, 100 m past the last profile point: 101 - 100 * 0.01 = 100.
  EXPECT_NEAR(end.profileElevation, 100.0, 1e-9);
  EXPECT_NEAR(end.gradeLineElevation, end.profileElevation, 1e-9);
  EXPECT_EQ(end.curveX, -1.0);
}

TEST(GlsTable, ATwoPointProfileGivesOneTangentToTheLastRow) {
  GlsInputs in;
  in.elements = {element(kElementLine, 100, 0, 0), element(kElementLine, 100, 0, 0)};
  in.points = {pvi(0, 100), pvi(200, 104)};
  completeGrades(in.points);
  const tglsTable table = build(in, texts());
  // The rows are the joint at 100, one interval and the end at 200; the leading line gives no row
  // at 0.
  ASSERT_EQ(table.rows.size(), 3u);
  ASSERT_EQ(table.verElems.size(), 1u);
  EXPECT_EQ(table.verElems[0].hasCurve, 0);
  // With two points there is no intersection point between them, so nothing divides the profile
  // into spans.
  EXPECT_TRUE(table.verBoundaries.empty());
  EXPECT_TRUE(table.horBoundaries.empty());
  EXPECT_EQ(u8(table.rows[0].verticalText), "Steigung 2.00%");
  EXPECT_EQ(u8(table.rows[1].verticalText), "L 200.00 m");
}

TEST(GlsTable, CorridorSectionsGiveOutwardSlopesAndEdges) {
  const struct {
    const char* name;
    std::vector<CorridorPoint> points;
    // A missing side gives 0 for its slope and width, not the marker. Offsets 0 and 0.00000005
    // collapse to one point, which is too little for a section: the call returns false and the
    // rows keep their markers.
    bool applied;
    double slopeLeft, slopeRight, widthLeft, widthRight, heightRight;
  } cases[] = {
      {"crown section", {{10, -3.5, 99.93}, {10, 0, 100}, {10, 3.5, 99.93}}, true, -2.0, -2.0, 3.5, 3.5, -0.07},
      {"one-sided", {{10, 0, 100}, {10, 3, 99.94}}, true, 0.0, -2.0, 0.0, 3.0, -0.06},
      {"near-equal offsets are one point", {{10, 0, 100}, {10, 0.00000005, 100}}, false, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CorridorPoint> points;
    for (const CorridorPoint& p : c.points) insertCorridorPoint(points, p);
    std::vector<tglsRow> rows(2);
    // Half a micrometre off the section's station still counts as the same station; the row at 11
    // must stay untouched.
    rows[0].station = 10.0000005;
    rows[1].station = 11;
    EXPECT_EQ(applyCorridorSection(points, rows), c.applied);
    EXPECT_EQ(rows[1].slopeLeft, kNoCorridorValue);
    if (!c.applied) {
      EXPECT_EQ(rows[0].slopeLeft, kNoCorridorValue);
      // The zeros listed for a section that is not applied are not compared.
      continue;
    }
    EXPECT_NEAR(rows[0].slopeLeft, c.slopeLeft, 1e-9);
    EXPECT_NEAR(rows[0].slopeRight, c.slopeRight, 1e-9);
    EXPECT_NEAR(rows[0].widthLeft, c.widthLeft, 1e-9);
    EXPECT_NEAR(rows[0].widthRight, c.widthRight, 1e-9);
    EXPECT_NEAR(rows[0].heightRight, c.heightRight, 1e-9);
  }
}

TEST(GlsWriters, PadTextAlignsAndCuts) {
  const struct {
    int mode, width;
    const wchar_t* text;
    const wchar_t* out;
  } cases[] = {{-1, 5, L"ab", L"ab   "},  {1, 5, L"ab", L"   ab"},    {0, 5, L"ab", L" ab  "},
               {1, 3, L"abcdef", L"abc"}, {-1, 3, L"abcdef", L"abc"}, {7, 3, L"abcdef", L"abcdef"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.text));
    CString target = L">";
    padText(c.mode, c.width, c.text, target);
    // The ">" must survive, since padText appends to the target.
    EXPECT_EQ(target, CString(L">") + c.out);
  }
}

TEST(GlsWriters, ASingleStationRowGivesHeadingsOneRowAndTheBottomLine) {
  tglsTable table;
  table.rows.push_back({});
  table.rows[0].label = L"Anfangspunkt";  // wider than 6: column A widens everywhere
  const ReportTexts t = texts();
  const CString text = glsText(header(t(301), L"f"), table, t);
  // The same header is built again only for its length, so that the lines counted below are those
  // of the table.
  const CString body = text.Mid(headerText(header(t(301), L"f"), t).GetLength());
  std::vector<CString> lines;
  for (int at = 0, next; (next = body.Find(L"\r\n", at)) >= 0; at = next + 2) lines.push_back(body.Mid(at, next - at));
  // Five heading lines, the station row at index 5 and the bottom line at index 6.
  ASSERT_EQ(lines.size(), 7u);
  for (const CString& line : lines) EXPECT_EQ(line.GetLength(), lines[0].GetLength()) << WideToUtf8(line.str());
  // The label has 12 characters, so 14 include the bar on either side and show that no blank was
  // added.
  EXPECT_EQ(lines[5].Left(14), CString(L"|Anfangspunkt|"));
  EXPECT_EQ(lines[6].Left(1), CString(L"\\"));
}

}  // namespace
