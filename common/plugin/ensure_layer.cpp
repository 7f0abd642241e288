/*
 * Adds a layer to the working drawing's layer table unless the name is taken. Both overloads share
 * makeLayer and differ in the colour setter they pass.
 */
#include "common/plugin/ensure_layer.h"

#include <memory>

#include "pwsdk/database.h"

namespace {

template <typename SetColour>
bool makeLayer(const wchar_t* name, SetColour setColour) {
  if (name == nullptr || *name == 0) return false;
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbLayerTable* table = nullptr;
  if (db == nullptr || db->getLayerTable(table, PwDb::kForWrite) != Pwdb::eOk) return false;
  // Closes the table on each return below.
  PwDbObjectCloser closer(table);
  if (table->has(name)) return false;
  auto record = std::make_unique<PwDbLayerTableRecord>();
  if (record->setName(name) != Pwdb::eOk) return false;
  // A colour the table cannot take leaves the layer's default: the layer is what counts.
  setColour(*record);
  // The unique_ptr deletes the record when the table refuses it; once added, the record belongs to
  // the drawing and must be closed, not deleted.
  if (table->add(record.get()) != Pwdb::eOk) return false;
  record.release()->close();
  return true;
}

}  // namespace

bool ensureLayer(const wchar_t* name, int colorIndex) {
  return makeLayer(name, [&](PwDbLayerTableRecord& layer) { layer.setColorIndex(colorIndex); });
}

bool ensureLayer(const wchar_t* name, const PwCmEntityColor& color) {
  return makeLayer(name, [&](PwDbLayerTableRecord& layer) { layer.setColor(color); });
}
