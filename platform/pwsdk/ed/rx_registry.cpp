/*
 * Maps names to run-time objects in a sorted map, with put and remove both going through atPut,
 * and builds the one system registry on its first request.
 */
#include "pwsdk/ed/rx_registry.h"

#include "pwsdk/ed/cmd_stack.h"
#include "pwsdk/ed/rx_entry.h"

PWRX_DEFINE_MEMBERS(PwRxDictionary, PwRxObject, L"", nullptr)

PwRxObject* PwRxDictionary::at(const wchar_t* key) const {
  if (key == nullptr) return nullptr;
  const auto it = m_entries.find(key);
  return it == m_entries.end() ? nullptr : it->second;
}

PwRxObject* PwRxDictionary::atPut(const wchar_t* key, PwRxObject* object) {
  if (key == nullptr) return nullptr;
  // Read before the map changes, because the assignment or erase below drops the old pointer.
  PwRxObject* previous = at(key);
  if (object) m_entries[key] = object;
  else m_entries.erase(key);
  return previous;
}

PwRxObject* PwRxDictionary::remove(const wchar_t* key) { return atPut(key, nullptr); }

std::vector<std::wstring> PwRxDictionary::keys() const {
  std::vector<std::wstring> out;
  for (const auto& [k, v] : m_entries) out.push_back(k);
  return out;
}

PwRxDictionary* pwrxSysRegistry() {
  // Never deleted, so it stays valid while other statics are destroyed at exit.
  static PwRxDictionary* registry = [] {
    auto* r = new PwRxDictionary;
    r->atPut(PWRX_COMMAND_STACK, pwedCommandStack());
    r->atPut(PWRX_DYNAMIC_LINKER, pwrxDynamicLinker());
    return r;
  }();
  return registry;
}
