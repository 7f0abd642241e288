/*
 * Checks the writing and reading of point lines of type 45, and the reading of type 30, by
 * comparing exact columns and return values. A type 45 line holds up to two points of 40 columns
 * each, with coordinates in whole millimetres, so results count lines and not points. The file
 * tests work in a scratch folder, where the number of files shows whether a temporary one was left
 * behind.
 */
#include "common/core/da045.h"

#include <gtest/gtest.h>

#include "common/core/civil_records.h"
#include "common/tests/reb_test_files.h"
#include "common/tests/surface_records.h"

using reb_test::crlf;
using reb_test::memory;

namespace {

class Da045 : public reb_test::ScratchFolder {
 protected:
  // Gives back the record held in m_data, so a test can change a point after adding it.
  tpoint& add(const wchar_t* name, double y, double x, double z) { return *reb_test::addPoint(m_data, name, y, x, z); }
  tsurfacedata m_data;
};

}  // namespace

TEST_F(Da045, ThreePointsMakeTwoLinesAndReadBackInOrder) {
  add(L"1", 3445419.119, 5539731.29, 126.22);
  add(L"A17", -0.5, 0, 1000);
  add(L"1234567", 1.001, 2.0004, -3);
  EXPECT_EQ(writeReb045(path("p.reb"), m_data, 0), 2);
  // The first two literals have no comma between them on purpose: they are the two halves of one
  // line, the second starting with its own 45 in column 41.
  EXPECT_EQ(contents("p.reb"), crlf({"45      1 34454191195539731290    126220"
                                     "45    A17       -500         0   1000000",
                                     "451234567       1001      2000     -3000"}));

  tsurfacedata back;
  // Lines, not points: the second line's empty second identifier ends it quietly.
  ASSERT_EQ(readReb045(path("p.reb"), back), 2);
  ASSERT_EQ(back.points.GetSize(), 3);
  // 2.0004 comes back as 2.0 because the file keeps whole millimetres.
  const struct { const wchar_t* id; double y, x, z; } want[] = {
      {L"1", 3445419.119, 5539731.29, 126.22}, {L"A17", -0.5, 0, 1000}, {L"1234567", 1.001, 2.0, -3}};
  constexpr double kTolerance = 1e-9;  // m
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "point " << i);
    const tpoint& p = *back.points[i];
    EXPECT_EQ(p.name, want[i].id);
    EXPECT_EQ(p.description, want[i].id);
    EXPECT_NEAR(p.Y, want[i].y, kTolerance);
    EXPECT_NEAR(p.X, want[i].x, kTolerance);
    EXPECT_NEAR(p.Z, want[i].z, kTolerance);
    EXPECT_EQ(p.number, 0);
  }
}

TEST(Da045Writer, IdentifierFallsBackToDescriptionNumberAndPosition) {
  // The number counts as present from 0 upwards, so 0 gives "0", and the position in the list
  // steps in for -1.
  const struct {
    const wchar_t *name, *description;
    int number, position;
    const wchar_t* want;
  } cases[] = {
      {L"N", L"D", 7, 1, L"N"}, {L"", L"D", 7, 1, L"D"}, {L"", L"", 7, 1, L"7"},
      {L"", L"", 0, 3, L"0"},   {L"", L"", -1, 5, L"5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "want " << WideToUtf8(c.want));
    tpoint p;
    p.name = c.name;
    p.description = c.description;
    p.number = c.number;
    EXPECT_EQ(reb::pointIdentifier045(p, c.position), c.want);
  }
}

TEST(Da045Reader, ReadsPointLinesOfBothTypes) {
  // The identifier ends at column 20, the 30 filler characters reach column 50 and are skipped,
  // and Y, X and Z take ten columns each up to column 80.
  const std::string line30 = "30        " "      4711" + std::string(30, 'x') + "   1000000   2000000      -500";
  auto in = memory("58 ignored\n" + line30 + "\n45      7    1000000   2000000    300000\n");
  TpointArray points;
  // The line of type 58 is passed over without being counted.
  ASSERT_EQ(readReb045(in, points), 2);
  ASSERT_EQ(points.GetSize(), 2);
  EXPECT_EQ(points[0]->name, L"4711");
  EXPECT_DOUBLE_EQ(points[0]->Y, 1000);
  EXPECT_DOUBLE_EQ(points[0]->X, 2000);
  EXPECT_DOUBLE_EQ(points[0]->Z, -0.5);
  EXPECT_EQ(points[1]->name, L"7");
  EXPECT_DOUBLE_EQ(points[1]->Z, 300);
  // The array holds plain pointers, so the records must be deleted here.
  deleteRecords<tpoint>(points);
}

TEST(Da045Reader, BadLinesStopTheReadingAndKeepWhatCameBefore) {
  const std::string good = "45      1    1000000   2000000    300000";
  // A negative result gives the line that stopped the reading, here -1 or -2. A point without Z is
  // already in the list by then, hence two points. A bad second identifier ends its line quietly
  // and the line still counts, and nothing is read after the 99 record.
  const struct { const char* name; std::string text; int want; int points; } cases[] = {
      {"identifier of two tokens", crlf({good, "45  1 2      1000000   2000000    300000"}), -2, 1},
      {"Z missing", crlf({good, "45      2    1000000   2000000"}), -2, 2},
      {"second point without Z", crlf({good + "45      2    1000000   2000000"}), -1, 2},
      {"second identifier of two tokens", crlf({good + "45  2  3    1000000   2000000    300000"}), 1, 1},
      {"after the end record", crlf({good, "99", "45 bad"}), 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto in = memory(c.text);
    TpointArray points;
    EXPECT_EQ(readReb045(in, points), c.want);
    EXPECT_EQ(points.GetSize(), c.points);
    deleteRecords<tpoint>(points);
  }
}

TEST_F(Da045, RefusesWhatDoesNotFitAndLeavesTheFileAsItWas) {
  put("k.reb", "00\r\n");
  add(L"1", 1, 2, 3);
  tpoint& p = add(L"2", 4, 5, 6);
  // 32512345.678 m is 32512345678 mm, eleven digits for ten columns. Each case sets both name and
  // Y, so that one value alone is at fault.
  const struct { const wchar_t* name; double y; const wchar_t* error; } cases[] = {
      {L"\u0141\u00f3d\u017a", 4, L"45 point 2 (\"\u0141\u00f3d\u017a\"): point identifier \"\u0141\u00f3d\u017a\" has a "
                                     L"character that ISO 8859-1 cannot hold for columns 43-49"},
      {L"2", 32512345.678, L"45 point 2 (\"2\"): Y \"32512345.678\" does not fit columns 51-60"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.error));
    p.name = c.name;
    p.Y = c.y;
    // Replacing and appending must both leave the old content untouched when a point is refused.
    for (int append : {0, 1}) {
      CString error;
      EXPECT_EQ(writeReb045(path("k.reb"), m_data, append, &error), -1);
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(contents("k.reb"), "00\r\n");
    }
  }
  EXPECT_EQ(fileCount(), 1u);
}

TEST_F(Da045, AppendsToAFileAndWritesNothingWithoutPoints) {
  put("a.reb", "00\r\n");
  tsurfacedata empty;
  // Even with append 0 the existing file is not emptied: its 00 line is still there in the
  // comparison further down.
  EXPECT_EQ(writeReb045(path("a.reb"), empty, 0), 0);
  EXPECT_EQ(writeReb045(path("none.reb"), empty, 0), 0);
  EXPECT_EQ(fileCount(), 1u) << "no file made for nothing";
  add(L"1", 1, 2, 3);
  EXPECT_EQ(writeReb045(path("a.reb"), m_data, 1), 1);
  EXPECT_EQ(contents("a.reb"), "00\r\n45      1       1000      2000      3000\r\n");
  // A missing file gives 0, not a negative result.
  EXPECT_EQ(readReb045(path("missing.reb"), m_data), 0);
  EXPECT_EQ(m_data.points.GetSize(), 0) << "the reader empties its list first";
}

// A name found too long while the points are written sends them out again with the
// short forms: the file gets them once, and no temporary file stays behind.
TEST_F(Da045, ShortFormsFoundOnTheWayAreWrittenOnceInAppendMode) {
  put("s.reb", "00\r\n");
  add(L"1", 1, 2, 3);
  add(L"2", 1, 2, 3);
  // Nine characters for seven columns. As the third point it falls on the second line, so the name
  // is met after a full line of two points.
  add(L"Oberboden", 1, 2, 3);
  std::vector<reb::RenamedName> renamed;
  EXPECT_EQ(writeReb045(path("s.reb"), m_data, 1, nullptr, &renamed), 2);
  EXPECT_EQ(contents("s.reb"), crlf({"00", "45      1       1000      2000      3000"
                                           "45      2       1000      2000      3000",
                                     "45Oberbod       1000      2000      3000"}));
  ASSERT_EQ(renamed.size(), 1u);
  EXPECT_EQ(renamed[0].shortForm, L"Oberbod");
  EXPECT_EQ(fileCount(), 1u);
}
