/*
 * Splits the path chosen for a report into base path and folder, and writes finished report text
 * to disk.
 */
#include "report/core/report_file.h"

#include <algorithm>

#include "text/encoding.h"
#include "win/file_replace.h"

namespace report {

namespace {

bool endsWith(const CString& text, const wchar_t* tail) {
  const CString t(tail);
  return text.GetLength() >= t.GetLength() && text.Right(t.GetLength()) == t;
}

}  // namespace

CString basePathOf(const CString& chosen) {
  // At most one ending is dropped: "a.txt.html" gives "a.txt".
  for (const wchar_t* tail : {L".txt", L".xlsx", L".xls", L".html"})
    if (endsWith(chosen, tail)) return chosen.Left(chosen.GetLength() - CString(tail).GetLength());
  return chosen;
}

bool folderOfBasePath(const CString& basePath, CString& folder) {
  // ReverseFind gives -1 for an absent separator, so the larger result is the last separator of
  // either kind.
  const int slash = std::max(basePath.ReverseFind(L'/'), basePath.ReverseFind(L'\\'));
  if (slash < 0) return false;
  folder = basePath.Left(slash);
  if (folder.IsEmpty()) folder = basePath.Left(1);  // the root itself
  return true;
}

bool writeReportFile(const CString& path, const CString& content, std::wstring* error) {
  // The next run makes the report again: the disk's own write-back is enough.
  pwin::FileReplacement file(WideToUtf8(path.view()), pwin::Durability::kCached);
  // Each step runs only if the one before succeeded; commit comes last, so a failed write is not
  // put in place.
  if (file.isOpen() && file.write(WideToAnsi(content.view())) && file.commit()) return true;
  if (error) *error = file.error();
  return false;
}

}  // namespace report
