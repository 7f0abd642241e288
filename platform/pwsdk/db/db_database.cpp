// PwDbDatabase: the object table, the standard objects and the file entry points.
#include "pwsdk/db/db_database.h"

#include <algorithm>
#include <map>

#include "pwsdk/db/db_block_table.h"
#include "pwsdk/db/db_dictionary.h"
#include "pwsdk/db/db_internal.h"
#include "pwsdk/db/db_spatial_index.h"
#include "pwsdk/db/db_symbol_table.h"
#include "pwsdk/dxf/dxf_extras.h"
#include "pwsdk/dxf/dxf_io.h"
#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/db/sym_util.h"

namespace {

// An id carries the database serial from bit 40 upward, which leaves 24 bits for it, and the slot
// number in the low 40 bits.
constexpr int kSlotBits = 40;
constexpr std::uint64_t kSlotMask = (std::uint64_t(1) << kSlotBits) - 1;
// Changes the journal keeps: a cache that missed more is made afresh.
constexpr std::size_t kJournalLength = 4096;

// Serials are only counted up and not given out again, so an id from a destroyed database finds no
// entry here instead of landing in a newer one.
struct DatabaseRegistry {
  std::map<std::uint32_t, PwDbDatabase*> bySerial;
  std::uint32_t lastSerial = 0;
};

// Being a local static, the registry is built on first use, so a database constructed during
// static initialisation still finds it.
DatabaseRegistry& databases() {
  static DatabaseRegistry r;
  return r;
}

// Change stamps, one sequence for all databases.
std::uint64_t nextChangeStamp() {
  // The first stamp is 1, so a cache that starts from 0 is older than any database's journal and
  // gets made afresh.
  static std::uint64_t last = 0;
  return ++last;
}

template <typename T>
T* closeAfter(T* object) {
  object->close();
  return object;
}

}  // namespace

// The serial and the registry entry come before buildDefaults, because makeId builds the serial
// into each id and slotOf resolves ids through the registry.
PwDbDatabase::PwDbDatabase(bool buildDefaultDrawing, bool noDocument) : m_extras(std::make_unique<PwDbFileExtras>()) {
  (void)noDocument;
  m_serial = ++databases().lastSerial;
  databases().bySerial[m_serial] = this;
  forgetChanges();
  if (buildDefaultDrawing) buildDefaults();
}

// The serial leaves the registry first, so ids of this database resolve to null while its objects
// are being destroyed. Clearing the slots here, not in member destruction, lets the object
// destructors run while the other members still exist.
PwDbDatabase::~PwDbDatabase() {
  databases().bySerial.erase(m_serial);
  if (pwdbHostApplicationServices()->workingDatabase() == this)
    pwdbHostApplicationServices()->setWorkingDatabase(nullptr);
  m_slots.clear();
}

std::vector<PwDbDatabase*> PwDbDatabase::allDatabases() {
  std::vector<PwDbDatabase*> out;
  for (const auto& [serial, db] : databases().bySerial) out.push_back(db);
  return out;
}

// Only the serial is looked at: a result says that the database lives, not that the id has a slot
// or an object.
PwDbDatabase* PwDbDatabase::fromId(PwDbObjectId id) {
  if (id.isNull()) return nullptr;
  auto& map = databases().bySerial;
  auto it = map.find(static_cast<std::uint32_t>(id.value() >> kSlotBits));
  return it == map.end() ? nullptr : it->second;
}

// The index is stored plus one, so the low part of a made id is not zero: serial 1 and index 0
// give 2^40 + 1. slotOf takes the one off again.
PwDbObjectId PwDbDatabase::makeId(std::uint32_t index) const {
  return PwDbObjectId((std::uint64_t(m_serial) << kSlotBits) | (std::uint64_t(index) + 1));
}

// The pointer goes into the m_slots vector, so filing an object or reserving a handle can
// invalidate it; use it before either.
PwDbDatabase::Slot* PwDbDatabase::slotOf(PwDbObjectId id) const {
  if (fromId(id) != this) return nullptr;
  // A low part of 0 wraps round to the largest 64-bit value here and is then turned away by the
  // bounds check.
  const std::uint64_t index = (id.value() & kSlotMask) - 1;
  if (index >= m_slots.size()) return nullptr;
  return const_cast<Slot*>(&m_slots[index]);
}

// Null also stands for a slot that is reserved but not yet filled. Erased objects are returned
// like others, so callers that care test isErased themselves.
PwDbObject* PwDbDatabase::objectAt(PwDbObjectId id) const {
  Slot* slot = slotOf(id);
  return slot ? slot->object.get() : nullptr;
}

Pwdb::Status PwDbDatabase::getPwDbObjectId(PwDbObjectId& id, bool createIfNotFound, const PwDbHandle& handle,
                                           std::uint32_t) {
  id = PwDbObjectId();
  if (handle.isNull()) return Pwdb::eInvalidInput;
  auto it = m_byHandle.find(handle.value());
  // A known handle gives eOk even while its slot is still empty, so success does not promise an
  // object behind the id.
  if (it != m_byHandle.end()) {
    id = makeId(it->second);
    return Pwdb::eOk;
  }
  if (!createIfNotFound) return Pwdb::eKeyNotFound;
  const auto index = static_cast<std::uint32_t>(m_slots.size());
  m_slots.push_back(Slot{handle, nullptr});
  m_byHandle[handle.value()] = index;
  // The seed stays above every handle reserved here: with the seed at 16, handle 42 moves it to
  // 43, while handle 5 leaves it alone.
  if (!(handle < m_handseed)) m_handseed = handle + 1;
  id = makeId(index);
  return Pwdb::eOk;
}

// Ownership passes to the slot only on eOk. On any error the id is null and the caller still owns
// the object, which is why registerApplication deletes its record then.
Pwdb::Status PwDbDatabase::file(PwDbObject* object, PwDbObjectId owner, PwDbObjectId& id, PwDbHandle handle) {
  id = PwDbObjectId();
  if (object == nullptr) return Pwdb::eNullObjectPointer;
  if (object->m_database != nullptr) return Pwdb::eAlreadyInDb;
  std::uint32_t index = 0;
  // Without a given handle the seed is moved past handles that already have a slot, so the new
  // entry cannot take over another object's place in m_byHandle.
  if (handle.isNull()) {
    while (m_byHandle.count(m_handseed.value())) ++m_handseed;
    handle = m_handseed;
    ++m_handseed;
    index = static_cast<std::uint32_t>(m_slots.size());
    m_slots.push_back(Slot{handle, nullptr});
    m_byHandle[handle.value()] = index;
  } else {
    PwDbObjectId reserved;
    getPwDbObjectId(reserved, true, handle);
    // A slot reserved earlier for this handle is filled in place, so ids already given out for it
    // now lead to this object. Only a slot that holds an object is refused.
    Slot* slot = slotOf(reserved);
    if (slot->object) return Pwdb::eHandleInUse;
    // The index is taken from the id because a reserved slot need not be the last one.
    index = static_cast<std::uint32_t>((reserved.value() & kSlotMask) - 1);
  }
  m_slots[index].object.reset(object);
  object->m_database = this;
  object->m_id = makeId(index);
  object->m_ownerId = owner;
  object->m_writeOpen = true;
  object->m_erasedAtOpen = object->m_erased;
  id = object->m_id;
  // The hook runs after database, id and owner are set, so it can rely on them.
  object->onAddedToDatabase();
  noteCreated(object);
  return Pwdb::eOk;
}

// Unlike file(), this neither opens the object for write, calls onAddedToDatabase nor records a
// creation for undo. The object is taken by value, so on an error it is destroyed on return.
Pwdb::Status PwDbDatabase::fileAt(PwDbObjectId id, std::unique_ptr<PwDbObject> object, PwDbObjectId owner) {
  Slot* slot = slotOf(id);
  if (slot == nullptr || !object) return Pwdb::eInvalidInput;
  if (slot->object) return Pwdb::eHandleInUse;
  PwDbObject* raw = object.get();
  slot->object = std::move(object);
  raw->m_database = this;
  raw->m_id = id;
  raw->m_ownerId = owner;
  return Pwdb::eOk;
}

// For an id without a slot here the argument itself comes back and nothing is replaced. The
// database, id and owner fields of the incoming object are not set here.
std::unique_ptr<PwDbObject> PwDbDatabase::replaceObject(PwDbObjectId id, std::unique_ptr<PwDbObject> object) {
  Slot* slot = slotOf(id);
  if (slot == nullptr) return object;
  // After the swap the slot holds the new object and the parameter the old one, which is what gets
  // returned.
  std::swap(slot->object, object);
  if (slot->object) noteChanged(*slot->object);
  noteChange(id);
  return object;
}

PwDbSpatialIndex& PwDbDatabase::spatialIndex() {
  if (!m_spatialIndex) m_spatialIndex = std::make_unique<PwDbSpatialIndex>(*this);
  return *m_spatialIndex;
}

// This tells the spatial index only; the similarly named noteChange writes the journal.
// replaceObject needs both.
void PwDbDatabase::noteChanged(const PwDbObject& object) {
  if (m_spatialIndex) m_spatialIndex->noteChanged(object);
}

// Entries are appended with rising stamps, so the journal stays sorted, which the binary search in
// changedSince depends on.
void PwDbDatabase::noteChange(PwDbObjectId id) {
  m_changeStamp = nextChangeStamp();
  m_changes.emplace_back(m_changeStamp, id);
  if (m_changes.size() > kJournalLength) {
    // The dropped entry's own stamp becomes the limit: if the change stamped 11 goes, a cache made
    // at 11 has seen it and can still be served, while one made at 10 cannot.
    m_changesKnownAfter = m_changes.front().first;
    m_changes.pop_front();
  }
}

void PwDbDatabase::forgetChanges() {
  m_changes.clear();
  // Taking a new stamp puts the limit above all stamps given out before, so caches made earlier
  // are refused even though the journal is empty.
  m_changeStamp = m_changesKnownAfter = nextChangeStamp();
}

// With changes stamped 5, 8 and 9 and a limit of 3, stamp 5 yields the objects of 8 and 9, stamp 9
// yields an empty list and true, and stamps 2 and 10 yield false. On false the list is left
// untouched; a null list just asks whether the stamp is still known.
bool PwDbDatabase::changedSince(std::uint64_t stamp, std::vector<PwDbObjectId>* ids) const {
  if (stamp < m_changesKnownAfter || stamp > m_changeStamp) return false;
  // upper_bound skips a change whose stamp equals the cache's, since the cache was made with that
  // change in place.
  const auto after = std::upper_bound(m_changes.begin(), m_changes.end(), stamp,
                                      [](std::uint64_t s, const auto& change) { return s < change.first; });
  if (ids) {
    ids->clear();
    for (auto it = after; it != m_changes.end(); ++it) ids->push_back(it->second);
  }
  return true;
}

void PwDbDatabase::noteAppended(PwDbObjectId block, PwDbObjectId entity, std::size_t position) {
  if (m_spatialIndex) m_spatialIndex->noteAppended(block, entity, position);
}

PwDbHandle PwDbDatabase::reserveHandle() {
  while (m_byHandle.count(m_handseed.value())) ++m_handseed;
  PwDbObjectId id;
  const PwDbHandle handle = m_handseed;
  // The slot made here stays without an object, which keeps the handle from being given out again
  // and moves the seed past it; objectIds and numObjects pass over it.
  getPwDbObjectId(id, true, handle);
  return handle;
}

Pwdb::Status PwDbDatabase::addPwDbObject(PwDbObjectId& id, PwDbObject* object) {
  return file(object, PwDbObjectId(), id);
}

// Slots lie in the order their handles were first seen, and a forward reference during reading can
// put a higher handle first, so the (handle, index) pairs are sorted.
PwDbObjectIdArray PwDbDatabase::objectIds(bool includeErased) const {
  std::vector<std::pair<std::uint64_t, std::uint32_t>> order;
  order.reserve(m_slots.size());
  for (std::uint32_t i = 0; i < m_slots.size(); ++i) {
    const Slot& s = m_slots[i];
    if (!s.object || (!includeErased && s.object->isErased())) continue;
    order.emplace_back(s.handle.value(), i);
  }
  std::sort(order.begin(), order.end());
  PwDbObjectIdArray ids;
  for (const auto& [handle, index] : order) ids.append(makeId(index));
  return ids;
}

int PwDbDatabase::numObjects(bool includeErased) const {
  int n = 0;
  for (const Slot& s : m_slots) {
    if (s.object && (includeErased || !s.object->isErased())) ++n;
  }
  return n;
}

// Filing order decides the handles: the block table comes first and takes handle 1 from the fresh
// seed. The five symbol tables stay open for write while records are added and are closed at the
// end; the dictionary receives nothing here and is closed at once.
void PwDbDatabase::buildDefaults() {
  PwDbObjectId id;
  auto* blocks = new PwDbBlockTable();
  file(blocks, PwDbObjectId(), m_blockTable);
  auto* layers = new PwDbLayerTable();
  file(layers, PwDbObjectId(), m_layerTable);
  auto* styles = new PwDbTextStyleTable();
  file(styles, PwDbObjectId(), m_textStyleTable);
  auto* linetypes = new PwDbLinetypeTable();
  file(linetypes, PwDbObjectId(), m_linetypeTable);
  auto* apps = new PwDbRegAppTable();
  file(apps, PwDbObjectId(), m_regAppTable);
  auto* named = new PwDbDictionary();
  file(named, PwDbObjectId(), m_namedObjects);
  closeAfter(named);

  // The ids of these records go into a scratch variable, whereas those of layer "0" and style
  // "Standard" are kept in members.
  for (const wchar_t* name : {L"ByBlock", L"ByLayer", L"Continuous"}) {
    auto* lt = new PwDbLinetypeTableRecord();
    lt->setName(name);
    if (std::wstring_view(name) == L"Continuous") lt->setComments(L"Solid line");
    if (linetypes->add(lt, id) == Pwdb::eOk) lt->close();
  }
  auto* zero = new PwDbLayerTableRecord();
  zero->setName(L"0");
  if (layers->add(zero, m_layerZero) == Pwdb::eOk) zero->close();
  m_clayer = m_layerZero;
  auto* standard = new PwDbTextStyleTableRecord();
  standard->setName(L"Standard");
  if (styles->add(standard, m_textStyle) == Pwdb::eOk) standard->close();
  for (const wchar_t* name : {PWDB_MODEL_SPACE, PWDB_PAPER_SPACE}) {
    auto* block = new PwDbBlockTableRecord();
    block->setName(name);
    if (blocks->add(block, id) == Pwdb::eOk) block->close();
  }
  for (PwDbObject* table : std::initializer_list<PwDbObject*>{blocks, layers, styles, linetypes, apps}) table->close();
}

// The block is looked up by name on each call instead of being remembered. The id is null while
// there is no block table, as in a database made without defaults and not yet loaded.
PwDbObjectId PwDbDatabase::modelSpaceId() const {
  auto* blocks = PwDbBlockTable::cast(objectAt(m_blockTable));
  PwDbObjectId id;
  if (blocks) blocks->getAt(PWDB_MODEL_SPACE, id);
  return id;
}

PwDbObjectId PwDbDatabase::paperSpaceId() const {
  auto* blocks = PwDbBlockTable::cast(objectAt(m_blockTable));
  PwDbObjectId id;
  if (blocks) blocks->getAt(PWDB_PAPER_SPACE, id);
  return id;
}

// The lookup needs no open, but adding the missing entry needs the named-objects dictionary open
// for write. Callers must be ready for a null id.
PwDbObjectId PwDbDatabase::groupDictionaryId() {
  auto* named = PwDbDictionary::cast(objectAt(m_namedObjects));
  if (named == nullptr) return PwDbObjectId();
  PwDbObjectId id;
  if (named->getAt(pwdxf::kGroupDictionaryKey, id) == Pwdb::eOk) return id;
  // If someone already holds the dictionary open, nothing is created and the id is null;
  // getGroupDictionary then reports eKeyNotFound.
  if (PwDbObjectAccess::isOpen(*named)) return PwDbObjectId();
  PwDbObject* opened = nullptr;
  if (pwdbOpenObject(opened, m_namedObjects, PwDb::kForWrite) != Pwdb::eOk) return PwDbObjectId();
  auto* groups = new PwDbDictionary();
  if (named->setAt(pwdxf::kGroupDictionaryKey, groups, id) == Pwdb::eOk) {
    groups->close();
  } else {
    // A refused setAt leaves the new dictionary with this method, so it is deleted here.
    delete groups;
    id = PwDbObjectId();
  }
  named->close();
  return id;
}

Pwdb::Status PwDbDatabase::setClayer(PwDbObjectId layer) {
  // objectAt accepts only ids of this database, so a layer of another drawing is refused, as are a
  // null id and an object that is not a layer.
  if (!PwDbLayerTableRecord::cast(objectAt(layer))) return Pwdb::eInvalidInput;
  m_clayer = layer;
  return Pwdb::eOk;
}

Pwdb::Status PwDbDatabase::getBlockTable(PwDbBlockTable*& table, PwDb::OpenMode mode) {
  return pwdbOpenObject(table, m_blockTable, mode);
}
Pwdb::Status PwDbDatabase::getLayerTable(PwDbLayerTable*& table, PwDb::OpenMode mode) {
  return pwdbOpenObject(table, m_layerTable, mode);
}
Pwdb::Status PwDbDatabase::getTextStyleTable(PwDbTextStyleTable*& table, PwDb::OpenMode mode) {
  return pwdbOpenObject(table, m_textStyleTable, mode);
}
Pwdb::Status PwDbDatabase::getLinetypeTable(PwDbLinetypeTable*& table, PwDb::OpenMode mode) {
  return pwdbOpenObject(table, m_linetypeTable, mode);
}
Pwdb::Status PwDbDatabase::getRegAppTable(PwDbRegAppTable*& table, PwDb::OpenMode mode) {
  return pwdbOpenObject(table, m_regAppTable, mode);
}
Pwdb::Status PwDbDatabase::getNamedObjectsDictionary(PwDbDictionary*& dictionary, PwDb::OpenMode mode) {
  return pwdbOpenObject(dictionary, m_namedObjects, mode);
}
Pwdb::Status PwDbDatabase::getGroupDictionary(PwDbDictionary*& dictionary, PwDb::OpenMode mode) {
  dictionary = nullptr;
  // This can create the dictionary and so change the drawing, even when the caller asks for read
  // mode.
  const PwDbObjectId id = groupDictionaryId();
  if (id.isNull()) return Pwdb::eKeyNotFound;
  return pwdbOpenObject(dictionary, id, mode);
}

Pwdb::Status PwDbDatabase::registerApplication(const wchar_t* appName) {
  if (!PwDbSymbolUtilities::servicesPtr()->isValidName(appName)) return Pwdb::eInvalidSymbolTableName;
  auto* apps = PwDbRegAppTable::cast(objectAt(m_regAppTable));
  if (apps == nullptr) return Pwdb::eNullObjectPointer;
  if (apps->has(appName)) return Pwdb::eOk;
  // The host registers directly, whoever holds the table open.
  auto* record = new PwDbRegAppTableRecord();
  record->setName(appName);
  PwDbObjectId id;
  // Filing gives the record its id and its owner, but the table does not list it until fileRecord
  // below enters it under its name.
  Pwdb::Status es = file(record, m_regAppTable, id);
  if (es != Pwdb::eOk) {
    delete record;
    return es;
  }
  record->close();
  return apps->fileRecord(id, appName);
}

bool PwDbDatabase::isApplicationRegistered(const wchar_t* appName) const {
  auto* apps = PwDbRegAppTable::cast(objectAt(m_regAppTable));
  return apps != nullptr && appName != nullptr && apps->has(appName);
}

// Contents are exchanged, not copied: other ends up with the old objects and destroys them when it
// goes. File name and last error stay where they are, as they belong to the database and not to
// its contents.
void PwDbDatabase::takeContentsFrom(PwDbDatabase& other) {
  // What could be undone, the index of where entities draw and what changed belonged to
  // the old contents.
  m_undoMarks.clear();
  forgetChanges();
  other.forgetChanges();
  m_spatialIndex.reset();
  other.m_spatialIndex.reset();
  // The ids of the loaded objects carry the other database's serial: take the serial
  // over with the objects, and give the old contents (with the old serial) to other.
  std::swap(m_serial, other.m_serial);
  std::swap(m_slots, other.m_slots);
  // This map holds indexes into m_slots, so the two must move together.
  std::swap(m_byHandle, other.m_byHandle);
  std::swap(m_handseed, other.m_handseed);
  std::swap(m_blockTable, other.m_blockTable);
  std::swap(m_layerTable, other.m_layerTable);
  std::swap(m_textStyleTable, other.m_textStyleTable);
  std::swap(m_linetypeTable, other.m_linetypeTable);
  std::swap(m_regAppTable, other.m_regAppTable);
  std::swap(m_namedObjects, other.m_namedObjects);
  std::swap(m_layerZero, other.m_layerZero);
  std::swap(m_clayer, other.m_clayer);
  std::swap(m_textStyle, other.m_textStyle);
  std::swap(m_extras, other.m_extras);
  // The registry has to follow the exchanged serials. If this was 1 and other 2, entry 2 now leads
  // here and entry 1 to other, so ids kept from before the load resolve to other and become null
  // once it is destroyed.
  databases().bySerial[m_serial] = this;
  databases().bySerial[other.m_serial] = &other;
  // Each object points back to its database, so both sets are redirected; otherwise the loaded
  // objects would keep pointing at other after its end.
  for (Slot& s : m_slots) {
    if (s.object) s.object->m_database = this;
  }
  for (Slot& s : other.m_slots) {
    if (s.object) s.object->m_database = &other;
  }
}

Pwdb::Status PwDbDatabase::readDxfFile(const wchar_t* path) {
  m_lastError.clear();
  // Reading goes into a side database without default objects, so a failed read never touches this
  // one.
  auto loaded = std::make_unique<PwDbDatabase>(false);
  std::wstring error;
  const Pwdb::Status es = pwdbReadDxf(*loaded, path, error);
  if (es != Pwdb::eOk) {
    m_lastError = error;
    return es;
  }
  // From here the side database holds the old contents, which die with it on return. Object
  // pointers and ids taken before a successful read must not be used afterwards.
  takeContentsFrom(*loaded);
  m_filename = path ? path : L"";
  return Pwdb::eOk;
}

Pwdb::Status PwDbDatabase::saveAs(const wchar_t* path) {
  m_lastError.clear();
  Pwdb::Status refused;
  // The refusal is checked before the writer is called, so a refused save writes nothing; the
  // status is set by the call and used only when it returns true.
  if (pwdbRefusedNow("PwDbDatabase::saveAs", refused)) {
    m_lastError = L"Cannot save the drawing " + std::wstring(path ? path : L"") + L".";
    return refused;
  }
  std::wstring error;
  const Pwdb::Status es = pwdbWriteDxf(*this, path, error);
  if (es != Pwdb::eOk) {
    m_lastError = error;
    return es;
  }
  // The name changes only after a successful write, so a failed save keeps the earlier one.
  m_filename = path ? path : L"";
  return Pwdb::eOk;
}

// One services object serves the whole process. It does not own the working database, and the
// PwDbDatabase destructor clears the pointer if it is the one going away.
PwDbHostApplicationServices* pwdbHostApplicationServices() {
  static PwDbHostApplicationServices services;
  return &services;
}

int pwdbRegApp(const wchar_t* appName) {
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return RTERROR;
  // Every failure status is folded into RTERROR; call registerApplication directly to learn the
  // reason.
  return db->registerApplication(appName) == Pwdb::eOk ? RTNORM : RTERROR;
}
