// PwDbObject: open state, the write bracket with its reactor notifications, extension
// dictionaries and extended data.
#include "pwsdk/db/db_object.h"

#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_dictionary.h"
#include "pwsdk/db/db_internal.h"
#include "pwsdk/db/dump.h"
#include "pwsdk/dxf/dxf_filer.h"

// Keeps count of the opens on each object and lets a database object change only during a write
// open. pwdbOpenObject or upgradeOpen starts that period, setters raise m_modified, and close or
// downgradeOpen ends it through endWrite, which informs the database and then the reactors. An
// object with no database skips these checks and counts as writable. Extended data is held in
// parts by application and flattened to items with a 1001 heading when handed out.
// PwDbObjectAccess sets the same fields directly, without the bracket or its notifications.
PWRX_DEFINE_MEMBERS(PwDbObject, PwRxObject, L"", nullptr)

namespace {

bool isXdataCode(int code) {
  return (code >= 1000 && code <= 1019) || (code >= 1040 && code <= 1042) || code == 1070 ||
         code == 1071;
}

// Both sides are folded, so application names match regardless of case.
bool sameName(const std::wstring& a, const wchar_t* b) { return pwdbFoldName(a.c_str()) == pwdbFoldName(b); }

}  // namespace

PwDbObject::PwDbObject() = default;
PwDbObject::~PwDbObject() = default;

bool PwDbObject::isUndoing() const { return m_database != nullptr && m_database->isUndoing(); }

PwDbHandle PwDbObject::handle() const { return m_database ? m_id.handle() : PwDbHandle(); }

Pwdb::Status PwDbObject::setOwnerId(PwDbObjectId owner) {
  Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_ownerId = owner;
  return Pwdb::eOk;
}

bool PwDbObject::isReadEnabled() const {
  return m_database == nullptr || m_readCount > 0 || m_writeOpen || m_notifyCount > 0;
}

bool PwDbObject::isWriteEnabled() const { return m_database == nullptr || m_writeOpen; }

// The mark is raised before the setter does its work. A call that then finds nothing to do, such
// as adding a reactor already listed, still counts as a change when the write open ends.
Pwdb::Status PwDbObject::assertWriteEnabled() {
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  m_modified = true;
  return Pwdb::eOk;
}

Pwdb::Status pwdbOpenObject(PwDbObject*& object, PwDbObjectId id, PwDb::OpenMode mode, bool openErased) {
  // Cleared first, so the pointer is null on every failing path.
  object = nullptr;
  Pwdb::Status refused;
  if (pwdbRefusedNow("pwdbOpenObject", refused)) return refused;
  PwDbDatabase* db = PwDbDatabase::fromId(id);
  PwDbObject* obj = db ? db->objectAt(id) : nullptr;
  if (obj == nullptr) return Pwdb::eNullObjectId;
  if (obj->m_erased && !openErased) return Pwdb::eWasErased;
  switch (mode) {
    case PwDb::kForRead:
      if (obj->m_writeOpen) return Pwdb::eWasOpenForWrite;
      ++obj->m_readCount;
      break;
    case PwDb::kForWrite:
      // While endWrite tells the reactors, m_writeOpen is already false; this count is what stops
      // them from opening the object for write.
      if (obj->m_notifyCount > 0) return Pwdb::eWasNotifying;
      if (obj->m_writeOpen) return Pwdb::eWasOpenForWrite;
      if (obj->m_readCount > 0) return Pwdb::eWasOpenForRead;
      // Called while the object is not yet writable, so the database hears of the open before a
      // setter can change anything.
      db->noteWriteOpen(obj);
      obj->m_writeOpen = true;
      obj->m_modified = false;
      // The starting point against which endWrite decides whether erased() has to be sent.
      obj->m_erasedAtOpen = obj->m_erased;
      break;
    case PwDb::kForNotify:
      ++obj->m_notifyCount;
      break;
    default:
      return Pwdb::eInvalidInput;
  }
  object = obj;
  return Pwdb::eOk;
}

Pwdb::Status PwDbObject::upgradeOpen() {
  Pwdb::Status refused;
  if (pwdbRefusedNow("PwDbObject::upgradeOpen", refused)) return refused;
  if (m_database == nullptr || m_writeOpen) return Pwdb::eOk;
  if (m_notifyCount > 0) return Pwdb::eWasNotifying;
  if (m_readCount == 0) return Pwdb::eNotOpenForRead;
  // The count includes the caller's own open: 1 means nobody else is reading, 2 means another
  // reader would see the object change.
  if (m_readCount > 1) return Pwdb::eWasOpenForRead;
  m_database->noteWriteOpen(this);
  // The read open becomes the write open rather than adding to it, so the caller still owes one
  // close().
  m_readCount = 0;
  m_writeOpen = true;
  m_modified = false;
  m_erasedAtOpen = m_erased;
  return Pwdb::eOk;
}

Pwdb::Status PwDbObject::downgradeOpen() {
  if (m_database == nullptr) return Pwdb::eOk;
  if (!m_writeOpen) return Pwdb::eNotOpenForWrite;
  // Reactors are told before the read open is counted, and the caller goes on with an object whose
  // changes have been reported.
  endWrite();
  ++m_readCount;
  return Pwdb::eOk;
}

Pwdb::Status PwDbObject::close() {
  if (m_database == nullptr) return Pwdb::eNotInDatabase;
  if (m_writeOpen) {
    endWrite();
    return Pwdb::eOk;
  }
  if (m_readCount > 0) {
    --m_readCount;
    return Pwdb::eOk;
  }
  if (m_notifyCount > 0) {
    --m_notifyCount;
    return Pwdb::eOk;
  }
  return Pwdb::eNotOpenForRead;
}

void PwDbObject::endWrite() {
  // Cleared before anything is reported, since pwdbOpenObject refuses a read open while this is
  // set and reactors need to read the object.
  m_writeOpen = false;
  // Even unchanged: what was read while the object was open for write missed it.
  m_database->noteChange(m_id);
  if (!m_modified) return;
  m_modified = false;
  // Must be worked out before the next line moves the starting point to the current state.
  const bool eraseChanged = m_erased != m_erasedAtOpen;
  m_erasedAtOpen = m_erased;
  m_database->noteChanged(*this);
  if (m_reactors.isEmpty()) return;
  // Reactors may read the object while they are told, not change it.
  ++m_notifyCount;
  // Walks a copy, so that a change to m_reactors during a callback cannot upset the loop.
  const PwDbObjectIdArray reactors = m_reactors;
  for (const PwDbObjectId& reactorId : reactors) {
    PwDbObject* reactor = nullptr;
    // A reactor that is erased or no longer resolves is passed over, and the rest are still told.
    if (pwdbOpenObject(reactor, reactorId, PwDb::kForNotify) != Pwdb::eOk) continue;
    if (eraseChanged) reactor->erased(this, m_erased);
    reactor->modified(this);
    reactor->close();
  }
  --m_notifyCount;
}

// Only flips the flag; reactors hear of it when the write open ends. Erasing and bringing back
// within one write open leaves m_erased equal to m_erasedAtOpen, so they get modified() but not
// erased().
Pwdb::Status PwDbObject::erase(bool erasing) {
  if (m_database == nullptr) return Pwdb::eNotInDatabase;
  if (!m_writeOpen) return Pwdb::eNotOpenForWrite;
  if (erasing && m_erased) return Pwdb::eWasErased;
  if (!erasing && !m_erased) return Pwdb::eWasNotErased;
  m_erased = erasing;
  m_modified = true;
  return Pwdb::eOk;
}

Pwdb::Status PwDbObject::createExtensionDictionary() {
  if (m_database == nullptr) return Pwdb::eNotInDatabase;
  if (!m_writeOpen) return Pwdb::eNotOpenForWrite;
  // An id whose dictionary is gone or erased does not count as having one; a new dictionary then
  // takes its place.
  if (!m_extensionDictionary.isNull() && m_database->objectAt(m_extensionDictionary) != nullptr &&
      !m_extensionDictionary.isErased())
    return Pwdb::eAlreadyInDb;
  auto* dict = new PwDbDictionary();
  PwDbObjectId id;
  Pwdb::Status es = m_database->file(dict, m_id, id);
  // A dictionary that could not be filed still belongs to this method and is deleted here. A filed
  // one belongs to the database and was left open for write, hence the close below.
  if (es != Pwdb::eOk) {
    delete dict;
    return es;
  }
  dict->close();
  m_extensionDictionary = id;
  m_modified = true;
  return Pwdb::eOk;
}

Pwdb::Status PwDbObject::addPersistentReactor(PwDbObjectId reactorId) {
  if (reactorId.isNull()) return Pwdb::eNullObjectId;
  Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  if (!m_reactors.contains(reactorId)) m_reactors.append(reactorId);
  return Pwdb::eOk;
}

Pwdb::Status PwDbObject::removePersistentReactor(PwDbObjectId reactorId) {
  Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  return m_reactors.remove(reactorId) ? Pwdb::eOk : Pwdb::eKeyNotFound;
}

// A null appName takes every application's part. The result is null when nothing matches,
// otherwise a new chain that the caller must release.
resbuf* PwDbObject::xData(const wchar_t* appName) const {
  std::vector<PwRbItem> items;
  for (const XdataApp& app : m_xdata) {
    if (appName != nullptr && !sameName(app.name, appName)) continue;
    items.push_back(PwRbItem::makeText(1001, app.name));
    items.insert(items.end(), app.items.begin(), app.items.end());
  }
  return items.empty() ? nullptr : pwrbChainFromItems(items);
}

std::vector<std::wstring> PwDbObject::xDataApplications() const {
  std::vector<std::wstring> names;
  for (const XdataApp& app : m_xdata) names.push_back(app.name);
  return names;
}

bool PwDbObject::hasXData(const wchar_t* appName) const {
  for (const XdataApp& app : m_xdata) {
    if (appName && sameName(app.name, appName)) return true;
  }
  return false;
}

Pwdb::Status PwDbObject::setXData(const resbuf* chain) {
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  Pwdb::Status refused;
  if (pwdbRefusedNow("PwDbObject::setXData", refused)) return refused;
  std::vector<PwRbItem> items;
  Pwdb::Status es = pwrbItemsFromChain(chain, items);
  if (es != Pwdb::eOk) return es;
  // Starting with a 1001 item guarantees that parts has an entry by the time a value is appended
  // to parts.back().
  if (items.empty() || items.front().code != 1001) return Pwdb::eInvalidInput;
  // The chain is sorted into parts and fully checked before m_xdata is touched, so a bad item near
  // the end leaves the existing data as it was.
  std::vector<XdataApp> parts;
  for (PwRbItem& item : items) {
    if (!isXdataCode(item.code)) return Pwdb::eInvalidInput;
    if (item.code == 1001) {
      if (item.text.empty()) return Pwdb::eInvalidInput;
      // An object not yet in a database has no registrations to check against, so any non-empty
      // name is accepted.
      if (m_database && !m_database->isApplicationRegistered(item.text.c_str())) return Pwdb::eRegappIdNotFound;
      parts.push_back({item.text, {}});
    } else {
      parts.back().items.push_back(std::move(item));
    }
  }
  // With data for A and B on the object, a chain of 1001 A, one value, 1001 B gives A that single
  // value and removes B. A replaced part keeps its position and stored spelling; if a chain names
  // an application twice, the later part decides.
  for (XdataApp& part : parts) {
    auto it = m_xdata.begin();
    while (it != m_xdata.end() && !sameName(it->name, part.name.c_str())) ++it;
    if (part.items.empty()) {
      if (it != m_xdata.end()) m_xdata.erase(it);
    } else if (it != m_xdata.end()) {
      it->items = std::move(part.items);
    } else {
      m_xdata.push_back(std::move(part));
    }
  }
  m_modified = true;
  return Pwdb::eOk;
}

Pwdb::Status PwDbObject::dxfInFields(PwDbDxfFiler* filer) { return filer ? filer->filerStatus() : Pwdb::eNullObjectPointer; }

Pwdb::Status PwDbObject::dxfOutFields(PwDbDxfFiler* filer) const {
  return filer ? filer->filerStatus() : Pwdb::eNullObjectPointer;
}

// Runs the virtual dxfOutFields into a temporary filer, so a derived class that files its groups
// is dumped without its own override. Subclass markers (code 100) are left out.
void PwDbObject::dumpFields(PwDbDumper& dumper) const {
  PwDbDxfFiler filer(m_database);
  dxfOutFields(&filer);
  for (const PwRbItem& item : filer.items()) {
    if (item.code != 100) dumper.item(item);
  }
}

void PwDbObject::modified(const PwDbObject*) {}
void PwDbObject::erased(const PwDbObject*, bool) {}
void PwDbObject::copied(const PwDbObject*, const PwDbObject*) {}
void PwDbObject::onAddedToDatabase() {}

// Leaves from without its reactors and extended data, while its id and database remain set. Open
// counts and the modified mark are not carried over.
void PwDbObjectAccess::moveBase(PwDbObject& from, PwDbObject& to) {
  to.m_database = from.m_database;
  to.m_id = from.m_id;
  to.m_ownerId = from.m_ownerId;
  to.m_extensionDictionary = from.m_extensionDictionary;
  to.m_reactors = std::move(from.m_reactors);
  to.m_xdata = std::move(from.m_xdata);
  to.m_erased = from.m_erased;
  // Takes the current erase state rather than the old starting point, so the move itself is not
  // reported as an erase.
  to.m_erasedAtOpen = from.m_erased;
}

std::vector<PwRbItem> PwDbObjectAccess::xdataItems(const PwDbObject& object) {
  std::vector<PwRbItem> items;
  for (const auto& app : object.m_xdata) {
    items.push_back(PwRbItem::makeText(1001, app.name));
    items.insert(items.end(), app.items.begin(), app.items.end());
  }
  return items;
}

// Discards the old data, then starts a part at each 1001 item. Values ahead of the first 1001
// belong to no application and are dropped.
void PwDbObjectAccess::setXdataItems(PwDbObject& object, const std::vector<PwRbItem>& items) {
  object.m_xdata.clear();
  for (const PwRbItem& item : items) {
    if (item.code == 1001) {
      object.m_xdata.push_back({item.text, {}});
    } else if (!object.m_xdata.empty()) {
      object.m_xdata.back().items.push_back(item);
    }
  }
}
