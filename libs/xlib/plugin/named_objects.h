// What the storage classes share to reach their sub-dictionaries: the working drawing's
// named-objects dictionary, and names given as possibly null pointers.
#pragma once

#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_dictionary.h"

namespace xlib {

// A null name reads as the empty name.
inline const wchar_t* orEmpty(const wchar_t* text) { return text ? text : L""; }

// The working drawing's named-objects dictionary, opened in the mode (the caller closes
// it); null when there is no working drawing or it cannot be opened.
inline PwDbDictionary* openNamedObjects(PwDb::OpenMode mode) {
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return nullptr;
  PwDbDictionary* named = nullptr;
  if (db->getNamedObjectsDictionary(named, mode) != Pwdb::eOk) return nullptr;
  return named;
}

}  // namespace xlib
