// The host's system registry: run-time objects by name.
//
// It holds from the start "PWHOST_REGISTERED_COMMANDS" (the command stack,
// PwEdCommandStack) and "DynamicLinker" (PwRxDynamicLinker). Callers check the class of
// what they get (PwEdCommandStack::cast) before they use it. Extensions may add objects
// of their own; the registry never owns what it holds. Keys are compared exactly.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "pwsdk/db/rx_class.h"

class PwRxDictionary : public PwRxObject {
  PWRX_DECLARE_MEMBERS(PwRxDictionary)

 public:
  // The object under the key; null when none.
  PwRxObject* at(const wchar_t* key) const;
  // Puts the object under the key and returns the one it replaces (null when none).
  PwRxObject* atPut(const wchar_t* key, PwRxObject* object);
  // Takes the entry out and returns its object (null when none).
  PwRxObject* remove(const wchar_t* key);
  bool has(const wchar_t* key) const { return at(key) != nullptr; }
  int numEntries() const { return static_cast<int>(m_entries.size()); }
  std::vector<std::wstring> keys() const;  // in key order

 private:
  std::map<std::wstring, PwRxObject*> m_entries;
};

PwRxDictionary* pwrxSysRegistry();

inline constexpr wchar_t PWRX_COMMAND_STACK[] = L"PWHOST_REGISTERED_COMMANDS";
inline constexpr wchar_t PWRX_DYNAMIC_LINKER[] = L"DynamicLinker";
