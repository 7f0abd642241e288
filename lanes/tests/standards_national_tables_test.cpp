/*
 * Pins the texts that the national fill functions write into a tdesignstd record, together with
 * the speed and category lists that go with them. A test gives a fill function a record and the
 * table indices, then hands the record to expectFields. Several tests reuse one record for call
 * after call, so an expected empty field can also show that the value of an earlier call was
 * cleared; the order of those calls is part of the test. An index or speed without a row shows up
 * as empty texts or an empty list.
 */
#include "lanes/core/standards_national_tables.h"

#include <gtest/gtest.h>

#include "lanes/tests/standards_test_support.h"

namespace lanes {
namespace {

// Expected texts by field; fields not named must be empty unless kept from the start.
struct Field {
  int field;
  const wchar_t* text;
};

// Compares just the listed fields, as exact text: 4.5 and 4.50 would differ. An empty text in the
// list demands an empty field, which is how the tests state that a table has no value or that an
// old one was wiped.
void expectFields(const tdesignstd& r, std::initializer_list<Field> expected) {
  for (const Field& f : expected) {
    SCOPED_TRACE(testing::Message() << "field " << f.field);
    EXPECT_EQ(r[f.field], CString(f.text));
  }
}

TEST(FurtherCategoryTables, AustriaWithoutArcLength) {
  tdesignstd r = test::recordWith({{kRoadCategory, L"3"}, {kClimaticZone, L"x"}});
  fillAustrianTableParameters(r, L"120");
  expectFields(r, {{kRoadCategory, L"3"}, {kDesignSpeed, L"120"}, {kRmin, L"600"}, {kLmin, L"67"},
                   {kRminconv, L"12000"}, {kRminconc, L"3700"}, {kSmax, L"4.5"}, {kSmin, L"1"}, {kLrmin, L""},
                   {kClimaticZone, L""}});
  // A speed of 85 has no row: Rmin, 600 from the call before, must go, while the speed itself and
  // Smin 1 are still written.
  fillAustrianTableParameters(r, L"85");
  expectFields(r, {{kDesignSpeed, L"85"}, {kRmin, L""}, {kSmin, L"1"}});
}

TEST(FurtherCategoryTables, CzechRowsAndGrades) {
  struct Case {
    int category, terrain;
    const wchar_t* speed;
    std::initializer_list<Field> expected;
  };
  const Case cases[] = {
      {11, 2, L"30", {{kRmin, L"35"}, {kLmin, L"30"}, {kRminconv, L""}, {kRminconc, L""}, {kSmax, L"12"}}},
      // Published as it stands: 90 km/h asks a larger radius than 100 km/h.
      {6, 0, L"90", {{kRmin, L"1000"}, {kSmax, L"4"}, {kTerrainType, L"0"}, {kRoadCategory, L"6"}}},
      {5, 0, L"100", {{kRmin, L"900"}, {kRminconv, L"7500"}, {kSmax, L"3.5"}}},
      {0, 2, L"100", {{kSmax, L"4.5"}, {kSmin, L"1"}, {kAmin, L""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.category << "/" << c.terrain);
    tdesignstd r;
    fillCzechParameters(r, c.category, c.terrain, c.speed);
    expectFields(r, c.expected);
  }
  EXPECT_EQ(czechSpeeds(11, 2), (SpeedList{L"30"}));
  EXPECT_EQ(czechSpeeds(0, 2), (SpeedList{L"100", L"80"}));
  // Categories run from 0 to 11, so 12 is the first one past the end.
  EXPECT_TRUE(czechSpeeds(12, 0).empty());
  EXPECT_EQ(czechCategories().size(), 12u);
}

TEST(FurtherCategoryTables, GermanUserCategoryKeepsTypedParameters) {
  tdesignstd r = test::recordWith({{kRmin, L"333"}, {kProjectSpeed, L"70"}, {kClimaticZone, L"I"}});
  // Must run before the table categories, which overwrite typed values. The user category stores
  // its own number, 18, and the speed, but leaves the typed Rmin of 333 alone.
  fillGermanTableParameters(r, kGermanUserCategory, L"110");
  expectFields(r, {{kRoadCategory, L"18"}, {kDesignSpeed, L"110"}, {kRmin, L"333"}, {kProjectSpeed, L"70"},
                   {kClimaticZone, L"I"}});
  // Leaving the user category replaces 333 by the table's 10 and clears the typed project speed.
  fillGermanTableParameters(r, 12, L"40");
  expectFields(r, {{kRmin, L"10"}, {kSmax, L"8"}, {kRminconv, L"250"}, {kRminconc, L"150"}, {kSmin, L""},
                   {kProjectSpeed, L""}});
  fillGermanTableParameters(r, 0, L"100");
  expectFields(r, {{kRmin, L"450"}, {kLrmin, L""}, {kAmin, L"150"}, {kLlmax, L"2000"}, {kSmin, L"1"}});
  EXPECT_EQ(germanTableSpeeds(kGermanUserCategory).size(), 9u);
  EXPECT_EQ(germanTableSpeeds(4), (SpeedList{L"50"}));
}

TEST(FurtherCategoryTables, CroatiaAndSerbiaMontenegro) {
  tdesignstd r;
  fillCroatianParameters(r, Country::kSerbiaMontenegro, 2, 0, 0);
  expectFields(r, {{kDesignSpeed, L"100"}, {kSmax, L""}, {kRmin, L"450"}, {kRminconc, L"5104"}, {kSmin, L"1"}});
  // The same indices, 5 and 3, are used again for Croatia below. Both give 30 km/h, but here Smax
  // is 12 and Lrmin empty, there Smax is empty and Lrmin 8, so mixing up the two tables would
  // fail.
  fillCroatianParameters(r, Country::kSerbiaMontenegro, 5, 3, 0);
  expectFields(r, {{kDesignSpeed, L"30"}, {kSmax, L"12"}, {kLmin, L"25"}, {kLrmin, L""}});
  fillCroatianParameters(r, Country::kCroatia, 0, 0, 0);
  expectFields(r, {{kDesignSpeed, L"120"}, {kSmax, L"4.0"}, {kLrmin, L"33"}, {kRminconv, L"19000"}});
  fillCroatianParameters(r, Country::kCroatia, 5, 3, 0);
  expectFields(r, {{kDesignSpeed, L"30"}, {kSmax, L""}, {kLrmin, L"8"}});
  // A country with neither table still gets category, terrain, speed and Smin; Rmin and Smax come
  // out empty.
  fillCroatianParameters(r, Country::kGermany, 1, 0, 2);
  expectFields(r, {{kRoadCategory, L"1"}, {kTerrainType, L"0"}, {kDesignSpeed, L"80"}, {kSmin, L"1"}, {kRmin, L""},
                   {kSmax, L""}});
}

TEST(FurtherCategoryTables, HungaryByAreaAndSpeed) {
  tdesignstd r;
  fillHungarianParameters(r, 1, 5, L"30");
  expectFields(r, {{kRoadType, L"1"}, {kSmax, L"15"}, {kLlmax, L"600"}, {kRminconv, L"160"}, {kRminconc, L"250"}});
  fillHungarianParameters(r, 0, 0, L"140");
  expectFields(r, {{kRoadType, L"0"}, {kSmax, L"4"}, {kAmin, L"350"}, {kLmin, L""}});
  EXPECT_EQ(hungarianSpeeds(1, 0), (SpeedList{L"110", L"90"}));
  EXPECT_TRUE(hungarianSpeeds(2, 0).empty());
}

TEST(FurtherCategoryTables, PolandByAreaCategoryAndLanes) {
  tdesignstd r;
  fillPolishParameters(r, 0, 0, 1, L"120", L"130");
  expectFields(r, {{kRminconv, L""}, {kRmin, L"750"}, {kProjectSpeed, L"130"}, {kNumLanes, L"1"}});
  fillPolishParameters(r, 0, 0, 0, L"120", L"120");
  expectFields(r, {{kRminconv, L"12000"}, {kDesignSpeed, L"120"}, {kProjectSpeed, L"120"}});
  fillPolishParameters(r, 1, 4, 1, L"40", L"40");
  expectFields(r, {{kRmin, L"50"}, {kSmax, L"10"}, {kRminconv, L"600"}, {kRoadType, L"1"}});
  // Same call as before except for the lane index, 0 in place of 1: this alone turns Rminconv from
  // 600 to empty.
  fillPolishParameters(r, 1, 4, 0, L"40", L"40");
  expectFields(r, {{kRminconv, L""}});
  fillPolishParameters(r, 1, 1, 0, L"60", L"60");
  expectFields(r, {{kRmin, L"120"}});
  EXPECT_TRUE(polishDesignSpeeds(1, 6).empty());
  EXPECT_EQ(polishProjectSpeeds(0, 3).size(), 5u);
}

TEST(FurtherCategoryTables, RussiaOutsideAndInSettlements) {
  tdesignstd r;
  fillRussianParameters(r, 1, 6, 2, 4, 1);
  expectFields(r, {{kDesignSpeed, L"60"}, {kRmin, L"125"}, {kSmax, L"70"}, {kRminconc, L"500"}, {kSmin, L"10"},
                   {kCrossSlopeType, L"1"}, {kClimaticZone, L"4"}, {kRoadType, L"1"}});
  fillRussianParameters(r, 0, 0, 2, 0, 0);
  expectFields(r, {{kDesignSpeed, L"80"}, {kRmin, L"250"}, {kRminconc, L"1000"}, {kSmax, L"60"}, {kRminconv, L"5000"}});
  // Only the third index differs from the call above: 0 in place of 2 lifts the speed from 80 to
  // 150 and Rmin from 250 to 1200.
  fillRussianParameters(r, 0, 0, 0, 0, 0);
  expectFields(r, {{kDesignSpeed, L"150"}, {kRmin, L"1200"}, {kRminconc, L"8000"}});
  EXPECT_EQ(russianCategoryCount(1), 8);
  // Indices without a speed must give an empty text and not a null pointer, which would fail this
  // comparison.
  EXPECT_STREQ(russianSpeed(0, 6, 0), L"");
}

TEST(FurtherCategoryTables, SloveniaInterpolatesBetweenSpeeds) {
  struct Case {
    double typed;
    std::initializer_list<Field> expected;
  };
  const Case cases[] = {
      {87.5, {{kDesignSpeed, L"87.5"}, {kRmin, L"325"}, {kLmin, L"85"}, {kRminconv, L"5500"}, {kRminconc, L"3750"}}},
      {130, {{kDesignSpeed, L"130"}, {kRmin, L"900"}, {kRminconc, L"15000"}}},
      {29, {{kDesignSpeed, L"30"}, {kRmin, L"25"}, {kLmin, L"20"}}},
      {200, {{kDesignSpeed, L"130"}, {kRminconv, L"20000"}}},
      {45, {{kRmin, L"60"}, {kRminconv, L"900"}}},
  };
  // The typed speed is limited to the range 30 to 130, and the record shows the limited value: 29
  // becomes 30 with Rmin 25, 200 becomes 130. A speed inside the range, such as 87.5, is kept and
  // gives in-between values.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    tdesignstd r;
    fillSlovenianParameters(r, 0, 0, 0, c.typed);
    expectFields(r, c.expected);
  }
  // 29 is refused as input although the fill above raises it to 30; both ends of the range are
  // accepted.
  EXPECT_FALSE(slovenianSpeedAccepted(29));
  EXPECT_TRUE(slovenianSpeedAccepted(30));
  EXPECT_TRUE(slovenianSpeedAccepted(130));
  // Grades by the category's row: message 439 has none; function 2 category 1 is row 4.
  tdesignstd r;
  fillSlovenianParameters(r, 3, 1, 0, 40);
  expectFields(r, {{kSmax, L""}, {kSmin, L"1"}, {kRoadType, L"3"}, {kRoadCategory, L"1"}});
  fillSlovenianParameters(r, 2, 1, 3, 40);
  expectFields(r, {{kSmax, L"15"}});
  EXPECT_STREQ(slovenianTableSpeed(3, 1, 2), L"");
  EXPECT_STREQ(slovenianTableSpeed(0, 1, 3), L"70");
  EXPECT_EQ(slovenianCategoryCount(0), 3);
}

}  // namespace
}  // namespace lanes
