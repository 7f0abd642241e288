// The per-alignment records: lanes, widening points, the design-standard fields, the
// synchronisation with the alignments, and the export getLanes.
#include <gtest/gtest.h>

#include "lanes/plugin/build_lanes.h"
#include "lanes/plugin/lanes_export.h"
#include "lanes/plugin/messages.h"
#include "lanes/plugin/record_access.h"
#include "lanes/tests/lanes_fixture.h"
#include "pwsdk/database.h"

namespace lanes {
namespace {

using testing::LanesDrawing;

// Builds a list from rows of number, label, width and driving flag, all as text, in the order
// given. The rows are not sorted here, which lets a test see what order the store makes of them.
LaneList stored(std::initializer_list<std::array<const wchar_t*, 4>> lanes) {
  LaneList list;
  for (const auto& l : lanes) list.append(l[0], l[1], l[2], l[3]);
  return list;
}

class LanesStore : public LanesDrawing {
 protected:
  // Saves the drawing and makes the reopened one the working drawing.
  void saveAndReopen() {
    const std::wstring file = (m_scratch.path() / "lanes.dxf").wstring();
    ASSERT_EQ(m_drawing->saveAs(file.c_str()), Pwdb::eOk);
    auto reopened = std::make_unique<PwDbDatabase>(false);
    ASSERT_EQ(reopened->readDxfFile(file.c_str()), Pwdb::eOk);
    // The reopened drawing becomes the working one before the assignment below destroys the old
    // one, so the host services are not left pointing at a deleted database.
    pwdbHostApplicationServices()->setWorkingDatabase(reopened.get());
    m_drawing = std::move(reopened);
  }
};

TEST_F(LanesStore, LanesComeBackByNumberWithTheirOwnValuesAfterSaveAndOpen) {
  // Writing the name first makes the alignment's dictionary. writeAlignmentLanes does not make
  // one: for the unknown handle FF in the next test it stores nothing and returns 0.
  ASSERT_TRUE(writeRecordText(alignmentDictionary(L"1A"), L"NAME", L"Achse 1"));
  const LaneList lanes = stored({{L"1", L"R1", L"3.5", L"1"},
                                 {L"-1", L"L1", L"3.25", L"1"},
                                 {L"2", L"R2", L"2.5", L"0"},
                                 {L"-2", L"L2", L"3.0", L"1"}});
  EXPECT_EQ(writeAlignmentLanes(L"1A", lanes), 4);
  saveAndReopen();
  LaneList back;
  EXPECT_EQ(readAlignmentLanes(L"1A", back), 4);
  // The lanes went in as 1, -1, 2, -2 and come back in rising order of number. Labels, widths and
  // driving flags must move along with their numbers, so lane 2 still has its 2.5 and its 0.
  EXPECT_EQ(back.numbers, (std::vector<std::wstring>{L"-2", L"-1", L"1", L"2"}));
  EXPECT_EQ(back.labels, (std::vector<std::wstring>{L"L2", L"L1", L"R1", L"R2"}));
  // Widths are stored as reals and read back as text with six decimals, so "3.5" returns as
  // "3.500000".
  EXPECT_EQ(back.widths, (std::vector<std::wstring>{L"3.000000", L"3.250000", L"3.500000", L"2.500000"}));
  EXPECT_EQ(back.driving, (std::vector<std::wstring>{L"1", L"1", L"1", L"0"}));
}

TEST_F(LanesStore, MalformedLaneGroupsAreCountedAndTheCompleteOnesKept) {
  // A complete lane takes four items: a text 1, a real 40 and two integers 70. The first case
  // stops after three items and yields no lane; the second has four and then two, so one lane is
  // kept although the result still reports the damage.
  const struct {
    const char* what;
    std::vector<PwRbItem> items;
    int result;
    size_t lanes;
  } cases[] = {
      {"last 70 missing",
       {PwRbItem::makeText(1, L"A"), PwRbItem::makeReal(40, 3.5), PwRbItem::makeInt(70, 1)},
       kLanesMalformed, 0},
      {"one lane and a cut one",
       {PwRbItem::makeText(1, L"A"), PwRbItem::makeReal(40, 3.5), PwRbItem::makeInt(70, 1), PwRbItem::makeInt(70, 1),
        PwRbItem::makeText(1, L"B"), PwRbItem::makeReal(40, 3.0)},
       kLanesMalformed, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(storeRecord(alignmentDictionary(L"2B"), L"LANES", c.items, true), 1);
    LaneList back;
    EXPECT_EQ(readAlignmentLanes(L"2B", back), c.result);
    EXPECT_EQ(back.count(), c.lanes);
  }
  // Without a dictionary, reading gives a result code of its own, different from the one for
  // malformed groups.
  LaneList none;
  EXPECT_EQ(readAlignmentLanes(L"FF", none), kLanesNoDictionary);
  EXPECT_EQ(writeAlignmentLanes(L"FF", stored({{L"1", L"R1", L"3.5", L"1"}})), 0) << "the dictionary is not made here";
}

TEST_F(LanesStore, WideningPointsRoundTripWithTheLeftValuesStoredOutermostFirst) {
  ASSERT_TRUE(writeRecordText(alignmentDictionary(L"1A"), L"NAME", L"Achse 1"));
  twidening p;
  p.element = 2;
  p.station = 12.5;
  p.left = {0.4, 0};
  p.right = {kUnsetWidening};
  // The 5 is a number stored beside the points and handed back through the count pointer; the
  // result 1 is the number of points written.
  EXPECT_EQ(writeWidenings(L"1A", 5, {p}), 1);
  std::vector<PwRbItem> items;
  ASSERT_EQ(readRecordItems(alignmentDictionary(L"1A"), L"WIDENINGS", items), 0);
  ASSERT_EQ(items.size(), 8u);
  // The left values {0.4, 0} are stored in reverse, so item 5 holds 0 and item 6 holds 0.4.
  // Reading turns them round again, as the check of back[0].left shows.
  EXPECT_EQ(items[5].real(), 0);
  EXPECT_EQ(items[6].real(), 0.4);
  saveAndReopen();
  int count = 0;
  std::vector<twidening> back;
  EXPECT_EQ(readWidenings(L"1A", &count, back), 1);
  EXPECT_EQ(count, 5);
  ASSERT_EQ(back.size(), 1u);
  // The test never sets kind, and -1 is what comes back for it.
  EXPECT_EQ(back[0].kind, -1);
  EXPECT_EQ(back[0].element, 2);
  EXPECT_EQ(back[0].station, 12.5);
  EXPECT_EQ(back[0].left, (std::vector<double>{0.4, 0}));
  EXPECT_EQ(back[0].right, (std::vector<double>{kUnsetWidening}));
  std::vector<twidening> missing;
  // A handle without records gives -2 rather than 0, and a null count pointer is accepted.
  EXPECT_EQ(readWidenings(L"2B", nullptr, missing), -2);
}

TEST_F(LanesStore, SynchronisationNamesNewAlignmentsAndErasesRecordsOfVanishedOnes) {
  const CString handle = addRoad();
  ASSERT_FALSE(handle.IsEmpty());
  // Neither 77 nor 78 belongs to an alignment in the drawing; one has a name and the other an
  // empty one. Both record sets have to go, which leaves the road's handle as the single key.
  ASSERT_TRUE(writeRecordText(alignmentDictionary(L"77"), L"NAME", L"Weg"));
  ASSERT_TRUE(writeRecordText(alignmentDictionary(L"78"), L"NAME", L""));
  // The connection is held while the sites are collected and is given back after the collected
  // array has been released.
  ASSERT_GT(zarn_gwx_getGrdxObject(nullptr, nullptr), 0);
  CPtrArray sites;
  collectSitesAndAlignments(sites);
  zarn_gwx_relsites(&sites);
  zarn_gwx_releaseGrdxObject();
  EXPECT_EQ(readRecordText(alignmentDictionary(handle), L"NAME"), L"Achse 1");
  EXPECT_EQ(readRecordText(alignmentDictionary(handle), L"SITE"), L"Ortsumgehung");
  CStringArray keys;
  listDictionaryKeys(kAlignmentDictPrefix, keys);
  ASSERT_EQ(keys.GetSize(), 1);
  EXPECT_EQ(keys[0], handle);
}

TEST_F(LanesStore, ARecordSetLeftUnderAVanishedHandleMovesToTheAlignmentOfItsNameAndSite) {
  // The records under 77 carry the name and site that the road will get, but another handle.
  // Synchronisation matches them by that pair and moves them, so the category 8 turns up under the
  // new handle and 77 is left empty.
  ASSERT_TRUE(writeRecordText(alignmentDictionary(L"77"), L"NAME", L"Achse 1"));
  ASSERT_TRUE(writeRecordText(alignmentDictionary(L"77"), L"SITE", L"Ortsumgehung"));
  ASSERT_TRUE(writeRecordText(alignmentDictionary(L"77"), L"ROAD_CATEGORY", L"8"));
  const CString handle = addRoad();
  ASSERT_GT(zarn_gwx_getGrdxObject(nullptr, nullptr), 0);
  CPtrArray sites;
  collectSitesAndAlignments(sites);
  // Entry 0 is named by message 9003, so the road's own site follows at index 1.
  const auto* site = static_cast<tsite*>(sites[1]);
  EXPECT_EQ(site->alignments[0]->standard[0], L"8");
  EXPECT_EQ(site->alignments[0]->standard[6], L"0");
  EXPECT_EQ(site->alignments[0]->standard[8], L"-1") << "no design speed";
  EXPECT_EQ(static_cast<tsite*>(sites[0])->name, getMessageText(9003));
  // The checks through `site` stand before this call, which takes the collected entries back. What
  // follows reads from the drawing's dictionaries instead.
  zarn_gwx_relsites(&sites);
  zarn_gwx_releaseGrdxObject();
  EXPECT_EQ(readRecordText(alignmentDictionary(handle), L"ROAD_CATEGORY"), L"8");
  EXPECT_TRUE(readRecordText(alignmentDictionary(L"77"), L"NAME").IsEmpty());
}

TEST_F(LanesStore, GetLanesNeedsADocumentAndLeavesThePointerAloneWithout) {
  // The address 0x1 is a marker that is compared and never followed. If the call wrote to the
  // pointer, even a null, the second check would notice.
  SAFEARRAY* array = reinterpret_cast<SAFEARRAY*>(0x1);
  EXPECT_EQ(getLanesArray("1A", &array), 0);
  EXPECT_EQ(array, reinterpret_cast<SAFEARRAY*>(0x1));
}

}  // namespace
}  // namespace lanes
