/*
 * Opens the working database's model space for writing, appends the entity and passes its
 * ownership to the drawing.
 */
#include "common/plugin/model_space.h"

#include "common/plugin/ensure_layer.h"

bool appendToModelSpace(PwDbObjectId& id, std::unique_ptr<PwDbEntity>& entity) {
  id = PwDbObjectId();
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbBlockTable* blocks = nullptr;
  if (!entity || db == nullptr || db->getBlockTable(blocks, PwDb::kForRead) != Pwdb::eOk) return false;
  PwDbSymbolTableRecord* record = nullptr;
  const Pwdb::Status found = blocks->getAt(PWDB_MODEL_SPACE, record, PwDb::kForWrite);
  // The table is needed only for the lookup, so it is closed on both outcomes.
  blocks->close();
  if (found != Pwdb::eOk) return false;
  PwDbObjectCloser closer(record);
  PwDbBlockTableRecord* modelSpace = PwDbBlockTableRecord::cast(record);
  if (modelSpace == nullptr || modelSpace->appendPwDbEntity(id, entity.get()) != Pwdb::eOk) {
    id = PwDbObjectId();
    return false;
  }
  // After the append the database owns the object: it must be closed, not deleted, hence
  // release().
  entity.release()->close();
  return true;
}

bool appendOnLayer(PwDbObjectId& id, std::unique_ptr<PwDbEntity>& entity, const wchar_t* layer, int layerColor) {
  // The layer is made only when the first attempt is refused; the append follows whatever the
  // second attempt gives.
  if (entity && layer && *layer && entity->setLayer(layer) != Pwdb::eOk) {
    ensureLayer(layer, layerColor);
    entity->setLayer(layer);
  }
  return appendToModelSpace(id, entity);
}
