// PwDbDictionary: keyed entries in case-folded key order.
#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/db/db_dictionary.h"

#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_internal.h"
#include "pwsdk/db/dump.h"
#include "pwsdk/dxf/dxf_filer.h"

// Keeps a map from folded key to the original spelling and object id, so lookups ignore case and
// walks come out in folded order. Lookups and listings pass through visible(), which hides an
// entry whose object is erased but leaves it in the map, while removal by key and replacement in
// setAt() work on the raw map. The public methods that change entries by key refuse without a
// write open before they touch the map. The DXF pair writes the visible entries and rebuilds the
// map from key and id groups.
PWRX_DEFINE_MEMBERS(PwDbDictionary, PwDbObject, L"DICTIONARY", []() -> PwRxObject* { return new PwDbDictionary(); })

PwDbDictionary::PwDbDictionary() = default;
PwDbDictionary::~PwDbDictionary() = default;

std::wstring PwDbDictionary::fold(const wchar_t* key) { return pwdbFoldName(key); }

bool PwDbDictionary::visible(PwDbObjectId id) const { return !id.isErased(); }

Pwdb::Status PwDbDictionary::getAt(const wchar_t* key, PwDbObjectId& id) const {
  id = PwDbObjectId();
  if (key == nullptr) return Pwdb::eInvalidKey;
  auto it = m_entries.find(fold(key));
  if (it == m_entries.end() || !visible(it->second.id)) return Pwdb::eKeyNotFound;
  id = it->second.id;
  return Pwdb::eOk;
}

Pwdb::Status PwDbDictionary::getAt(const wchar_t* key, PwDbObject*& object, PwDb::OpenMode mode) const {
  object = nullptr;
  PwDbObjectId id;
  Pwdb::Status es = getAt(key, id);
  if (es != Pwdb::eOk) return es;
  return pwdbOpenObject(object, id, mode);
}

bool PwDbDictionary::has(const wchar_t* key) const {
  PwDbObjectId id;
  return getAt(key, id) == Pwdb::eOk;
}

bool PwDbDictionary::has(PwDbObjectId id) const {
  CString key;
  return nameAt(id, key) == Pwdb::eOk;
}

// Ids are not indexed, so this walks the map. An id filed under two keys gives the first in folded
// order, and key is left alone when nothing matches.
Pwdb::Status PwDbDictionary::nameAt(PwDbObjectId id, CString& key) const {
  for (const auto& [folded, entry] : m_entries) {
    if (entry.id == id && visible(id)) {
      key = CString(entry.key);
      return Pwdb::eOk;
    }
  }
  return Pwdb::eKeyNotFound;
}

int PwDbDictionary::numEntries() const {
  int n = 0;
  for (const auto& [folded, entry] : m_entries) {
    if (visible(entry.id)) ++n;
  }
  return n;
}

std::vector<PwDbDictionary::Entry> PwDbDictionary::entries() const {
  std::vector<Entry> out;
  for (const auto& [folded, entry] : m_entries) {
    if (visible(entry.id)) out.push_back(entry);
  }
  return out;
}

// The iterator works on the copy made by entries(), so later changes to the dictionary neither
// disturb it nor show in it.
PwDbDictionaryIterator* PwDbDictionary::newIterator() const { return new PwDbDictionaryIterator(entries()); }

Pwdb::Status PwDbDictionary::setAt(const wchar_t* key, PwDbObject* object) {
  PwDbObjectId id;
  return setAt(key, object, id);
}

Pwdb::Status PwDbDictionary::setAt(const wchar_t* key, PwDbObject* object, PwDbObjectId& id) {
  id = PwDbObjectId();
  if (object == nullptr) return Pwdb::eNullObjectPointer;
  if (key == nullptr || *key == 0) return Pwdb::eInvalidKey;
  if (database() == nullptr) return Pwdb::eNotInDatabase;
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  // An object with no database yet passes this test and is filed further down.
  if (object->database() != nullptr && object->database() != database()) return Pwdb::eWrongDatabase;
  Pwdb::Status refused;
  if (pwdbRefusedNow("PwDbDictionary::setAt", refused)) return refused;

  const std::wstring folded = fold(key);
  // Read from the raw map, so the id of a hidden entry is picked up too. It has to be taken before
  // the entry is overwritten below.
  PwDbObjectId oldId;
  if (auto it = m_entries.find(folded); it != m_entries.end()) oldId = it->second.id;

  // A new object is filed with this dictionary's id, and a failure returns before the old entry is
  // touched. An object already in the database only changes owner.
  if (object->database() == nullptr) {
    Pwdb::Status es = database()->file(object, objectId(), id);
    if (es != Pwdb::eOk) return es;
  } else {
    id = object->objectId();
    PwDbObjectAccess::setOwner(*object, objectId());
  }
  // Filing an object again under the key it already has gives equal ids, and without the second
  // test it would be erased here.
  if (!oldId.isNull() && oldId != id) {
    // The replaced entry's object goes with its key.
    PwDbObject* old = nullptr;
    // If the old object cannot be opened for write, it is reached through the database and marked
    // erased directly, so it does not stay live after its entry is gone.
    if (pwdbOpenObject(old, oldId, PwDb::kForWrite) == Pwdb::eOk) {
      old->erase();
      old->close();
    } else if (PwDbObject* direct = database()->objectAt(oldId); direct && !direct->isErased()) {
      PwDbObjectAccess::setErased(*direct, true);
    }
  }
  // The new spelling replaces the old one: filing under "WALLS" over "Walls" leaves one entry,
  // listed as "WALLS".
  m_entries[folded] = Entry{key, id};
  assertWriteEnabled();
  return Pwdb::eOk;
}

Pwdb::Status PwDbDictionary::remove(const wchar_t* key) {
  PwDbObjectId id;
  return remove(key, id);
}

Pwdb::Status PwDbDictionary::remove(const wchar_t* key, PwDbObjectId& id) {
  id = PwDbObjectId();
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  if (key == nullptr) return Pwdb::eInvalidKey;
  // An entry whose object was erased can still be taken out.
  auto it = m_entries.find(fold(key));
  if (it == m_entries.end()) return Pwdb::eKeyNotFound;
  // Copied first, because erasing the entry invalidates the iterator.
  id = it->second.id;
  m_entries.erase(it);
  if (database()) {
    // The owner is cleared only while it is still this dictionary. An object that has since been
    // given another owner keeps it.
    if (PwDbObject* obj = database()->objectAt(id); obj && obj->ownerId() == objectId())
      PwDbObjectAccess::setOwner(*obj, PwDbObjectId());
  }
  assertWriteEnabled();
  return Pwdb::eOk;
}

// Finds the key through nameAt(), which skips hidden entries, so an erased object's entry can be
// removed by key but not by id.
Pwdb::Status PwDbDictionary::remove(PwDbObjectId id) {
  CString key;
  Pwdb::Status es = nameAt(id, key);
  if (es != Pwdb::eOk) return es;
  return remove(key.GetString());
}

Pwdb::Status PwDbDictionary::setName(const wchar_t* oldKey, const wchar_t* newKey) {
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  if (oldKey == nullptr || newKey == nullptr || *newKey == 0) return Pwdb::eInvalidKey;
  auto it = m_entries.find(fold(oldKey));
  if (it == m_entries.end() || !visible(it->second.id)) return Pwdb::eKeyNotFound;
  const std::wstring folded = fold(newKey);
  // A change of case alone, "walls" to "Walls", folds to the same key and is allowed. A hidden
  // entry under the new key does not block the rename and is overwritten below. count() comes
  // before the index operator, which would otherwise insert an empty entry.
  if (folded != it->first && m_entries.count(folded) && visible(m_entries[folded].id)) return Pwdb::eDuplicateKey;
  // Built before the erase, which destroys the entry the id is read from.
  Entry entry{newKey, it->second.id};
  m_entries.erase(it);
  m_entries[folded] = entry;
  assertWriteEnabled();
  return Pwdb::eOk;
}

Pwdb::Status PwDbDictionary::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbObject::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassDictionary);
  filer->writeInt16(281, 1);
  for (const Entry& entry : entries()) {
    filer->writeString(3, entry.key);
    filer->writeObjectId(350, entry.id);
  }
  return filer->filerStatus();
}

Pwdb::Status PwDbDictionary::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  m_entries.clear();
  std::wstring key;
  bool haveKey = false;
  PwRbItem item;
  // Key and id come as separate groups, and haveKey pairs them: an id with no key before it is
  // ignored, and of two keys in a row the later one counts. An empty key drops its id. Keys that
  // fold alike leave only the last entry.
  while (filer->readItem(item) == Pwdb::eOk) {
    if (item.code == 3) {
      key = item.text;
      haveKey = true;
    } else if ((item.code == 350 || item.code == 360) && haveKey) {
      if (!key.empty()) m_entries[fold(key.c_str())] = Entry{key, item.id};
      haveKey = false;
    }
  }
  return Pwdb::eOk;
}

void PwDbDictionary::dumpFields(PwDbDumper& dumper) const {
  for (const Entry& entry : entries()) dumper.line(PwDbDumper::quote(entry.key) + L" " + entry.id.handle().text());
}
