// Internal links between the parts of the database; not for extensions.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pwsdk/db/db_object.h"
#include "pwsdk/db/rx_class.h"

class PwDbDatabase;

// The built-in classes, parents before children.
const std::vector<PwRxClass*>& pwdbBuiltInClasses();

// Proxies of the class's DXF name become live objects of it (in every database).
void pwdbPromoteProxies(PwRxClass* cls);
// Live objects of the class (in every database) become proxies.
void pwdbDemoteObjects(PwRxClass* cls);

// A new object of the source's class holding the source's filed groups (not in a
// database; null when the class cannot be made or the groups do not read back). Ids
// the groups hold are mapped by ids, or dropped when not in it.
std::unique_ptr<PwDbObject> pwdbCopyThroughFiler(const PwDbObject& source, PwDbDatabase* target,
                                                 const std::map<PwDbObjectId, PwDbObjectId>& ids);

// Sets the names of a proxy made by the reader.
void pwdbSetProxyNames(PwDbObject& proxy, const std::wstring& dxfName, const std::wstring& className);
// Marks a proxy as one whose registered class refused its data.
void pwdbMarkProxyDamaged(PwDbObject& proxy);

// Moves the database state of one object (id, owner, extension dictionary, reactors,
// extended data, erase state) to another that takes its place.
class PwDbObjectAccess {
 public:
  static void moveBase(PwDbObject& from, PwDbObject& to);
  static void setOwner(PwDbObject& object, PwDbObjectId owner) { object.m_ownerId = owner; }
  static void setExtensionDictionary(PwDbObject& object, PwDbObjectId id) { object.m_extensionDictionary = id; }
  static void setReactors(PwDbObject& object, PwDbObjectIdArray ids) { object.m_reactors = std::move(ids); }
  static void setErased(PwDbObject& object, bool erased) { object.m_erased = erased; object.m_erasedAtOpen = erased; }
  static bool isOpen(const PwDbObject& object) {
    return object.m_readCount > 0 || object.m_writeOpen || object.m_notifyCount > 0;
  }
  // Extended data as items, (1001, app) first in each application's part.
  static std::vector<PwRbItem> xdataItems(const PwDbObject& object);
  // Sets extended data read from a file (applications need not be registered yet).
  static void setXdataItems(PwDbObject& object, const std::vector<PwRbItem>& items);
  static void onAdded(PwDbObject& object) { object.onAddedToDatabase(); }
  // Objects being read are writable, so that their filing may use their setters.
  static void beginRead(PwDbObject& object) {
    object.m_writeOpen = true;
    object.m_modified = false;
  }
  static void markClosedAfterRead(PwDbObject& object) {
    object.m_writeOpen = false;
    object.m_modified = false;
    object.m_readCount = 0;
  }
};

// Case folding of names and keys (ASCII and Latin-1 letters to upper case).
std::wstring pwdbFoldName(const wchar_t* name);
