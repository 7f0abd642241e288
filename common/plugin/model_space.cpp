#include "common/plugin/model_space.h"

bool appendToModelSpace(PwDbObjectId& id, PwDbEntity* entity) {
  id = PwDbObjectId();
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbBlockTable* blocks = nullptr;
  if (entity == nullptr || db == nullptr || db->getBlockTable(blocks, PwDb::kForRead) != Pwdb::eOk) return false;
  PwDbSymbolTableRecord* record = nullptr;
  const Pwdb::Status found = blocks->getAt(PWDB_MODEL_SPACE, record, PwDb::kForWrite);
  blocks->close();
  if (found != Pwdb::eOk) return false;
  PwDbBlockTableRecord* modelSpace = PwDbBlockTableRecord::cast(record);
  if (modelSpace == nullptr) {
    record->close();
    return false;
  }
  if (modelSpace->appendPwDbEntity(id, entity) != Pwdb::eOk) {
    delete entity;
    modelSpace->close();
    id = PwDbObjectId();
    return false;
  }
  entity->close();
  modelSpace->close();
  return true;
}
