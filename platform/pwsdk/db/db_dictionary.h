// PwDbDictionary: named entries that own database objects.
//
// Keys are compared without regard to case (ASCII and Latin-1 letters) and keep the
// spelling they were added with. Entries iterate in key order (case folded), so a
// dictionary lists the same way on every run. Entries whose object is erased are
// hidden (lookups, iteration and counts skip them) until the object is brought back.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "pwsdk/db/db_object.h"

class PwDbDictionaryIterator;

class PwDbDictionary : public PwDbObject {
  PWRX_DECLARE_MEMBERS(PwDbDictionary)
  friend class PwDbDatabase;  // undo keeps and restores the entries

 public:
  PwDbDictionary();
  ~PwDbDictionary() override;

  // Looks a key up: eKeyNotFound when absent (also for an erased entry).
  Pwdb::Status getAt(const wchar_t* key, PwDbObjectId& id) const;
  // Looks a key up and opens the entry.
  Pwdb::Status getAt(const wchar_t* key, PwDbObject*& object, PwDb::OpenMode mode) const;
  bool has(const wchar_t* key) const;
  bool has(PwDbObjectId id) const;
  // The key under which id is filed; eKeyNotFound when it is not an entry.
  Pwdb::Status nameAt(PwDbObjectId id, CString& key) const;
  int numEntries() const;

  // Files an object under a key; needs a write open (eNotOpenForWrite) and a database
  // (eNotInDatabase). A new object is added to the database and stays open for write
  // for the caller to close; an object of the database that no dictionary holds is
  // filed as it is. An existing entry of the key is replaced and its object erased.
  // eInvalidKey for an empty key, eWrongDatabase for an object of another database.
  Pwdb::Status setAt(const wchar_t* key, PwDbObject* object, PwDbObjectId& id);
  Pwdb::Status setAt(const wchar_t* key, PwDbObject* object);
  // Takes the entry out without erasing its object (which then has no owner); also an
  // entry whose object is erased.
  Pwdb::Status remove(const wchar_t* key);
  Pwdb::Status remove(const wchar_t* key, PwDbObjectId& id);
  Pwdb::Status remove(PwDbObjectId id);
  // Renames an entry: eKeyNotFound, eDuplicateKey, eInvalidKey.
  Pwdb::Status setName(const wchar_t* oldKey, const wchar_t* newKey);

  // Iterator over the visible entries in key order; the caller deletes it.
  PwDbDictionaryIterator* newIterator() const;

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;
  void dumpFields(PwDbDumper& dumper) const override;

  struct Entry {
    std::wstring key;
    PwDbObjectId id;
  };
  // Visible entries in key order (a snapshot).
  std::vector<Entry> entries() const;

 private:
  static std::wstring fold(const wchar_t* key);
  bool visible(PwDbObjectId id) const;
  std::map<std::wstring, Entry> m_entries;  // folded key -> entry
};

class PwDbDictionaryIterator {
 public:
  explicit PwDbDictionaryIterator(std::vector<PwDbDictionary::Entry> entries)
      : m_entries(std::move(entries)) {}
  bool done() const { return m_index >= m_entries.size(); }
  bool next() { if (!done()) ++m_index; return !done(); }
  const wchar_t* name() const { return done() ? L"" : m_entries[m_index].key.c_str(); }
  PwDbObjectId objectId() const { return done() ? PwDbObjectId() : m_entries[m_index].id; }
  Pwdb::Status getObject(PwDbObject*& object, PwDb::OpenMode mode) const {
    return pwdbOpenObject(object, objectId(), mode);
  }

 private:
  std::vector<PwDbDictionary::Entry> m_entries;
  size_t m_index = 0;
};
