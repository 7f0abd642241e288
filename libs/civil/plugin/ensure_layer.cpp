/*
 * Adds a missing layer record to the working drawing's layer table.
 */
#include "libs/civil/plugin/ensure_layer.h"

#include "pwsdk/database.h"

namespace velmlib {

bool ensureLayer(const wchar_t* name, unsigned short colorIndex) {
  if (!name) return false;
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, PwDb::kForWrite) != Pwdb::eOk) return false;
  bool created = false;
  if (!table->has(name)) {
    auto* record = new PwDbLayerTableRecord;
    if (record->setName(name) == Pwdb::eOk && record->setColorIndex(colorIndex) == Pwdb::eOk &&
        table->add(record) == Pwdb::eOk) {
      // Once added, the record belongs to the drawing and is only closed; one that was not added
      // is still owned here and must be deleted.
      record->close();
      created = true;
    } else {
      delete record;
    }
  }
  table->close();
  return created;
}

}  // namespace velmlib
