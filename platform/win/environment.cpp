#include "win/environment.h"

#include <cstdlib>
#include <cwchar>
#include <map>

#include "text/encoding.h"
#include "win/paths.h"

namespace {

struct State {
  std::map<std::wstring, std::optional<std::wstring>> overrides;  // folded name
  DWORD major = 10, minor = 0, build = 19045;
  std::wstring lastValue;
};

State& state() {
  static State s;
  return s;
}

// The size test leaves a lone separator, the root folder, as it is.
std::wstring withoutSeparator(std::wstring folder) {
  if (folder.size() > 1 && folder.back() == pwin::kPathSeparator) folder.pop_back();
  return folder;
}

// Windows folders this platform does not have: below the temporary folder.
std::optional<std::wstring> standIn(const std::wstring& key) {
  // The names below are appended directly, so this text has to end in a separator.
  const std::wstring temp = pwin::tempFolder();
  if (key == L"TEMP" || key == L"TMP") return withoutSeparator(temp);
  if (key == L"APPDATA") return temp + L"AppData/Roaming";
  if (key == L"LOCALAPPDATA") return temp + L"AppData/Local";
  if (key == L"ALLUSERSPROFILE" || key == L"PROGRAMDATA") return temp + L"ProgramData";
  return std::nullopt;
}

}  // namespace

namespace pwin {

std::optional<std::wstring> environmentVariable(const std::wstring& name) {
  if (name.empty()) return std::nullopt;
  const std::wstring key = FoldedUpper(name);
  // A removed variable returns its nullopt here, so the search does not go on to the process
  // environment.
  if (const auto it = state().overrides.find(key); it != state().overrides.end()) return it->second;
  if (auto folder = standIn(key)) return folder;
  if (const char* value = std::getenv(WideToUtf8(name).c_str())) return Utf8ToWide(value);
  return std::nullopt;
}

void setEnvironmentVariable(const std::wstring& name, std::optional<std::wstring> value) {
  state().overrides[FoldedUpper(name)] = std::move(value);
}

void resetEnvironment() { state().overrides.clear(); }

void setOsVersion(DWORD major, DWORD minor, DWORD build) {
  state().major = major;
  state().minor = minor;
  state().build = build;
}

}  // namespace pwin

DWORD GetEnvironmentVariable(LPCWSTR name, LPWSTR buffer, DWORD size) {
  const auto value = name ? pwin::environmentVariable(name) : std::nullopt;
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  const DWORD needed = static_cast<DWORD>(value->size() + 1);
  // For "abc" needed is 4: a size of 3 returns 4 and leaves the buffer untouched, a size of 4
  // copies the terminator too and returns 3.
  if (buffer == nullptr || size < needed) return needed;
  std::wmemcpy(buffer, value->c_str(), needed);
  return needed - 1;
}

BOOL SetEnvironmentVariable(LPCWSTR name, LPCWSTR value) {
  if (name == nullptr || *name == 0) return 0;
  pwin::setEnvironmentVariable(name, value ? std::optional<std::wstring>(value) : std::nullopt);
  return 1;
}

const wchar_t* _wgetenv(const wchar_t* name) {
  const auto value = name ? pwin::environmentVariable(name) : std::nullopt;
  if (!value) return nullptr;
  // The local value dies on return, so the pointer handed out must refer to this copy.
  state().lastValue = *value;
  return state().lastValue.c_str();
}

BOOL GetVersionEx(LPOSVERSIONINFO info) {
  if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  info->dwMajorVersion = state().major;
  info->dwMinorVersion = state().minor;
  info->dwBuildNumber = state().build;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  info->szCSDVersion[0] = 0;
  return 1;
}
