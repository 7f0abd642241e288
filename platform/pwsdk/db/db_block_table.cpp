// The block table and block records with their entity lists.
#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/db/db_block_table.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <memory>

#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_dictionary.h"
#include "pwsdk/db/db_entity.h"
#include "pwsdk/db/db_internal.h"
#include "pwsdk/db/db_sortents.h"
#include "pwsdk/db/db_spatial_index.h"
#include "pwsdk/db/dump.h"
#include "pwsdk/dxf/dxf_filer.h"
#include "pwsdk/db/sym_util.h"
#include "text/case_folding.h"

// Keeps block records and, in each record, an ordered list of entity ids. An entity appended to a
// record that has no database waits in m_pending, owned by the record; onAddedToDatabase later
// sends it through the same append path, which checks its layer, files it in the database and
// lists its id. Queries go back from the ids to the objects. Draw order and near-point searches
// use the sort table found through the extension dictionary when it belongs to this block, and
// append order otherwise.
PWRX_DEFINE_MEMBERS(PwDbBlockTable, PwDbSymbolTable, L"TABLE", []() -> PwRxObject* { return new PwDbBlockTable(); })
PWRX_DEFINE_MEMBERS(PwDbBlockTableRecord, PwDbSymbolTableRecord, L"BLOCK_RECORD",
                    []() -> PwRxObject* { return new PwDbBlockTableRecord(); })

PwDbBlockTable::PwDbBlockTable() = default;

// The star is set aside and the rest is checked as an ordinary name, so "*U" passes when "U" is
// valid and a lone star is refused.
bool PwDbBlockTable::acceptsName(const wchar_t* name) const {
  if (name && name[0] == L'*') return name[1] != 0 && PwDbSymbolUtilities::servicesPtr()->isValidName(name + 1);
  return PwDbSymbolTable::acceptsName(name);
}

// Only a star with a single letter asks for a number: "*U" becomes "*U1", or "*U2" when that is
// taken. Longer names such as "*U7" come back unchanged.
std::wstring PwDbBlockTable::fileName(const std::wstring& name) const {
  if (name.size() != 2 || name[0] != L'*' || !std::iswalpha(name[1])) return name;
  // One counter serves both cases of a letter. It moves on even if the caller never adds the
  // record, and has() is still asked because a numbered name may already be in the table.
  int& from = m_anonymousFrom[FoldUpper(name[1])];
  for (int n = std::max(from, 1);; ++n) {
    std::wstring numbered = name + std::to_wstring(n);
    if (!has(numbered.c_str())) {
      from = n + 1;
      return numbered;
    }
  }
}

PwDbBlockTableRecord::PwDbBlockTableRecord() = default;

PwDbBlockTableRecord::~PwDbBlockTableRecord() = default;

// Handles that are already set are kept; only null ones are reserved.
void PwDbBlockTableRecord::onAddedToDatabase() {
  if (m_beginHandle.isNull()) m_beginHandle = database()->reserveHandle();
  if (m_endHandle.isNull()) m_endHandle = database()->reserveHandle();
  // Entities appended while the block was new come into the database with it.
  std::vector<std::unique_ptr<PwDbEntity>> pending = std::move(m_pending);
  m_pending.clear();
  for (auto& entity : pending) {
    PwDbObjectId id;
    // A refused entity, for instance one whose layer is not in this database, stays owned by the
    // local list and is deleted with it. An accepted one must be released, or it would be deleted
    // while its id is listed.
    if (appendPwDbEntity(id, entity.get()) != Pwdb::eOk) continue;
    entity.release()->close();
  }
}

Pwdb::Status PwDbBlockTableRecord::appendPwDbEntity(PwDbEntity* entity) {
  PwDbObjectId id;
  return appendPwDbEntity(id, entity);
}

// On eOk the caller no longer owns the entity; on an error it still does. While the record has no
// database, eOk comes with a null id, since no id exists until the entity is filed.
Pwdb::Status PwDbBlockTableRecord::appendPwDbEntity(PwDbObjectId& id, PwDbEntity* entity) {
  id = PwDbObjectId();
  if (entity == nullptr) return Pwdb::eNullObjectPointer;
  if (entity->database() != nullptr) return Pwdb::eAlreadyInDb;
  if (database() == nullptr) {
    // A new block keeps its entities until it is added to a block table.
    if (std::any_of(m_pending.begin(), m_pending.end(), [&](const auto& p) { return p.get() == entity; }))
      return Pwdb::eAlreadyInDb;
    m_pending.emplace_back(entity);
    return Pwdb::eOk;
  }
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  Pwdb::Status refused;
  if (pwdbRefusedNow("PwDbBlockTableRecord::appendPwDbEntity", refused)) return refused;
  auto* layers = PwDbLayerTable::cast(database()->objectAt(database()->layerTableId()));
  // An entity without a layer takes the current one, or "0" when there is no current record. A
  // layer named by the entity must already exist.
  if (entity->m_layer.empty()) {
    const auto* current = PwDbLayerTableRecord::cast(database()->objectAt(database()->clayer()));
    entity->m_layer = current ? current->name() : L"0";
  } else if (layers && !layers->has(entity->m_layer.c_str())) {
    return Pwdb::eKeyNotFound;
  }
  Pwdb::Status es = database()->file(entity, objectId(), id);
  if (es != Pwdb::eOk) return es;
  m_entities.push_back(id);
  // The last argument is the entity's place in m_entities, so the push must come first: the first
  // entity is noted at 0.
  database()->noteAppended(objectId(), id, m_entities.size() - 1);
  assertWriteEnabled();
  return Pwdb::eOk;
}

PwDbObjectIdArray PwDbBlockTableRecord::entityIds(bool includeErased) const {
  PwDbObjectIdArray ids;
  for (const PwDbObjectId& id : m_entities) {
    if (includeErased || !id.isErased()) ids.append(id);
  }
  return ids;
}

// The iterator gets a list built at this moment, so entities appended later are not in it. The
// caller owns the iterator.
PwDbBlockTableRecordIterator* PwDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased) const {
  return new PwDbBlockTableRecordIterator(entityIds(!skipErased), atBeginning);
}

Pwdb::Status PwDbBlockTableRecordIterator::getEntity(PwDbEntity*& entity, PwDb::OpenMode mode,
                                                     bool openErased) const {
  entity = nullptr;
  if (done()) return Pwdb::eInvalidIndex;
  return pwdbOpenObject(entity, m_ids[m_index], mode, openErased);
}

// Any missing link in the chain from extension dictionary to entry to table gives null, which the
// callers take as "use append order".
const PwDbSortentsTable* PwDbBlockTableRecord::sortentsTable() const {
  if (database() == nullptr || extensionDictionary().isNull()) return nullptr;
  const auto* xdict = PwDbDictionary::cast(database()->objectAt(extensionDictionary()));
  PwDbObjectId tableId;
  if (xdict == nullptr || xdict->getAt(PWDB_SORTENTS_KEY, tableId) != Pwdb::eOk) return nullptr;
  const auto* table = PwDbSortentsTable::cast(database()->objectAt(tableId));
  // A table that names another block would order that block's entities, not these.
  return table && table->blockId() == objectId() ? table : nullptr;
}

PwDbObjectIdArray PwDbBlockTableRecord::drawOrder() const {
  if (const PwDbSortentsTable* table = sortentsTable()) {
    PwDbObjectIdArray ids;
    if (table->getFullDrawOrder(ids) == Pwdb::eOk) return ids;
  }
  return entityIds();
}

PwDbObjectIdArray PwDbBlockTableRecord::entitiesNear(const PwGePoint2d& point, double radius) const {
  PwDbObjectIdArray out;
  if (database() == nullptr) return out;
  // In append order from the index; the draw-order table sorts them as drawOrder() does.
  const PwDbSortentsTable* table = sortentsTable();
  if (table == nullptr) {
    for (const PwDbObjectId& id : database()->spatialIndex().near(*this, point, radius))
      if (!id.isErased()) out.append(id);
    return out;
  }
  // Each id is paired with its sort handle before sorting. The sort is stable, so keys 5, 3, 5
  // come out as 3, 5, 5 with the two fives still in append order.
  std::vector<std::pair<std::uint64_t, PwDbObjectId>> keyed;
  for (const PwDbObjectId& id : database()->spatialIndex().near(*this, point, radius))
    if (!id.isErased()) keyed.emplace_back(table->sortHandle(id).value(), id);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [key, id] : keyed) out.append(id);
  return out;
}

// Model space must match in full, but paper space matches as a prefix, so names that continue
// after it count as layouts too. Case is folded on both sides.
bool PwDbBlockTableRecord::isLayout() const {
  const std::wstring folded = pwdbFoldName(name().c_str());
  return folded == pwdbFoldName(PWDB_MODEL_SPACE) || folded.rfind(pwdbFoldName(PWDB_PAPER_SPACE), 0) == 0;
}

// Erased entities and those without extents are passed over. If nothing contributes, the result is
// an empty box and eInvalidExtents.
Pwdb::Status PwDbBlockTableRecord::getGeomExtents(PwDbExtents& extents) const {
  extents = PwDbExtents();
  PwDbDatabase* db = database();
  if (db == nullptr) return Pwdb::eNotInDatabase;
  for (const PwDbObjectId& id : m_entities) {
    const auto* entity = PwDbEntity::cast(db->objectAt(id));
    if (entity == nullptr || entity->isErased()) continue;
    PwDbExtents one;
    if (entity->getGeomExtents(one) == Pwdb::eOk) extents.addExt(one);
  }
  return extents.isEmpty() ? Pwdb::eInvalidExtents : Pwdb::eOk;
}

bool PwDbBlockTableRecord::isAnonymous() const { return !name().empty() && name()[0] == L'*' && !isLayout(); }

Pwdb::Status PwDbBlockTableRecord::setOrigin(const PwGePoint3d& origin) {
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_origin = origin;
  return es;
}

Pwdb::Status PwDbBlockTableRecord::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbSymbolTableRecord::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassBlockTableRecord);
  filer->writeString(2, name());
  filer->writeInt16(70, 0);
  filer->writeInt16(280, 1);
  filer->writeInt16(281, 0);
  return filer->filerStatus();
}

Pwdb::Status PwDbBlockTableRecord::dxfInFields(PwDbDxfFiler* filer) {
  PwDbSymbolTableRecord::dxfInFields(filer);
  PwRbItem item;
  while (filer->readItem(item) == Pwdb::eOk) {
    // Only the name is taken. The 70, 280 and 281 groups are written as constants, so there is
    // nothing in them to restore.
    if (item.code == 2) setNameFromFile(item.text);
  }
  return Pwdb::eOk;
}

void PwDbBlockTableRecord::dumpFields(PwDbDumper& dumper) const {
  dumper.field(L"name", PwDbDumper::quote(name()));
  if (m_origin != PwGePoint3d::kOrigin) {
    dumper.field(L"origin", PwDbDumper::formatReal(m_origin.x) + L"," + PwDbDumper::formatReal(m_origin.y) +
                                L"," + PwDbDumper::formatReal(m_origin.z));
  }
  std::wstring list;
  for (const PwDbObjectId& id : entityIds()) list += (list.empty() ? L"" : L" ") + id.handle().text();
  dumper.field(L"entities", list);
}
