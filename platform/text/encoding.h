// Text encodings and case folding: the conversions every layer above shares (the class
// library's strings, the Windows services, the host).
//
// The default code page is ISO 8859-1: one byte a character; characters above 255 become
// '?' on the way out. File names and XML are UTF-8.
#pragma once

#include <string>
#include <string_view>

// Conversions through the default code page.
inline wchar_t AnsiCharToWide(char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); }
std::string WideToAnsi(std::wstring_view text);
std::wstring AnsiToWide(std::string_view text);
// UTF-8 for file names and XML. Malformed bytes read as U+FFFD.
std::string WideToUtf8(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);
// One code point appended as UTF-8; surrogates and values beyond U+10FFFF as U+FFFD.
void AppendUtf8(std::string& out, char32_t code);
// Well-formed UTF-8: no stray or missing continuation bytes, overlong forms, surrogates
// or characters beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Case folding of ASCII and the Latin-1 letters (others by the C library).
wchar_t FoldUpper(wchar_t ch);
wchar_t FoldLower(wchar_t ch);
// -1, 0 or 1 as a is before, equal to or after b with both folded to lower case; a
// shorter text that is the start of the other comes first.
int CompareTextNoCase(std::wstring_view a, std::wstring_view b);
