/*
 * Moves the annotation settings between their struct and an xrecord in the surface's extension
 * dictionary. Reading walks from surface to dictionary to record and hands the numbers to the core
 * decoder; writing takes the encoder's list and builds a result-buffer chain from it, creating the
 * dictionary when there is none. Objects opened on the way are closed by a scope guard, while new
 * objects belong to a unique_ptr until the database takes them.
 */
#include "tintools/plugin/dtm_tools_record.h"

#include <memory>

#include "pwsdk/database.h"

namespace tintools {
namespace {

// Closes what it holds on every path.
template <typename T>
struct Opened {
  T* object = nullptr;
  ~Opened() {
    if (object) object->close();
  }
};

}  // namespace

int readDtmToolsRecord(DtmToolsSettings& settings, PwDbObjectId surface, const wchar_t* key) {
  PwDbObjectId dictionaryId;
  {
    // The inner scope closes the surface as soon as the dictionary's id is known, so it is not
    // held open during the rest of the read.
    Opened<PwDbObject> owner;
    if (pwdbOpenObject(owner.object, surface, PwDb::kForRead) != Pwdb::eOk) return -1;
    dictionaryId = owner.object->extensionDictionary();
  }
  if (dictionaryId.isNull()) return -1;
  Opened<PwDbDictionary> dictionary;
  if (pwdbOpenObject(dictionary.object, dictionaryId, PwDb::kForRead) != Pwdb::eOk) return -1;
  Opened<PwDbObject> entry;
  if (dictionary.object->getAt(key, entry.object, PwDb::kForRead) != Pwdb::eOk) return -1;
  const PwDbXrecord* record = PwDbXrecord::cast(entry.object);
  // An entry under the key that is not an xrecord counts as no record, and the settings stay
  // untouched.
  if (record == nullptr) return -1;
  resbuf* chain = nullptr;
  if (record->rbChain(&chain) != Pwdb::eOk) return -1;
  std::vector<StoredValue> values;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    // An item of another type is kept as 0 and not dropped, because the decoder goes by position
    // and a gap would shift every later value.
    StoredValue v{rb->restype, 0};
    switch (pwutRbType(rb->restype)) {
      case PwRbType::kReal: v.value = rb->resval.rreal; break;
      case PwRbType::kInt16: v.value = rb->resval.rint; break;
      case PwRbType::kInt32: v.value = rb->resval.rlong; break;
      default: break;
    }
    values.push_back(v);
  }
  pwutRelRb(chain);
  return readDtmToolsValues(settings, values);
}

bool writeDtmToolsRecord(const DtmToolsSettings& settings, PwDbObjectId surface, const wchar_t* key) {
  Opened<PwDbObject> owner;
  if (pwdbOpenObject(owner.object, surface, PwDb::kForWrite) != Pwdb::eOk) return false;
  if (owner.object->extensionDictionary().isNull() && owner.object->createExtensionDictionary() != Pwdb::eOk)
    return false;
  Opened<PwDbDictionary> dictionary;
  if (pwdbOpenObject(dictionary.object, owner.object->extensionDictionary(), PwDb::kForWrite) != Pwdb::eOk)
    return false;
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const StoredValue& v : dtmToolsValues(settings)) {
    resbuf* rb = pwutNewRb(v.groupCode);
    // Group 40 holds a real, and the other code in the list, 70, a 16-bit integer; the union
    // member has to match the code.
    if (v.groupCode == 40) rb->resval.rreal = v.value;
    else rb->resval.rint = static_cast<short>(v.value);
    (tail ? tail->rbnext : head) = rb;
    tail = rb;
  }
  auto record = std::make_unique<PwDbXrecord>();
  const bool chained = record->setFromRbChain(head) == Pwdb::eOk;
  // The chain is released whether or not the record accepted it, before the result is examined.
  pwutRelRb(head);
  if (!chained || dictionary.object->setAt(key, record.get()) != Pwdb::eOk) return false;
  // After setAt succeeds the database owns the record, so the pointer is given up and the object
  // only closed.
  record.release()->close();
  return true;
}

}  // namespace tintools
