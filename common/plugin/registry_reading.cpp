/*
 * Reads one string value with two queries, the first for its type and size, the second for the
 * text.
 */
#include "common/plugin/registry_reading.h"

#include <vector>

namespace reb {

int readRegistryString(HKEY root, const wchar_t* subKey, const wchar_t* valueName, CString& text) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return -1;
  DWORD type = REG_NONE;
  DWORD size = 0;
  int found = 0;
  if (RegQueryValueEx(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    found = 1;
    if (type == REG_SZ) {
      // Stored text may lack its terminator, so one character is added: 6 bytes give room for 3
      // characters and a closing zero.
      std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
      DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
      if (RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &bytes) ==
          ERROR_SUCCESS) {
        buffer.back() = L'\0';
        text = buffer.data();
      }
    }
  }
  RegCloseKey(key);
  return found;
}

}  // namespace reb
