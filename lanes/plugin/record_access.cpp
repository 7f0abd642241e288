/*
 * Reads and writes xrecords two levels down: the named-objects dictionary holds a named child
 * dictionary, which holds the record. The item functions open the database objects themselves and
 * leave none open on return, so callers only handle plain PwRbItem vectors. The text functions go
 * through ZarnXrecord instead and deal only with group 1.
 */
#include "lanes/plugin/record_access.h"

#include "libs/xlib/zarn_xrecord.h"
#include "pwsdk/database.h"

namespace lanes {
namespace {

PwDbDatabase* workingDrawing() { return pwdbHostApplicationServices()->workingDatabase(); }

}  // namespace

// Each parent is closed as soon as the lookup in it is done. items is assigned only on success, so
// after a negative result it still holds what the caller passed in.
int readRecordItems(const CString& dictionary, const wchar_t* key, std::vector<PwRbItem>& items) {
  PwDbDatabase* db = workingDrawing();
  PwDbDictionary* named = nullptr;
  if (db == nullptr || pwdbOpenObject(named, db->namedObjectsDictionaryId(), PwDb::kForRead) != Pwdb::eOk) return -1;
  PwDbObject* object = nullptr;
  const Pwdb::Status es = named->getAt(dictionary.GetString(), object, PwDb::kForRead);
  named->close();
  PwDbDictionary* dict = es == Pwdb::eOk ? PwDbDictionary::cast(object) : nullptr;
  if (dict == nullptr) {
    // An entry of that name that is no dictionary was opened all the same and has to be closed
    // here.
    if (object) object->close();
    return -2;
  }
  PwDbObject* record = nullptr;
  const Pwdb::Status rs = dict->getAt(key, record, PwDb::kForRead);
  dict->close();
  if (rs != Pwdb::eOk || record == nullptr) return -3;
  PwDbXrecord* xrec = PwDbXrecord::cast(record);
  if (xrec == nullptr) {
    record->close();
    return -4;
  }
  items = xrec->items();
  xrec->close();
  return 0;
}

int storeRecord(const CString& dictionary, const wchar_t* key, const std::vector<PwRbItem>& items,
                bool createDictionary) {
  PwDbDatabase* db = workingDrawing();
  PwDbDictionary* named = nullptr;
  if (db == nullptr || pwdbOpenObject(named, db->namedObjectsDictionaryId(), PwDb::kForRead) != Pwdb::eOk) return 0;
  PwDbObjectId dictId;
  if (named->getAt(dictionary.GetString(), dictId) != Pwdb::eOk) {
    // The named-objects dictionary is open for read and is upgraded to write only when a child
    // dictionary has to be added.
    if (!createDictionary || named->upgradeOpen() != Pwdb::eOk) {
      named->close();
      return 0;
    }
    auto* made = new PwDbDictionary();
    if (named->setAt(dictionary.GetString(), made, dictId) != Pwdb::eOk) {
      // Until setAt succeeds the new dictionary belongs to this function and is deleted;
      // afterwards the database owns it and it is only closed. The same holds for the record
      // below.
      delete made;
      named->close();
      return 0;
    }
    made->close();
  }
  named->close();
  PwDbDictionary* dict = nullptr;
  if (pwdbOpenObject(dict, dictId, PwDb::kForWrite) != Pwdb::eOk) return 0;
  auto* record = new PwDbXrecord();
  resbuf* chain = nullptr;
  resbuf* tail = nullptr;
  // chain keeps the head and tail the last node: the first item sets chain, each later one sets
  // tail->rbnext. Without items chain stays null.
  for (const PwRbItem& item : items) {
    resbuf* rb = pwutNewRb(item.code);
    switch (item.type) {
      case PwRbType::kText: rb->resval.rstring = pwutNewString(item.text.c_str()); break;
      case PwRbType::kReal: rb->resval.rreal = item.real(); break;
      case PwRbType::kInt16: rb->resval.rint = short(item.integer); break;
      case PwRbType::kInt32: rb->resval.rlong = int(item.integer); break;
      default: break;
    }
    (tail ? tail->rbnext : chain) = rb;
    tail = rb;
  }
  const bool filled = record->setFromRbChain(chain) == Pwdb::eOk;
  pwutRelRb(chain);
  // setAt replaces an entry of the same key and erases the object it held.
  if (!filled || dict->setAt(key, record) != Pwdb::eOk) {
    delete record;
    dict->close();
    return -1;
  }
  record->close();
  dict->close();
  return 1;
}

CString readRecordText(const CString& dictionary, const wchar_t* key) {
  ZarnXrecord record(dictionary.GetString(), key);
  CString text;
  if (!record.Get(1, &text, 0)) return CString();
  return text;
}

bool writeRecordText(const CString& dictionary, const wchar_t* key, const CString& text) {
  ZarnXrecord record(dictionary.GetString(), key);
  return record.Set(1, text);
}

}  // namespace lanes
