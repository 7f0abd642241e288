// The curve interface, intersections, extents and side databases inserted as blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "db_test_util.h"

namespace {

constexpr double kTol = 1e-9;  // drawing units
constexpr double kPi = std::numbers::pi;

using DbGeometry = DbTest;

// A polyline (0,0) -> (10,0) -> half circle counter-clockwise -> (10,10): bulge 1 on the
// second segment makes a semicircle of radius 5 centred at (10,5).
PwDbPolyline* hookPolyline() {
  auto* pl = new PwDbPolyline();
  pl->addVertexAt(0, PwGePoint2d(0, 0));
  pl->addVertexAt(1, PwGePoint2d(10, 0), 1.0);
  pl->addVertexAt(2, PwGePoint2d(10, 10));
  return pl;
}

void expectPoint(const PwGePoint3d& p, double x, double y, double tol = kTol) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

TEST(CurveInterface, PolylineDistancePointAndParameterAgree) {
  std::unique_ptr<PwDbPolyline> pl(hookPolyline());
  double start = -1, end = -1;
  ASSERT_EQ(pl->getStartParam(start), Pwdb::eOk);
  ASSERT_EQ(pl->getEndParam(end), Pwdb::eOk);
  EXPECT_EQ(start, 0.0);
  EXPECT_EQ(end, 2.0);
  PwGePoint3d p;
  ASSERT_EQ(pl->getEndPoint(p), Pwdb::eOk);
  expectPoint(p, 10, 10);

  // Half way round the semicircle: parameter 1.5 is the point (15,5), at 10 + 5*pi.
  ASSERT_EQ(pl->getPointAtParam(1.5, p), Pwdb::eOk);
  expectPoint(p, 15, 5);
  double dist = 0;
  ASSERT_EQ(pl->getDistAtParam(1.5, dist), Pwdb::eOk);
  EXPECT_NEAR(dist, 10 + 2.5 * kPi, kTol);
  double param = 0;
  ASSERT_EQ(pl->getParamAtDist(dist, param), Pwdb::eOk);
  EXPECT_NEAR(param, 1.5, kTol);
  ASSERT_EQ(pl->getDistAtPoint(PwGePoint3d(15, 5, 0), dist), Pwdb::eOk);
  EXPECT_NEAR(dist, 10 + 2.5 * kPi, kTol);
  ASSERT_EQ(pl->getPointAtDist(4, p), Pwdb::eOk);
  expectPoint(p, 4, 0);

  // The derivative by the parameter: along the chord on the straight, straight up at
  // the far side of the arc with the arc's length per unit parameter.
  PwGeVector3d d;
  ASSERT_EQ(pl->getFirstDeriv(0.5, d), Pwdb::eOk);
  EXPECT_NEAR(d.x, 10, kTol);
  EXPECT_NEAR(d.y, 0, kTol);
  ASSERT_EQ(pl->getFirstDeriv(PwGePoint3d(15, 5, 0), d), Pwdb::eOk);
  EXPECT_NEAR(d.x, 0, kTol);
  EXPECT_NEAR(d.y, 5 * kPi, kTol);

  // Off the curve or beyond its ends.
  EXPECT_EQ(pl->getParamAtPoint(PwGePoint3d(5, 1, 0), param), Pwdb::eInvalidInput);
  EXPECT_EQ(pl->getPointAtParam(2.5, p), Pwdb::eInvalidInput);
  EXPECT_EQ(pl->getPointAtDist(-1, p), Pwdb::eInvalidInput);
  PwDbPolyline empty;
  EXPECT_EQ(empty.getStartPoint(p), Pwdb::eDegenerateGeometry);
}

TEST(CurveInterface, ClosestPointStaysOnTheCurveUnlessExtended) {
  std::unique_ptr<PwDbPolyline> pl(hookPolyline());
  struct Case {
    PwGePoint3d from;
    bool extend;
    double x, y;
  } cases[] = {
      {{5, 3, 0}, false, 5, 0},      // onto the straight
      {{20, 5, 0}, false, 15, 5},    // onto the arc
      {{-4, 2, 0}, false, 0, 0},     // before the start: the start
      {{-4, 2, 0}, true, -4, 0},     // extended backwards along the first segment
      {{10, 5, 0}, false, 10, 0},    // the centre: nearest end of the arc (tie to its start)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " extend " << c.extend);
    PwGePoint3d closest;
    ASSERT_EQ(pl->getClosestPointTo(c.from, closest, c.extend), Pwdb::eOk);
    expectPoint(closest, c.x, c.y);
  }
}

TEST(CurveInterface, LineAndArcParametersAreDistanceAndAngle) {
  PwDbLine line(PwGePoint3d(0, 0, 0), PwGePoint3d(3, 4, 0));
  double end = 0;
  ASSERT_EQ(line.getEndParam(end), Pwdb::eOk);
  EXPECT_NEAR(end, 5, kTol);
  PwDbArc arc(PwGePoint3d(0, 0, 0), 2, 0, kPi / 2);
  PwGePoint3d p;
  ASSERT_EQ(arc.getPointAtParam(kPi / 4, p), Pwdb::eOk);
  expectPoint(p, std::sqrt(2.0), std::sqrt(2.0));
  double dist = 0;
  ASSERT_EQ(arc.getDistAtPoint(PwGePoint3d(0, 2, 0), dist), Pwdb::eOk);
  EXPECT_NEAR(dist, kPi, kTol);
}

TEST(Intersections, ExtendModesLetEitherOperandRunOn) {
  // A line from (0,-1) to (0,1) and one from (2,0) to (4,0): they meet at the origin
  // only when the second one is extended.
  PwDbLine upright(PwGePoint3d(0, -1, 0), PwGePoint3d(0, 1, 0));
  PwDbLine flat(PwGePoint3d(2, 0, 0), PwGePoint3d(4, 0, 0));
  // An arc of radius 1 round (5,0), the upper half: its circle crosses the x axis at 4
  // and 6, the arc itself touches the flat line only at its end (4,0).
  PwDbArc arc(PwGePoint3d(5, 0, 0), 1, 0, kPi);
  struct Case {
    const PwDbEntity* a;
    const PwDbEntity* b;
    PwDb::Intersect mode;
    std::vector<std::pair<double, double>> expected;
  } cases[] = {
      {&upright, &flat, PwDb::kOnBothOperands, {}},
      {&upright, &flat, PwDb::kExtendThis, {}},
      {&upright, &flat, PwDb::kExtendArg, {{0, 0}}},
      {&flat, &upright, PwDb::kExtendThis, {{0, 0}}},
      {&flat, &arc, PwDb::kOnBothOperands, {{4, 0}}},
      {&flat, &arc, PwDb::kExtendBoth, {{4, 0}, {6, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    PwGePoint3dArray points;
    ASSERT_EQ(c.a->intersectWith(c.b, c.mode, points), Pwdb::eOk);
    ASSERT_EQ(points.length(), static_cast<int>(c.expected.size()));
    for (int i = 0; i < points.length(); ++i) expectPoint(points[i], c.expected[i].first, c.expected[i].second, 1e-7);
  }
  PwDbText text;
  PwGePoint3dArray none;
  EXPECT_EQ(flat.intersectWith(&text, PwDb::kOnBothOperands, none), Pwdb::eNotApplicable);
}

TEST(Intersections, BulgedPolylineCrossingsComeInItsOwnOrder) {
  std::unique_ptr<PwDbPolyline> pl(hookPolyline());
  // The line x = 12 crosses the semicircle twice, at y = 5 -/+ sqrt(21).
  PwDbLine cut(PwGePoint3d(12, -20, 0), PwGePoint3d(12, 20, 0));
  PwGePoint3dArray points;
  ASSERT_EQ(pl->intersectWith(&cut, PwDb::kOnBothOperands, points), Pwdb::eOk);
  ASSERT_EQ(points.length(), 2);
  expectPoint(points[0], 12, 5 - std::sqrt(21.0), 1e-7);
  expectPoint(points[1], 12, 5 + std::sqrt(21.0), 1e-7);
  // The polyline's own start vertex touches a line through it once.
  PwDbLine through(PwGePoint3d(0, -1, 0), PwGePoint3d(0, 1, 0));
  PwGePoint3dArray touch;
  ASSERT_EQ(pl->intersectWith(&through, PwDb::kOnBothOperands, touch), Pwdb::eOk);
  ASSERT_EQ(touch.length(), 1);
  expectPoint(touch[0], 0, 0);
}

TEST(Intersections, ClockwiseBulgesAndClosedOutlines) {
  // A closed outline (0,0) -> (10,0) -> (10,10) -> (0,10) whose top bows down to y = 5
  // (bulge -1 from (10,10) to (0,10): clockwise half circle round (5,10)).
  PwDbPolyline outline;
  outline.addVertexAt(0, PwGePoint2d(0, 0));
  outline.addVertexAt(1, PwGePoint2d(10, 0));
  outline.addVertexAt(2, PwGePoint2d(10, 10), -1.0);
  outline.addVertexAt(3, PwGePoint2d(0, 10));
  outline.setClosed(true);
  PwDbLine upright(PwGePoint3d(5, -1, 0), PwGePoint3d(5, 20, 0));
  PwGePoint3dArray points;
  ASSERT_EQ(outline.intersectWith(&upright, PwDb::kOnBothOperands, points), Pwdb::eOk);
  ASSERT_EQ(points.length(), 2);
  expectPoint(points[0], 5, 0);
  expectPoint(points[1], 5, 5, 1e-7);
  double end = 0;
  ASSERT_EQ(outline.getEndParam(end), Pwdb::eOk);
  EXPECT_EQ(end, 4.0) << "a closed polyline ends back at its first vertex";
  PwGePoint3d mid;
  ASSERT_EQ(outline.getPointAtParam(2.5, mid), Pwdb::eOk);
  expectPoint(mid, 5, 5);
  // Extending a closed outline changes nothing; a circle crosses it where it meets it.
  PwGePoint3dArray extended;
  ASSERT_EQ(outline.intersectWith(&upright, PwDb::kExtendThis, extended), Pwdb::eOk);
  EXPECT_EQ(extended.length(), 2);
  PwDbCircle circle(PwGePoint3d(0, 0, 0), PwGeVector3d::kZAxis, 3);
  PwGePoint3dArray onCircle;
  ASSERT_EQ(circle.intersectWith(&outline, PwDb::kOnBothOperands, onCircle), Pwdb::eOk);
  ASSERT_EQ(onCircle.length(), 2);
  expectPoint(onCircle[0], 3, 0, 1e-7);
  expectPoint(onCircle[1], 0, 3, 1e-7);
}

TEST(Extents, MultiLineTextIsAsWideAsItsLongestLine) {
  PwDbMText text;
  text.setTextHeight(2.0);
  text.setAttachment(PwDbMText::kMiddleLeft);
  text.setContents(L"abc\r\nabcdefgh");
  PwDbExtents ext;
  ASSERT_EQ(text.getGeomExtents(ext), Pwdb::eOk);
  EXPECT_NEAR(ext.maxPoint().x - ext.minPoint().x, pwdbTextWidth(L"abcdefgh", 2.0), kTol);
  EXPECT_NEAR(ext.minPoint().x, 0.0, kTol);
  PwDbExtents empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.minPoint().x, 1e20);
  EXPECT_EQ(empty.maxPoint().y, -1e20);
}

// A side drawing with a named block "RE85 Baum" (a circle), a layer "Symbols" and a
// reference to the block in model space beside a line.
std::unique_ptr<PwDbDatabase> sideDrawing() {
  auto side = std::make_unique<PwDbDatabase>(true, true);
  PwDbLayerTable* layers = nullptr;
  side->getLayerTable(layers, PwDb::kForWrite);
  auto* layer = new PwDbLayerTableRecord();
  layer->setName(L"Symbols");
  layer->setColorIndex(3);
  layers->add(layer);
  layer->close();
  layers->close();
  PwDbBlockTable* blocks = nullptr;
  side->getBlockTable(blocks, PwDb::kForWrite);
  auto* tree = new PwDbBlockTableRecord();
  tree->setName(L"RE85 Baum");
  PwDbObjectId treeId;
  blocks->add(tree, treeId);
  auto* circle = new PwDbCircle(PwGePoint3d(0, 0, 0), PwGeVector3d::kZAxis, 2);
  tree->appendPwDbEntity(circle);
  circle->close();
  tree->close();
  blocks->close();
  PwDbBlockTableRecord* model = nullptr;
  pwdbOpenObject(model, side->modelSpaceId(), PwDb::kForWrite);
  auto* ref = new PwDbBlockReference(PwGePoint3d(10, 0, 0), treeId);
  model->appendPwDbEntity(ref);
  ref->close();
  auto* line = new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(0, 5, 0));
  model->appendPwDbEntity(line);
  line->setLayer(L"Symbols");
  line->close();
  model->close();
  return side;
}

TEST_F(DbGeometry, SideDrawingInsertedAsABlockBringsItsBlocksAndLayers) {
  std::unique_ptr<PwDbDatabase> side = sideDrawing();
  PwDbObjectId blockId;
  ASSERT_EQ(db()->insert(blockId, L"_template.dwt", side.get(), true), Pwdb::eOk);

  PwDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db()->getBlockTable(blocks, PwDb::kForRead), Pwdb::eOk);
  PwDbObjectId treeId;
  EXPECT_EQ(blocks->getAt(L"RE85 Baum", treeId), Pwdb::eOk);
  blocks->close();
  EXPECT_TRUE(PwDbSymbolTable::cast(db()->objectAt(db()->layerTableId()))->has(L"Symbols"));

  // The new block holds a reference to this drawing's copy of the tree and the line.
  const auto* block = PwDbBlockTableRecord::cast(db()->objectAt(blockId));
  ASSERT_NE(block, nullptr);
  const PwDbObjectIdArray ids = block->entityIds();
  ASSERT_EQ(ids.length(), 2);
  const auto* ref = PwDbBlockReference::cast(db()->objectAt(ids[0]));
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->blockTableRecord(), treeId);
  EXPECT_EQ(PwDbEntity::cast(db()->objectAt(ids[1]))->layerName(), L"Symbols");

  // Extents of the block: the circle at 10 (radius 2) and the line at x = 0.
  PwDbExtents ext;
  ASSERT_EQ(block->getGeomExtents(ext), Pwdb::eOk);
  expectPoint(ext.minPoint(), 0, -2);
  expectPoint(ext.maxPoint(), 12, 5);

  // The same name again is refused; the side drawing is unchanged.
  EXPECT_EQ(db()->insert(blockId, L"_template.dwt", side.get()), Pwdb::eDuplicateRecordName);
  EXPECT_EQ(PwDbBlockTableRecord::cast(side->objectAt(side->modelSpaceId()))->entityIds().length(), 2);
}

TEST_F(DbGeometry, ASideDrawingReadFromAFileInsertsLikeOneMadeInMemory) {
  std::unique_ptr<PwDbDatabase> made = sideDrawing();
  const std::wstring file = path("RE85 Baum.dxf");
  ASSERT_EQ(made->saveAs(file.c_str()), Pwdb::eOk);
  PwDbDatabase side(false, true);
  ASSERT_EQ(side.readDxfFile(file.c_str()), Pwdb::eOk);
  PwDbObjectId blockId;
  ASSERT_EQ(db()->insert(blockId, L"RE85 Baum.dxf", &side, true), Pwdb::eOk);
  const auto* block = PwDbBlockTableRecord::cast(db()->objectAt(blockId));
  ASSERT_NE(block, nullptr);
  PwDbExtents ext;
  ASSERT_EQ(block->getGeomExtents(ext), Pwdb::eOk);
  expectPoint(ext.minPoint(), 0, -2);
  expectPoint(ext.maxPoint(), 12, 5);
  // The copy saves and reads back in this drawing.
  const std::wstring saved = path("with_block.dxf");
  ASSERT_EQ(db()->saveAs(saved.c_str()), Pwdb::eOk);
  PwDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(saved.c_str()), Pwdb::eOk) << narrow(reopened.lastError());
  EXPECT_TRUE(PwDbSymbolTable::cast(reopened.objectAt(reopened.blockTableId()))->has(L"RE85 Baum"));
}

TEST_F(DbGeometry, ANewAnonymousBlockTakesItsTextsIntoTheDrawingWhenAdded) {
  auto* grid = new PwDbBlockTableRecord();
  grid->setName(L"*U");
  for (const double x : {0.0, 10.0}) {
    auto* text = new PwDbText(PwGePoint3d(x, 0, 0), L"+1.20", PwDbObjectId(), 2.0);
    text->setColorIndex(3);
    ASSERT_EQ(grid->appendPwDbEntity(text), Pwdb::eOk);
    EXPECT_EQ(text->close(), Pwdb::eNotInDatabase) << "the block keeps it";
  }
  PwDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db()->getBlockTable(blocks, PwDb::kForWrite), Pwdb::eOk);
  PwDbObjectId gridId;
  ASSERT_EQ(blocks->add(grid, gridId), Pwdb::eOk);
  grid->close();
  blocks->close();
  const auto* added = PwDbBlockTableRecord::cast(db()->objectAt(gridId));
  EXPECT_EQ(added->name(), L"*U1");
  ASSERT_EQ(added->entityIds().length(), 2);
  const auto* first = PwDbText::cast(db()->objectAt(added->entityIds()[0]));
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->isWriteEnabled()) << "filed and closed";
  EXPECT_EQ(first->layerName(), L"0");
  const PwDbObjectId ref = append(new PwDbBlockReference(PwGePoint3d(0, 0, 0), gridId));
  PwDbExtents ext;
  ASSERT_EQ(PwDbEntity::cast(db()->objectAt(ref))->getGeomExtents(ext), Pwdb::eOk);
  EXPECT_NEAR(ext.maxPoint().x, 10 + pwdbTextWidth(L"+1.20", 2.0), kTol);
  // A block never added deletes what it kept.
  PwDbBlockTableRecord dropped;
  EXPECT_EQ(dropped.appendPwDbEntity(new PwDbLine()), Pwdb::eOk);
}

TEST_F(DbGeometry, PrecisionAndAnnotationScaleTravelWithTheDrawing) {
  EXPECT_EQ(db()->luprec(), 4);
  std::unique_ptr<PwDbAnnotationScale> scale(db()->cannoscale());
  double s = 0;
  ASSERT_EQ(scale->getScale(s), Pwdb::eOk);
  EXPECT_EQ(s, 1.0);
  EXPECT_EQ(db()->setLuprec(9), Pwdb::eInvalidInput);
  ASSERT_EQ(db()->setLuprec(2), Pwdb::eOk);
  const PwDbAnnotationScale fiveHundred(L"Plan", 1, 500);
  ASSERT_EQ(db()->setCannoscale(&fiveHundred), Pwdb::eOk);
  const std::wstring file = path("settings.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Pwdb::eOk);
  PwDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(file.c_str()), Pwdb::eOk);
  EXPECT_EQ(reopened.luprec(), 2);
  scale.reset(reopened.cannoscale());
  EXPECT_EQ(scale->name(), L"1:500");
  ASSERT_EQ(scale->getScale(s), Pwdb::eOk);
  EXPECT_DOUBLE_EQ(s, 0.002);
}

TEST_F(DbGeometry, ABlockThatExistsKeepsItsOwnContents) {
  PwDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db()->getBlockTable(blocks, PwDb::kForWrite), Pwdb::eOk);
  auto* mine = new PwDbBlockTableRecord();
  mine->setName(L"RE85 Baum");
  PwDbObjectId mineId;
  ASSERT_EQ(blocks->add(mine, mineId), Pwdb::eOk);
  auto* square = new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 0, 0));
  mine->appendPwDbEntity(square);
  square->close();
  mine->close();
  blocks->close();

  std::unique_ptr<PwDbDatabase> side = sideDrawing();
  PwDbObjectId blockId;
  ASSERT_EQ(db()->insert(blockId, L"side", side.get()), Pwdb::eOk);
  const auto* kept = PwDbBlockTableRecord::cast(db()->objectAt(mineId));
  ASSERT_EQ(kept->entityIds().length(), 1);
  EXPECT_NE(PwDbLine::cast(db()->objectAt(kept->entityIds()[0])), nullptr);
  const auto* block = PwDbBlockTableRecord::cast(db()->objectAt(blockId));
  EXPECT_EQ(PwDbBlockReference::cast(db()->objectAt(block->entityIds()[0]))->blockTableRecord(), mineId);
}

}  // namespace
