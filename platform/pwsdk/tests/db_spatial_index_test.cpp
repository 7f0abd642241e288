// The spatial index behind point picks: a pick through it chooses what plotting every
// entity of model space chooses, on random drawings changed in every way the write
// bracket sees (moves, erasing and bringing back, undo, new entities, edited blocks,
// layers turned off, draw order, a drawing saved and opened again).
#include "pwsdk/db_spatial_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "db_test_util.h"
#include "pwsdk/editor.h"
#include "win/console.h"

namespace {

// The pick as it was made before there was an index: every entity of model space
// plotted in draw order, the nearest within the aperture, the later of two as near.
std::optional<PwDbObjectId> pickByPlottingAll(PwDbDatabase* db, const PwGePoint2d& at,
                                              std::set<PwDbObjectId>* within = nullptr) {
  PwDbBlockTableRecord* space = nullptr;
  if (pwdbOpenObject(space, db->modelSpaceId(), PwDb::kForRead) != Pwdb::eOk) return std::nullopt;
  const PwDbObjectIdArray order = space->drawOrder();
  space->close();
  // Stays empty when nothing lies within the aperture, which checkPicks expects pwedEntSel to
  // report as RTERROR.
  std::optional<PwDbObjectId> best;
  double bestDistance = INFINITY;
  for (const PwDbObjectId& id : order) {
    PwDbEntity* entity = nullptr;
    if (pwdbOpenObject(entity, id, PwDb::kForRead) != Pwdb::eOk) continue;
    PwDbPlotContext context;
    pwdbPlotEntity(context, entity);
    entity->close();
    const double d = context.distanceTo(at);
    // A distance equal to the aperture still counts as a hit; the edge test below depends on that.
    if (d > kPickAperture) continue;
    // Collects each hit and not just the winner, so the index can be checked for the entities that
    // lost as well.
    if (within) within->insert(id);
    // With distances 0.3, 0.1 and 0.1 in draw order, the third entity wins, because an equal
    // distance replaces the earlier one.
    if (d <= bestDistance) {
      bestDistance = d;
      best = id;
    }
  }
  return best;
}

// Asks the index alone, without the exact distance test. The result is a set, so callers compare
// which entities were offered and not their order.
std::set<PwDbObjectId> entitiesNear(PwDbDatabase* db, const PwGePoint2d& at) {
  PwDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(pwdbOpenObject(space, db->modelSpaceId(), PwDb::kForRead), Pwdb::eOk);
  const PwDbObjectIdArray ids = space->entitiesNear(at, kPickAperture);
  space->close();
  return {ids.begin(), ids.end()};
}

// Coordinates as a script writes them, and the number the pick reads back.
std::wstring decimal(double v) {
  char text[64];
  // Four decimals: 1.23456 is written as 1.2346.
  std::snprintf(text, sizeof text, "%.4f", v);
  return std::wstring(text, text + std::char_traits<char>::length(text));
}

class SpatialIndex : public DbTest {
 protected:
  void TearDown() override {
    // The console is shared by the whole process, so script lines left over by a failed check must
    // not feed the next test.
    pwin::Console::instance().setSource(nullptr);
    DbTest::TearDown();
  }

  // Picks through pwedEntSel at each point and checks the entity against plotting all,
  // and that every entity within the aperture was offered to the exact test.
  void checkPicks(const std::vector<PwGePoint2d>& points) {
    std::wstring script;
    std::vector<PwGePoint2d> read;
    for (const PwGePoint2d& p : points) {
      const std::wstring x = decimal(p.x), y = decimal(p.y);
      script += L"pick " + x + L"," + y + L"\n";
      // The expected pick is worked out at the rounded coordinates read back from the text, not at
      // the original ones. Otherwise a point near the edge of the aperture could be inside for one
      // side and outside for the other.
      read.emplace_back(std::stod(x), std::stod(y));
    }
    pwin::TranscriptCapture quiet;
    pwin::Console::instance().setSource(pwin::textSource(script, L"picks.scr"));
    for (const PwGePoint2d& at : read) {
      SCOPED_TRACE(narrow(L"pick " + decimal(at.x) + L"," + decimal(at.y)));
      std::set<PwDbObjectId> within;
      const auto expected = pickByPlottingAll(db(), at, &within);
      pw_name name{};
      pw_point point{};
      // Takes the next "pick" line from the script, so this loop has to run through the points in
      // the order in which the lines were written.
      const int rc = pwedEntSel(nullptr, name, point);
      ASSERT_EQ(rc, expected ? RTNORM : RTERROR);
      if (expected) {
        PwDbObjectId picked;
        ASSERT_EQ(pwdbGetObjectId(picked, name), Pwdb::eOk);
        EXPECT_EQ(picked.handle().text(), expected->handle().text());
      }
      const std::set<PwDbObjectId> offered = entitiesNear(db(), at);
      // Checked in one direction only: the index may offer entities that turn out too far away,
      // but it may not leave out one within the aperture.
      for (const PwDbObjectId& id : within) EXPECT_TRUE(offered.contains(id)) << narrow(id.handle().text());
    }
  }
};

// A random drawing of about every kind of entity over a square, with a block of lines
// (on layer "B") that references draw, and a draw-order table; then rounds of random
// changes, each followed by picks near entities and anywhere.
class RandomDrawing {
 public:
  // The database is borrowed and has to outlive this object. All random choices come from the one
  // seeded generator, so a failing round can be repeated.
  RandomDrawing(PwDbDatabase* db, unsigned seed, PwGePoint2d origin, double side)
      : m_db(db), m_rng(seed), m_origin(origin), m_side(side) {}

  // The order matters: the layers come first because the block's lines are put on "B", and the
  // block comes before the entities because randomEntity looks it up for its references.
  void build(int count) {
    for (const wchar_t* name : {L"A", L"B"}) {
      PwDbLayerTable* layers = nullptr;
      m_db->getLayerTable(layers, PwDb::kForWrite);
      auto* layer = new PwDbLayerTableRecord();
      layer->setName(name);
      layers->add(layer);
      layer->close();
      layers->close();
    }
    PwDbBlockTable* blocks = nullptr;
    m_db->getBlockTable(blocks, PwDb::kForWrite);
    auto* block = new PwDbBlockTableRecord();
    block->setName(L"MARK");
    blocks->add(block);
    // Most of the block on layer "B": turning it on or off changes what references cover.
    for (const auto& [a, b] : {std::pair{PwGePoint3d(0, 0, 0), PwGePoint3d(3, 0, 0)}, {{0, 0, 0}, {0, 2, 0}},
                               {{0, 0, 0}, {0.5, 0.5, 0}}}) {
      auto* line = new PwDbLine(a, b);
      // The lines are 3, 2 and about 0.71 long, so only the short diagonal goes on layer "0" and
      // stays visible when "B" is hidden.
      line->setLayer(a.distanceTo(b) < 1 ? L"0" : L"B");
      block->appendPwDbEntity(line);
      line->close();
    }
    block->close();
    blocks->close();
    // Every tenth a copy drawn over another: draw order decides between them.
    for (int i = 0; i < count; ++i) {
      // For 250 entities this makes 25 attempts at a copy. An attempt can add nothing, so the
      // drawing may end up with fewer than count entities.
      if (i % 10 == 9) {
        duplicate();
      } else {
        append(randomEntity());
      }
    }
    // The sort table hangs in the extension dictionary of model space under PWDB_SORTENTS_KEY, the
    // path that openSortents follows later.
    PwDbBlockTableRecord* space = openSpace(PwDb::kForWrite);
    space->createExtensionDictionary();
    PwDbDictionary* xdict = nullptr;
    pwdbOpenObject(xdict, space->extensionDictionary(), PwDb::kForWrite);
    auto* table = new PwDbSortentsTable();
    xdict->setAt(PWDB_SORTENTS_KEY, table);
    table->setBlockId(space->objectId());
    table->close();
    xdict->close();
    space->close();
  }

  // Points on or close to every entity the round's changes touched, to others, and anywhere.
  std::vector<PwGePoint2d> pickPoints(int count) {
    std::vector<PwGePoint2d> points;
    auto nearEntity = [&](PwDbObjectId id) {
      const auto* entity = PwDbEntity::cast(m_db->objectAt(id));
      PwDbPlotContext context;
      if (entity) entity->plot(context);
      // Starting from a random point covers ids that yield no entity and entities that draw
      // nothing, such as a polyline without vertices.
      PwGePoint2d at = somewhere();
      for (const auto& primitive : context.primitives()) {
        // index needs at least one element to choose from, so a primitive without points is passed
        // over.
        if (primitive.points.empty()) continue;
        const PwGePoint2d p = primitive.points[static_cast<size_t>(index(static_cast<int>(primitive.points.size())))];
        if (std::isfinite(p.x)) at = p;  // NaN marks a gap in a drawn line
      }
      // Shifts of up to 0.6 each way put points on both sides of the 0.5 distance that the edge
      // test uses.
      const double jitter = 0.6;
      points.emplace_back(at.x + uniform(-jitter, jitter), at.y + uniform(-jitter, jitter));
    };
    for (const PwDbObjectId& id : m_touched) nearEntity(id);
    const PwDbObjectIdArray live = entities();
    for (int i = 0; i < count; ++i) {
      // Every third point is anywhere in the square, so a count of 12 gives 4 such points and 8
      // near live entities. An empty drawing gives random points only.
      if (i % 3 == 2 || live.isEmpty()) {
        points.push_back(somewhere());
      } else {
        nearEntity(live[index(live.length())]);
      }
    }
    return points;
  }

  // Forgets which entities the changes so far touched.
  void startRound() {
    // The previous round is kept because an undo in this round can reach back into it. The clear
    // is needed as a moved-from set has no guaranteed content.
    m_touchedBefore = std::move(m_touched);
    m_touched.clear();
  }

  // One random change; its name for the trace.
  std::string change() {
    // Erased entities are included so that one can be brought back. A move that draws an erased
    // one does nothing, since moveEntity cannot open it.
    const PwDbObjectIdArray all = entities(true);
    const PwDbObjectId id = all.isEmpty() ? PwDbObjectId() : all[index(all.length())];
    switch (index(10)) {
      case 0:
        append(randomEntity());
        return "append";
      case 1:
        moveEntity(id, uniform(-20, 20), uniform(-20, 20));
        return "move";
      case 2:
        eraseOrBringBack(id);
        return "erase or bring back";
      case 3: {
        // The undo may take back what the round before did, so its entities are picked at again.
        // The new mark then gives the next undo a starting point of its own.
        m_touched.insert(m_touchedBefore.begin(), m_touchedBefore.end());
        m_db->undo();
        m_db->startUndoMark(L"NEXT");
        return "undo";
      }
      case 4: {
        const PwDbObjectIdArray inBlock = blockEntities();
        // The block starts with three lines, and these changes only move its entities or add to
        // them, so there is something to choose from.
        moveEntity(inBlock[index(inBlock.length())], uniform(-3, 3), uniform(-3, 3));
        // The references draw something else now although none of them was opened for writing. An
        // index that watched only the entities of model space would miss this.
        touchReferences();
        return "move inside the block";
      }
      case 5: {
        PwDbLayerTable* layers = nullptr;
        m_db->getLayerTable(layers, PwDb::kForRead);
        PwDbObjectId layerId;
        layers->getAt(index(2) ? L"B" : L"A", layerId);
        layers->close();
        PwDbLayerTableRecord* layer = nullptr;
        pwdbOpenObject(layer, layerId, PwDb::kForWrite);
        // The switches are flipped rather than set, so a later round can make the layer visible
        // again.
        if (index(2)) {
          layer->setIsOff(!layer->isOff());
        } else {
          layer->setIsFrozen(!layer->isFrozen());
        }
        layer->close();
        touchReferences();
        return "layer off or frozen";
      }
      case 6: {
        const PwDbObjectIdArray live = entities();
        if (live.isEmpty()) return "draw order (empty)";
        PwDbObjectIdArray moved;
        moved.append(live[index(live.length())]);
        m_touched.insert(moved[0]);
        PwDbSortentsTable* table = openSortents();
        // Nothing moves here. Only the choice between entities at the same distance changes, so
        // this shows whether picks follow the current draw order.
        if (index(2)) {
          table->moveToTop(moved);
        } else {
          table->moveToBottom(moved);
        }
        table->close();
        return "draw order";
      }
      case 7: {
        PwDbBlockTableRecord* block = openBlock(PwDb::kForWrite);
        // The circle is given in the block's own coordinates; each reference scales, turns and
        // shifts it.
        auto* circle = new PwDbCircle({uniform(-4, 4), uniform(-4, 4), 0}, PwGeVector3d::kZAxis, uniform(0.5, 2));
        circle->setLayer(L"B");
        block->appendPwDbEntity(circle);
        circle->close();
        block->close();
        touchReferences();
        return "append to the block";
      }
      case 8:
        duplicate();
        return "copy over another";
      default:
        return "no change";
    }
  }

  PwDbObjectIdArray entities(bool includeErased = false) const {
    const auto* space = PwDbBlockTableRecord::cast(m_db->objectAt(m_db->modelSpaceId()));
    return space->entityIds(includeErased);
  }

  void moveEntity(PwDbObjectId id, double dx, double dy) {
    PwDbEntity* entity = nullptr;
    // Null and erased ids end here, before the entity is marked as touched.
    if (pwdbOpenObject(entity, id, PwDb::kForWrite) != Pwdb::eOk) return;
    m_touched.insert(id);
    const PwGeVector3d by(dx, dy, 0);
    // Each kind stores its position in its own way, hence the chain of casts. A solid matches no
    // branch and is closed again unchanged, though it still counts as touched.
    if (auto* line = PwDbLine::cast(entity)) {
      line->setStartPoint(line->startPoint() + by);
      line->setEndPoint(line->endPoint() + by);
    } else if (auto* circle = PwDbCircle::cast(entity)) {
      circle->setCenter(circle->center() + by);
    } else if (auto* arc = PwDbArc::cast(entity)) {
      arc->setCenter(arc->center() + by);
    } else if (auto* point = PwDbPoint::cast(entity)) {
      point->setPosition(point->position() + by);
    } else if (auto* text = PwDbText::cast(entity)) {
      text->setPosition(text->position() + by);
    } else if (auto* mtext = PwDbMText::cast(entity)) {
      mtext->setLocation(mtext->location() + by);
    } else if (auto* reference = PwDbBlockReference::cast(entity)) {
      reference->setPosition(reference->position() + by);
    } else if (auto* pline = PwDbPolyline::cast(entity)) {
      if (pline->numVerts() == 0) {
        // A polyline that drew nothing gets its first segment.
        const PwGePoint2d at = somewhere();
        // The new segment is shifted by the loop below like any other. With dx 8 and dy 4 the
        // second vertex lies (2, 1) from the first, then both move by (8, 4).
        pline->addVertexAt(0, at);
        pline->addVertexAt(1, {at.x + dx / 4, at.y + dy / 4});
      }
      for (unsigned int k = 0; k < pline->numVerts(); ++k) {
        PwGePoint2d p;
        pline->getPointAt(k, p);
        pline->setPointAt(k, {p.x + dx, p.y + dy});
      }
    } else if (auto* heavy = PwDb2dPolyline::cast(entity)) {
      // The vertices are objects of their own: the polyline itself is not written.
      const PwDbObjectIdArray vertices = heavy->vertexIds();
      entity->close();
      for (const PwDbObjectId& v : vertices) {
        PwDb2dVertex* vertex = nullptr;
        if (pwdbOpenObject(vertex, v, PwDb::kForWrite) != Pwdb::eOk) continue;
        vertex->setPosition(vertex->position() + by);
        vertex->close();
      }
      // The polyline was closed before its vertices were opened, so going on to the close below
      // would close it twice.
      return;
    }
    entity->close();
  }

 private:
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_rng); }
  // Both ends of the distribution are included, hence n - 1. Callers must pass at least 1, which
  // is why they check for empty lists first.
  int index(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
  PwGePoint2d somewhere() { return {m_origin.x + uniform(0, m_side), m_origin.y + uniform(0, m_side)}; }
  PwGePoint3d somewhere3d() {
    const PwGePoint2d p = somewhere();
    return {p.x, p.y, 0};
  }

  // The caller has to close the record it gets.
  PwDbBlockTableRecord* openSpace(PwDb::OpenMode mode) const {
    PwDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(pwdbOpenObject(space, m_db->modelSpaceId(), mode), Pwdb::eOk);
    return space;
  }
  // Looked up by name on each call and not remembered, so it still works once the drawing has been
  // read again from its file.
  PwDbObjectId blockId() const {
    PwDbBlockTable* blocks = nullptr;
    m_db->getBlockTable(blocks, PwDb::kForRead);
    PwDbObjectId id;
    blocks->getAt(L"MARK", id);
    blocks->close();
    return id;
  }
  PwDbBlockTableRecord* openBlock(PwDb::OpenMode mode) const {
    PwDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(pwdbOpenObject(block, blockId(), mode), Pwdb::eOk);
    return block;
  }
  PwDbObjectIdArray blockEntities() const {
    PwDbBlockTableRecord* block = openBlock(PwDb::kForRead);
    const PwDbObjectIdArray ids = block->entityIds();
    // Closed before returning, so the caller holds only ids and can open the entities itself.
    block->close();
    return ids;
  }
  // Returns the table open for writing, and the caller closes it. It is found anew each time, as
  // the block is, and so survives a reload.
  PwDbSortentsTable* openSortents() const {
    const auto* space = PwDbBlockTableRecord::cast(m_db->objectAt(m_db->modelSpaceId()));
    PwDbDictionary* xdict = nullptr;
    pwdbOpenObject(xdict, space->extensionDictionary(), PwDb::kForRead);
    PwDbObjectId tableId;
    xdict->getAt(PWDB_SORTENTS_KEY, tableId);
    xdict->close();
    PwDbSortentsTable* table = nullptr;
    EXPECT_EQ(pwdbOpenObject(table, tableId, PwDb::kForWrite), Pwdb::eOk);
    return table;
  }

  PwDbEntity* randomEntity() {
    const PwGePoint3d at = somewhere3d();
    // Spreads sizes evenly by ratio from 0.05 to 30: half of them fall below about 1.2, the square
    // root of 0.05 times 30. An even spread over the range would make small entities rare.
    const double size = std::exp(uniform(std::log(0.05), std::log(30.0)));
    PwDbEntity* entity = nullptr;
    switch (index(10)) {
      case 0:
        entity = new PwDbLine(at, at + PwGeVector3d(uniform(-size, size), uniform(-size, size), 0));
        break;
      case 1:
        entity = new PwDbCircle(at, PwGeVector3d::kZAxis, size / 2);
        break;
      case 2:
        // The angles are drawn independently, so the end can be smaller than the start, as with 5
        // and 1, and the arc then runs through angle zero.
        entity = new PwDbArc(at, size / 2, uniform(0, 6.28), uniform(0, 6.28));
        break;
      case 3: {
        auto* point = new PwDbPoint();
        point->setPosition(at);
        entity = point;
        break;
      }
      case 4:
        entity = new PwDbText(at, L"Km 0+100", PwDbObjectId(), size / 5, uniform(0, 6.28));
        break;
      case 5: {
        auto* mtext = new PwDbMText();
        mtext->setLocation(at);
        // The \\P breaks the paragraph, so the text has two lines to cover.
        mtext->setContents(L"Achse 1\\PStation 0+000");
        mtext->setTextHeight(size / 5);
        entity = mtext;
        break;
      }
      case 6: {
        auto* pline = new PwDbPolyline();
        // Gives 0 to 3 vertices. About a third of them get a bulge, which makes the segment reach
        // out beyond the straight line between its ends.
        const int n = index(4);  // some draw nothing
        for (int k = 0; k < n; ++k)
          pline->addVertexAt(static_cast<unsigned>(k), {at.x + uniform(-size, size), at.y + uniform(-size, size)},
                             index(3) == 0 ? uniform(-1, 1) : 0.0);
        entity = pline;
        break;
      }
      case 7: {
        PwGePoint3dArray vertices;
        for (int k = 0; k < 3; ++k) vertices.append(at + PwGeVector3d(uniform(-size, size), uniform(-size, size), 0));
        entity = new PwDb2dPolyline(PwDb::k2dSimplePoly, vertices);
        break;
      }
      case 8: {
        auto* reference = new PwDbBlockReference(at, blockId());
        // The scale runs from 0.01 to 6, so the block's line of length 3 is drawn between 0.03 and
        // 18 long.
        reference->setScaleFactors(PwGeVector3d(size / 5, size / 5, 1));
        reference->setRotation(uniform(0, 6.28));
        entity = reference;
        break;
      }
      default:
        entity = new PwDbSolid(at, at + PwGeVector3d(size, 0, 0), at + PwGeVector3d(0, size, 0));
        break;
    }
    // Layers "A" and "B" are switched by change, while "0" is left alone, so some entities stay
    // visible throughout.
    entity->setLayer(std::array{L"0", L"A", L"B"}[static_cast<size_t>(index(3))]);
    return entity;
  }

  // Used after changes that alter what references draw without writing to them. Erased references
  // are left out.
  void touchReferences() {
    for (const PwDbObjectId& id : entities())
      if (PwDbBlockReference::cast(m_db->objectAt(id))) m_touched.insert(id);
  }

  void append(PwDbEntity* entity) {
    PwDbBlockTableRecord* space = openSpace(PwDb::kForWrite);
    PwDbObjectId id;
    EXPECT_EQ(space->appendPwDbEntity(id, entity), Pwdb::eOk);
    m_touched.insert(id);
    // Once appended, the entity belongs to the drawing, so it is closed here and not deleted.
    entity->close();
    space->close();
  }

  // A copy of a live entity, appended (vertices of the older polylines are not copied).
  void duplicate() {
    const PwDbObjectIdArray live = entities();
    if (live.isEmpty()) return;
    const auto* entity = PwDbEntity::cast(m_db->objectAt(live[index(live.length())]));
    // Leaving here makes the change do nothing, which the callers accept.
    if (entity == nullptr || PwDb2dPolyline::cast(entity)) return;
    auto* copy = PwDbEntity::cast(entity->clone());
    if (copy) append(copy);
  }

  void eraseOrBringBack(PwDbObjectId id) {
    PwDbEntity* entity = nullptr;
    // The last argument lets an erased entity be opened; without it nothing could be brought back.
    if (pwdbOpenObject(entity, id, PwDb::kForWrite, true) != Pwdb::eOk) return;
    m_touched.insert(id);
    entity->erase(!entity->isErased());
    entity->close();
  }

  PwDbDatabase* m_db;
  std::mt19937 m_rng;
  PwGePoint2d m_origin;
  double m_side;
  // What this round and the one before changed. As sets they give each entity one pick however
  // often it was changed.
  std::set<PwDbObjectId> m_touched, m_touchedBefore;
};

}  // namespace

TEST_F(SpatialIndex, PicksAsPlottingEveryEntityDoesThroughRandomChanges) {
  // The survey row has coordinates in the millions, where single precision moves in steps of 0.25
  // and 0.5. Rounding of that size would be enough to lose a pick at the edge of the aperture.
  struct Case {
    const char* name;
    unsigned seed;
    PwGePoint2d origin;  // m
    double side;         // m
  } cases[] = {
      {"small drawing near the origin", 1, {0, 0}, 60},
      {"crowded drawing", 2, {-20, -20}, 25},
      {"survey coordinates", 3, {3512345.25, 5401234.75}, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a new database. RandomDrawing keeps the pointer from db(), so it must be
    // made after this.
    TearDown();
    SetUp();
    RandomDrawing drawing(db(), c.seed, c.origin, c.side);
    drawing.build(250);
    // Marked after the build, so that the first undo takes back random changes and leaves the
    // drawing itself in place.
    db()->startUndoMark(L"FIRST");
    checkPicks(drawing.pickPoints(30));
    for (int round = 0; round < 40; ++round) {
      // Has to come before the changes, or the entities they touch would be forgotten before
      // pickPoints uses them.
      drawing.startRound();
      const std::string what = drawing.change() + ", " + drawing.change();
      SCOPED_TRACE("round " + std::to_string(round) + ": " + what);
      checkPicks(drawing.pickPoints(12));
      // A fatal failure in checkPicks leaves only that function. Later rounds build on the same
      // drawing, so going on would just repeat the failure.
      if (HasFatalFailure()) return;
    }
    // Opened again from its file, the drawing is indexed afresh.
    ASSERT_EQ(db()->saveAs(path("drawing.dxf").c_str()), Pwdb::eOk);
    // Reads into the same database object, so the pointer held by drawing stays usable for the
    // rounds that follow.
    ASSERT_EQ(db()->readDxfFile(path("drawing.dxf").c_str()), Pwdb::eOk);
    SCOPED_TRACE("opened again");
    checkPicks(drawing.pickPoints(30));
    for (int round = 0; round < 10; ++round) {
      drawing.startRound();
      drawing.change();
      checkPicks(drawing.pickPoints(8));
    }
  }
}

TEST_F(SpatialIndex, FollowsMovesErasingAndUndoOfOneEntity) {
  const PwDbObjectId line = append(new PwDbLine({0, 0, 0}, {10, 0, 0}));
  const PwDbObjectId under = append(new PwDbLine({0, 40, 0}, {10, 40, 0}));
  auto nearAt = [&](double x, double y) { return entitiesNear(db(), {x, y}); };
  // The two lines are 40 apart, so a pick at one cannot reach the other. This query also makes the
  // index answer once before anything moves.
  ASSERT_EQ(nearAt(5, 0), std::set<PwDbObjectId>{line});
  auto move = [&](PwDbObjectId id, double y) {
    PwDbLine* l = nullptr;
    ASSERT_EQ(pwdbOpenObject(l, id, PwDb::kForWrite), Pwdb::eOk);
    l->setStartPoint({0, y, 0});
    l->setEndPoint({10, y, 0});
    l->close();
  };
  // The mark stands before both the move and the erasing, so the single undo in the last step
  // takes back the two together and the line returns to y = 0.
  db()->startUndoMark(L"MOVE");
  move(line, 40);
  // The steps build on each other and have to run in this order. The first does nothing itself,
  // because the move was made just above.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::set<PwDbObjectId> atZero, atForty;
  } steps[] = {
      {"moved", [] {}, {}, {line, under}},
      {"erased",
       [&] {
         PwDbEntity* e = nullptr;
         ASSERT_EQ(pwdbOpenObject(e, line, PwDb::kForWrite), Pwdb::eOk);
         e->erase();
         e->close();
       },
       {}, {under}},
      {"undone", [&] { ASSERT_EQ(db()->undo(), Pwdb::eOk); }, {line}, {under}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(nearAt(5, 0), s.atZero);
    EXPECT_EQ(nearAt(5, 40), s.atForty);
  }
}

namespace {

// An entity whose drawing follows a setting of the session, not its own data: the
// index cannot know when it moves.
PwGePoint2d g_beaconAt{0, 0};

class Beacon : public PwDbEntity {
  PWRX_DECLARE_MEMBERS(Beacon)

 public:
  // The point comes from the global, so moving it opens no object for writing and gives the index
  // no sign of a change.
  void plot(PwDbPlotContext& context) const override { context.point(g_beaconAt); }
};

PWRX_DEFINE_MEMBERS(Beacon, PwDbEntity, L"", []() -> PwRxObject* { return new Beacon(); })

}  // namespace

TEST_F(SpatialIndex, EntitiesThatDrawFromElsewhereOrNothingAreOfferedToEveryPick) {
  append(new PwDbLine({0, 0, 0}, {10, 0, 0}));
  const PwDbObjectId beacon = append(new Beacon());
  const PwDbObjectId empty = append(new PwDbPolyline());
  // A reference draws the beacon of its block too.
  PwDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db()->getBlockTable(blocks, PwDb::kForWrite), Pwdb::eOk);
  auto* block = new PwDbBlockTableRecord();
  block->setName(L"BEACON");
  PwDbObjectId blockId;
  ASSERT_EQ(blocks->add(block, blockId), Pwdb::eOk);
  auto* inBlock = new Beacon();
  ASSERT_EQ(block->appendPwDbEntity(inBlock), Pwdb::eOk);
  inBlock->close();
  block->close();
  blocks->close();
  const PwDbObjectId reference = append(new PwDbBlockReference({1000, 0, 0}, blockId));
  // The line is missing from the expected set because its extent is known and far away. The other
  // three have to be offered even here, where nothing is drawn.
  EXPECT_EQ(entitiesNear(db(), {500, 500}), (std::set<PwDbObjectId>{beacon, empty, reference}));
  // Moves what the beacon and the reference draw without any write to the database.
  g_beaconAt = {300, 300};
  // The reference stands at (1000, 0) and its block now draws at (300, 300), so it is hit at
  // (1300, 300). Nothing is drawn at (1000, 0) any more, and at (0, 0) only the line is left.
  checkPicks({{300, 300}, {1300, 300}, {5, 0}, {0, 0}, {1000, 0}});
  // The global outlives the test, so it is put back for whatever runs next.
  g_beaconAt = {0, 0};
}

TEST_F(SpatialIndex, IsMadeAfreshAfterOpeningAFile) {
  append(new PwDbLine({0, 0, 0}, {10, 0, 0}));
  ASSERT_EQ(db()->saveAs(path("one.dxf").c_str()), Pwdb::eOk);
  const auto* space = PwDbBlockTableRecord::cast(db()->objectAt(db()->modelSpaceId()));
  // This query makes sure an index is already in use before the file is read, so one that was kept
  // by mistake would show below.
  EXPECT_EQ(space->entitiesNear({5, 0}, kPickAperture).length(), 1);
  append(new PwDbLine({0, 3, 0}, {10, 3, 0}));
  ASSERT_EQ(db()->readDxfFile(path("one.dxf").c_str()), Pwdb::eOk);
  // Model space is fetched again because the earlier pointer belongs to the contents that were
  // replaced.
  space = PwDbBlockTableRecord::cast(db()->objectAt(db()->modelSpaceId()));
  // The line drawn after saving is gone with the contents it belonged to.
  EXPECT_EQ(space->entitiesNear({5, 3}, kPickAperture).length(), 0);
  EXPECT_EQ(space->entitiesNear({5, 0}, kPickAperture).length(), 1);
}

TEST_F(SpatialIndex, FindsEntitiesRightAtTheEdgeOfTheAperture) {
  // Each point lies 0.5 from its entity; for the circle, 22.5 less the rim at 20 + 2. The values
  // are exact in binary, so rounding does not decide whether a point is inside.
  struct Case {
    const char* name;
    PwDbEntity* entity;
    PwGePoint2d at;
  } cases[] = {
      {"line above", new PwDbLine({0, 0, 0}, {10, 0, 0}), {5, 0.5}},
      {"line at its end", new PwDbLine({0, 0, 0}, {10, 0, 0}), {10.5, 0}},
      {"circle outside", new PwDbCircle({20, 0, 0}, PwGeVector3d::kZAxis, 2), {22.5, 0}},
      {"survey line", new PwDbLine({3512345.25, 5401234.5, 0}, {3512355.25, 5401234.5, 0}), {3512350.25, 5401235.0}},
      {"survey line at its end", new PwDbLine({3512345.25, 5401234.5, 0}, {3512355.25, 5401234.5, 0}),
       {3512344.75, 5401234.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PwDbObjectId id = append(c.entity);
    // Makes sure the entity really is in reach. Without this, checkPicks would also pass if both
    // ways of picking found nothing.
    ASSERT_EQ(pickByPlottingAll(db(), c.at), id);
    checkPicks({c.at});
    PwDbEntity* entity = nullptr;
    ASSERT_EQ(pwdbOpenObject(entity, id, PwDb::kForWrite), Pwdb::eOk);
    // Cleared away for the next row, since some rows draw the same line again and the old one
    // would be found as well.
    entity->erase();
    entity->close();
  }
}
