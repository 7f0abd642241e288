/*
 * Creates entities in the model space of the working database and changes the draw order, layer
 * list and single objects of a drawing. The add functions pass addToModelSpace a maker and, where
 * a colour is given, a finishing step, so the test for a drawing and the append stand in one
 * place. Both draw-order moves run through moveInDrawOrder, which gets the table of the entity's
 * block from getSortentsTable, uses it and closes it before it regenerates the display.
 */
#include "common/plugin/drawing_helpers.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "common/plugin/model_space.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ed_sysvar.h"

namespace reb {
namespace {

// The seven low bits, 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127, tested and set together.
constexpr short kSortentsDrawOrderBits = 127;

PwDbDatabase* drawing() { return pwdbHostApplicationServices()->workingDatabase(); }

// Takes the signed units digit. A C++ remainder has the sign of the dividend, so -21 % 10 is -1
// and selects right; a digit such as 5 returns the fallback.
PwDb::TextHorzMode horizontalMode(int remainder, PwDb::TextHorzMode fallback) {
  switch (remainder) {
    case 1:
      return PwDb::kTextLeft;
    case 0:
      return PwDb::kTextCenter;
    case -1:
      return PwDb::kTextRight;
    default:
      return fallback;
  }
}

// Takes the absolute code divided by 10, which is not cut to one digit: -21 gives 2 (bottom),
// while 110 gives 11 and so returns the fallback.
PwDb::TextVertMode verticalMode(int tens, PwDb::TextVertMode fallback) {
  switch (tens) {
    case 0:
      return PwDb::kTextVertMid;
    case 1:
      return PwDb::kTextBase;
    case 2:
      return PwDb::kTextBottom;
    case 3:
      return PwDb::kTextTop;
    default:
      return fallback;
  }
}

}  // namespace

// make is not called without a working drawing, so nothing is built that has nowhere to go. finish
// runs before the append, on an entity the unique_ptr still owns.
PwDbObjectId addToModelSpace(const std::function<PwDbEntity*()>& make, const wchar_t* layer, int layerColor,
                             const std::function<void(PwDbEntity&)>& finish) {
  PwDbObjectId id;
  if (drawing() == nullptr) return id;
  std::unique_ptr<PwDbEntity> entity(make());
  if (!entity) return id;
  if (finish) finish(*entity);
  appendOnLayer(id, entity, layer, layerColor);
  return id;
}

PwDbObjectId add3dPolyline(const PwGePoint3dArray* points, const wchar_t* layer) {
  if (points == nullptr) return PwDbObjectId();
  // Capturing by reference is enough, because addToModelSpace calls the maker before it returns
  // and does not store it.
  return addToModelSpace([&] { return new PwDb3dPolyline(PwDb::k3dSimplePoly, *points, false); }, layer,
                            kDefaultLayerColor);
}

PwDbObjectId addPolyline(const PwGePoint3dArray* points, const wchar_t* layer, int colorIndex) {
  if (points == nullptr) return PwDbObjectId();
  return addToModelSpace(
      [&] {
        // Vertex i is inserted at index i, always the current end, so the points keep their order.
        // An empty array passes the null test above and gives a polyline without vertices.
        auto* polyline = new PwDbPolyline(static_cast<unsigned int>(points->length()));
        for (int i = 0; i < points->length(); ++i)
          polyline->addVertexAt(static_cast<unsigned int>(i), PwGePoint2d((*points)[i].x, (*points)[i].y));
        return polyline;
      },
      layer, colorIndex, [&](PwDbEntity& e) { e.setColorIndex(colorIndex); });
}

PwDbObjectId add2dPolyline(const PwGePoint3dArray* points, const wchar_t* layer, int colorIndex,
                           const PwGeDoubleArray* bulges) {
  if (points == nullptr) return PwDbObjectId();
  return addToModelSpace(
      [&] { return new PwDb2dPolyline(PwDb::k2dSimplePoly, *points, 0.0, false, 0.0, 0.0, bulges); }, layer, colorIndex,
      [&](PwDbEntity& e) { e.setColorIndex(colorIndex); });
}

PwDbObjectId addText(double x, double y, double z, double rotation, const TextFormat& format, const wchar_t* text,
                     const wchar_t* layer) {
  return addToModelSpace(
      [&] {
        auto* entity = new PwDbText(PwGePoint3d(x, y, z), text ? text : L"", PwDbObjectId(), 0.0, 0.0);
        const double code = std::trunc(format.justification);
        // Converting NaN, an infinity or a value outside int is undefined in C++, so such a code
        // is skipped and the text keeps its own modes. The fraction is already gone: 11.9 acts as
        // 11.
        if (std::isfinite(code) && std::fabs(code) < std::numeric_limits<int>::max()) {
          const int c = static_cast<int>(code);
          entity->setHorizontalMode(horizontalMode(c % 10, entity->horizontalMode()));
          entity->setVerticalMode(verticalMode(std::abs(c) / 10, entity->verticalMode()));
        }
        entity->setAlignmentPoint(PwGePoint3d(x, y, 0.0));
        entity->setHeight(format.height);
        entity->setWidthFactor(format.widthFactor);
        entity->setRotation(rotation);
        return entity;
      },
      layer, kDefaultLayerColor);
}

int listLayerNames(CStringArray* names) {
  PwDbDatabase* db = drawing();
  PwDbLayerTable* table = nullptr;
  if (db == nullptr || db->getLayerTable(table, PwDb::kForRead) != Pwdb::eOk) return 0;
  int count = 0;
  std::unique_ptr<PwDbSymbolTableIterator> it(table->newIterator(true, true));
  for (; it && !it->done(); it->step()) {
    PwDbSymbolTableRecord* record = nullptr;
    // continue still runs step(), so a record that cannot be opened is passed over, neither named
    // nor counted.
    if (it->getRecord(record, PwDb::kForRead) != Pwdb::eOk) continue;
    if (names) names->Add(record->getName());
    record->close();
    ++count;
  }
  table->close();
  return count;
}

namespace {

// Turns the draw order on and moves the entity to one end of its block's order.
void moveInDrawOrder(PwDbObjectId entityId, bool toTop) {
  resbuf value{};
  if (pwedGetVar(L"SORTENTS", &value) == RTNORM &&
      (value.resval.rint & kSortentsDrawOrderBits) != kSortentsDrawOrderBits) {
    value.restype = RTSHORT;
    // The OR keeps bits that are already set: 96 becomes 127. A variable that cannot be read is
    // left alone and the move goes on.
    value.resval.rint = static_cast<short>(value.resval.rint | kSortentsDrawOrderBits);
    pwedSetVar(L"SORTENTS", &value);
  }
  PwDbEntity* entity = nullptr;
  if (pwdbOpenObject(entity, entityId, PwDb::kForRead) != Pwdb::eOk) return;
  // The entity is needed open just for its block id, so it is closed before the order is changed.
  PwDbSortentsTable* table = getSortentsTable(entity);
  entity->close();
  if (table == nullptr) return;
  PwDbObjectIdArray ids;
  ids.append(entityId);
  if (toTop) table->moveToTop(ids);
  else table->moveToBottom(ids);
  table->close();
  pws_regen();
}

}  // namespace

void moveEntityToBottom(PwDbObjectId entityId) { moveInDrawOrder(entityId, false); }

void moveEntityToTop(PwDbObjectId entityId) { moveInDrawOrder(entityId, true); }

bool eraseObject(PwDbObjectId objectId) {
  PwDbObject* object = nullptr;
  if (pwdbOpenObject(object, objectId, PwDb::kForWrite) != Pwdb::eOk) return false;
  object->erase();
  object->close();
  return true;
}

// The block and its dictionary are opened for read and upgraded to write where something must be
// created, so a block that already has its table is not opened for write.
PwDbSortentsTable* getSortentsTable(const PwDbEntity* entity) {
  if (entity == nullptr) return nullptr;
  const PwDbObjectId blockId = entity->blockId();
  PwDbBlockTableRecord* block = nullptr;
  if (blockId.isNull() || pwdbOpenObject(block, blockId, PwDb::kForRead) != Pwdb::eOk) return nullptr;
  PwDbDictionary* dictionary = nullptr;
  {
    // Closes the block on each way out of this scope, early returns included, once the dictionary
    // has been opened.
    PwDbObjectCloser blockCloser(block);
    PwDbObjectId dictionaryId = block->extensionDictionary();
    if (dictionaryId.isNull()) {
      if (block->upgradeOpen() != Pwdb::eOk || block->createExtensionDictionary() != Pwdb::eOk) return nullptr;
      dictionaryId = block->extensionDictionary();
    }
    if (dictionaryId.isNull() || pwdbOpenObject(dictionary, dictionaryId, PwDb::kForRead) != Pwdb::eOk) return nullptr;
  }

  PwDbObject* object = nullptr;
  {
    PwDbObjectCloser dictionaryCloser(dictionary);
    if (!dictionary->has(PWDB_SORTENTS_KEY)) {
      if (dictionary->upgradeOpen() != Pwdb::eOk) return nullptr;
      auto table = std::make_unique<PwDbSortentsTable>();
      if (dictionary->setAt(PWDB_SORTENTS_KEY, table.get()) != Pwdb::eOk) return nullptr;
      table->setBlockId(blockId);
      // Until setAt succeeds the unique_ptr owns the new table and deletes it on failure;
      // afterwards the dictionary has it, so ownership must be given up here.
      object = table.release();
    } else if (dictionary->getAt(PWDB_SORTENTS_KEY, object, PwDb::kForWrite) != Pwdb::eOk) {
      object = nullptr;
    }
  }
  if (object == nullptr) return nullptr;
  if (auto* table = PwDbSortentsTable::cast(object)) return table;
  object->close();
  return nullptr;
}

}  // namespace reb
