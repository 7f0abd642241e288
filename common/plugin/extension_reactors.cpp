#include "common/plugin/extension_reactors.h"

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
    ext->close();
  }
  named->close();
  PwDbDictionary* ext = nullptr;
  if (pwdbOpenObject(ext, extId, PwDb::kForWrite) != Pwdb::eOk) return {};
  PwDbObjectId id;
  if (ext->getAt(key, id) != Pwdb::eOk) {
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
