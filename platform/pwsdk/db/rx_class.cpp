// The run-time class registry.
#include "pwsdk/db/rx_class.h"

#include <map>
#include <memory>

#include "pwsdk/db/db_internal.h"

namespace {

// Keeps the table of run-time classes by name, filled with the built-in ones on first use and
// extended by newPwRxClass. The byName map serves lookups and holds plain pointers, while owned
// holds the extensions' classes and controls their lifetime. Registering and deleting a class must
// change both maps, and each also converts objects between proxies and live ones.
struct Registry {
  std::map<std::wstring, PwRxClass*> byName;
  std::map<std::wstring, std::unique_ptr<PwRxClass>> owned;  // extensions' classes
  bool builtInsDone = false;
};

Registry& registry() {
  static Registry r;
  if (!r.builtInsDone) {
    // Set before filling, so a nested call made meanwhile returns the map as it stands instead of
    // starting over.
    r.builtInsDone = true;
    r.byName[PwRxObject::desc()->name()] = PwRxObject::desc();
    for (PwRxClass* cls : pwdbBuiltInClasses()) r.byName[cls->name()] = cls;
  }
  return r;
}

}  // namespace

PwRxClass* PwRxObject::desc() {
  static PwRxClass cls(L"PwRxObject", nullptr, nullptr, L"", L"", 0, 0, 0, true);
  return &cls;
}

PwRxClass* PwRxObject::isA() const { return PwRxObject::desc(); }

// The class comes from the virtual isA(); when that returns null, the object is of no kind at all.
bool PwRxObject::isKindOf(const PwRxClass* cls) const {
  const PwRxClass* mine = isA();
  return mine != nullptr && mine->isDerivedFrom(cls);
}

PwRxClass::PwRxClass(const wchar_t* name, PwRxClass* parent, PwRxPseudoConstructor constructor,
                     const wchar_t* dxfName, const wchar_t* appName, int dwgVersion,
                     int maintenanceVersion, int proxyFlags, bool builtIn)
    : m_name(name ? name : L""),
      m_parent(parent),
      m_constructor(constructor),
      m_dxfName(dxfName ? dxfName : L""),
      m_appName(appName ? appName : L""),
      m_dwgVersion(dwgVersion),
      m_maintenanceVersion(maintenanceVersion),
      m_proxyFlags(proxyFlags),
      m_builtIn(builtIn) {}

// A class counts as derived from itself. Classes are compared by address, not by name.
bool PwRxClass::isDerivedFrom(const PwRxClass* other) const {
  if (other == nullptr) return false;
  for (const PwRxClass* c = this; c; c = c->m_parent) {
    if (c == other) return true;
  }
  return false;
}

PwRxClass* pwrxFindClass(const wchar_t* className) {
  if (className == nullptr) return nullptr;
  Registry& r = registry();
  auto it = r.byName.find(className);
  return it == r.byName.end() ? nullptr : it->second;
}

// Scans in class-name order and returns the first match. An empty name is refused because classes
// without a DXF name would match it.
PwRxClass* pwrxFindClassByDxfName(const wchar_t* dxfName) {
  if (dxfName == nullptr || *dxfName == 0) return nullptr;
  for (const auto& [name, cls] : registry().byName) {
    if (cls->dxfName() == std::wstring_view(dxfName)) return cls;
  }
  return nullptr;
}

PwRxClass* newPwRxClass(const wchar_t* className, const wchar_t* parentClassName, int dwgVersion,
                        int maintenanceVersion, int proxyFlags, PwRxPseudoConstructor constructor,
                        const wchar_t* dxfName, const wchar_t* appName, void* userData) {
  if (className == nullptr || *className == 0) return nullptr;
  // The existing class keeps its own values; none of the new arguments, userData included, is
  // applied.
  if (PwRxClass* existing = pwrxFindClass(className)) return existing;
  PwRxClass* parent = pwrxFindClass(parentClassName);
  if (parent == nullptr) return nullptr;
  Registry& r = registry();
  auto cls = std::make_unique<PwRxClass>(className, parent, constructor, dxfName, appName, dwgVersion,
                                         maintenanceVersion, proxyFlags, false);
  cls->setUserData(userData);
  PwRxClass* raw = cls.get();
  r.owned[className] = std::move(cls);
  r.byName[className] = raw;
  // Comes after both maps are filled, so the class can be found by name while proxies are being
  // promoted.
  pwdbPromoteProxies(raw);
  return raw;
}

// Classes derived from cls should be deleted first, since they point to it as their parent.
bool deletePwRxClass(PwRxClass* cls) {
  if (cls == nullptr || cls->isBuiltIn()) return false;
  Registry& r = registry();
  auto it = r.owned.find(cls->name());
  if (it == r.owned.end() || it->second.get() != cls) return false;
  // Must run while the class object still exists.
  pwdbDemoteObjects(cls);
  // Precedes the erase from owned, which destroys cls and the name read here.
  r.byName.erase(cls->name());
  r.owned.erase(it);
  return true;
}
