// The drawing helpers on a fresh drawing: entities in model space, layers, draw order.
#include "common/plugin/drawing_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pwsdk/database.h"
#include "pwsdk/editor.h"

namespace {

// Each test gets its own m_drawing as the working database, because the reb helpers take no
// drawing argument. The checks then read results back from the same m_drawing through its layer
// table and model space.
class DrawingHelpers : public testing::Test {
 protected:
  void SetUp() override {
    // The former working database is remembered before it is replaced, so that TearDown can put it
    // back before m_drawing is destroyed with the fixture.
    m_previous = pwdbHostApplicationServices()->workingDatabase();
    pwdbHostApplicationServices()->setWorkingDatabase(&m_drawing);
    // Tests below change SORTENTS, so the system variables are reset on both sides of a test and
    // no value carries over to the next one.
    pwhost::resetSystemVariables();
  }
  void TearDown() override {
    pwdbHostApplicationServices()->setWorkingDatabase(m_previous);
    pwhost::resetSystemVariables();
  }

  // The returned pointer closes the object when it goes out of scope and does not delete it,
  // because the drawing owns it. A failed open is recorded as a test failure but does not stop the
  // test, so a caller that goes on needs to check the pointer.
  template <typename T>
  std::unique_ptr<T, void (*)(T*)> open(PwDbObjectId id) {
    T* object = nullptr;
    EXPECT_EQ(pwdbOpenObject(object, id, PwDb::kForRead), Pwdb::eOk);
    return {object, [](T* o) {
              if (o) o->close();
            }};
  }
  // Gives -1 for a layer that is not in the table. No colour expected below has that value, so a
  // missing layer fails the comparison.
  int layerColor(const wchar_t* name) {
    PwDbLayerTable* table = nullptr;
    m_drawing.getLayerTable(table, PwDb::kForRead);
    PwDbSymbolTableRecord* record = nullptr;
    int color = -1;
    if (table->getAt(name, record, PwDb::kForRead) == Pwdb::eOk) {
      color = PwDbLayerTableRecord::cast(record)->colorIndex();
      record->close();
    }
    table->close();
    return color;
  }
  PwDbObjectIdArray modelSpaceEntities() {
    auto space = open<PwDbBlockTableRecord>(m_drawing.modelSpaceId());
    return space->entityIds();
  }

  PwDbDatabase m_drawing;
  PwDbDatabase* m_previous = nullptr;
};

PwGePoint3dArray points(std::initializer_list<PwGePoint3d> list) {
  PwGePoint3dArray a;
  for (const PwGePoint3d& p : list) a.append(p);
  return a;
}

}  // namespace

TEST_F(DrawingHelpers, TextJustificationCodesChooseTheAlignment) {
  // The sign and last digit choose the horizontal mode: 1 is left, 0 centre, -1 right. The tens
  // choose the vertical mode: 0 middle, 1 base, 2 bottom, 3 top. So -21 is right and bottom.
  // Fractions are cut off towards zero, 11.9 counting as 11 and -31.5 as -31. A code outside the
  // scheme, such as 45 or 1e300, leaves left and base; 1e300 would not even fit an integer.
  struct Case {
    double code;
    PwDb::TextHorzMode horizontal;
    PwDb::TextVertMode vertical;
  } cases[] = {
      {1, PwDb::kTextLeft, PwDb::kTextVertMid},   {11, PwDb::kTextLeft, PwDb::kTextBase},
      {21, PwDb::kTextLeft, PwDb::kTextBottom},   {31, PwDb::kTextLeft, PwDb::kTextTop},
      {0, PwDb::kTextCenter, PwDb::kTextVertMid}, {10, PwDb::kTextCenter, PwDb::kTextBase},
      {-1, PwDb::kTextRight, PwDb::kTextVertMid}, {-11, PwDb::kTextRight, PwDb::kTextBase},
      {-21, PwDb::kTextRight, PwDb::kTextBottom}, {45, PwDb::kTextLeft, PwDb::kTextBase},  // both kept
      {11.9, PwDb::kTextLeft, PwDb::kTextBase},   {-31.5, PwDb::kTextRight, PwDb::kTextTop},
      {1e300, PwDb::kTextLeft, PwDb::kTextBase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const PwDbObjectId id = reb::addText(10, 20, 5, 0.5, {2.5, 0.8, c.code}, L"Km 0+100", L"Beschriftung");
    auto text = open<PwDbText>(id);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->horizontalMode(), c.horizontal);
    EXPECT_EQ(text->verticalMode(), c.vertical);
    EXPECT_EQ(text->position(), PwGePoint3d(10, 20, 5));
    // The elevation 5 is expected in the position only; the alignment point has the same x and y
    // at z 0.
    EXPECT_EQ(text->alignmentPoint(), PwGePoint3d(10, 20, 0));
    EXPECT_DOUBLE_EQ(text->height(), 2.5);
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.8);
    EXPECT_NEAR(text->rotation(), 0.5, 1e-12);
    EXPECT_EQ(text->text(), L"Km 0+100");
    EXPECT_EQ(text->layerName(), L"Beschriftung");
  }
  // The layer did not exist before the first addText, which had to create it; a layer made this
  // way gets colour 7.
  EXPECT_EQ(layerColor(L"Beschriftung"), 7);
}

TEST_F(DrawingHelpers, PolylinesGoToTheirLayerCreatedWhenMissing) {
  const PwGePoint3dArray line = points({{0, 0, 100}, {10, 0, 101.5}, {10, 10, 102.25}});
  const PwDbObjectId poly3d = reb::add3dPolyline(&line, L"Bruchkanten");
  {
    auto p = open<PwDb3dPolyline>(poly3d);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->layerName(), L"Bruchkanten");
    EXPECT_EQ(p->polyType(), PwDb::k3dSimplePoly);
    EXPECT_FALSE(p->isClosed());
    // The 3D polyline keeps the z of each point, here 100 to 102.25, so the whole array compares
    // equal.
    EXPECT_EQ(p->vertexPoints(), line);
  }
  EXPECT_EQ(layerColor(L"Bruchkanten"), 7);

  // The lightweight polyline takes x and y from the same points. Colour 1 goes to the entity and
  // also to the layer Achsen, which this call has to create.
  const PwDbObjectId light = reb::addPolyline(&line, L"Achsen", 1);
  {
    auto p = open<PwDbPolyline>(light);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->numVerts(), 3u);
    EXPECT_EQ(p->colorIndex(), 1);
    EXPECT_FALSE(p->hasBulges());
    PwGePoint2d second;
    p->getPointAt(1, second);
    EXPECT_EQ(second, PwGePoint2d(10, 0));
  }
  EXPECT_EQ(layerColor(L"Achsen"), 1);

  // One bulge for each of the three points, in the same order; only the segment that starts at the
  // second vertex is curved.
  PwGeDoubleArray bulges;
  bulges.append(0.0);
  bulges.append(0.5);
  bulges.append(0.0);
  const PwDbObjectId heavy = reb::add2dPolyline(&line, L"Achsen", 3, &bulges);
  {
    auto p = open<PwDb2dPolyline>(heavy);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->colorIndex(), 3);
    EXPECT_EQ(p->vertexBulges(), bulges);
    // The z values of the points do not become the elevation of the 2D polyline, which stays 0.
    EXPECT_DOUBLE_EQ(p->elevation(), 0.0);
  }
  EXPECT_EQ(layerColor(L"Achsen"), 1);  // an existing layer keeps its colour

  // Without a point list the helpers give a null id and add nothing, so model space still holds
  // just the three polylines made above.
  EXPECT_TRUE(reb::add3dPolyline(nullptr, L"Bruchkanten").isNull());
  EXPECT_TRUE(reb::addPolyline(nullptr, L"Achsen", 1).isNull());
  EXPECT_EQ(modelSpaceEntities().length(), 3);
}

TEST_F(DrawingHelpers, LayerNamesAreCountedAndAppendedInTableOrder) {
  reb::ensureLayer(L"Gelände", 8);
  reb::ensureLayer(L"Achsen", 1);
  reb::ensureLayer(L"gelände", 2);  // the same layer: names ignore case
  reb::ensureLayer(L"", 2);
  reb::ensureLayer(nullptr, 2);
  // The three are layer 0, which a new drawing already has, then Gelände and Achsen; the empty and
  // the null name added none. A null array asks for the count alone.
  EXPECT_EQ(reb::listLayerNames(nullptr), 3);
  CStringArray names;
  names.Add(L"vorher");
  // The result counts layers, not array entries: with vorher already in the array it is still 3
  // while the array grows to 4.
  EXPECT_EQ(reb::listLayerNames(&names), 3);
  ASSERT_EQ(names.GetSize(), 4);
  EXPECT_EQ(names[0], L"vorher");
  EXPECT_EQ(names[1], L"0");
  EXPECT_EQ(names[2], L"Gelände");
  EXPECT_EQ(names[3], L"Achsen");
  // The later call with the name gelände and colour 2 did not recolour the existing layer.
  EXPECT_EQ(layerColor(L"Gelände"), 8);
}

TEST_F(DrawingHelpers, MovingToTheBottomMakesTheDrawOrderTableAndTurnsTheBitsOn) {
  const PwGePoint3dArray line = points({{0, 0, 0}, {1, 1, 0}});
  const PwDbObjectId first = reb::add3dPolyline(&line, L"0");
  const PwDbObjectId boundary = reb::add3dPolyline(&line, L"0");
  resbuf sortents{};
  sortents.restype = RTSHORT;
  // Starts from a value with a single bit set, so that the change to 127, all seven bits, shows
  // below.
  sortents.resval.rint = 8;
  ASSERT_EQ(pwedSetVar(L"SORTENTS", &sortents), RTNORM);

  reb::moveEntityToBottom(boundary);

  ASSERT_EQ(pwedGetVar(L"SORTENTS", &sortents), RTNORM);
  EXPECT_EQ(sortents.resval.rint, 127);
  auto space = open<PwDbBlockTableRecord>(m_drawing.modelSpaceId());
  // The draw-order table is reached in steps: the block's extension dictionary, then its entry
  // PWHOST_SORTENTS, then the table. A fresh block has no such dictionary, so the move must have
  // made it.
  ASSERT_FALSE(space->extensionDictionary().isNull());
  auto dictionary = open<PwDbDictionary>(space->extensionDictionary());
  PwDbObjectId tableId;
  ASSERT_EQ(dictionary->getAt(L"PWHOST_SORTENTS", tableId), Pwdb::eOk);
  auto table = open<PwDbSortentsTable>(tableId);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->blockId(), m_drawing.modelSpaceId());
  PwDbObjectIdArray order;
  table->getFullDrawOrder(order);
  ASSERT_EQ(order.length(), 2);
  // The order runs from bottom to top. The boundary was added second, so it comes first only
  // because it was moved.
  EXPECT_EQ(order[0], boundary);
  EXPECT_EQ(order[1], first);
}

TEST_F(DrawingHelpers, MovingToTheTopOrBottomSetsTheDrawOrderBitsOnce) {
  const PwGePoint3dArray line = points({{0, 0, 0}, {1, 1, 0}});
  struct Case {
    short before, after;  // SORTENTS, which the host keeps within 0 to 127
  };
  // The bits are combined, not added: 8 is already part of 127, and a sum of 135 would leave the
  // permitted range. A value of 127 has to come through unchanged.
  for (const Case& c : {Case{0, 127}, Case{8, 127}, Case{127, 127}}) {
    SCOPED_TRACE(c.before);
    resbuf sortents{};
    sortents.restype = RTSHORT;
    sortents.resval.rint = c.before;
    ASSERT_EQ(pwedSetVar(L"SORTENTS", &sortents), RTNORM);
    reb::moveEntityToTop(reb::add3dPolyline(&line, L"0"));
    ASSERT_EQ(pwedGetVar(L"SORTENTS", &sortents), RTNORM);
    EXPECT_EQ(sortents.resval.rint, c.after);
  }
}

TEST_F(DrawingHelpers, EntitiesGoToEitherEndOfTheDrawOrder) {
  const PwGePoint3dArray line = points({{0, 0, 0}, {1, 1, 0}});
  const PwDbObjectId a = reb::add3dPolyline(&line, L"0");
  const PwDbObjectId b = reb::add3dPolyline(&line, L"0");
  const PwDbObjectId c = reb::add3dPolyline(&line, L"0");
  // Reads the order afresh on each call. The space, dictionary and table are closed again on
  // return, so the next move does not meet a table that is still open.
  auto order = [&] {
    auto space = open<PwDbBlockTableRecord>(m_drawing.modelSpaceId());
    auto dictionary = open<PwDbDictionary>(space->extensionDictionary());
    PwDbObjectId tableId;
    EXPECT_EQ(dictionary->getAt(L"PWHOST_SORTENTS", tableId), Pwdb::eOk);
    auto table = open<PwDbSortentsTable>(tableId);
    PwDbObjectIdArray ids;
    table->getFullDrawOrder(ids);
    return std::vector<PwDbObjectId>(ids.begin(), ids.end());
  };
  reb::moveEntityToTop(a);  // a block without a draw-order table gets one
  // Only the moved entity changes its place; the others keep their order. From a, b, c the steps
  // give b, c, a, then c, b, a, then c, a, b.
  EXPECT_EQ(order(), (std::vector<PwDbObjectId>{b, c, a}));
  reb::moveEntityToBottom(c);
  EXPECT_EQ(order(), (std::vector<PwDbObjectId>{c, b, a}));
  reb::moveEntityToTop(b);
  EXPECT_EQ(order(), (std::vector<PwDbObjectId>{c, a, b}));
}

TEST_F(DrawingHelpers, EraseObjectErasesWhatItCanOpen) {
  const PwGePoint3dArray line = points({{0, 0, 0}, {1, 1, 0}});
  const PwDbObjectId id = reb::add3dPolyline(&line, L"0");
  EXPECT_TRUE(reb::eraseObject(id));
  PwDbObject* object = nullptr;
  // An ordinary open refuses an erased object, which is also why the second eraseObject reports
  // false.
  EXPECT_NE(pwdbOpenObject(object, id, PwDb::kForRead), Pwdb::eOk);
  EXPECT_FALSE(reb::eraseObject(id));  // erased already
  EXPECT_FALSE(reb::eraseObject(PwDbObjectId()));
  EXPECT_EQ(modelSpaceEntities().length(), 0);
}

TEST_F(DrawingHelpers, TheDrawOrderTableIsFoundAgainAndNeverReplaced) {
  const PwGePoint3dArray line = points({{0, 0, 0}, {1, 1, 0}});
  const PwDbObjectId entityId = reb::add3dPolyline(&line, L"0");
  PwDbObjectId tableId;
  {
    // The entity stays open for read throughout, so getSortentsTable has to find the table of its
    // block without needing the entity closed.
    auto entity = open<PwDbEntity>(entityId);
    PwDbSortentsTable* table = reb::getSortentsTable(entity.get());
    ASSERT_NE(table, nullptr);
    tableId = table->objectId();
    // getSortentsTable hands the table out open, and the caller closes it. Without this close the
    // next call would give null, as the third one does below.
    table->close();
    table = reb::getSortentsTable(entity.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->objectId(), tableId);
    // Open elsewhere: the entry is left alone, not replaced by a new table.
    EXPECT_EQ(reb::getSortentsTable(entity.get()), nullptr);
    table->close();
  }
  auto space = open<PwDbBlockTableRecord>(m_drawing.modelSpaceId());
  auto dictionary = open<PwDbDictionary>(space->extensionDictionary());
  PwDbObjectId stillThere;
  ASSERT_EQ(dictionary->getAt(L"PWHOST_SORTENTS", stillThere), Pwdb::eOk);
  // The refused request left the dictionary entry pointing to the first table, so a draw order
  // stored there is not lost.
  EXPECT_EQ(stillThere, tableId);
}
