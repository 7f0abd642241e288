/*
 * Checks the two readers of fixed-column text records that feed the prism computation: control
 * values from 57 lines and positions from 59 lines. Each case passes its lines through crlf and
 * memory to a reader, then compares the result and what was stored. A result above 0 counts the
 * records read, and a negative one is the number of the line that failed. What was read before a
 * failure stays with the caller, who also has to delete the position records.
 */
#include <gtest/gtest.h>

#include "common/core/civil_records.h"
#include "reb/core/da057.h"
#include "reb/core/da059.h"
#include "common/tests/reb_test_files.h"

using reb_test::crlf;
using reb_test::memory;

TEST(Da057Reader, ControlValuesWithImpliedDecimalsLastLineWins) {
  const struct {
    const char* name;
    std::string text;
    int want;
    double kobh, kwyx, kwz;
  } cases[] = {
      {"one line", crlf({"57               100        50        20"}), 1, 0.1, 0.05, 0.02},
      {"the second line wins",
       crlf({"57               100        50        20", "57               1.5        2.        -3"}),
       2, 1.5, 2.0, -0.003},
      // Each value is stored as it is read: the good first value of a bad line stays.
      {"bad line", crlf({"57               100        50        20", "", "57              7000        x1        20"}),
       -3, 7.0, 0.05, 0.02},
      {"no 57 line leaves the values", crlf({"45 point", "99", "57               100        50        20"}), 0, -1,
       -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No case yields -1, so a value the reader left alone can be told from one it set.
    double kobh = -1, kwyx = -1, kwz = -1;
    auto in = memory(c.text);
    EXPECT_EQ(readReb057(in, kobh, kwyx, kwz), c.want);
    EXPECT_DOUBLE_EQ(kobh, c.kobh);
    EXPECT_DOUBLE_EQ(kwyx, c.kwyx);
    EXPECT_DOUBLE_EQ(kwz, c.kwz);
  }
  double a = 5, b = 5, c = 5;
  // A missing file gives 0, the same as a file without 57 lines, and the arguments keep their
  // values.
  EXPECT_EQ(readReb057(L"/no/such/file.reb", a, b, c), 0);
  EXPECT_EQ(a, 5);
}

TEST(Da059Reader, PositionsWithHorizonsAndHeights) {
  auto in = memory(crlf({
      "59   1234                               01",
      "59  12                                  01    1500      -2.5",
      // a leading control character is skipped, leading blanks are kept
      "59\t  7A " + std::string(1 + 31 + 2, ' ') + "   120.5" + " 2" + "   -1000",
  }));
  TcalcorderArray positions;
  ASSERT_EQ(readReb059(in, positions), 3);
  // The loop below indexes three records, so a wrong count must stop the test here.
  ASSERT_EQ(positions.GetSize(), 3);
  const struct {
    const wchar_t* name;
    bool upperIsKz, lowerIsKz;
    const wchar_t *upperKz, *lowerKz;
    double upper, lower;
  } want[] = {
      {L"   123.4", true, false, L"01", L"0", 0, 0},
      {L"  12.", true, false, L"01", L"0", 1.5, -2.5},
      {L"  7A.", false, true, L"0", L"2", 120.5, -1.0},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "position " << i);
    const tcalcorder& p = *positions[i];
    // The name field is split before its seventh character: "   1234" becomes "   123.4". Blanks
    // around the split are dropped, giving "  12.", but leading ones stay.
    EXPECT_EQ(p.name, want[i].name);
    EXPECT_EQ(p.upperIsKz, want[i].upperIsKz);
    EXPECT_EQ(p.lowerIsKz, want[i].lowerIsKz);
    // A limit without a horizon code gets the code "0" and a false flag. Its height is stored
    // either way, as 1.5 beside code 01 shows.
    EXPECT_EQ(p.upperKz, want[i].upperKz);
    EXPECT_EQ(p.lowerKz, want[i].lowerKz);
    EXPECT_DOUBLE_EQ(p.upperValue, want[i].upper);
    EXPECT_DOUBLE_EQ(p.lowerValue, want[i].lower);
  }
  deleteRecords<tcalcorder>(positions);
}

// A line too short for its name adds no record, but one with a bad height leaves its record in the
// list. So kept is 1 in both failing cases: the first line's record in one, the bad line's own in
// the other.
TEST(Da059Reader, BadLines) {
  const struct { const char* name; std::string text; int want; INT_PTR kept; } cases[] = {
      {"a line ending before column 9", crlf({"59   1234", "59   123"}), -2, 1},
      {"a value that is not a number", crlf({"59   1234                               01   12x45"}), -1, 1},
      {"a value of two words is none", crlf({"59   1234                               01  12 45"}), 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto in = memory(c.text);
    TcalcorderArray positions;
    EXPECT_EQ(readReb059(in, positions), c.want);
    EXPECT_EQ(positions.GetSize(), c.kept);
    deleteRecords<tcalcorder>(positions);
  }
}
