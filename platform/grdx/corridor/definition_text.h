// The line rules of the civil model's small definition files: UTF-8 text (Latin-1 where
// a line is no valid UTF-8), one statement a line, words split at blanks and tabs, "#"
// starts a comment, numbers with a decimal point and no locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grdx::corridor {

// The lines of a file's text, without line ends, as wide text.
std::vector<std::wstring> definitionLines(std::string_view bytes);
// The words of a line before any "#".
std::vector<std::wstring> definitionWords(const std::wstring& line);
// The words from position first on, joined by one blank.
std::wstring joinWords(const std::vector<std::wstring>& words, std::size_t first);
// A whole word read as a finite number.
bool parseNumber(const std::wstring& word, double* value);
// Case-insensitive comparison of ASCII keywords.
bool sameKeyword(const std::wstring& word, const wchar_t* keyword);

}  // namespace grdx::corridor
