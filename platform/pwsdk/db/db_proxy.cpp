// Proxies of unknown classes, and turning objects into proxies and back when an
// extension registers or removes its class.
#include "pwsdk/db/db_proxy.h"

#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_internal.h"
#include "pwsdk/dxf/dxf_extras.h"
#include "pwsdk/dxf/dxf_filer.h"

// Holds objects of unknown classes as raw DXF groups and swaps them with live objects in all
// databases. pwdbPromoteProxies feeds the kept groups to a new object of the class;
// pwdbDemoteObjects writes a live object out and keeps the result in a proxy. Both move the base
// state across with moveBase, put the new object under the same id with replaceObject, and pass
// over objects that are open. When a class refuses its data, the proxy stays in place and is
// marked as damaged.
PWRX_DEFINE_MEMBERS(PwDbProxyObject, PwDbObject, L"", []() -> PwRxObject* { return new PwDbProxyObject(); })
PWRX_DEFINE_MEMBERS(PwDbProxyEntity, PwDbEntity, L"", []() -> PwRxObject* { return new PwDbProxyEntity(); })

class PwDbProxyAccess {
 public:
  // Templates serve both proxy classes, which have the same private fields but no common proxy
  // base; each names this class as a friend.
  template <typename P>
  static void set(P& proxy, std::wstring dxfName, std::wstring className) {
    proxy.m_dxfName = std::move(dxfName);
    proxy.m_className = std::move(className);
  }
  template <typename P>
  static std::vector<PwRbItem>& data(P& proxy) {
    return proxy.m_data;
  }
  template <typename P>
  static void setDamaged(P& proxy) {
    proxy.m_damaged = true;
  }
};

namespace {

// Every group the filer has left, as it stands.
std::vector<PwRbItem> readAllGroups(PwDbDxfFiler* filer) {
  // Stops at the first status other than eOk, which includes the normal end of the groups.
  std::vector<PwRbItem> data;
  PwRbItem item;
  while (filer->readItem(item) == Pwdb::eOk) data.push_back(item);
  return data;
}

Pwdb::Status writeAllGroups(PwDbDxfFiler* filer, const std::vector<PwRbItem>& data) {
  for (const PwRbItem& item : data) filer->writeItem(item);
  return filer->filerStatus();
}

}  // namespace

PwDbProxyObject::PwDbProxyObject() = default;

Pwdb::Status PwDbProxyObject::dxfInFields(PwDbDxfFiler* filer) {
  m_data = readAllGroups(filer);
  return Pwdb::eOk;
}

Pwdb::Status PwDbProxyObject::dxfOutFields(PwDbDxfFiler* filer) const { return writeAllGroups(filer, m_data); }

PwDbProxyEntity::PwDbProxyEntity() = default;

// The entity groups are read for layer and colour; all groups are kept as they were.
Pwdb::Status PwDbProxyEntity::dxfInFields(PwDbDxfFiler* filer) {
  m_data = readAllGroups(filer);
  // The given filer has been read to its end by now, so the entity part is parsed through a second
  // filer over the kept groups.
  PwDbDxfFiler entityPart(filer->database(), m_data);
  // The status is not passed on: the groups are already stored, and they are what dxfOutFields
  // writes.
  PwDbEntity::dxfInFields(&entityPart);
  return Pwdb::eOk;
}

Pwdb::Status PwDbProxyEntity::dxfOutFields(PwDbDxfFiler* filer) const { return writeAllGroups(filer, m_data); }

void pwdbPromoteProxies(PwRxClass* cls) {
  if (cls == nullptr || *cls->dxfName() == 0) return;
  for (PwDbDatabase* db : PwDbDatabase::allDatabases()) {
    for (const PwDbObjectId& id : db->objectIds(true)) {
      PwDbObject* obj = db->objectAt(id);
      std::vector<PwRbItem> data;
      bool wasEntity = false;
      // The isA() test admits only plain proxies, not objects of a class derived from the proxy
      // class.
      if (auto* po = PwDbProxyObject::cast(obj); po && po->isA() == PwDbProxyObject::desc() &&
                                                po->originalDxfName() == cls->dxfName()) {
        data = po->data();
      } else if (auto* pe = PwDbProxyEntity::cast(obj); pe && pe->isA() == PwDbProxyEntity::desc() &&
                                                       pe->originalDxfName() == cls->dxfName()) {
        data = pe->data();
        wasEntity = true;
      } else {
        continue;
      }
      // Someone may still be working with an open object, so it is not replaced and stays a proxy
      // for now.
      if (PwDbObjectAccess::isOpen(*obj)) continue;
      std::unique_ptr<PwRxObject> made(cls->create());
      // The extension may keep the class pointer its isA() gives only once this
      // registration returns: the object's kind is taken from its type.
      auto* live = dynamic_cast<PwDbObject*>(made.get());
      // An entity proxy must become an entity, and an object proxy must not. On a mismatch the new
      // object is freed by its unique_ptr and the proxy stays.
      if (live == nullptr || (dynamic_cast<PwDbEntity*>(live) != nullptr) != wasEntity) continue;
      made.release();
      std::unique_ptr<PwDbObject> object(live);
      // The base state is moved before reading, so the object's own reader already finds it in
      // place.
      PwDbObjectAccess::moveBase(*obj, *object);
      PwDbObjectAccess::beginRead(*object);
      PwDbDxfFiler filer(db, data);
      if (object->dxfInFields(&filer) != Pwdb::eOk) {
        // Undoes the move above, so the proxy that remains in the database has its base state
        // again. The half-read object is deleted when this round of the loop ends.
        PwDbObjectAccess::moveBase(*object, *obj);
        pwdbMarkProxyDamaged(*obj);
        continue;
      }
      PwDbObjectAccess::markClosedAfterRead(*object);
      db->replaceObject(id, std::move(object));
    }
  }
}

void pwdbDemoteObjects(PwRxClass* cls) {
  if (cls == nullptr) return;
  for (PwDbDatabase* db : PwDbDatabase::allDatabases()) {
    for (const PwDbObjectId& id : db->objectIds(true)) {
      PwDbObject* obj = db->objectAt(id);
      // Only objects of exactly this class are demoted; those of derived classes are left alone.
      if (obj == nullptr || obj->isA() != cls || PwDbObjectAccess::isOpen(*obj)) continue;
      PwDbDxfFiler filer(db);
      // Has to run before moveBase, while the object still has the base state it writes out.
      obj->dxfOutFields(&filer);
      std::unique_ptr<PwDbObject> proxy;
      if (PwDbEntity::cast(obj)) {
        auto* pe = new PwDbProxyEntity();
        proxy.reset(pe);
        PwDbProxyAccess::set(*pe, cls->dxfName(), cls->name());
        PwDbDxfFiler reader(db, filer.takeItems());
        PwDbObjectAccess::moveBase(*obj, *pe);
        // Going through the proxy's own reader also restores the entity properties, which storing
        // the groups directly would not do.
        pe->dxfInFields(&reader);
      } else {
        auto* po = new PwDbProxyObject();
        proxy.reset(po);
        PwDbProxyAccess::set(*po, cls->dxfName(), cls->name());
        PwDbObjectAccess::moveBase(*obj, *po);
        // A plain object proxy keeps nothing but the groups, so they can be stored without a
        // reader.
        PwDbProxyAccess::data(*po) = filer.takeItems();
      }
      PwDbObjectAccess::markClosedAfterRead(*proxy);
      // Comes before replaceObject because obj is still examined here.
      db->fileExtras().rememberClass(
          {cls->dxfName(), cls->name(), cls->appName(), cls->proxyFlags(), PwDbEntity::cast(obj) != nullptr});
      db->replaceObject(id, std::move(proxy));
    }
  }
}

// Sets the names of a proxy made by the reader.
void pwdbSetProxyNames(PwDbObject& proxy, const std::wstring& dxfName, const std::wstring& className) {
  // At most one of the two casts succeeds, as the proxy classes have separate bases. For any other
  // object the call does nothing.
  if (auto* pe = PwDbProxyEntity::cast(&proxy)) PwDbProxyAccess::set(*pe, dxfName, className);
  if (auto* po = PwDbProxyObject::cast(&proxy)) PwDbProxyAccess::set(*po, dxfName, className);
}

void pwdbMarkProxyDamaged(PwDbObject& proxy) {
  if (auto* pe = PwDbProxyEntity::cast(&proxy)) PwDbProxyAccess::setDamaged(*pe);
  if (auto* po = PwDbProxyObject::cast(&proxy)) PwDbProxyAccess::setDamaged(*po);
}

std::wstring pwdbDamagedTypeName(const PwDbObject* object) {
  if (const auto* pe = PwDbProxyEntity::cast(object); pe && pe->isDamaged()) return pe->originalDxfName();
  if (const auto* po = PwDbProxyObject::cast(object); po && po->isDamaged()) return po->originalDxfName();
  return {};
}
