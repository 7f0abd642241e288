// Report files: the names of the three forms and the writing of a whole file.
#pragma once

#include <string>

#include "mfc/cstring.h"

namespace report {

// The extensions of the three forms. The spreadsheet is a workbook file.
inline constexpr const wchar_t* kTextExtension = L".txt";
inline constexpr const wchar_t* kSheetExtension = L".xlsx";
inline constexpr const wchar_t* kHtmlExtension = L".html";

// The path a browsed file name gives: a trailing ".txt", ".xls", ".xlsx" or ".html"
// (exact case) is dropped.
CString basePathOf(const CString& chosen);

// The folder part of a base path: the text before its last separator; false when the
// path has none.
bool folderOfBasePath(const CString& basePath, CString& folder);

// Writes the text as 8-bit bytes (the default code page) in place of the file through
// pwin::FileReplacement: a failure leaves what was there, a symbolic link is written
// through and a read-only file is refused. False when the file cannot be written, with
// the message (naming the file and why) in *error when given.
bool writeReportFile(const CString& path, const CString& content, std::wstring* error = nullptr);

}  // namespace report
