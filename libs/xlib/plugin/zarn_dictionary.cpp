// ZarnDictionary: one text per key in a named sub-dictionary.
#include "libs/xlib/zarn_dictionary.h"

#include <string>

#include "libs/xlib/plugin/named_objects.h"
#include "libs/xlib/zarn_xrecord.h"
#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_dictionary.h"
#include "text/decimal_text.h"

namespace {

// GetString searches for exactly the code that SetString stores under, so the two must keep
// sharing it.
constexpr int kTextCode = 1;
constexpr int kRealDecimals = 6;

using xlib::openNamedObjects;
using xlib::orEmpty;

}  // namespace

// The sub-dictionary name is all that is copied or cleared here. Texts pass through a temporary
// ZarnXrecord that opens and closes its objects within the call, so the open mode is ignored.
ZarnDictionary::ZarnDictionary() = default;
ZarnDictionary::ZarnDictionary(const wchar_t* dictionary, PwDb::OpenMode) : m_dictName(orEmpty(dictionary)) {}
ZarnDictionary::ZarnDictionary(const ZarnDictionary& other) : m_dictName(other.m_dictName) {}
ZarnDictionary& ZarnDictionary::operator=(const ZarnDictionary& other) {
  m_dictName = other.m_dictName;
  return *this;
}
ZarnDictionary::~ZarnDictionary() { m_dictName.Empty(); }

void ZarnDictionary::Open(const wchar_t* dictionary, PwDb::OpenMode) { m_dictName = orEmpty(dictionary); }
void ZarnDictionary::Close() { m_dictName.Empty(); }

// The forms without a dictionary argument pass the stored name on; after Close it is empty, and
// the write is dropped with no sign to the caller.
void ZarnDictionary::SetString(const wchar_t* key, const wchar_t* text) { SetString(m_dictName, key, text); }
void ZarnDictionary::SetString(const wchar_t* key, int value) { SetString(m_dictName, key, value); }
void ZarnDictionary::SetString(const wchar_t* key, double value) { SetString(m_dictName, key, value); }

// Replaces the whole chain of the xrecord named key by one text item, and creates the
// sub-dictionary and the xrecord when they are missing.
void ZarnDictionary::SetString(const wchar_t* dictionary, const wchar_t* key, const wchar_t* text) {
  if (dictionary == nullptr || *dictionary == 0) return;
  ZarnXrecord(dictionary, key, PwDb::kForWrite).Set(kTextCode, CString(orEmpty(text)));
}

void ZarnDictionary::SetString(const wchar_t* dictionary, const wchar_t* key, int value) {
  SetString(dictionary, key, std::to_wstring(value).c_str());
}

void ZarnDictionary::SetString(const wchar_t* dictionary, const wchar_t* key, double value) {
  // Six decimals with a point, whatever the locale, without trailing zeros but one kept
  // after the point.
  SetString(dictionary, key, DecimalText(value, kRealDecimals, WholeNumbers::kPointZero).c_str());
}

CString ZarnDictionary::GetString(const wchar_t* key) { return GetString(m_dictName, key); }

// The result is empty both for a missing entry and for a stored empty text.
CString ZarnDictionary::GetString(const wchar_t* dictionary, const wchar_t* key) {
  CString text;
  if (dictionary == nullptr || *dictionary == 0) return text;
  ZarnXrecord(dictionary, key, PwDb::kForRead).Get(kTextCode, &text, 0);
  return text;
}

// The guard matters: ZarnXrecord with an empty name would list the named-objects dictionary
// itself, as the form below does.
int ZarnDictionary::GetKeys(CStringArray* keys) {
  if (m_dictName.IsEmpty()) return 0;
  return ZarnXrecord(m_dictName).GetKeys(keys);
}

int ZarnDictionary::GetKeys(const wchar_t* dictionary, CStringArray* keys) {
  return ZarnXrecord(dictionary).GetKeys(keys);
}

// Counts entries with a non-empty key without looking at what they hold. Names are appended to the
// array; with a null array the call just counts.
int ZarnDictionary::GetDictionaryNames(CStringArray* names) {
  PwDbDictionary* named = openNamedObjects(PwDb::kForRead);
  if (named == nullptr) return 0;
  int count = 0;
  for (const PwDbDictionary::Entry& entry : named->entries()) {
    if (entry.key.empty()) continue;
    ++count;
    if (names) names->Add(CString(entry.key));
  }
  named->close();
  return count;
}

// A null key erases the whole sub-dictionary; any other key, the empty one included, concerns just
// its entry. Returns 0 when the target is not found or cannot be opened.
int ZarnDictionary::EraseDict(const wchar_t* dictionary, const wchar_t* key) {
  if (dictionary == nullptr || *dictionary == 0) return 0;
  PwDbDictionary* named = openNamedObjects(PwDb::kForWrite);
  if (named == nullptr) return 0;
  PwDbDictionary* sub = nullptr;
  PwDbObjectId subId;
  if (named->getAt(dictionary, subId) != Pwdb::eOk || pwdbOpenObject(sub, subId, PwDb::kForWrite) != Pwdb::eOk) {
    named->close();
    return 0;
  }
  int result = 0;
  if (key != nullptr) {
    PwDbObject* entry = nullptr;
    if (sub->getAt(key, entry, PwDb::kForWrite) == Pwdb::eOk) {
      // Taken out of the dictionary before it is erased: an erased entry no longer
      // answers to its key.
      sub->remove(key);
      entry->erase();
      entry->close();
      result = 1;
    }
  } else {
    named->remove(dictionary);
    sub->erase();
    result = 1;
  }
  sub->close();
  named->close();
  return result;
}
