/*
 * Maps Windows file calls onto std::filesystem; every path first goes through nativeOf. A search
 * is a snapshot: FindFirstFile reads the whole folder, keeps the matches in the shared listings()
 * map and returns a handle, FindNextFile steps through that stored list, and FindClose frees it.
 * The calls that copy, create or query keep no state between them.
 */
#include "win/files.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "win/paths.h"

namespace fs = std::filesystem;

namespace {

// One search under way: the matches as they stood when it began. Files created or deleted later do
// not change it.
struct Listing {
  std::vector<WIN32_FIND_DATA> entries;
  size_t next = 0;
};

// Owns each open search, keyed by the address of its Listing, which is also the caller's handle.
// Erasing an entry frees the listing and ends the handle.
std::map<HANDLE, std::unique_ptr<Listing>>& listings() {
  static std::map<HANDLE, std::unique_ptr<Listing>> open;
  return open;
}

fs::path nativeOf(LPCWSTR path) { return fs::path(pwin::nativePathUtf8(path ? path : L"")); }

// On a mismatch the scan returns to the latest star and lets it take one more character. With
// "*.txt" and "a.b.txt" the star first tries "a", fails at "b", and ends up covering "a.b".
bool matches(std::wstring_view pattern, std::wstring_view name) {
  // "*.*" would otherwise demand a dot and miss a name like "README".
  if (pattern == L"*.*" || pattern == L"*") return true;
  // Classic wild cards over names compared without regard to case.
  size_t p = 0, n = 0, star = std::wstring_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || FoldUpper(pattern[p]) == FoldUpper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      mark = n;
    } else if (star != std::wstring_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  // Once the name is used up only stars may remain, so "a?" does not match "a".
  return p == pattern.size();
}

// The size is split into two 32-bit halves: 5 GiB gives high 1 and low 0x40000000.
WIN32_FIND_DATA entryOf(const std::wstring& name, bool folder, std::uintmax_t size) {
  WIN32_FIND_DATA d;
  d.dwFileAttributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  d.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  d.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  // Longer names are cut to leave room for the terminator.
  const size_t n = std::min<size_t>(name.size(), MAX_PATH - 1);
  std::wmemcpy(d.cFileName, name.c_str(), n);
  d.cFileName[n] = 0;
  return d;
}

}  // namespace

HANDLE FindFirstFile(LPCWSTR pattern, LPWIN32_FIND_DATA data) {
  if (pattern == nullptr || data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const fs::path full = nativeOf(pattern);
  const fs::path folder = full.has_parent_path() ? full.parent_path() : fs::path(".");
  const std::wstring last = Utf8ToWide(full.filename().string());
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto listing = std::make_unique<Listing>();
  // directory_iterator leaves these two out. They are tested against the pattern too, so "*.txt"
  // does not list them.
  for (const wchar_t* dots : {L".", L".."})
    if (matches(last, dots)) listing->entries.push_back(entryOf(dots, true, 0));
  std::vector<WIN32_FIND_DATA> found;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::wstring name = Utf8ToWide(entry.path().filename().string());
    if (!matches(last, name)) continue;
    std::error_code sizeError;
    const bool isFolder = entry.is_directory(sizeError);
    found.push_back(entryOf(name, isFolder, isFolder ? 0 : entry.file_size(sizeError)));
  }
  // The iterator's order is unspecified. wcscmp goes by character code, so "B" comes before "a".
  std::sort(found.begin(), found.end(),
            [](const WIN32_FIND_DATA& a, const WIN32_FIND_DATA& b) { return std::wcscmp(a.cFileName, b.cFileName) < 0; });
  listing->entries.insert(listing->entries.end(), found.begin(), found.end());
  if (listing->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *data = listing->entries[0];
  listing->next = 1;
  // Taken before the move below, which leaves listing empty.
  HANDLE handle = listing.get();
  listings()[handle] = std::move(listing);
  return handle;
}

// Reaching the end does not close the search; the handle still needs FindClose.
BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data) {
  const auto it = listings().find(find);
  if (it == listings().end() || data == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  Listing& l = *it->second;
  if (l.next >= l.entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return 0;
  }
  *data = l.entries[l.next++];
  return 1;
}

BOOL FindClose(HANDLE find) { return listings().erase(find) ? 1 : 0; }

BOOL CopyFile(LPCWSTR existingFile, LPCWSTR newFile, BOOL failIfExists) {
  const fs::path from = nativeOf(existingFile), to = nativeOf(newFile);
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  if (fs::exists(to, ec)) {
    if (failIfExists) {
      SetLastError(ERROR_FILE_EXISTS);
      return 0;
    }
    if (fs::is_directory(to, ec)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  // Being in the target's folder keeps the rename within one file system. The name is fixed, so a
  // leftover from an interrupted copy is overwritten.
  fs::path temporary = to;
  temporary += ".copying";
  if (!fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec)) {
    fs::remove(temporary, ec);
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  fs::rename(temporary, to, ec);
  if (ec) {
    fs::remove(temporary, ec);
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  return 1;
}

BOOL CreateDirectory(LPCWSTR path, void*) {
  const fs::path folder = nativeOf(path);
  std::error_code ec;
  // Tested first because create_directory also returns false for an existing folder, and the two
  // cases need different error codes.
  if (fs::exists(folder, ec)) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return 0;
  }
  if (!fs::create_directory(folder, ec)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  return 1;
}

DWORD GetFileAttributes(LPCWSTR path) {
  const fs::path p = nativeOf(path);
  std::error_code ec;
  if (fs::is_directory(p, ec)) return FILE_ATTRIBUTE_DIRECTORY;
  if (fs::exists(p, ec)) return FILE_ATTRIBUTE_NORMAL;
  SetLastError(ERROR_FILE_NOT_FOUND);
  return INVALID_FILE_ATTRIBUTES;
}
