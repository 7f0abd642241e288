#include "common/plugin/model_space.h"

bool appendToModelSpace(PwDbObjectId& id, std::unique_ptr<PwDbEntity>& entity) {
  id = PwDbObjectId();
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbBlockTable* blocks = nullptr;
  if (!entity || db == nullptr || db->getBlockTable(blocks, PwDb::kForRead) != Pwdb::eOk) return false;
  PwDbSymbolTableRecord* record = nullptr;
  const Pwdb::Status found = blocks->getAt(PWDB_MODEL_SPACE, record, PwDb::kForWrite);
  blocks->close();
  if (found != Pwdb::eOk) return false;
  PwDbBlockTableRecord* modelSpace = PwDbBlockTableRecord::cast(record);
  if (modelSpace == nullptr) {
    record->close();
    return false;
  }
  if (modelSpace->appendPwDbEntity(id, entity.get()) != Pwdb::eOk) {
    entity.reset();
    modelSpace->close();
    id = PwDbObjectId();
    return false;
  }
  entity.release()->close();
  modelSpace->close();
  return true;
}

bool appendToModelSpace(PwDbObjectId& id, PwDbEntity* entity) {
  std::unique_ptr<PwDbEntity> owned(entity);
  const bool appended = appendToModelSpace(id, owned);
  owned.release();  // appended, deleted, or still the caller's: never ours to free
  return appended;
}
