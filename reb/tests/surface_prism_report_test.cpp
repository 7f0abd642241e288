// The report of the prism volumes between two horizons of the drawing, against a short
// golden file, and its numbering of points and triangles.
#include "reb/core/surface_prism_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "reb/core/prism_quantities.h"
#include "common/tests/reb_test_files.h"
#include "common/tests/surface_records.h"
#include "testing/scratch_folder.h"

namespace {

using reb_test::addPoint;
using reb_test::addTriangle;
using reb_test::ScratchFolder;

// The German report headings the layout is built on.
CString reportText(int number) {
  static const std::map<int, const wchar_t*> texts = {
      {236, L"VERWENDEN SIE BITTE EINE FESTBREITENSCHRIFT"},
      {237, L"MASSEN UND OBERFLAECHEN AUS PRISMEN         * REB-VB 22.013 *"},
      {238, L"HORIZONT            PUNKT              Y              X              Z"},
      {239, L"HORIZONT            NR     PUNKT1    PUNKT2    PUNKT3 MITTL.HOEHE   GRUNDFLAECHE    DECKFLAECHE        "
            L"VOLUMEN"},
      {240, L"                                                           GESAMT "},
      {241, L"HORIZONT            PUNKT1    PUNKT2 DREIECKSSEITENLAENGE"},
      {242, L"Dreieck"},
      {243, L"POSITION           HORIZONT(OBEN)            HORIZONT(UNTEN)"},
      {244, L"                      KZ     DZ/Z               KZ      DZ/Z"},
  };
  auto it = texts.find(number);
  return it == texts.end() ? CString() : CString(it->second);
}

std::string golden(const char* name) {
  return velm::testing::fileContents(std::string(VELM_SOURCE_ROOT) + "/reb/tests/data/" + name);
}

class SurfacePrismReport : public ScratchFolder {};

TEST_F(SurfacePrismReport, SurfaceOverAPlaneMatchesTheGoldenFile) {
  // A square of 10 m with one corner on a drawing point named P1, one numbered 120 and
  // two corners on no drawing point, over a plane at 100 m; the host measured 1040 m3 of
  // cut (upper above lower) and no fill.
  tsurfacedata upper;
  addPoint(upper, L"P1", 0, 0, 110, 3);
  addPoint(upper, L"", 10, 0, 110, 120);
  addPoint(upper, L"", 10, 10, 112, -1);
  addPoint(upper, L"", 0, 10, 100, -1);
  addTriangle(upper, 0, 1, 2, L"0");
  addTriangle(upper, 0, 2, 3, L"0");
  reb::SurfacePrismRun run;
  run.upper.isSurface = true;
  run.upper.surfaceName = L"Gelaende";
  run.upper.height = 0.5;
  run.upper.data = &upper;
  run.lower.height = 100.0;
  run.referenceHeight = reb::lowestHeight(run);
  run.cutFigure = 1040;
  reb::computePrisms(upper, L"0", run.referenceHeight);
  reb::SurfacePrismResult result;
  int clashes = 0;
  ASSERT_TRUE(reb::writeSurfacePrismReport(path("r.txt"), run, reportText, [&clashes] { ++clashes; }, result));
  EXPECT_EQ(clashes, 0);
  EXPECT_EQ(contents("r.txt"), golden("surface_prism_report.txt"));
  // Mass = A*dZ + V - (Z - r)*A, r the lowest vertex (100 m): 100*0.5 + 900 - 0.
  EXPECT_NEAR(result.mass, 950.0, 1e-9);
  EXPECT_NEAR(result.cut - result.fill, result.mass, 1e-9);
  // Generated numbers start above every number and numeric name: 121, 122.
  EXPECT_EQ(upper.points[2]->name, L"121");
  EXPECT_EQ(upper.points[2]->labelFlag, 1);
  EXPECT_EQ(upper.triangles[1]->kz, L"2");
  EXPECT_EQ(run.upper.edges.size(), 5u);
}

TEST_F(SurfacePrismReport, NamesThatClashSwitchToNumbersOnceAndAMissingFolderFails) {
  tsurfacedata upper, lower;
  addPoint(upper, L"", 0, 0, 1, 7);
  addPoint(upper, L"7a", 1, 0, 1, 8);
  addPoint(upper, L"A", 0, 1, 1, 9);
  addTriangle(upper, 0, 1, 2, L"0");
  addPoint(lower, L"B", 0, 0, 0, 4);
  addPoint(lower, L"C", 1, 0, 0, 5);
  addPoint(lower, L"D", 0, 1, 0, 6);
  addTriangle(lower, 0, 1, 2, L"0");
  reb::SurfacePrismRun run;
  run.upper = {true, L"O", 0, &upper, {}, 0, 0, 0};
  run.lower = {true, L"U", 0, &lower, {}, 0, 0, 0};
  reb::computePrisms(upper, L"0", 0);
  reb::computePrisms(lower, L"0", 0);
  reb::SurfacePrismResult result;
  int clashes = 0;
  ASSERT_TRUE(reb::writeSurfacePrismReport(path("r.txt"), run, reportText, [&clashes] { ++clashes; }, result));
  EXPECT_EQ(clashes, 1);
  EXPECT_TRUE(result.switchedToNumbers);
  EXPECT_EQ(upper.points[1]->name, L"8");
  EXPECT_EQ(lower.points[0]->name, L"4") << "the rest of the run goes by numbers";
  EXPECT_FALSE(result.surfacesDiffer);
  EXPECT_NEAR(result.mass, 0.5, 1e-12);
  EXPECT_FALSE(reb::writeSurfacePrismReport(path("missing/r.txt"), run, reportText, nullptr, result));
}

TEST_F(SurfacePrismReport, LongAndForeignIdentifiersStayWholeInTheirLines) {
  // A name longer than its column pushes the line right; a character beyond the code
  // page becomes '?'.
  tsurfacedata upper;
  addPoint(upper, L"Schacht12345", 0, 0, 1, -1);
  addPoint(upper, L"\u03a97", 3, 0, 1, -1);
  addPoint(upper, L"", 0, 4, 1, 5);
  addTriangle(upper, 0, 1, 2, L"0");
  reb::SurfacePrismRun run;
  run.upper.isSurface = true;
  run.upper.surfaceName = L"S";
  run.upper.data = &upper;
  reb::computePrisms(upper, L"0", 0);
  reb::SurfacePrismResult result;
  ASSERT_TRUE(reb::writeSurfacePrismReport(path("r.txt"), run, reportText, nullptr, result));
  const std::string report = contents("r.txt");
  const std::string column(15, ' '), zero = "         0.000 ", one = "         1.000 ", three = "         3.000 ";
  for (const std::string& line : {"S" + column + "Schacht12345 " + zero + zero + one,
                                  "S" + column + "       ?7 " + three + zero + one,
                                  "S" + column + "Schacht12345" + "        ?7" + "       3.000 ",
                                  "S" + column + "         5" + "Schacht12345" + "       4.000 "}) {
    SCOPED_TRACE(line);
    EXPECT_NE(report.find("\r\n" + line + "\r\n"), std::string::npos);
  }
}

TEST(ReportLine, NumbersReadAsPrintfWritesThem) {
  // Halves that are exact in binary round to even, near-halves by their true value, a
  // zero keeps no sign; then values of every size.
  std::vector<double> values = {0.0,     -0.0,     0.0625,  0.0005,   -0.0005,   1.0005,      2.0005,
                                0.1235,  -0.1235,  999.9995, -0.00049, 1e15,     123456789012.3456,
                                1e300,   -1e-300,  0.4995,  1234.5675, 4.0625,  -4.0625};
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 20000; ++i) values.push_back(unit(random) * std::pow(10.0, i % 16 - 4));
  for (int i = 0; i < 2000; ++i) values.push_back((static_cast<double>(random() % 2000000) + 0.5) / 1000);
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  reb::ReportLine line;
  std::string expected;
  // Narrow columns take other paths than wide ones.
  for (int width : {0, 10, 13, 15})
    for (double v : values) {
      char text[400];
      std::snprintf(text, sizeof text, "%.3f ", v);
      std::string cell = std::string(text) == "-0.000 " ? "0.000 " : text;
      if (cell.size() < static_cast<size_t>(width)) cell.insert(0, static_cast<size_t>(width) - cell.size(), ' ');
      expected += cell + "\r\n";
      line.number(v, width).end();
    }
  ASSERT_TRUE(line.flushTo(file));
  std::string written(expected.size() + 1, '\0');
  std::rewind(file);
  written.resize(std::fread(written.data(), 1, written.size(), file));
  std::fclose(file);
  EXPECT_EQ(written, expected);
}

TEST(ReportLine, LinesAtFixedPlacesReadAsTheCellByCellRules) {
  // Every cell of a line at the edge of what fits its column, after a line that fits:
  // lines that do not fit are written again cell by cell, so both ways give the same
  // bytes.
  struct Case {
    std::string_view name;
    long long number;
    std::string_view ident;
    double value;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"Gelaende        ", 0, "", 0.0},
      {"Gelaende        ", 999999, "123456789", -0.0},
      {"Gelaende        ", 1000000, "1", -0.0004},
      {"Gelaende        ", -1, "1", 0.0005},
      {"Gelaende        ", 7, "1234567890", 1.0005},
      {"Gelaende        ", 7, "7", 2.0005},
      {"Gelaende        ", 7, "7", -4.0625},
      {"Gelaende        ", 7, "7", -12.3456},
      {"Gelaende        ", 7, "7", 999999.9994},
      {"Gelaende        ", 7, "7", 999999.9995},
      {"Gelaende        ", 7, "7", -999999.999},
      {"Gelaende        ", 7, "7", 123456789012.3456},
      {"Gelaende        ", 7, "7", 1e300},
      {"Gelaende        ", 7, "7", nan},
      {"Gelaende        ", 7, "7", -nan},
      {"Gelaendemodell12 ", 7, "7", 2.5},
      {"Ge ", 7, "7", 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " " << c.ident << " " << c.value);
    const auto cells = [&c](auto& line) {
      line.aligned("Gelaende        ", 16).number(1.5, 13).end();
      line.aligned(c.name, 16).integer(c.number, 7).right(c.ident, 9).raw(std::string_view(" "));
      line.number(c.value, 13).number(c.value, 15).integer(c.number).end();
    };
    reb::ReportLine fixed, byCells;
    reb::writeLine(fixed, cells);
    cells(byCells);
    std::string written[2];
    for (auto [line, text] : {std::pair{&fixed, &written[0]}, std::pair{&byCells, &written[1]}}) {
      FILE* file = std::tmpfile();
      ASSERT_NE(file, nullptr);
      ASSERT_TRUE(line->flushTo(file));
      text->resize(2000);
      std::rewind(file);
      text->resize(std::fread(text->data(), 1, text->size(), file));
      std::fclose(file);
    }
    EXPECT_EQ(written[0], written[1]);
  }
}

}  // namespace
