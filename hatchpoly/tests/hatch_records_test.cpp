// The hatch definition's records in a drawing: defaults, the settings record, the
// working record and the numbered records.
#include <gtest/gtest.h>

#include <memory>

#include "hatchpoly/plugin/hatch_poly.h"
#include "hatchpoly/plugin/messages.h"
#include "hatchpoly/plugin/record_lookup.h"
#include "libs/xlib/zarn_xrecord.h"
#include "pwsdk/database.h"

using namespace hatchpoly;

namespace {

// Each test gets its own database and makes it the working one, so records written by one test
// never reach another. TearDown takes it out of that role before m_db is destroyed.
class HatchRecords : public testing::Test {
 protected:
  void SetUp() override { pwdbHostApplicationServices()->setWorkingDatabase(m_db.get()); }
  void TearDown() override { pwdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  bool has(const CString& name) {
    PwDbDictionary* named = nullptr;
    m_db->getNamedObjectsDictionary(named, PwDb::kForRead);
    const bool found = named->has(name.GetString());
    named->close();
    return found;
  }
  std::unique_ptr<PwDbDatabase> m_db = std::make_unique<PwDbDatabase>();
};

}  // namespace

TEST_F(HatchRecords, DefaultsThenSettingsOnlyWithAFillColourThenTheWorkingRecord) {
  CHatchPoly h(kHatchPolyKey);
  // Set before loading so that the later check can tell a kept value from a default:
  // copyFromDCT_LDD returns false here, yet has filled the fields below.
  h.perpendicularLines = 1;
  EXPECT_FALSE(h.copyFromDCT_LDD());
  EXPECT_EQ(h.cut, 0);
  EXPECT_EQ(h.layer, getMessageText(10027));
  EXPECT_EQ(h.solidColor, 82);
  EXPECT_EQ(h.hatchDensity, L"2.0");
  EXPECT_EQ(h.scaleLongLines, L"100");
  EXPECT_EQ(h.scaleShortLines, L"50");
  EXPECT_EQ(h.boundaryType, L"EDGES");
  EXPECT_EQ(h.perpendicularLines, 1);  // not a default: the instance keeps it

  ZarnXrecord settings(L"ZARN_PI");
  settings.Set(L"FC_DELTA", 1, CString(L"5"));
  h.copyFromDCT_LDD();
  EXPECT_EQ(h.hatchDensity, L"2.0");  // no FC_FILLCLR: the settings are ignored
  settings.Set(L"FC_FILLCLR", 1, CString(L"abc"));
  settings.Set(L"FC_SIMET", 1, CString(L"yes"));
  h.copyFromDCT_LDD();
  EXPECT_EQ(h.hatchDensity, L"5");
  // Text that is not a number reads as 0: "abc" replaces the default 82.
  EXPECT_EQ(h.solidColor, 0);
  EXPECT_EQ(h.considerAngleBisectors, 0);

  h.hatchDensity = L"3";
  h.cut = 1;
  ASSERT_TRUE(h.copyToDCT_LDD());
  // The settings record still says 5, so reading back 3 shows that the working record wins once it
  // exists.
  CHatchPoly again(kHatchPolyKey);
  again.copyFromDCT_LDD();
  EXPECT_EQ(again.hatchDensity, L"3");
  EXPECT_EQ(again.cut, 1);
}

TEST_F(HatchRecords, NewRecordsTakeTheFirstFreeNumberAndEveryRecordIsFound) {
  CHatchPoly h(kHatchPolyKey);
  h.copyFromDCT_LDD();
  h.holderHandlesEdgesUp = L"2A1";
  int n = 0;
  for (int k = 1; k <= 3; ++k) {
    h.holderHandlesEdgesDown.Format(L"B%d", k);
    ASSERT_TRUE(h.copyToDCT_N(&n));
    EXPECT_EQ(n, k);
  }
  ASSERT_TRUE(removeRecord(kHatchPolyKey, 2));
  // Record 3 exists, but the gap at 2 is filled before 4 is used. This copy also carries B3, the
  // last value set in the loop.
  ASSERT_TRUE(h.copyToDCT_N(&n));
  EXPECT_EQ(n, 2);
  // With records 1 and 2 gone only two entries remain, but record 3 is still found.
  ASSERT_TRUE(removeRecord(kHatchPolyKey, 1));
  // The refilled record 2 holds B3 too. It has to go, or the search from 1 would stop there
  // instead of at 3.
  ASSERT_TRUE(removeRecord(kHatchPolyKey, 2));
  CStringArray list;
  int found = -1;
  EXPECT_TRUE(findHatchPolyRecord(kHatchPolyKey, 1, L"HOLDER_HANDLES_EDGES_DOWN", L"B3", list, found));
  EXPECT_EQ(found, 3);
  // The number passed in is where the search starts, so from 4 the existing record 3 is out of
  // reach and the result is reset to -1.
  EXPECT_FALSE(findHatchPolyRecord(kHatchPolyKey, 4, L"HOLDER_HANDLES_EDGES_DOWN", L"B3", list, found));
  EXPECT_EQ(found, -1);
}

TEST_F(HatchRecords, SplitListKeepsEmptyItemsBetweenSeparatorsOnly) {
  struct Case {
    const wchar_t* text;
    std::vector<CString> items;
  };
  // Blanks around an item are trimmed, a separator at the end adds no item, and empty text gives
  // an empty list.
  const Case cases[] = {
      {L" 2A1 ; 2A2 ", {L"2A1", L"2A2"}},
      {L"2A1;2A2;", {L"2A1", L"2A2"}},
      {L"2A1;;2A2", {L"2A1", L"", L"2A2"}},
      {L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.text).GetString());
    CStringArray out;
    splitList(c.text, L";", out);
    ASSERT_EQ(out.GetSize(), static_cast<int>(c.items.size()));
    for (size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(out[static_cast<int>(i)], c.items[i]);
  }
}

TEST_F(HatchRecords, CopyingAFourPointRecordReplacesTheWorkingPoints) {
  CHatchPoly h(kHatchPolyKey);
  h.copyFromDCT_LDD();
  h.boundaryType = L"4BOUNDING_POINTS";
  for (int k = 0; k < 4; ++k) h.boundingPoints.append(PwGePoint3d(k, 10.0 * k, 0));
  int n = 0;
  ASSERT_TRUE(h.copyToDCT_N(&n));
  CHatchPoly edges(kHatchPolyKey);
  edges.copyFromDCT_LDD();
  // These points all have y = -1, so any left over from the old working record would show:
  // appending would give 8 points, while replacing gives 4 with y = 10 * 3 = 30 in the last.
  for (int k = 0; k < 4; ++k) edges.boundingPoints.append(PwGePoint3d(-k, -1, 0));
  ASSERT_TRUE(edges.copyToDCT_LDD());
  ASSERT_TRUE(copyRecordToLDD(kHatchPolyKey, n));
  CHatchPoly back(kHatchPolyKey);
  back.copyFromDCT_LDD();
  ASSERT_EQ(back.boundingPoints.length(), 4);
  EXPECT_EQ(back.boundingPoints[3].y, 30.0);
  EXPECT_EQ(back.boundaryType, L"4BOUNDING_POINTS");
}
