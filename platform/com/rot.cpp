/*
 * Holds three process-wide tables: program identifiers to class identifiers, running objects by
 * registration number, and factories by class. A client usually turns a program identifier into a
 * class identifier with CLSIDFromProgID, then asks GetActiveObject for the running object or
 * CoCreateInstance for a new one. Program identifiers are case-folded on the way in and on lookup,
 * so both sides must go through folded.
 */
#include "com/rot.h"

#include <cwchar>
#include <map>
#include <string>

#include "com/guid.h"
#include "text/case_folding.h"

namespace {

std::wstring folded(LPCOLESTR text) { return FoldedLower(text ? text : L""); }

struct ActiveEntry {
  CLSID clsid;
  IUnknown* object;
  // A strong entry owns one reference. A weak one is a bare pointer, so its object must be revoked
  // before it dies.
  bool strong;
};

struct Tables {
  std::map<std::wstring, CLSID> progIds;
  std::map<DWORD, ActiveEntry> active;
  std::map<CLSID, pwcom::ClassFactory, GuidLess> factories;
  DWORD nextRegistration = 1;
};

Tables& tables() {
  // Built on first use, so registrations made during static initialisation find it ready.
  static Tables t;
  return t;
}

}  // namespace

HRESULT CoInitialize(void*) { return S_OK; }
HRESULT CoInitializeEx(void*, DWORD) { return S_OK; }
void CoUninitialize() {}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) {
  if (!progId || !clsid) return E_INVALIDARG;
  const auto it = tables().progIds.find(folded(progId));
  if (it == tables().progIds.end()) return CO_E_CLASSSTRING;
  *clsid = it->second;
  return S_OK;
}

HRESULT GetActiveObject(REFCLSID clsid, void*, IUnknown** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  for (const auto& [id, entry] : tables().active) {
    if (entry.clsid == clsid && entry.object) {
      // QueryInterface adds the reference that the caller releases.
      return entry.object->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(object));
    }
  }
  return MK_E_UNAVAILABLE;
}

HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* registration) {
  if (!object) return E_INVALIDARG;
  Tables& t = tables();
  for (auto it = t.active.begin(); it != t.active.end(); ++it) {
    if (it->second.clsid == clsid) {
      if (it->second.strong) it->second.object->Release();
      t.active.erase(it);
      // Each class has at most one entry, because every registration removes the earlier one here.
      break;
    }
  }
  const bool strong = (flags & ACTIVEOBJECT_WEAK) == 0;
  if (strong) object->AddRef();
  // Numbers are not reused on revocation, so the number of a replaced entry is no longer found by
  // RevokeActiveObject.
  const DWORD id = t.nextRegistration++;
  t.active[id] = ActiveEntry{clsid, object, strong};
  if (registration) *registration = id;
  return S_OK;
}

HRESULT RevokeActiveObject(DWORD registration, void*) {
  Tables& t = tables();
  const auto it = t.active.find(registration);
  if (it == t.active.end()) return E_INVALIDARG;
  // Copied and erased before the release, since Release may destroy the object and run code that
  // comes back to these tables.
  const ActiveEntry entry = it->second;
  t.active.erase(it);
  if (entry.strong) entry.object->Release();
  return S_OK;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return E_INVALIDARG;  // aggregation is not offered
  const auto it = tables().factories.find(clsid);
  if (it == tables().factories.end()) return REGDB_E_CLASSNOTREG;
  return it->second(iid, object);
}

CLSID pwcom::classIdFor(LPCOLESTR progId) {
  // FNV-1a over the folded identifier, spread over the 128 bits.
  const std::wstring key = folded(progId);
  std::uint64_t h1 = 1469598103934665603ull, h2 = 1099511628211ull * 31;
  for (wchar_t c : key) {
    h1 = (h1 ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
    // Mixing in h1 makes the second half depend on both hashes.
    h2 = (h2 ^ static_cast<std::uint64_t>(c) ^ (h1 >> 17)) * 1099511628211ull;
  }
  CLSID id{};
  id.Data1 = static_cast<std::uint32_t>(h1 >> 32);
  id.Data2 = static_cast<std::uint16_t>(h1 >> 16);
  // Sets the version digit to 4, and the masking of Data4[0] below sets the variant bits, so the
  // result has the layout of a random GUID.
  id.Data3 = static_cast<std::uint16_t>((h1 & 0x0fff) | 0x4000);
  for (int i = 0; i < 8; ++i) id.Data4[i] = static_cast<std::uint8_t>(h2 >> (8 * i));
  id.Data4[0] = static_cast<std::uint8_t>((id.Data4[0] & 0x3f) | 0x80);
  return id;
}

HRESULT pwcom::registerProgId(LPCOLESTR progId, REFCLSID clsid) {
  if (!progId || !*progId) return E_INVALIDARG;
  tables().progIds[folded(progId)] = clsid;
  return S_OK;
}

// A null progId folds to the empty key, which registerProgId refuses, so nothing is erased.
void pwcom::unregisterProgId(LPCOLESTR progId) { tables().progIds.erase(folded(progId)); }

void pwcom::registerClassFactory(REFCLSID clsid, ClassFactory factory) {
  tables().factories[clsid] = std::move(factory);
}

void pwcom::unregisterClassFactory(REFCLSID clsid) { tables().factories.erase(clsid); }
