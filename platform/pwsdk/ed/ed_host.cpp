/*
 * Answers what extensions ask of the host session, above all where a file is. A search builds its
 * folder list afresh from the open drawing and the shared search path, splits the name into
 * segments and walks them below one folder after another until a regular file turns up. The
 * window, redraw and application object calls are thin: they give fixed answers or pass on to a
 * provider set by the host.
 */
#include "pwsdk/ed/ed_host.h"

#include <system_error>

#include "mfc/cstring.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/db/rb_chain.h"

namespace fs = std::filesystem;

namespace {

// A static inside the function is built at first use, so folders can be added even while other
// static objects are still being set up.
std::vector<std::wstring>& searchFolders() {
  static std::vector<std::wstring> folders;
  return folders;
}

bool isRegularFile(const fs::path& p) {
  // With an error code given, a path that cannot be examined counts as "no" instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool isDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// The entry of the folder named segment: exact first, else one that differs only in case
// (the first in name order, so the choice is the same on every run).
std::optional<fs::path> entryOf(const fs::path& folder, std::wstring_view segment) {
  const fs::path exact = folder / fs::path(WideToUtf8(segment));
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  const std::wstring wanted = FoldedUpper(segment);
  std::optional<fs::path> found;
  // A folder that cannot be read sets ec and ends the loop, so the search goes on as if nothing
  // matched.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& candidate = it->path();
    if (FoldedUpper(Utf8ToWide(candidate.filename().string())) != wanted) continue;
    // With PLAN.dxf and Plan.dxf both present, a request for plan.dxf gives PLAN.dxf, as capitals
    // sort first. Directory order itself is not fixed.
    if (!found || candidate.filename() < found->filename()) found = candidate;
  }
  return found;
}

// Walks the segments of a relative name below a folder.
std::optional<fs::path> resolveBelow(const fs::path& folder, const std::vector<std::wstring>& segments) {
  fs::path current = folder;
  for (size_t i = 0; i < segments.size(); ++i) {
    // A file in the middle of the name ends the walk here, before its entries are asked for.
    if (!isDirectory(current)) return std::nullopt;
    auto next = entryOf(current, segments[i]);
    if (!next) return std::nullopt;
    current = *next;
  }
  if (!isRegularFile(current)) return std::nullopt;
  return fs::absolute(current).lexically_normal();
}

std::vector<std::wstring> splitName(std::wstring_view name) {
  std::vector<std::wstring> segments;
  std::wstring segment;
  for (wchar_t c : name) {
    if (c == L'\\' || c == L'/') {
      // Empty and "." segments are dropped, so "lib\\.\a.dxf" gives lib and a.dxf. A ".." is kept
      // and followed as an ordinary entry.
      if (!segment.empty() && segment != L".") segments.push_back(segment);
      segment.clear();
    } else {
      segment += c;
    }
  }
  if (!segment.empty() && segment != L".") segments.push_back(segment);
  return segments;
}

}  // namespace

namespace pwhost {

void setSearchPath(std::vector<std::wstring> folders) { searchFolders() = std::move(folders); }
void addSearchFolder(std::wstring folder) { searchFolders().push_back(std::move(folder)); }
const std::vector<std::wstring>& searchPath() { return searchFolders(); }

std::optional<fs::path> findInFolders(std::wstring_view name, const std::vector<std::wstring>& folders) {
  if (name.empty()) return std::nullopt;
  const bool absolute = name.front() == L'/' || name.front() == L'\\';
  const auto segments = splitName(name);
  if (segments.empty()) return std::nullopt;
  if (absolute) return resolveBelow(fs::path("/"), segments);
  for (const auto& folder : folders) {
    if (folder.empty()) continue;
    if (auto found = resolveBelow(fs::path(WideToUtf8(folder)), segments)) return found;
  }
  return std::nullopt;
}

std::vector<std::wstring> fileSearchFolders() {
  std::vector<std::wstring> folders;
  if (const PwApDocument* doc = pwDocManagerPtr()->curDocument(); doc && doc->fileName()[0] != 0) {
    const fs::path drawing(WideToUtf8(doc->fileName()));
    folders.push_back(Utf8ToWide(fs::absolute(drawing).parent_path().string()));
  }
  for (const auto& f : searchFolders()) folders.push_back(f);
  return folders;
}

}  // namespace pwhost

int pwedFindFile(const wchar_t* fileName, wchar_t* result, size_t resultLength) {
  // Cleared before any check, so each failure below leaves an empty text and not the caller's old
  // content.
  if (result && resultLength > 0) result[0] = 0;
  if (fileName == nullptr || result == nullptr) return RTERROR;
  const auto found = pwhost::findInFolders(fileName, pwhost::fileSearchFolders());
  if (!found) return RTERROR;
  const std::wstring text = Utf8ToWide(found->string());
  // One place is kept for the terminator: a buffer of 260 takes a path of 259 characters, not one
  // of 260.
  if (text.size() >= resultLength) return RTERROR;
  text.copy(result, text.size());
  result[text.size()] = 0;
  return RTNORM;
}

HWND pwsw_pwhostMainWnd() {
  // Only the address matters: it is unique and stays valid for the whole process.
  static char mainWindow;
  return &mainWindow;
}

int pws_regen() { return RTNORM; }
int pwedRedraw(const long long*, int) { return RTNORM; }
void pwedUpdateDisplay() {}

namespace {
pwhost::ApplicationDispatch& applicationDispatch() {
  static pwhost::ApplicationDispatch provider = nullptr;
  return provider;
}
}  // namespace

void pwhost::setApplicationDispatch(ApplicationDispatch provider) { applicationDispatch() = provider; }

IDispatch* PwEdHostWinApp::GetIDispatch(bool addRef) const {
  return applicationDispatch() ? applicationDispatch()(addRef) : nullptr;
}

PwEdHostWinApp* pwedGetPwhostWinApp() {
  static PwEdHostWinApp app;
  return &app;
}
