// The read-only registry of the host: a key file read when the host starts.
//
// Key file format (UTF-8, one item a line, blanks around items ignored):
//   Windows Registry Editor Version 5.00      optional first line, ignored
//   ; comment                                 also '#'
//   [HKEY_CURRENT_USER\Software\Brennic\Plotwyn]
//   "CurVer"="R25.0"                          string (REG_SZ)
//   @="text"                                  the key's default (unnamed) value
//   "Count"=dword:0000001a                    32-bit number in hex (REG_DWORD)
//   "Home"=expand:"%APPDATA%\\Tools"          string with references (REG_EXPAND_SZ)
//   "Blob"=hex:01,ff,20                       bytes (REG_BINARY)
// Inside quotes, \\ stands for a backslash and \" for a quote; any other backslash
// sequence is an error. Roots may be written in full or as HKLM, HKCU, HKCR, HKU, HKCC.
// Key paths and value names compare without regard to case, as the real registry does;
// a key also makes its parent keys exist. A value given twice in a key keeps the last.
//
// Lookups never change the content. A string read answers only for a plain string
// value: a value of another type is "not found" to it (callers that must tell "absent"
// from "other type" use value()). One registry per process, read on the command thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/wintypes.h"

namespace pwin {

enum class RegRoot { kClassesRoot, kCurrentUser, kLocalMachine, kUsers, kCurrentConfig };
enum class RegType { kString, kExpandString, kDword, kBinary };

struct RegValue {
  std::wstring name;  // empty for the default value
  RegType type = RegType::kString;
  std::wstring text;         // kString, kExpandString (references are not expanded)
  DWORD number = 0;          // kDword
  std::vector<BYTE> bytes;   // kBinary
};

// "HKEY_LOCAL_MACHINE" or "HKLM" (any case) to its root; nullopt for anything else.
std::optional<RegRoot> parseRegRoot(std::wstring_view name);

class Registry {
 public:
  // The host's registry, empty until a key file is loaded.
  static Registry& instance();

  // Reads a key file. On success the registry holds exactly the file's keys; on failure
  // it keeps what it held and error names the file and line ("host.reg:7: ...").
  bool loadFile(const std::string& path, std::wstring& error);
  // The same from a text; name stands for the file in messages.
  bool loadText(std::wstring_view text, std::wstring_view name, std::wstring& error);
  void clear() { m_keys.clear(); }

  // subKey is a path below the root, with '\' between the segments; leading, trailing and
  // doubled separators are ignored. An empty subKey is the root itself, which exists.
  bool keyExists(RegRoot root, std::wstring_view subKey) const;
  // valueName "" is the default value.
  std::optional<RegValue> value(RegRoot root, std::wstring_view subKey, std::wstring_view valueName) const;
  std::optional<std::wstring> readString(RegRoot root, std::wstring_view subKey, std::wstring_view valueName) const;
  std::optional<DWORD> readDword(RegRoot root, std::wstring_view subKey, std::wstring_view valueName) const;
  // The key's values in file order; empty when the key does not exist.
  std::vector<RegValue> values(RegRoot root, std::wstring_view subKey) const;
  // Names of the key's direct sub-keys in alphabetical order (case folded).
  std::vector<std::wstring> subKeys(RegRoot root, std::wstring_view subKey) const;

 private:
  struct Key {
    std::wstring name;  // last segment of the path as written
    std::vector<RegValue> values;
  };
  using KeyMap = std::map<std::wstring, Key>;  // by folded full path, "HKCU\SOFTWARE\BRENNIC"
  const Key* find(RegRoot root, std::wstring_view subKey) const;
  KeyMap m_keys;
};

}  // namespace pwin
