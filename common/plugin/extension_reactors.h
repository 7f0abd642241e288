// The drawing's shared reactor objects: each plug-in keeps one persistent reactor object
// per reactor class in the named-objects sub-dictionary VELM_EXTENSION, under a key of
// its own. Whoever needs the dictionary creates it; nothing removes it.
#pragma once

#include "pwsdk/database.h"

inline constexpr wchar_t kVelmExtensionDictionary[] = L"VELM_EXTENSION";

// The id of the object under key, made by make() and added when it is missing. Null
// when the working drawing, the dictionaries or the new object cannot be had; a new
// object that could not be added is deleted.
PwDbObjectId sharedReactorObject(const wchar_t* key, PwDbObject* (*make)());

// A shared reactor object that counts the entities it watches: its owner adds one for
// each attachment, one for an entity brought back and takes one for an entity erased.
// The count is filed as group 90 under the subclass marker of the owner's class, so a
// drawing keeps it from save to save.
class CountedReactor : public PwDbObject {
 public:
  int users() const { return m_users; }
  void addUser(int n) { m_users += n; }

 protected:
  // The owner's dxfOutFields and dxfInFields, with its subclass marker. Reading stops
  // with eInvalidDxfCode at a group other than 90 in the subclass data.
  Pwdb::Status fileOut(PwDbDxfFiler* filer, const wchar_t* marker) const;
  Pwdb::Status fileIn(PwDbDxfFiler* filer, const wchar_t* marker);
  int m_users = 0;
};
