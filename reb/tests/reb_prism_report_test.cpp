// The REB 22.013 report of the prism volumes from REB files: a short golden file with
// every section, the default position, and the cases of the results.
#include "reb/core/reb_prism_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/plugin/message_table.h"
#include "common/tests/reb_test_files.h"
#include "common/tests/surface_records.h"
#include "testing/scratch_folder.h"

namespace {

using reb_test::addPoint;
using reb_test::addTriangle;
using reb_test::ScratchFolder;

// The built-in texts of the message table.
CString builtIn(int number) {
  // The table is searched by message number, not by position, and a number it does not hold gives
  // an empty text instead of a failure.
  for (const reb::MessageText& m : reb::defaultMessageTexts())
    if (m.number == number) return m.text;
  return CString();
}

// An empty code makes that limit a plane at the given height: the flag stays false and the code
// becomes "0". The caller owns the object returned, because the arrays keep plain pointers.
tcalcorder* position(const wchar_t* name, const wchar_t* upper, double upperValue, const wchar_t* lower,
                     double lowerValue) {
  auto* p = new tcalcorder;
  p->name = name;
  p->upperIsKz = *upper != 0;
  p->upperKz = *upper ? upper : L"0";
  p->upperValue = upperValue;
  p->lowerIsKz = *lower != 0;
  p->lowerKz = *lower ? lower : L"0";
  p->lowerValue = lowerValue;
  return p;
}

std::string golden(const char* name) {
  return velm::testing::fileContents(std::string(VELM_SOURCE_ROOT) + "/reb/tests/data/" + name);
}

class RebPrismReport : public ScratchFolder {};

TEST_F(RebPrismReport, TwoHorizonsFourCasesMatchTheGoldenFile) {
  // Horizon 1: a four-point mesh (two triangles of number 1) over a 10 m square; horizon
  // 2: the same square 2 m lower as triangles 5 and 6.
  tsurfacedata input;
  // Triangles refer to points by their index in this list, not by name: indices 0 to 3 form the
  // upper square and 4 to 7 the lower one. Index 1 is raised to 102.5, so horizon 1 is not level.
  addPoint(input, L"1", 0, 0, 102);
  addPoint(input, L"2", 10, 0, 102.5);
  addPoint(input, L"3", 0, 10, 102);
  addPoint(input, L"4", 10, 10, 102);
  addPoint(input, L"11", 0, 0, 100);
  addPoint(input, L"12", 10, 0, 100);
  addPoint(input, L"13", 0, 10, 100);
  addPoint(input, L"14", 10, 10, 100);
  addTriangle(input, 0, 1, 2, L"1", 1);
  addTriangle(input, 1, 2, 3, L"1", 1);
  addTriangle(input, 4, 5, 6, L"2", 5);
  addTriangle(input, 5, 7, 6, L"2", 6);
  TcalcorderArray positions;
  // The four positions pair the limits in every way: two horizons, a horizon over the plane at 99,
  // the plane at 103 over a horizon, and two planes.
  positions.Add(position(L"1.A", L"1", 0, L"2", 0.25));
  positions.Add(position(L"2.", L"1", 0, L"", 99));
  positions.Add(position(L"3.", L"", 103, L"2", 0));
  positions.Add(position(L"4.", L"", 103, L"", 99));
  reb::RebPrismControl control;
  control.kobh = 100;
  control.kwz = 0.25;
  std::vector<std::pair<double, double>> figures = {{193, 1.5}, {317, 0.5}, {300, 0}};
  std::vector<CString> asked;
  reb::RebPrismCallbacks callbacks;
  callbacks.horizonReady = [&asked](reb::RebPrismHorizon& h) { asked.push_back(h.code); };
  size_t next = 0;
  callbacks.cutAndFillFigures = [&](const reb::PositionLimits& l) {
    // Here next is still the index of the current call. Index 2 belongs to position "3.", whose
    // upper limit is the plane at 103, so just that call may come without an upper surface.
    EXPECT_EQ(l.upper == nullptr, next == 2);
    return figures[next++];
  };
  reb::RebPrismResult result;
  ASSERT_TRUE(reb::writeRebPrismReport(path("r.txt"), input, positions, control, builtIn, callbacks, result));
  // Each horizon limits two positions but is announced once, in the order of first use.
  EXPECT_EQ(asked, (std::vector<CString>{L"1", L"2"}));
  EXPECT_EQ(next, 3u) << "two planes need no figures";
  EXPECT_FALSE(result.surfacesDiffer);
  EXPECT_EQ(contents("r.txt"), golden("reb_prism_report.txt"));
  for (INT_PTR i = 0; i < positions.GetSize(); ++i) delete positions[i];
}

TEST(RebPrismPositions, DefaultPositionAndHorizonList) {
  tsurfacedata input;
  addPoint(input, L"1", 0, 0, 0);
  addTriangle(input, 0, 0, 0, L"7", 1);
  addTriangle(input, 0, 0, 0, L"3", 2);
  addTriangle(input, 0, 0, 0, L"9", 3);
  TcalcorderArray positions;
  reb::addDefaultPosition(input, positions);
  ASSERT_EQ(positions.GetSize(), 1);
  // The name joins the first two horizon codes in triangle order, unsorted, and the third code, 9,
  // is left out.
  EXPECT_EQ(positions[0]->name, L"73A");
  EXPECT_EQ(reb::horizonCodes(positions), (std::vector<CString>{L"7", L"3"}));
  positions.Add(position(L"x", L"3", 1, L"3", 2));
  // Horizon 3 is already listed, so a position that names it twice adds nothing.
  EXPECT_EQ(reb::horizonCodes(positions), (std::vector<CString>{L"7", L"3"}));
  tsurfacedata none;
  TcalcorderArray empty;
  reb::addDefaultPosition(none, empty);
  // Without triangles both codes fall back to "0", which does not count as a horizon.
  EXPECT_EQ(empty[0]->name, L"00A");
  EXPECT_TRUE(reb::horizonCodes(empty).empty());
  for (TcalcorderArray* list : {&positions, &empty})
    for (INT_PTR i = 0; i < list->GetSize(); ++i) delete (*list)[i];
}

}  // namespace
