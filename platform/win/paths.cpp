/*
 * Rewrites Windows paths for this platform and settles the temporary folder that replaces a drive
 * root; a folder set by the host wins over TMPDIR, which is otherwise read anew on each call.
 */
#include "win/paths.h"

#include <cstdlib>
#include <cwchar>

#include "text/encoding.h"

namespace {

std::wstring& tempOverride() {
  static std::wstring folder;
  return folder;
}

// The separator is required: "c:\x" matches, "c:x" and "c:" do not.
bool isDriveRoot(std::wstring_view p) {
  return p.size() >= 3 && ((p[0] >= L'a' && p[0] <= L'z') || (p[0] >= L'A' && p[0] <= L'Z')) && p[1] == L':' &&
         (p[2] == L'\\' || p[2] == L'/');
}

}  // namespace

namespace pwin {

std::wstring tempFolder() {
  std::wstring folder = tempOverride();
  if (folder.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    folder = (tmp && *tmp) ? Utf8ToWide(tmp) : std::wstring(L"/tmp");
  }
  if (folder.back() != kPathSeparator) folder += kPathSeparator;
  return folder;
}

void setTempFolder(std::wstring folder) {
  if (!folder.empty() && folder.back() != kPathSeparator) folder += kPathSeparator;
  tempOverride() = std::move(folder);
}

std::wstring nativePath(std::wstring_view path) {
  std::wstring out;
  if (isDriveRoot(path)) {
    out = tempFolder();
    // The folder already ends in "/", so all three characters go: with /tmp/, "c:\a\b" becomes
    // "/tmp/a/b".
    path.remove_prefix(3);
  }
  for (wchar_t c : path) out += c == L'\\' ? kPathSeparator : c;
  return out;
}

std::string nativePathUtf8(std::wstring_view path) { return WideToUtf8(nativePath(path)); }

}  // namespace pwin

DWORD GetTempPath(DWORD size, LPWSTR buffer) {
  const std::wstring folder = pwin::tempFolder();
  // "/tmp/" needs 6 with its terminator; a copy returns 5.
  const auto needed = static_cast<DWORD>(folder.size() + 1);
  if (!buffer || size < needed) return needed;
  std::wmemcpy(buffer, folder.c_str(), folder.size() + 1);
  return needed - 1;
}
