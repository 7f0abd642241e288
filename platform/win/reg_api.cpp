/*
 * Answers the registry calls from the Registry held in memory. A handle is either one of the fixed
 * root numbers or an object that RegOpenKeyEx allocates and records in openKeys(); the calls that
 * take one first turn it into a root and a path with resolve. The object keeps only that path, so
 * each query looks the key up again. Results come back as status codes, and GetLastError is not
 * touched.
 */
#include "win/reg_api.h"

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "win/registry.h"

// An opened key. The path is relative to the root and keeps the caller's spelling; RegCloseKey
// frees the object.
struct HKEY__ {
  pwin::RegRoot root;
  std::wstring path;
};

namespace {

// A request with any of these bits is refused. KEY_READ (0x20019) shares none of them, while
// KEY_WRITE and KEY_ALL_ACCESS do.
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | 0x00010000u /* DELETE */ |
                                0x00040000u /* WRITE_DAC */ | 0x00080000u /* WRITE_OWNER */;

// Handles given out and not yet closed. Only a handle found here may be dereferenced or deleted.
std::set<HKEY>& openKeys() {
  static std::set<HKEY> keys;
  return keys;
}

// The root and path a handle stands for; false for an unknown handle.
bool resolve(HKEY key, pwin::RegRoot& root, std::wstring& path) {
  // The fixed roots are numbers, not addresses, so they are recognised before the handle is
  // treated as a pointer.
  const auto value = reinterpret_cast<UINT_PTR>(key);
  switch (value) {
    case 0x80000000u: root = pwin::RegRoot::kClassesRoot; path.clear(); return true;
    case 0x80000001u: root = pwin::RegRoot::kCurrentUser; path.clear(); return true;
    case 0x80000002u: root = pwin::RegRoot::kLocalMachine; path.clear(); return true;
    case 0x80000003u: root = pwin::RegRoot::kUsers; path.clear(); return true;
    case 0x80000005u: root = pwin::RegRoot::kCurrentConfig; path.clear(); return true;
    default: break;
  }
  // Checked by pointer value before the object is read, so a handle that was closed is not
  // followed.
  if (!openKeys().count(key)) return false;
  root = key->root;
  path = key->path;
  return true;
}

DWORD typeOf(pwin::RegType type) {
  switch (type) {
    case pwin::RegType::kString: return REG_SZ;
    case pwin::RegType::kExpandString: return REG_EXPAND_SZ;
    case pwin::RegType::kDword: return REG_DWORD;
    case pwin::RegType::kBinary: return REG_BINARY;
  }
  return REG_NONE;
}

std::vector<BYTE> dataOf(const pwin::RegValue& v) {
  std::vector<BYTE> data;
  switch (v.type) {
    case pwin::RegType::kString:
    case pwin::RegType::kExpandString: {
      // The terminator is part of the data: "ab" takes 3 characters of 4 bytes here, 12 bytes in
      // all.
      const size_t bytes = (v.text.size() + 1) * sizeof(wchar_t);
      data.resize(bytes);
      std::memcpy(data.data(), v.text.c_str(), bytes);
      break;
    }
    case pwin::RegType::kDword:
      data.resize(sizeof(DWORD));
      std::memcpy(data.data(), &v.number, sizeof(DWORD));
      break;
    case pwin::RegType::kBinary: data = v.bytes; break;
  }
  return data;
}

LSTATUS copyData(const pwin::RegValue& v, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (type) *type = typeOf(v.type);
  const std::vector<BYTE> bytes = dataOf(v);
  // Without a size the caller may ask for the type alone; with a buffer its room would be unknown.
  if (!size) return data ? static_cast<LSTATUS>(ERROR_INVALID_PARAMETER) : static_cast<LSTATUS>(ERROR_SUCCESS);
  // Read before the needed size overwrites it. With 12 bytes of data and room for 8, the size
  // becomes 12 and the buffer stays as it was.
  const DWORD room = *size;
  *size = static_cast<DWORD>(bytes.size());
  if (!data) return ERROR_SUCCESS;
  if (room < bytes.size()) return ERROR_MORE_DATA;
  std::memcpy(data, bytes.data(), bytes.size());
  return ERROR_SUCCESS;
}

// The count includes the terminator on the way in and leaves it out on the way out: "Run" needs 4
// and gives 3. When the name does not fit, the count is not changed.
LSTATUS copyName(const std::wstring& name, LPWSTR buffer, LPDWORD chars) {
  if (!buffer || !chars) return ERROR_INVALID_PARAMETER;
  if (*chars < name.size() + 1) return ERROR_MORE_DATA;
  std::wmemcpy(buffer, name.c_str(), name.size() + 1);
  *chars = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

}  // namespace

namespace {

// The 32-bit view of the machine's software keys: SOFTWARE\X reads SOFTWARE\Wow6432Node\X.
std::wstring thirtyTwoBitView(pwin::RegRoot root, const std::wstring& path) {
  if (root != pwin::RegRoot::kLocalMachine) return path;
  constexpr std::wstring_view kSoftware = L"SOFTWARE";
  const std::wstring_view p(path.c_str());
  if (p.size() < kSoftware.size() || CompareTextNoCase(p.substr(0, kSoftware.size()), kSoftware) != 0) return path;
  // Only a whole segment counts, so "SOFTWAREX" stays as it is.
  if (p.size() > kSoftware.size() && p[kSoftware.size()] != L'\\') return path;
  const std::wstring_view rest = p.substr(kSoftware.size());
  // A path that already names the 32-bit keys is kept; otherwise the node would be inserted twice.
  if (CompareTextNoCase(rest.substr(0, 12), L"\\Wow6432Node") == 0) return path;
  return std::wstring(p.substr(0, kSoftware.size())) + L"\\Wow6432Node" + std::wstring(rest);
}

}  // namespace

LSTATUS RegOpenKeyEx(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  pwin::RegRoot root;
  std::wstring path;
  if (!resolve(key, root, path)) return ERROR_INVALID_HANDLE;
  if (access & kWriteRights) return ERROR_ACCESS_DENIED;
  // A null or empty sub-key opens the same key again, under a new handle that needs its own
  // RegCloseKey.
  if (subKey && *subKey) path += (path.empty() ? L"" : L"\\") + std::wstring(subKey);
  // Keys opened below a key of the 32-bit view stay in it; where the key file has no
  // 32-bit key, the key is one both views share.
  if (access & KEY_WOW64_32KEY) {
    const std::wstring view = thirtyTwoBitView(root, path);
    if (pwin::Registry::instance().keyExists(root, view)) path = view;
  }
  if (!pwin::Registry::instance().keyExists(root, path)) return ERROR_FILE_NOT_FOUND;
  auto* h = new HKEY__{root, path};
  openKeys().insert(h);
  *result = h;
  return ERROR_SUCCESS;
}

LSTATUS RegOpenKey(HKEY key, LPCWSTR subKey, PHKEY result) { return RegOpenKeyEx(key, subKey, 0, KEY_READ, result); }

LSTATUS RegCloseKey(HKEY key) {
  pwin::RegRoot root;
  std::wstring path;
  if (!resolve(key, root, path)) return ERROR_INVALID_HANDLE;
  // The fixed roots are not in the set, so closing one succeeds and deletes nothing.
  if (openKeys().erase(key)) delete key;
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueEx(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  pwin::RegRoot root;
  std::wstring path;
  if (!resolve(key, root, path)) return ERROR_INVALID_HANDLE;
  // A null name asks for the default value, which is stored with an empty name.
  const auto v = pwin::Registry::instance().value(root, path, name ? name : L"");
  if (!v) return ERROR_FILE_NOT_FOUND;
  return copyData(*v, type, data, size);
}

LSTATUS RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD, LPDWORD type, LPBYTE data,
                     LPDWORD size) {
  pwin::RegRoot root;
  std::wstring path;
  if (!resolve(key, root, path)) return ERROR_INVALID_HANDLE;
  // The list is fetched anew for each index, so a caller that counts up from 0 sees a steady order
  // as long as no other key file is loaded in between.
  const std::vector<pwin::RegValue> values = pwin::Registry::instance().values(root, path);
  if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
  const pwin::RegValue& v = values[index];
  // The name goes first: when it does not fit, type, data and size are left alone. When only the
  // data does not fit, the name has already been written.
  if (const LSTATUS s = copyName(v.name, name, nameChars); s != ERROR_SUCCESS) return s;
  return copyData(v, type, data, size);
}

LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD, LPWSTR className,
                     LPDWORD classChars, void*) {
  pwin::RegRoot root;
  std::wstring path;
  if (!resolve(key, root, path)) return ERROR_INVALID_HANDLE;
  const std::vector<std::wstring> keys = pwin::Registry::instance().subKeys(root, path);
  if (index >= keys.size()) return ERROR_NO_MORE_ITEMS;
  // Keys have no class here, so the caller gets an empty text and length 0, even if the key name
  // then does not fit.
  if (className && classChars && *classChars > 0) className[0] = L'\0';
  if (classChars) *classChars = 0;
  return copyName(keys[index], name, nameChars);
}

LSTATUS RegQueryInfoKey(HKEY key, LPWSTR className, LPDWORD classChars, LPDWORD, LPDWORD subKeys,
                        LPDWORD maxSubKeyChars, LPDWORD maxClassChars, LPDWORD values, LPDWORD maxValueNameChars,
                        LPDWORD maxValueBytes, LPDWORD securityBytes, void*) {
  pwin::RegRoot root;
  std::wstring path;
  if (!resolve(key, root, path)) return ERROR_INVALID_HANDLE;
  const pwin::Registry& r = pwin::Registry::instance();
  const std::vector<std::wstring> keys = r.subKeys(root, path);
  const std::vector<pwin::RegValue> vals = r.values(root, path);
  if (className && classChars && *classChars > 0) className[0] = L'\0';
  if (classChars) *classChars = 0;
  // Name lengths leave out the terminator, so a caller adds 1 for its buffer. The largest value is
  // in bytes as dataOf lays it out, with a string's terminator counted. Every output is optional.
  DWORD longestKey = 0, longestName = 0, largest = 0;
  for (const std::wstring& k : keys) longestKey = std::max<DWORD>(longestKey, static_cast<DWORD>(k.size()));
  for (const pwin::RegValue& v : vals) {
    longestName = std::max<DWORD>(longestName, static_cast<DWORD>(v.name.size()));
    largest = std::max<DWORD>(largest, static_cast<DWORD>(dataOf(v).size()));
  }
  if (subKeys) *subKeys = static_cast<DWORD>(keys.size());
  if (maxSubKeyChars) *maxSubKeyChars = longestKey;
  if (maxClassChars) *maxClassChars = 0;
  if (values) *values = static_cast<DWORD>(vals.size());
  if (maxValueNameChars) *maxValueNameChars = longestName;
  if (maxValueBytes) *maxValueBytes = largest;
  if (securityBytes) *securityBytes = 0;
  return ERROR_SUCCESS;
}
