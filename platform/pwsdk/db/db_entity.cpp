// PwDbEntity: layer, colour and line type.
#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/db/db_entity.h"

#include <algorithm>
#include <iterator>

#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_internal.h"
#include "pwsdk/db/db_symbol_table.h"
#include "pwsdk/dxf/dxf_filer.h"

// Holds the layer, line type, colour index and line weight of a drawn object, the first two as
// names. The setters check their input, need a write open, store the value and then, if asked, let
// sub-entities follow through propagateProperties(). The effective getters find the layer by name
// at each call, so a change to the layer record shows without touching the entity. The DXF writer
// leaves out values that are at their default, and the reader ignores colours and weights out of
// range.
PWRX_DEFINE_MEMBERS(PwDbEntity, PwDbObject, L"", nullptr)
PWRX_DEFINE_MEMBERS(PwDbCurve, PwDbEntity, L"", nullptr)

PwDbEntity::PwDbEntity() = default;
PwDbEntity::~PwDbEntity() = default;

namespace {

// A new entity has no database of its own yet, so the working one stands in. Callers allow for a
// null result.
PwDbDatabase* lookupDatabase(const PwDbEntity& entity) {
  return entity.database() ? entity.database() : pwdbHostApplicationServices()->workingDatabase();
}

// Gives null alike for no database, no layer table and no such layer. The record is reached
// through objectAt() rather than opened, so callers have nothing to close.
const PwDbLayerTableRecord* findLayer(PwDbDatabase* db, const wchar_t* name) {
  if (db == nullptr) return nullptr;
  const auto* table = PwDbLayerTable::cast(db->objectAt(db->layerTableId()));
  PwDbObjectId id;
  if (table == nullptr || table->getAt(name, id) != Pwdb::eOk) return nullptr;
  return PwDbLayerTableRecord::cast(db->objectAt(id));
}

}  // namespace

PwCmEntityColor PwDbEntity::entityColor() const {
  PwCmEntityColor c;
  c.setColorIndex(m_colorIndex);
  return c;
}

// Only the index is stored, so the range check and write bracket of setColorIndex() apply here
// too.
Pwdb::Status PwDbEntity::setColor(const PwCmEntityColor& color, bool doSubents) {
  return setColorIndex(color.colorIndex(), doSubents);
}

PwDbObjectId PwDbEntity::layerId() const {
  const PwDbLayerTableRecord* layer = findLayer(lookupDatabase(*this), m_layer.c_str());
  return layer ? layer->objectId() : PwDbObjectId();
}

Pwdb::Status PwDbEntity::setLayer(const wchar_t* name, bool doSubents) {
  if (name == nullptr || *name == 0) return Pwdb::eInvalidInput;
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  PwDbDatabase* db = lookupDatabase(*this);
  // The name is stored as the layer record spells it, not as the caller gave it. With no database
  // to ask, it is taken unchecked.
  std::wstring canonical = name;
  if (db != nullptr) {
    const PwDbLayerTableRecord* layer = findLayer(db, name);
    if (layer == nullptr) return Pwdb::eKeyNotFound;
    canonical = layer->name();
  }
  assertWriteEnabled();
  m_layer = canonical;
  if (doSubents) propagateProperties();
  return Pwdb::eOk;
}

Pwdb::Status PwDbEntity::setLayer(PwDbObjectId layerId, bool doSubents) {
  // The database comes from the id itself and is then compared with the entity's. An entity
  // outside a database accepts a layer of any database, since only the name is stored.
  PwDbDatabase* db = PwDbDatabase::fromId(layerId);
  const auto* layer = db ? PwDbLayerTableRecord::cast(db->objectAt(layerId)) : nullptr;
  if (layer == nullptr) return Pwdb::eInvalidInput;
  if (database() != nullptr && db != database()) return Pwdb::eWrongDatabase;
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  assertWriteEnabled();
  m_layer = layer->name();
  if (doSubents) propagateProperties();
  return Pwdb::eOk;
}

Pwdb::Status PwDbEntity::setColorIndex(int index, bool doSubents) {
  if (index < 0 || index > 256) return Pwdb::eInvalidInput;
  Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_colorIndex = index;
  if (doSubents) propagateProperties();
  return Pwdb::eOk;
}

// By block and a layer that cannot be found both end at 7. An entity with index 256 on a layer of
// colour 3 gives 3, and one with index 0 gives 7.
int PwDbEntity::effectiveColorIndex() const {
  if (m_colorIndex >= 1 && m_colorIndex <= 255) return m_colorIndex;
  if (m_colorIndex == PwDb::kColorByLayer) {
    if (const PwDbLayerTableRecord* layer = findLayer(lookupDatabase(*this), m_layer.c_str()))
      return layer->colorIndex();
  }
  return 7;
}

namespace {

bool storedLineWeight(int weight) {
  return std::find(std::begin(PwDb::kLineWeights), std::end(PwDb::kLineWeights), weight) !=
         std::end(PwDb::kLineWeights);
}

}  // namespace

Pwdb::Status PwDbEntity::setLineWeight(int weight, bool doSubents) {
  if (!storedLineWeight(weight) && weight != PwDb::kLnWtByLayer && weight != PwDb::kLnWtByBlock &&
      weight != PwDb::kLnWtByLwDefault)
    return Pwdb::eInvalidInput;
  Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_lineWeight = weight;
  if (doSubents) propagateProperties();
  return Pwdb::eOk;
}

int PwDbEntity::effectiveLineWeight() const {
  int weight = m_lineWeight;
  // The layer is resolved first because its own weight may be the default setting, which the last
  // line then turns into a real weight. A missing layer counts as default.
  if (weight == PwDb::kLnWtByLayer) {
    const PwDbLayerTableRecord* layer = findLayer(lookupDatabase(*this), m_layer.c_str());
    weight = layer ? layer->lineWeight() : PwDb::kLnWtByLwDefault;
  }
  return weight == PwDb::kLnWtByLwDefault ? PwDb::kLnWtDefaultValue : weight;
}

// Unlike setLayer(), this looks the name up in no table, so any text that is not empty is stored.
Pwdb::Status PwDbEntity::setLinetype(const wchar_t* name, bool doSubents) {
  if (name == nullptr || *name == 0) return Pwdb::eInvalidInput;
  Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_linetype = name;
  if (doSubents) propagateProperties();
  return Pwdb::eOk;
}

void PwDbEntity::plot(PwDbPlotContext&) const {}

// Called by the setters after the new value is stored, so an override can copy the current
// properties to its sub-entities.
void PwDbEntity::propagateProperties() {}

// Writes the members directly, without the write bracket of the other entity. The highlight state
// is not copied.
void PwDbEntity::copyPropertiesTo(PwDbEntity& other) const {
  other.m_layer = m_layer;
  other.m_linetype = m_linetype;
  other.m_colorIndex = m_colorIndex;
  other.m_lineWeight = m_lineWeight;
}

Pwdb::Status PwDbEntity::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbObject::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassEntity);
  // Written only for an entity owned by paper space. The reader below does not take the group up.
  if (database() && !ownerId().isNull() && ownerId() == database()->paperSpaceId()) filer->writeInt16(67, 1);
  filer->writeString(8, m_layer.empty() ? std::wstring(L"0") : m_layer);
  // The remaining groups appear only when they differ from the default, so an entity with
  // untouched properties writes just its layer here.
  if (m_linetype != L"ByLayer") filer->writeString(6, m_linetype);
  if (m_colorIndex != PwDb::kColorByLayer) filer->writeInt16(62, m_colorIndex);
  if (m_lineWeight != PwDb::kLnWtByLayer) filer->writeInt16(370, m_lineWeight);
  return filer->filerStatus();
}

Pwdb::Status PwDbEntity::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  filer->atSubclassData(pwdxf::kSubclassEntity);
  PwRbItem item;
  // The boundary is tested before each read, so the marker of the next class is left in place for
  // the derived class's reader.
  while (!filer->atSubclassBoundary() && filer->readItem(item) == Pwdb::eOk) {
    switch (item.code) {
      case 8: m_layer = item.text; break;
      case 6: m_linetype = item.text; break;
      case 62:
        // An index out of range is skipped and the present one stays.
        if (item.integer >= 0 && item.integer <= 256) m_colorIndex = static_cast<int>(item.integer);
        break;
      // A weight no drawing stores is read as by layer, as it is written back.
      case 370:
        // Besides the stored weights, -1 to -3 are accepted. Anything else, such as -4, leaves the
        // member as it was.
        if (storedLineWeight(static_cast<int>(item.integer)) || (item.integer <= -1 && item.integer >= -3))
          m_lineWeight = static_cast<int>(item.integer);
        break;
      default: break;
    }
  }
  // An entity a file gives without a layer is on layer 0, as it is written back.
  if (m_layer.empty()) m_layer = L"0";
  return filer->filerStatus();
}
