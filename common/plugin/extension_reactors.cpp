/*
 * Finds or creates a shared object in a sub-dictionary of the working drawing, and files the user
 * count such an object carries. The count goes out and comes back as one group behind the marker
 * the caller names.
 */
#include "common/plugin/extension_reactors.h"

#include "pwsdk/dxf/dxf_filer.h"

PwDbObjectId sharedReactorObject(const wchar_t* key, PwDbObject* (*make)()) {
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbDictionary* named = nullptr;
  if (db == nullptr || db->getNamedObjectsDictionary(named, PwDb::kForWrite) != Pwdb::eOk) return {};
  PwDbObjectId extId;
  if (named->getAt(kVelmExtensionDictionary, extId) != Pwdb::eOk) {
    auto* ext = new PwDbDictionary();
    if (named->setAt(kVelmExtensionDictionary, ext, extId) != Pwdb::eOk) {
      delete ext;
      named->close();
      return {};
    }
    // The new dictionary is closed here and opened again by id below, so a found and a created one
    // take the same path.
    ext->close();
  }
  named->close();
  PwDbDictionary* ext = nullptr;
  if (pwdbOpenObject(ext, extId, PwDb::kForWrite) != Pwdb::eOk) return {};
  PwDbObjectId id;
  if (ext->getAt(key, id) != Pwdb::eOk) {
    // make() is called only when the key has no entry, so an existing object keeps its count.
    PwDbObject* reactor = make();
    if (reactor == nullptr || ext->setAt(key, reactor, id) != Pwdb::eOk) {
      delete reactor;
      ext->close();
      return {};
    }
    reactor->close();
  }
  ext->close();
  return id;
}

Pwdb::Status CountedReactor::fileOut(PwDbDxfFiler* filer, const wchar_t* marker) const {
  PwDbObject::dxfOutFields(filer);
  filer->writeSubclassMarker(marker);
  filer->writeInt32(90, m_users);
  return filer->filerStatus();
}

Pwdb::Status CountedReactor::fileIn(PwDbDxfFiler* filer, const wchar_t* marker) {
  const Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk || !filer->atSubclassData(marker)) return filer->filerStatus();
  PwRbItem item;
  while (filer->readItem(item) == Pwdb::eOk) {
    if (item.code != 90) {
      // The foreign group goes back to the filer, so it is not lost to the next reader.
      filer->pushBackItem();
      return Pwdb::eInvalidDxfCode;
    }
    m_users = static_cast<int>(item.integer);
  }
  return filer->filerStatus();
}
