/*
 * Puts the product's folders on the host's support path and fills the user's data folder on first
 * use. SetupTurnovaPaths leads: it reads the language under the version key, then the install
 * directory under the language key, and builds the folders from these, two environment values and
 * the host's release. AddSupportPaths merges them into the host's preferences, and CopyFolderTree
 * runs when the user folder is missing. The registry reads come first, so a failed one ends the
 * run before a folder is made or the path is touched.
 */
#include "loader/plugin/support_setup.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "com/com.h"
#include "common/plugin/host_application.h"
#include "grdx/automation/civil_applications.h"
#include "loader/core/support_paths.h"
#include "pwsdk/editor.h"
#include "win/environment.h"
#include "win/paths.h"
#include "win/reg_api.h"

namespace loader {
namespace {

namespace fs = std::filesystem;

// The size goes in and comes back in bytes. A value too long for maxChars plus its ending zero
// fails the query and so counts as absent; it is not cut short.
std::optional<std::wstring> readString(HKEY key, const wchar_t* name, DWORD maxChars) {
  DWORD type = 0;
  std::wstring buffer(maxChars + 1, L'\0');
  DWORD size = DWORD((maxChars + 1) * sizeof(wchar_t));
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) != ERROR_SUCCESS)
    return std::nullopt;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  // The size includes the ending zero if it was stored, so zeros are trimmed: "deu" may arrive as
  // 4 characters and leaves 3.
  buffer.resize(size / sizeof(wchar_t));
  while (!buffer.empty() && buffer.back() == L'\0') buffer.pop_back();
  return buffer;
}

// The product's key, the machine's own view first and then the 32-bit one.
HKEY openProductKey(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, (L"SOFTWARE\\ZARN\\Turnova\\" + path).c_str(), 0, KEY_QUERY_VALUE, &key) ==
      ERROR_SUCCESS)
    return key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, (L"SOFTWARE\\Wow6432Node\\ZARN\\Turnova\\" + path).c_str(), 0,
                   KEY_QUERY_VALUE, &key) == ERROR_SUCCESS)
    return key;
  return nullptr;
}

std::wstring environment(const wchar_t* name) { return pwin::environmentVariable(name).value_or(L""); }

std::wstring hostVersion() {
  resbuf value{};
  if (pwedGetVar(L"PWHOSTVER", &value) != RTNORM || value.restype != RTSTR || value.resval.rstring == nullptr)
    return {};
  // The host hands over a string the caller must free, so the text is copied first.
  std::wstring text = value.resval.rstring;
  free(value.resval.rstring);
  return text;
}

}  // namespace

void SetupTurnovaPaths(const std::wstring& version) {
  HKEY key = openProductKey(version + L"\\");
  if (key == nullptr) return;
  const std::optional<std::wstring> language = readString(key, L"Lang", 255);
  RegCloseKey(key);
  if (!language) return;
  key = openProductKey(version + L"\\" + *language);
  if (key == nullptr) return;
  const std::optional<std::wstring> install = readString(key, L"InstallDirectory", 1023);
  RegCloseKey(key);
  if (!install) return;

  const std::wstring appData = environment(L"APPDATA");
  std::error_code ignored;
  fs::create_directories(pwin::nativePathUtf8(appData + L"\\ZARN"), ignored);

  OSVERSIONINFO os;
  GetVersionEx(&os);
  std::vector<std::wstring> folders = turnovaFolders(*install, *language, appData, environment(L"ALLUSERSPROFILE"),
                                                     hostReleaseName(hostVersion()), int(os.dwMajorVersion));
  // Taken before AddSupportPaths lowers the folders in place; the copy must go to "ZARN", not
  // "zarn", where the file system tells them apart.
  const std::wstring userFolder = folders[2];
  AddSupportPaths(folders);
  // Nothing is put between the two names, so the install directory has to end in a separator. An
  // existing user folder is not copied into again.
  if (!fs::exists(pwin::nativePathUtf8(userFolder), ignored)) CopyFolderTree(*install + L"UserDataCache", userFolder);
}

bool AddSupportPaths(std::vector<std::wstring>& folders) {
  if (folders.size() < 4) return false;
  CComPtr<IPwApplication> app = hostApplication();
  CComPtr<IPwPreferences> preferences;
  CComPtr<IPwPreferencesFiles> files;
  CComBSTR current;
  // The chain stops at the first failure, so each pointer is used only after the call that filled
  // it succeeded.
  if (!app || FAILED(app->get_Preferences(&preferences)) || FAILED(preferences->get_Files(&files)) ||
      FAILED(files->get_SupportPath(&current)))
    return false;
  std::wstring path = current.m_str ? current.m_str : L"";
  mergeSupportPath(path, folders);
  return SUCCEEDED(files->put_SupportPath(CComBSTR(path.c_str())));
}

void CopyFolderTree(const std::wstring& source, const std::wstring& destination) {
  std::error_code error;
  const fs::path from = pwin::nativePathUtf8(source);
  const fs::path to = pwin::nativePathUtf8(destination);
  fs::create_directories(to, error);
  // A source that cannot be opened gives an empty walk; the destination folder has been made by
  // then.
  for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
    const std::wstring name = entry.path().filename().wstring();
    if (entry.is_directory(error)) {
      CopyFolderTree(source + L"\\" + name, destination + L"\\" + name);
    } else {
      std::error_code skipped;
      fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::skip_existing, skipped);
    }
  }
}

}  // namespace loader
