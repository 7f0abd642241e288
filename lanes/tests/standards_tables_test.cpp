/*
 * Checks sample rows of the German, Austrian and Swiss parameter tables, their category and speed
 * lists, the guideline message of a category and the number helpers for record texts. The table
 * tests call a fill function with a speed as text and pass the record to expectParameters, which
 * compares the ten parameter fields in a fixed order. Speeds without a row are among the cases,
 * because some fields, such as the Swiss Smax, are filled even then.
 */
#include "lanes/core/standards_tables.h"

#include <gtest/gtest.h>

#include "lanes/tests/standards_test_support.h"
#include "text/decimal_text.h"

namespace lanes {
namespace {

// Expected parameter texts in field order Lmin, Rmin, Amin, Smax, Rminconv, Rminconc,
// Lrmin, Llmin, Llmax, Smin; "" for an empty field.
using Expected = std::array<const wchar_t*, 10>;

// Reads the fields as kLmin + i, so the ten field numbers must be consecutive and in the order of
// Expected and kNames. Inserting or reordering a field there would compare the wrong pairs.
void expectParameters(const tdesignstd& r, const Expected& e) {
  static const char* kNames[] = {"Lmin",     "Rmin",  "Amin",  "Smax",  "Rminconv",
                                 "Rminconc", "Lrmin", "Llmin", "Llmax", "Smin"};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(kNames[i]);
    EXPECT_EQ(r[kLmin + i], CString(e[i]));
  }
}

TEST(GermanCategoryTable, RowsOfBothSets) {
  struct Case {
    int set, category;
    const wchar_t* speed;
    Expected expected;
  } cases[] = {
      {1, 0, L"130", {L"", L"900", L"300", L"4", L"13000", L"8800", L"75", L"400.0", L"2000.0", L"1"}},
      {1, 1, L"120", {L"", L"720", L"240", L"4.5", L"10000", L"5700", L"75", L"400.0", L"2000.0", L"1"}},
      {1, 3, L"80", {L"", L"280", L"90", L"6", L"3000", L"2600", L"55", L"400.0", L"2000.0", L"1"}},
      {1, 4, L"70", {L"", L"190", L"90", L"6", L"2200", L"1200", L"", L"", L"", L"0.7"}},
      {1, 5, L"50", {L"", L"80", L"50", L"8", L"900", L"500", L"", L"", L"", L"0.7"}},
      {1, 6, L"30", {L"", L"10", L"", L"8", L"250", L"150", L"", L"", L"", L""}},
      // Speed matched as text only: a VS speed that no row has leaves Smin alone.
      {1, 4, L"60", {L"", L"", L"", L"", L"", L"", L"", L"", L"", L"0.7"}},
      {0, 0, L"120", {L"", L"720", L"240", L"4", L"16000", L"8800", L"65", L"", L"2400", L"1"}},
      {0, 3, L"60", {L"", L"120", L"40", L"8", L"2400", L"750", L"35", L"", L"1200", L"1"}},
      {0, 4, L"50", {L"", L"80", L"30", L"9", L"1400", L"500", L"30", L"", L"", L"1"}},
      {0, 5, L"100", {L"", L"450", L"150", L"5", L"8300", L"3800", L"55", L"", L"", L"1"}},
      {0, 6, L"60", {L"", L"120", L"40", L"10", L"2400", L"750", L"35", L"", L"", L"1"}},
      {0, 7, L"70", {L"", L"190", L"90", L"6", L"2200", L"1200", L"", L"", L"", L"1"}},
      {0, 9, L"40", {L"", L"45", L"30", L"8", L"450", L"250", L"", L"", L"", L"1"}},
      {0, 11, L"50", {L"", L"80", L"50", L"7", L"900", L"500", L"", L"", L"", L"1"}},
      {0, 12, L"70", {L"", L"10", L"", L"8", L"250", L"150", L"", L"", L"", L""}},
      {0, 17, L"40", {L"", L"10", L"", L"8", L"250", L"150", L"", L"", L"", L""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "set " << c.set << " category " << c.category << " speed "
                                    << CStringA(c.speed).GetString());
    // The stale texts must disappear even where the row has no Lmin or Llmax, which proves that
    // the fill clears old parameters; kRoadType is not one of them and must survive.
    tdesignstd r = test::recordWith({{kLmin, L"stale"}, {kLlmax, L"stale"}, {kRoadType, L"keep"}});
    fillGermanParameters(r, c.set, c.category, c.speed);
    expectParameters(r, c.expected);
    EXPECT_EQ(r[kRoadType], CString(L"keep"));
  }
}

TEST(GermanCategoryTable, ListsAndGuidelines) {
  ASSERT_EQ(germanCategories(0).size(), 18u);
  ASSERT_EQ(germanCategories(1).size(), 7u);
  EXPECT_STREQ(germanCategories(0)[12].name, L"D III");
  EXPECT_STREQ(germanCategories(1)[2].name, L"EKA 2");
  EXPECT_EQ(germanCategories(0)[3].speeds, (std::vector<const wchar_t*>{L"70", L"60", L"50"}));
  EXPECT_EQ(germanCategories(1)[6].speeds.size(), 2u);
  // The pairs sit at the edges of the blocks: in set 0 the message changes between categories 6
  // and 7 and between 11 and 12, in set 1 between 3 and 4. An index outside its list, such as 18,
  // 7 or -1, gives 0.
  const std::pair<std::pair<int, int>, int> guidelines[] = {{{0, 0}, 65004},  {{0, 6}, 65004}, {{0, 7}, 65012},
                                                            {{0, 11}, 65012}, {{0, 12}, 65013}, {{0, 17}, 65013},
                                                            {{0, 18}, 0},     {{1, 3}, 65018}, {{1, 4}, 65019},
                                                            {{1, 6}, 65019},  {{1, 7}, 0},     {{1, -1}, 0}};
  for (const auto& [at, message] : guidelines) {
    SCOPED_TRACE(testing::Message() << at.first << "/" << at.second);
    EXPECT_EQ(germanGuidelineMessage(at.first, at.second), message);
  }
}

TEST(AustrianCategoryTable, RowsBySpeed) {
  struct Case {
    const wchar_t* speed;
    Expected expected;
  } cases[] = {
      {L"130", {L"72", L"800", L"", L"4", L"15000", L"4500", L"36", L"", L"", L"1"}},
      {L"120", {L"67", L"600", L"", L"4.5", L"12000", L"3700", L"33", L"", L"", L"1"}},
      {L"40", {L"15", L"30", L"", L"12", L"400", L"400", L"11", L"", L"", L"1"}},
      {L"75", {L"", L"", L"", L"", L"", L"", L"", L"", L"", L"1"}},
  };
  // The last speed, 75, has no row, so the fields come out empty except Smin, which is 1 there as
  // in the other cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.speed).GetString());
    tdesignstd r;
    fillAustrianParameters(r, c.speed);
    expectParameters(r, c.expected);
  }
  EXPECT_EQ(austrianSpeeds().size(), 10u);
}

TEST(SwissCategoryTable, SpeedRowsAndGradeByTypeAndLocation) {
  tdesignstd r;
  fillSwissParameters(r, 1, 1, L"50");
  expectParameters(r, {L"", L"75", L"50", L"8", L"2100", L"1200", L"35", L"40", L"750", L""});
  fillSwissParameters(r, 0, 0, L"120");
  expectParameters(r, {L"", L"650", L"270", L"5", L"20000", L"8000", L"230", L"250", L"1800", L""});
  // Indexed by location first, while the fill takes the type first. The 0 is also what
  // recordNumber gives for an empty Smax; swissSpeeds has no list for that pair, type 2 at
  // location 1, either.
  const int smax[2][3] = {{5, 6, 10}, {6, 8, 0}};
  for (int location = 0; location < 2; ++location)
    for (int type = 0; type < 3; ++type) {
      SCOPED_TRACE(testing::Message() << "type " << type << " location " << location);
      // No row has a speed of 999, so Rmin must be empty, including the 650 left by the call
      // above, yet Smax still comes from type and location.
      fillSwissParameters(r, type, location, L"999");
      EXPECT_EQ(recordNumber(r[kSmax]), smax[location][type]);
      EXPECT_TRUE(r[kRmin].IsEmpty());
    }
}

TEST(SwissCategoryTable, SpeedListsByTypeAndLocation) {
  EXPECT_EQ(swissSpeeds(2, 0), (std::vector<const wchar_t*>{L"80", L"70", L"60", L"50"}));
  EXPECT_EQ(swissSpeeds(1, 1), (std::vector<const wchar_t*>{L"60", L"50", L"40"}));
  EXPECT_TRUE(swissSpeeds(2, 1).empty());
  EXPECT_TRUE(swissSpeeds(7, 3).empty());
}

TEST(DesignRecordText, NumbersAndTrimmedSpeeds) {
  EXPECT_EQ(recordNumber(L"4.5"), 4.5);
  // Leading blanks and tabs are skipped, and reading stops at the first character that is no part
  // of the number. A text without a number gives 0, so a caller cannot tell an empty field from a
  // typed 0.
  EXPECT_EQ(recordNumber(L" \t4.5 km/h"), 4.5);
  EXPECT_EQ(recordNumber(L""), 0.0);
  EXPECT_EQ(recordNumber(L"abc"), 0.0);
  EXPECT_EQ(recordInteger(L"17"), 17);
  EXPECT_EQ(recordInteger(L"-3"), -3);
  // With one decimal asked for, a zero decimal is dropped: 100, not 100.0.
  EXPECT_EQ(DecimalText(100.0, 1), L"100");
  EXPECT_EQ(DecimalText(82.5, 1), L"82.5");
  EXPECT_EQ(DecimalText(0.0, 1), L"0");
}

}  // namespace
}  // namespace lanes
