// Trimming: the one rule for the white space around a typed word, a line of a file or
// an item of a list. White space is ASCII's: space, tab, line feed, vertical tab, form
// feed and carriage return (a line read without its end may still carry the carriage
// return of a CR LF file). Other characters, the no-break space among them, are text.
#pragma once

#include <string_view>

template <typename Char>
constexpr bool IsAsciiSpace(Char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Views into `text`: they live as long as the text they look at.
template <typename Char>
constexpr std::basic_string_view<Char> TrimmedLeft(std::basic_string_view<Char> text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  return text;
}
template <typename Char>
constexpr std::basic_string_view<Char> TrimmedRight(std::basic_string_view<Char> text) {
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}
template <typename Char>
constexpr std::basic_string_view<Char> Trimmed(std::basic_string_view<Char> text) {
  return TrimmedRight(TrimmedLeft(text));
}

// The same for texts given as strings or literals.
constexpr std::wstring_view TrimmedLeft(std::wstring_view text) { return TrimmedLeft<wchar_t>(text); }
constexpr std::wstring_view TrimmedRight(std::wstring_view text) { return TrimmedRight<wchar_t>(text); }
constexpr std::wstring_view Trimmed(std::wstring_view text) { return Trimmed<wchar_t>(text); }
constexpr std::string_view TrimmedLeft(std::string_view text) { return TrimmedLeft<char>(text); }
constexpr std::string_view TrimmedRight(std::string_view text) { return TrimmedRight<char>(text); }
constexpr std::string_view Trimmed(std::string_view text) { return Trimmed<char>(text); }
