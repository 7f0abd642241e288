#include "report/core/report_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/core/reb_fields.h"

namespace report {

namespace {

bool endsWith(const CString& text, const wchar_t* tail) {
  const CString t(tail);
  return text.GetLength() >= t.GetLength() && text.Right(t.GetLength()) == t;
}

}  // namespace

CString basePathOf(const CString& chosen) {
  for (const wchar_t* tail : {L".txt", L".xlsx", L".xls", L".html"})
    if (endsWith(chosen, tail)) return chosen.Left(chosen.GetLength() - CString(tail).GetLength());
  return chosen;
}

bool folderOfBasePath(const CString& basePath, CString& folder) {
  const int slash = std::max(basePath.ReverseFind(L'/'), basePath.ReverseFind(L'\\'));
  if (slash < 0) return false;
  folder = basePath.Left(slash);
  if (folder.IsEmpty()) folder = basePath.Left(1);  // the root itself
  return true;
}

bool writeReportFile(const CString& path, const CString& content) {
  namespace fs = std::filesystem;
  const fs::path target(WideToUtf8(path.str()));
  fs::path temp = target;
  temp += ".part";
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) return false;
  writeTextLine(file, content);
  const bool written = std::ferror(file) == 0;
  if (std::fclose(file) != 0 || !written) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  std::error_code error;
  fs::rename(temp, target, error);
  if (error) {
    fs::remove(temp, error);
    return false;
  }
  return true;
}

}  // namespace report
