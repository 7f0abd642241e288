// The legend plug-in's drawing helpers on a drawing of their own: the record chain
// and its reader, the dictionary record writer, extended data, layers and erasing.
#include <gtest/gtest.h>

#include <memory>

#include "legend/plugin/drawing_helpers.h"
#include "legend/plugin/legend_insert.h"
#include "legend/plugin/legend_read_back.h"

namespace {

// The helpers work on the host's working database, so each test gets a fresh one of its own and
// leaves null behind. The reset in TearDown comes before the fixture's members are destroyed, so
// the host never points at a deleted database.
class LegendHelpers : public testing::Test {
 protected:
  void SetUp() override { pwdbHostApplicationServices()->setWorkingDatabase(m_db.get()); }
  void TearDown() override { pwdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  PwDbObjectId addLine() {
    return legend::addEntityToModelSpace(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 1, 0)), true);
  }

  std::unique_ptr<PwDbDatabase> m_db = std::make_unique<PwDbDatabase>();
};

TEST_F(LegendHelpers, ARecordWrittenUnderAKeyReadsBackIntoTheLegend) {
  // A real line stands in for the frame, so that its handle opens and yields extents.
  const PwDbObjectId frame = addLine();
  resbuf* chain = nullptr;
  // Prepending reverses the order, so the texts are listed from last to first. Read from the
  // front, the chain gives "RE85 Schacht", "0", "", "1.5" as row 0 and the "RE85 Baum" texts as
  // row 1.
  for (const wchar_t* text : {L"2", L"Linde|Eiche", L"Bäume", L"RE85 Baum", L"1.5", L"", L"0", L"RE85 Schacht"})
    chain = legend::prependStringItem(text, chain);
  chain = legend::prependStringItem(L"Standard", chain);
  chain = legend::prependInt32Item(3, chain);
  chain = legend::prependHandleItem(frame.handle(), chain);
  chain = legend::prependRealItem(legend::kLegendRecordMark, chain);
  // The writer releases the chain here, so it must not be used afterwards.
  ASSERT_TRUE(legend::WriteDictionaryXrecord(L"VELM_LEGEND", L"Legende000", chain, true));
  ASSERT_TRUE(legend::WriteDictionaryXrecord(L"VELM_LEGEND", L"Legende001",
                                             legend::prependRealItem(1.0, nullptr), true));

  resbuf* record = legend::ReadDictionaryXrecord(L"VELM_LEGEND", L"Legende000");
  ASSERT_NE(record, nullptr) << "an earlier record stays when another is added";
  legend::LegendDefinition read;
  EXPECT_TRUE(legend::legendFromRecord(record, read));
  pwutRelRb(record);
  EXPECT_EQ(read.snapCorner, 3);
  EXPECT_EQ(read.textStyle, L"Standard");
  ASSERT_EQ(read.rowCount(), 2u);
  EXPECT_EQ(read.blockNames[1], L"RE85 Baum");
  EXPECT_EQ(read.layerNames[1], L"Bäume");
  EXPECT_EQ(read.descriptions[1], L"Linde|Eiche");
  EXPECT_EQ(read.spacings[0], L"1.5");
  // A missing key and a missing dictionary both give null.
  EXPECT_EQ(legend::ReadDictionaryXrecord(L"VELM_LEGEND", L"Legende002"), nullptr);
  EXPECT_EQ(legend::ReadDictionaryXrecord(L"NOTHERE", L"Legende000"), nullptr);
}

TEST_F(LegendHelpers, IncompleteRecordsFillWhatTheyHold) {
  struct Case {
    const char* name;
    bool startsWithReal;
    bool cornerIsInteger;
    int texts;  // text items after the corner
    bool result;
    size_t rows;
  };
  // The first text is the style and every four after it make a row: 9 texts give two rows, 5 give
  // one, and 3 leave only a block and a layer, which count as no row. A wrong mark or corner makes
  // the result false, yet the rows are still filled.
  const Case cases[] = {
      {"complete", true, true, 9, true, 2},
      {"not a legend record", false, true, 5, false, 1},
      {"corner of another type", true, false, 5, false, 1},
      {"rows cut short", true, true, 3, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resbuf* chain = nullptr;
    // Counting down puts the text with index 0 in last, so "Stil" ends up in front of the others.
    for (int i = c.texts; i-- > 0;) chain = legend::prependStringItem(i == 0 ? L"Stil" : L"x", chain);
    chain = c.cornerIsInteger ? legend::prependInt32Item(1, chain) : legend::prependRealItem(1.0, chain);
    chain = legend::prependStringItem(L"0", chain);  // a handle that finds nothing
    chain = c.startsWithReal ? legend::prependRealItem(2008.0, chain) : legend::prependStringItem(L"x", chain);
    legend::LegendDefinition read;
    // This old row must vanish in each case, even where the record brings no complete row.
    read.appendRow(L"old", L"old", L"old", L"old");
    EXPECT_EQ(legend::legendFromRecord(chain, read), c.result);
    EXPECT_EQ(read.rowCount(), c.rows);
    EXPECT_EQ(read.textStyle, L"Stil");
    pwutRelRb(chain);
  }
}

TEST_F(LegendHelpers, ExtendedDataWritersSkipNullIdsAndCountWhatTheyWrote) {
  const PwDbObjectId target = addLine(), other = addLine();
  PwDbEntity* entity = legend::openEntity(target, PwDb::kForWrite);
  ASSERT_NE(entity, nullptr);
  // The null id stands in the middle, so the writer must pass over it and go on to the next.
  const PwDbObjectId ids[] = {other, PwDbObjectId(), target};
  EXPECT_EQ(legend::setXdataHandles(entity, L"LEGEND_TEST", ids, 3), 2);
  const double reals[] = {1.5, -2.0};
  // Written under another application name, which must leave the handles set before in place.
  EXPECT_EQ(legend::setXdataReals(entity, L"LEGEND_REALS", reals, 2), 2);
  resbuf* data = entity->xData(L"LEGEND_TEST");
  entity->close();
  ASSERT_NE(data, nullptr);
  int handles = 0;
  // The chain's first item is the application name, so counting starts behind it; 1005 is the code
  // of a handle.
  for (resbuf* item = data->rbnext; item; item = item->rbnext) handles += item->restype == 1005;
  EXPECT_EQ(handles, 2);
  pwutRelRb(data);
}

TEST_F(LegendHelpers, LayersAreMadeOnlyWhenAskedAndErasingCountsWhatWasErased) {
  // Without leave to create, a missing layer is only reported. The next call makes it.
  EXPECT_FALSE(legend::ensureLayer(L"Symbole", false));
  EXPECT_TRUE(legend::ensureLayer(L"Symbole", true));
  EXPECT_FALSE(legend::ensureLayer(nullptr, true));
  legend::ensureLayerWithColour(L"Rahmen", 0x0000FF);
  std::vector<CString> names;
  // The three are layer "0", which a new drawing already has, and the two made above; the null
  // name added none.
  EXPECT_EQ(legend::collectLayerNames(names), 3);
  EXPECT_EQ(names.back(), L"Rahmen");

  const PwDbObjectId a = addLine(), b = addLine();
  const PwDbObjectId first[] = {a};
  EXPECT_EQ(legend::eraseEntities(first, 1), 1);
  const PwDbObjectId again[] = {a, PwDbObjectId(), b};
  // Of the three ids only b counts, as a is already erased and the middle one is null.
  EXPECT_EQ(legend::eraseEntities(again, 3), 1) << "the erased line does not open again";
  // Handles are hexadecimal, so "ZZ" is none and gives the null id.
  EXPECT_TRUE(legend::idFromHandle(L"ZZ").isNull());
}

TEST_F(LegendHelpers, AnExistingBlockIsFoundWithItsExtentsWithoutAFile) {
  PwDbBlockTable* blocks = nullptr;
  ASSERT_EQ(m_db->getBlockTable(blocks, PwDb::kForWrite), Pwdb::eOk);
  auto block = std::make_unique<PwDbBlockTableRecord>();
  block->setName(L"RE85 Punkt");
  PwDbObjectId blockId;
  ASSERT_EQ(blocks->add(block.get(), blockId), Pwdb::eOk);
  block->appendPwDbEntity(new PwDbLine(PwGePoint3d(-1, 0, 0), PwGePoint3d(2, 4, 0)));
  // Once added, the record belongs to the drawing. The pointer therefore gives it up before
  // closing, or it would be deleted twice.
  block.release()->close();
  blocks->close();

  EXPECT_EQ(legend::FindOrInsertBlock(L"RE85 Punkt"), blockId);
  PwDbExtents extents;
  EXPECT_EQ(legend::GetBlockExtents(L"RE85 Punkt", &extents), blockId);
  // The line in the block runs from (-1, 0) to (2, 4), which sets the extents expected here.
  EXPECT_DOUBLE_EQ(extents.minPoint().x, -1);
  EXPECT_DOUBLE_EQ(extents.maxPoint().y, 4);
  EXPECT_TRUE(legend::GetBlockExtents(L"RE85 Fehlt", &extents).isNull());
  EXPECT_FALSE(legend::GetTextStyleId(L"Standard").isNull());
}

}  // namespace
