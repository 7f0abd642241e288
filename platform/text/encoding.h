// Text encodings: the conversions every layer above shares (the class library's
// strings, the Windows services, the host, the readers and writers of files).
//
// The default code page is ISO 8859-1: one byte a character; a character above 255
// becomes '?' on the way out. File names and XML are UTF-8.
//
// UTF-8 has one rule here: a well-formed sequence is what the Unicode standard calls one
// (no stray or missing continuation bytes, no overlong forms such as C0 80 for U+0000, no
// surrogates, nothing beyond U+10FFFF). Every reader of UTF-8 decodes through
// DecodeUtf8Char; the readers differ only in what they make of bytes that break the rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/case_folding.h"

// ---- ISO 8859-1, the default code page

inline wchar_t AnsiCharToWide(char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); }
inline char WideCharToAnsi(wchar_t c) {
  return static_cast<std::uint32_t>(c) < 0x100 ? static_cast<char>(c) : '?';
}
// What becomes of a character that ISO 8859-1 cannot hold.
enum class BeyondLatin1 {
  kQuestionMark,        // '?', as the code page's own conversion does
  kCharacterReference,  // "&#8364;": for XML and HTML text written in ISO 8859-1
};
std::string WideToAnsi(std::wstring_view text, BeyondLatin1 beyond = BeyondLatin1::kQuestionMark);
// Writes text.size() bytes at out (beyond ISO 8859-1 as '?'); returns the end.
char* WideToAnsiInto(std::wstring_view text, char* out);
std::wstring AnsiToWide(std::string_view text);

// ---- UTF-8

// One character read from UTF-8 at a position.
struct Utf8Char {
  char32_t code;       // the character; U+FFFD when not valid
  std::size_t length;  // bytes read, at least 1
  bool valid;          // false: `length` bytes (the longest start of a well-formed
                       // sequence there, or the one byte that starts none) are no UTF-8
};
// Decodes the character that starts at text[at]; at must be below text.size().
Utf8Char DecodeUtf8Char(std::string_view text, std::size_t at);

// What a reader makes of bytes that are not UTF-8.
enum class MalformedUtf8 {
  kReplacement,  // each ill-formed piece (as DecodeUtf8Char delimits it) reads as U+FFFD
  kLatin1,       // each byte of it reads as its ISO 8859-1 character: files that mix
                 // UTF-8 with single bytes of a Western code page
};
std::wstring Utf8ToWide(std::string_view text, MalformedUtf8 malformed = MalformedUtf8::kReplacement);
// Decodes text that must be UTF-8 as a whole: false (out then undefined) when it is not.
bool DecodeUtf8(std::string_view text, std::wstring& out);
bool IsValidUtf8(std::string_view text);
// Well-formed UTF-8 of text whose ill-formed bytes are taken as ISO 8859-1 characters.
std::string RepairedUtf8(std::string_view text);

std::string WideToUtf8(std::wstring_view text);
// One code point appended as UTF-8; surrogates and values beyond U+10FFFF as U+FFFD.
void AppendUtf8(std::string& out, char32_t code);
