/*
 * Vertices of a station, an elevation and a radius are written as 021 lines, read back from a file
 * or from memory, and compared by text, value and end flag. The reader returns the number of 021
 * lines, or the negated number of the line that stopped it, and then still leaves vertices in the
 * list. Lists hold raw pointers, so a test that fills one by reading also empties it with
 * deleteRecords. Repeated stations survive the reading; dropRepeatedStations is a separate step on
 * a list already read.
 */
#include "reb/core/da021.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/core/civil_records.h"
#include "common/tests/reb_test_files.h"

using reb_test::crlf;
using reb_test::memory;

namespace {

class Da021 : public reb_test::ScratchFolder {
 protected:
  // The vertices come from new in add and the list holds bare pointers, so they are released here,
  // after the test body has finished with them.
  ~Da021() override { deleteRecords<tvertREB>(m_list); }
  // Sets neither endflag nor entityid; the tests look at those two only on vertices that the
  // reader has filled.
  void add(double station, double elevation, double radius = 0) {
    auto* v = new tvertREB;
    v->x = station;
    v->y = elevation;
    v->vradius = radius;
    m_list.Add(v);
  }
  TvertRebArray m_list;
};

}  // namespace

TEST_F(Da021, WritesOneLinePerVertexWithTheRadiusOnlyInside) {
  add(0, 100, 500);  // a radius at an end is not written
  add(100, 102, 2000);
  add(200, 101);
  // Station and elevation are in thousandths, so 100 m becomes 100000. The radius has five
  // decimals in twelve columns, so 2000 m becomes 200000000. The reader takes only the first ten
  // of those columns, where the same radius stands as 2000000.
  EXPECT_EQ(writeReb021(path("a.reb"), m_list, 0), 3);
  EXPECT_EQ(contents("a.reb"), crlf({"021 1         0  100000           0",
                                     "021 1    100000  102000   200000000",
                                     "021 1    200000  101000           0"}));

  TvertRebArray back;
  ASSERT_EQ(readReb021(path("a.reb"), back), 3);
  // The radius of 500 given to the first vertex is back as 0. The reader marks both ends with -1
  // and vertices between them with 0.
  const struct { double x, y, r; int end; } want[] = {{0, 100, 0, -1}, {100, 102, 2000, 0}, {200, 101, 0, -1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "vertex " << i);
    EXPECT_DOUBLE_EQ(back[i]->x, want[i].x);
    EXPECT_DOUBLE_EQ(back[i]->y, want[i].y);
    EXPECT_DOUBLE_EQ(back[i]->vradius, want[i].r);
    EXPECT_EQ(back[i]->endflag, want[i].end);
    // The reader numbers the vertices by their position in the list, from 0.
    EXPECT_EQ(back[i]->entityid, i);
  }
  deleteRecords<tvertREB>(back);
}

// The written field ends two digits after the columns that are read, so the fourth and fifth
// decimals are lost by cutting, not by rounding.
TEST_F(Da021, RadiusComesBackCutToThreeDecimals) {
  add(0, 100);
  add(123.456, 99.999, 2345.67891);
  add(250.5, -12.25, 3000.00049);
  add(400, 101);
  ASSERT_EQ(writeReb021(path("r.reb"), m_list, 0), 4);
  TvertRebArray back;
  ASSERT_EQ(readReb021(path("r.reb"), back), 4);
  constexpr double kTolerance = 1e-9;  // m
  // 2345.67891 is written as 234567891; without its last two digits it is 2345678, read as
  // 2345.678. Rounding would have given 2345.679.
  EXPECT_NEAR(back[1]->vradius, 2345.678, kTolerance);
  EXPECT_NEAR(back[2]->vradius, 3000.000, kTolerance);
  EXPECT_NEAR(back[2]->y, -12.25, kTolerance);
  EXPECT_NEAR(back[1]->x, 123.456, kTolerance);
  deleteRecords<tvertREB>(back);
}

TEST(Da021Reader, CurveRadiusFieldIsOptionalAndAbsolute) {
  // Without a decimal point the last three digits are decimals, so 2500 is 2.5; with a point the
  // number counts as written. The sign is lost. A radius of 2.4 becomes 0 while 2.5 stays, in
  // either notation. A field of two words gives 0 and does not make the line bad.
  const struct { const char* radius; double want; } cases[] = {
      {"  -2000000", 2000}, {"      2400", 0}, {"       2.4", 0}, {"      2500", 2.5}, {"   2000. 5", 0},
      {"          ", 0},    {"   1500.25", 1500.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radius);
    // The radius under test belongs to the middle vertex, because an end vertex comes back without
    // one whatever its line says.
    auto in = memory(crlf({"021 1    100000  102000", "021 1    200000  102000" + std::string(c.radius),
                           "021 1    300000  102000"}));
    TvertRebArray list;
    ASSERT_EQ(readReb021(in, list), 3);
    EXPECT_DOUBLE_EQ(list[1]->vradius, c.want);
    deleteRecords<tvertREB>(list);
  }
}

TEST(Da021Reader, BadLinesStopTheReading) {
  // A negative result names the bad line, and kept counts the vertices in the list afterwards. The
  // vertex of the bad line is among them: a bad second line gives -2 and leaves two vertices,
  // while the third line is no longer read. A line of type 99 ends the reading without an error,
  // so the bad line after it does no harm.
  const struct { const char* name; std::string text; int want; size_t kept; } cases[] = {
      {"station of two tokens", crlf({"021 1    100000  102000", "021 1  100 000  102000", "021 1"}), -2, 2},
      {"elevation missing", crlf({"021 1    100000"}), -1, 1},
      {"radius not a number", crlf({"021 1    100000  102000      12a"}), -1, 1},
      {"other types and the end record", crlf({"45 x", "021 1    100000  102000", "99", "021 1 bad"}), 1, 1},
      {"a file of one vertex", "021 1    100000  102000    2000000\n", 1, 1},
      // A line that ends inside a number lost its last digits: 102 m would read as 1.02 m.
      {"elevation cut short", crlf({"021 1    100000  102000", "021 1    200000  1020"}), -2, 2},
      {"station cut short", crlf({"021 1    100000  102000", "021 1    2000"}), -2, 2},
      // Blanks after the number: it ends there, whatever the columns say.
      {"elevation followed by blanks", crlf({"021 1    100000  102000", "021 1    200000  1020 "}), 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto in = memory(c.text);
    TvertRebArray list;
    EXPECT_EQ(readReb021(in, list), c.want);
    // Checked with ASSERT because the lines below use the first vertex, which must exist.
    ASSERT_EQ(static_cast<size_t>(list.GetSize()), c.kept);
    // Whatever was read is settled: both ends are end vertices without a curve.
    EXPECT_EQ(list[0]->endflag, -1);
    EXPECT_EQ(list[0]->vradius, 0);
    deleteRecords<tvertREB>(list);
  }
}

TEST(Da021Reader, VerticesAtOneStationAreReadAndTheBuildLeavesTheRepeatedOnesOut) {
  // Columns 6-15 station, 16-23 elevation, 24-33 radius (three implied decimals).
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::vector<double> keptStations;
    std::vector<int> droppedPositions;
    double lastRadius;  // of the new last vertex, which an end vertex never has
  } cases[] = {
      {"a step inside",
       {"021 1    100000  100000", "021 1    200000  102000   2000000", "021 1    200000  104000",
        "021 1    300000  101000"},
       {100, 200, 300},
       {2},
       0},
      {"the first twice", {"021 1    100000  100000", "021 1    100000  100000", "021 1    300000  101000"},
       {100, 300},
       {1},
       0},
      {"the last twice, the earlier with a curve",
       {"021 1    100000  100000", "021 1    200000  102000", "021 1    300000  101000   2000000",
        "021 1    300000  101000"},
       {100, 200, 300},
       {3},
       0},
      // 0.4 mm from the vertex kept is one station; 0.6 mm is two.
      {"within half a millimetre", {"021 1    100000  100000", "021 1  100.0004  100000", "021 1  100.0006  100000"},
       {100, 100.0006},
       {1},
       0},
      {"three at one station", {"021 1    100000  100000", "021 1    100000  101000", "021 1    100000  102000"},
       {100},
       {1, 2},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    for (const std::string& line : c.lines) text += line + "\r\n";
    auto in = memory(text);
    TvertRebArray list;
    ASSERT_EQ(readReb021(in, list), static_cast<int>(c.lines.size())) << "no line is bad";
    // Holds vertices by value, so it needs no deleteRecords.
    std::vector<tvertREB> dropped;
    EXPECT_EQ(dropRepeatedStations(list, &dropped), static_cast<int>(c.droppedPositions.size()));
    ASSERT_EQ(static_cast<size_t>(list.GetSize()), c.keptStations.size());
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
      EXPECT_NEAR(list[i]->x, c.keptStations[static_cast<size_t>(i)], 1e-9) << i;
      EXPECT_EQ(list[i]->entityid, i) << "positions are settled again";
      // Three vertices at one station leave a single one, which is first and last at once and must
      // carry the end flag.
      const bool end = i == 0 || i == list.GetSize() - 1;
      EXPECT_EQ(list[i]->endflag, end ? -1 : 0) << i;
    }
    EXPECT_EQ(list[list.GetSize() - 1]->vradius, c.lastRadius);
    ASSERT_EQ(dropped.size(), c.droppedPositions.size());
    // A dropped vertex still carries the position it had before the dropping, while those kept are
    // numbered anew.
    for (size_t k = 0; k < dropped.size(); ++k) EXPECT_EQ(dropped[k].entityid, c.droppedPositions[k]);
    EXPECT_EQ(dropRepeatedStations(list), 0) << "nothing left to drop";
    deleteRecords<tvertREB>(list);
  }
}

TEST_F(Da021, RefusesAValueThatDoesNotFitAndKeepsTheFile) {
  put("k.reb", "kept\r\n");
  add(0, 100);
  // In thousandths this is 123456789, nine digits for eight columns.
  add(100, 123456.789);  // eight columns hold at most 99999.999
  add(200, 101);
  // The first vertex would fit, yet nothing of it reaches the file, whether the writer replaces or
  // appends. The message counts vertices from 1.
  for (int append : {0, 1}) {
    CString error;
    EXPECT_EQ(writeReb021(path("k.reb"), m_list, append, &error), -1);
    EXPECT_EQ(error, L"021 vertex 2: elevation \"123456.789\" does not fit columns 16-23");
    EXPECT_EQ(contents("k.reb"), "kept\r\n");
  }
  // A refused write leaves no second file in the folder either.
  EXPECT_EQ(fileCount(), 1u);
  TvertRebArray none;
  EXPECT_EQ(writeReb021(path("k.reb"), none, 0), 0);
  EXPECT_EQ(writeReb021(path("missing/k.reb"), m_list, 0), -1);
}
