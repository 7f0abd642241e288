/*
 * Checks the report writers without a drawing: rows and sample lines are built by hand, run
 * through the text, HTML, cell and XML forms, and compared with golden files. Two builders,
 * pointRows and sectionLines, supply the same data to the golden tests and to the tests of order
 * and row content, so changing a value there means renewing the golden files too. The HTML and XML
 * forms also go through an XML parser, because a golden file alone would accept broken markup once
 * it was recorded. Further tests cover the helpers for release years, escaping, file names, file
 * replacement, sorting and XML element names.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "report/core/point_report.h"
#include "report/core/report_file.h"
#include "report/core/section_report.h"
#include "report_test_support.h"
#include "testing/scratch_folder.h"

namespace {

using namespace report;
using reporttest::expectGolden;
using reporttest::header;
using reporttest::parseMarkupText;
using reporttest::texts;

TEST(ReportHeader, ReleaseTextBecomesAYear) {
  // A known release maps to its year, with or without its R. An unknown one such as R25.0 only
  // loses the R, while in the last case the leading blank shields the R: the blanks go and R24.1
  // remains.
  const struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {{L"R19.1", L"2014"}, {L"19.0", L"2013"}, {L"RR18.2", L"2012"},  {L"R18.1", L"2011"},
               {L"R25.0", L"25.0"}, {L"", L""},         {L" R24.1 ", L"R24.1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.in));
    EXPECT_EQ(releaseToYear(c.in), CString(c.out));
  }
}

TEST(ReportHeader, MarkupEscapesEveryUserCharacterThatCouldBreakThePage) {
  EXPECT_EQ(escapeMarkup(L"a<b>&\"c\" 'd' 5%"), CString(L"a&lt;b&gt;&amp;&quot;c&quot; &#39;d&#39; 5%"));
  // Characters outside ASCII become decimal references, so the page does not depend on the
  // encoding of the file: U+00F6 is 246 and U+20AC is 8364.
  EXPECT_EQ(escapeMarkup(L"H\u00f6he \u20ac"), CString(L"H&#246;he &#8364;"));
  // XML 1.0 has no way to hold the control character 1, not even as a reference, so a question
  // mark takes its place.
  EXPECT_EQ(escapeMarkup(CString(L"a\x01z")), CString(L"a?z"));
}

// Extensions compare by exact case, so r.TXT keeps its ending. The .xlsx case guards against
// cutting .xls out of the middle and leaving an x behind.
TEST(ReportFile, BrowsedNamesLoseOnlyTheirOwnExtensions) {
  const struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {{L"/d/r.txt", L"/d/r"},  {L"/d/r.xls", L"/d/r"},     {L"/d/r.xlsx", L"/d/r"},
               {L"/d/r.html", L"/d/r"}, {L"/d/r.TXT", L"/d/r.TXT"}, {L"/d/r", L"/d/r"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.in));
    EXPECT_EQ(basePathOf(c.in), CString(c.out));
  }
  CString folder;
  // A bare name has no folder part and is refused. Backslashes and slashes both count as
  // separators, and a path ending in one yields the folder before it.
  EXPECT_FALSE(folderOfBasePath(L"bericht", folder));
  ASSERT_TRUE(folderOfBasePath(L"c:\\work\\bericht", folder));
  EXPECT_EQ(folder, CString(L"c:\\work"));
  ASSERT_TRUE(folderOfBasePath(L"/tmp/", folder));
  EXPECT_EQ(folder, CString(L"/tmp"));
}

TEST(ReportFile, AFileThatCannotBeWrittenLeavesTheOldOne) {
  namespace fs = std::filesystem;
  const velm::testing::ScratchFolder scratch;
  const fs::path& dir = scratch.path();
  const CString target(Utf8ToWide((dir / "r.txt").string()));
  ASSERT_TRUE(writeReportFile(target, L"alt\r\n"));
  EXPECT_EQ(reporttest::fileContents(dir / "r.txt"), "alt\r\n");
  // The folder named missing is never created, so the write has nowhere to go and must report
  // false.
  EXPECT_FALSE(writeReportFile(CString(Utf8ToWide((dir / "missing" / "r.txt").string())), L"neu"));
  ASSERT_TRUE(writeReportFile(target, L"H\u00f6he 100%\r\n"));
  EXPECT_EQ(reporttest::fileContents(dir / "r.txt"), "H\xF6he 100%\r\n");
  // No partial file may stay beside the target once the write is done.
  EXPECT_FALSE(fs::exists(dir / "r.txt.part"));
}

TEST(ReportFile, ALinkIsWrittenThroughAndAReadOnlyFileIsRefusedByName) {
  namespace fs = std::filesystem;
  const velm::testing::ScratchFolder scratch;
  const fs::path& dir = scratch.path();
  scratch.write("real.txt", "alt");
  // The link's target is relative and therefore resolves against the link's own folder, where
  // real.txt lies.
  fs::create_symlink("real.txt", dir / "r.txt");
  ASSERT_TRUE(writeReportFile(CString(Utf8ToWide((dir / "r.txt").string())), L"neu\r\n"));
  // Replacing the link itself by a new file would also make the new text readable under r.txt, so
  // both the link and the contents of real.txt are checked.
  EXPECT_TRUE(fs::is_symlink(dir / "r.txt"));
  EXPECT_EQ(scratch.contents("real.txt"), "neu\r\n");

  scratch.write("locked.txt", "alt");
  // Only the owner's read permission is left. The writer must notice this itself, give a message
  // with the full path and leave the old contents alone.
  fs::permissions(dir / "locked.txt", fs::perms::owner_read);
  const CString locked(Utf8ToWide((dir / "locked.txt").string()));
  std::wstring error;
  EXPECT_FALSE(writeReportFile(locked, L"neu", &error));
  EXPECT_EQ(error, L"The file " + std::wstring(locked.view()) + L" is read-only; it was not replaced.");
  EXPECT_EQ(scratch.contents("locked.txt"), "alt");
}

// The rows start as 17, 3, 4 at stations 112.5, 12.5 and 12.5 and are returned sorted as 3, 4, 17.
// Their texts include markup characters, an umlaut, a long name and empty fields, so that the
// golden files cover escaping and column overflow.
std::vector<tpointrow> pointRows() {
  std::vector<tpointrow> rows(3);
  rows[0] = {17,          2500012.5, 5600003.25, 101.5, L"P17", L"BM", L"Bordstein <links> & Rinne",
             L"Achse K1", 112.5,     -3.25,      {}};
  rows[1] = {3,           2500001, 5600000, 100.25, L"Grenzstein-H\u00f6he-sehr-lang", L"GS", L"Grenze",
             L"Achse K1", 12.5,    -3.25,   {}};
  rows[2] = {4, 2500002, 5600001, 99.999, L"P4", L"", L"", L"Achse K1", 12.5, 4.0, {}};
  sortPointsByStation(rows);
  return rows;
}

TEST(PointReport, SortKeepsTheOrderOfEqualStations) {
  const std::vector<tpointrow> rows = pointRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].number, 3);
  EXPECT_EQ(rows[1].number, 4);
  EXPECT_EQ(rows[2].number, 17);
}

// Each row's easting and name are derived from its number, so an exchange that moved only the
// station would be noticed. In the case of the inner range, stations 30, 10, 20 at places 1 to 3
// become 10, 20, 30, giving numbers 2, 3, 1 while the rows outside stay. A range that does not fit
// the list leaves it unchanged.
TEST(PointReport, QuickSortOrdersARangeByStationMovingWholeRows) {
  // Rows numbered after their place in the list, with these stations.
  auto rowsOf = [](const std::vector<double>& stations) {
    std::vector<tpointrow> rows(stations.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      rows[i].number = static_cast<long>(i);
      rows[i].station = stations[i];
      rows[i].easting = 1000.0 + static_cast<double>(i);
      rows[i].name.Format(L"P%d", static_cast<int>(i));
    }
    return rows;
  };
  const struct {
    const char* name;
    std::vector<double> stations;
    int first, last;
    std::vector<long> numbers;  // the numbers in their order afterwards
  } cases[] = {
      {"falling", {50, 40, 30, 20, 10}, 0, 4, {4, 3, 2, 1, 0}},
      {"a range inside", {90, 30, 10, 20, 0}, 1, 3, {0, 2, 3, 1, 4}},
      {"pivot in the middle", {30, 50, 10, 40, 20}, 0, 4, {2, 4, 0, 3, 1}},
      {"sorted already", {1, 2, 3}, 0, 2, {0, 1, 2}},
      {"one row", {7, 3}, 1, 1, {0, 1}},
      {"last beyond the rows", {3, 2, 1}, 0, 3, {0, 1, 2}},
      {"last before first", {3, 2, 1}, 2, 0, {0, 1, 2}},
      {"first below 0", {3, 2, 1}, -1, 2, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<tpointrow> rows = rowsOf(c.stations);
    quickSortPointsByStation(rows, c.first, c.last);
    std::vector<long> numbers;
    for (const tpointrow& r : rows) {
      numbers.push_back(r.number);
      EXPECT_EQ(r.easting, 1000.0 + static_cast<double>(r.number)) << "the row moved whole";
      EXPECT_EQ(r.name, [&] { CString n; n.Format(L"P%ld", r.number); return n; }());
    }
    EXPECT_EQ(numbers, c.numbers);
  }

  // Many rows with repeated stations: the stations come out as a plain sort gives them,
  // and every row is there once.
  std::vector<double> stations;
  // The remainder takes only 613 values, so 2000 rows must repeat stations. Quarters are exact in
  // binary, which allows the comparisons below to use plain equality.
  for (int i = 0; i < 2000; ++i) stations.push_back(static_cast<double>((i * 7919) % 613) / 4.0);
  std::vector<tpointrow> rows = rowsOf(stations);
  quickSortPointsByStation(rows, 0, static_cast<int>(rows.size()) - 1);
  std::vector<double> sorted = stations;
  std::sort(sorted.begin(), sorted.end());
  std::vector<long> seen(rows.size(), 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].station, sorted[i]) << i;
    // The order among equal stations is left open here; what must hold is that each row still
    // carries the station it was built with.
    EXPECT_EQ(rows[i].station, stations[static_cast<size_t>(rows[i].number)]) << i;
    ++seen[static_cast<size_t>(rows[i].number)];
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(rows.size()));
}

TEST(PointReport, EachFormMatchesItsGoldenFile) {
  const auto rows = pointRows();
  const ReportTexts t = texts();
  expectGolden(pointsText(header(t(201), L"/daten/punkte.txt"), rows, t), "points.txt");
  const CString html = pointsHtml(header(t(201), L"/daten/punkte.html"), rows, t);
  expectGolden(html, "points.html");
  // The page has to be well-formed XML, not merely HTML that a browser would tolerate.
  EXPECT_EQ(parseMarkupText(html), "");
  expectGolden(pointsCells(header(t(201), L"/daten/punkte.xlsx"), rows, t).listing(), "points_cells.txt");
}

TEST(PointReport, ColumnWidthFollowsTheHeading) {
  // 12 characters give 14, 13 give 15; a longer value pushes the rest of its line only.
  const ReportTexts t = texts({{210, L"Zwoelf-Zeich"}, {211, L"Dreizehn-Zeic"}});
  std::vector<tpointrow> rows(1);
  rows[0].number = 1234567890;
  const CString text = pointsText(header(L"T", L"f"), rows, t);
  const int headings = text.Find(L"Zwoelf-Zeich");
  // Find gives -1 for a missing heading, and the positions computed from it below would then mean
  // nothing.
  ASSERT_GT(headings, 0);
  EXPECT_EQ(text.Mid(headings - 2, 2), CString(L"  "));
  EXPECT_EQ(text.Mid(headings + 12, 2), CString(L"  "));  // "Dreizehn-Zeic" right-aligned in 15
  EXPECT_EQ(text.Mid(headings + 14, 13), CString(L"Dreizehn-Zeic"));
}

// Offsets and points run in parallel by index. The first line has its axis point at offset 0 on
// both sides, the second has no left side at all, and the very long offset tests the column
// layout.
std::vector<tsl> sectionLines() {
  std::vector<tsl> lines(2);
  tsl& a = lines[0];
  a.name = L"QP <1>";
  a.station = 1020.5;
  a.leftPoints = {{0, 0, 101.0}, {0, 0, 101.5}, {0, 0, 102.0}};
  a.leftOffsets = {-10.0, -5.0, 0.0};
  a.rightPoints = {{0, 0, 102.0}, {0, 0, 102.25}, {0, 0, 102.75}};
  a.rightOffsets = {0.0, 4.0, -1234567.891};
  tsl& b = lines[1];
  b.name = L"QP 2";
  b.station = 1040;
  b.rightPoints = {{0, 0, 99.5}, {0, 0, 99.0}};
  b.rightOffsets = {0.0, 7.5};
  return lines;
}

TEST(SectionReport, EachFormMatchesItsGoldenFile) {
  const auto lines = sectionLines();
  const ReportTexts t = texts();
  expectGolden(sectionsText(header(t(101), L"/daten/qp.txt"), lines, t), "sections.txt");
  const CString html = sectionsHtml(header(t(101), L"/daten/qp.html"), lines, t);
  expectGolden(html, "sections.html");
  EXPECT_EQ(parseMarkupText(html), "");
  expectGolden(sectionsCells(header(t(101), L"/daten/qp.xlsx"), lines, t).listing(), "sections_cells.txt");
  const CString xml = sectionsXml(header(t(101), L"/daten/qp.xml"), L"Achse <K1>", lines, {{0.0, 102.0}}, t);
  expectGolden(xml, "sections.xml");
  EXPECT_EQ(parseMarkupText(xml), "");
}

// Three left and three right points give five rows, not six, because the axis ends the left side
// and also starts the right one. Without a left side the axis point must come from the right, so
// both points of the second line stay.
TEST(SectionReport, TheAxisPointIsWrittenOnce) {
  const auto lines = sectionLines();
  const std::vector<SectionRow> withLeft = sectionRows(lines[0]);
  ASSERT_EQ(withLeft.size(), 5u);
  EXPECT_EQ(withLeft[2].offset, 0.0);
  EXPECT_EQ(withLeft[3].offset, 4.0);
  const std::vector<SectionRow> rightOnly = sectionRows(lines[1]);
  ASSERT_EQ(rightOnly.size(), 2u);
  EXPECT_EQ(rightOnly[0].offset, 0.0);
}

// The seven cells are those of the header, so any column heading written for an empty list would
// raise the count.
TEST(SectionReport, EmptyListGivesTheHeaderAlone) {
  const ReportTexts t = texts();
  const ReportHeader h = header(t(101), L"f");
  EXPECT_EQ(sectionsText(h, {}, t), headerText(h, t));
  EXPECT_EQ(sectionsCells(h, {}, t).cells().size(), 7u);
  EXPECT_EQ(sectionsHtml(h, {}, t), headerHtml(h, t) + htmlPageEnd());
}

TEST(SectionReport, VerticesSortToTheirSidesAndTheAxisClosesBoth) {
  const struct {
    const char* name;
    std::vector<double> offsets;
    std::vector<double> left, right;
  } cases[] = {
      {"both sides", {8, -12, -4, 3}, {-12, -4, 0}, {0, 3, 8}},
      {"all right", {2, 9}, {0}, {0, 2, 9}},
      {"one on the axis", {0, 5, -6, -2}, {-6, -2, 0}, {0, 5}},
      {"equal offsets keep the later first", {-3, -3}, {-3, -3, 0}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tsl line;
    // The offset is also passed as the last value and read back through z, which makes the
    // resulting order visible. For 8, -12, -4, 3 the left side becomes -12, -4, 0 and the right
    // side 0, 3, 8.
    for (double o : c.offsets) addSampleVertex(line, o, 1, o);
    // The axis point is added after the vertices. A vertex already on the axis must not lead to a
    // second 0 on either side, as the third case shows.
    addAxisPoint(line);
    std::vector<double> left, right;
    for (const SectionPoint& p : line.leftVertices) left.push_back(p.z);
    for (const SectionPoint& p : line.rightVertices) right.push_back(p.z);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
  }
}

TEST(SectionReport, SampleLinesOfOneStationAreKeptOnce) {
  std::vector<tsl> lines;
  // Stations that differ by 0.0000005 or less count as the same here, and the line inserted first
  // wins: 20.0000005 gives way to 20 and 9.9999999 to 10. The list stays sorted although 10
  // arrives after 20.
  for (double s : {20.0, 10.0, 20.0000005, 30.0, 9.9999999}) {
    tsl line;
    line.station = s;
    insertSampleLine(lines, line);
  }
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].station, 10.0);
  EXPECT_EQ(lines[1].station, 20.0);
  EXPECT_EQ(lines[2].station, 30.0);
}

// Each character that a name may not contain becomes one underscore, so the blank and the bracket
// in the third case give two. A leading digit is kept behind an added underscore, and an empty
// text still yields a usable name.
TEST(SectionReport, XmlNamesAreValidWhateverTheCatalogueSays) {
  const struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {{L"Abstand", L"Abstand"},
               {L"H\u00f6he", L"H\u00f6he"},
               {L"Abstand [m]", L"Abstand__m_"},
               {L"1.Wert", L"_1.Wert"},
               {L"", L"_"},
               {L"*124*", L"_124_"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.in));
    EXPECT_EQ(xmlName(c.in), CString(c.out));
  }
}

}  // namespace
