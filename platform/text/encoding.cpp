/*
 * Converts between wide text, single-byte text and UTF-8. The single-byte direction maps character
 * by character, while the UTF-8 readers walk the text by an index that they advance by the length
 * DecodeUtf8Char reports, or by one byte where a bad byte is read as a character of its own. In
 * the other direction AppendUtf8 encodes one code point, and both WideToUtf8 and RepairedUtf8
 * build their output with it. No state is kept between calls.
 */
#include "text/encoding.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Goes through an unsigned byte because char may be signed, and 0xE4 would then compare as a
// negative number.
std::uint8_t byteAt(std::string_view text, std::size_t at) { return static_cast<std::uint8_t>(text[at]); }

// Bytes from `at` that are ASCII.
std::size_t asciiRun(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && byteAt(text, end) < 0x80) ++end;
  return end - at;
}

}  // namespace

// The caller provides room for text.size() bytes; no terminating null is written.
char* WideToAnsiInto(std::wstring_view text, char* out) {
  for (wchar_t c : text) *out++ = WideCharToAnsi(c);
  return out;
}

std::string WideToAnsi(std::wstring_view text, BeyondLatin1 beyond) {
  std::string out;
  if (beyond == BeyondLatin1::kQuestionMark) {
    out.resize(text.size());
    WideToAnsiInto(text, out.data());
    return out;
  }
  // Only a first estimate: a character above 255 grows to several bytes, for example 0x20AC to the
  // seven of its reference.
  out.reserve(text.size());
  for (wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0x100) {
      out += static_cast<char>(code);
    } else {
      // Sixteen bytes hold the longest case, ten digits with the three characters around them and
      // the null.
      char reference[16];
      const int n = std::snprintf(reference, sizeof reference, "&#%u;", static_cast<unsigned>(code));
      out.append(reference, static_cast<std::size_t>(n));
    }
  }
  return out;
}

std::wstring AnsiToWide(std::string_view text) {
  std::wstring out(text.size(), L'\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = AnsiCharToWide(text[i]);
  return out;
}

// The lead byte gives the number of continuation bytes and the top bits of the code; each
// continuation then adds six bits. E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC.
Utf8Char DecodeUtf8Char(std::string_view text, std::size_t at) {
  const std::uint8_t lead = byteAt(text, at);
  if (lead < 0x80) return {lead, 1, true};
  // The second byte's range depends on the lead: it excludes the overlong forms (E0, F0),
  // the surrogates (ED) and what lies beyond U+10FFFF (F4). C0, C1 and F5 to FF start
  // nothing.
  int continuations = 0;
  char32_t code = 0;
  std::uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {kReplacement, 1, false};
  }
  std::size_t length = 1;
  for (int k = 0; k < continuations; ++k) {
    if (at + length >= text.size()) return {kReplacement, length, false};
    const std::uint8_t next = byteAt(text, at + length);
    // The offending byte is not counted, so the caller reads it again as a possible start. F0 9F
    // 41 fails with length 2, and the 41 is still decoded as a letter.
    if (next < low || next > high) return {kReplacement, length, false};
    code = (code << 6) | (next & 0x3F);
    ++length;
    // The narrowed range applies to the second byte alone; later ones may be anything from 80 to
    // BF.
    low = 0x80;
    high = 0xBF;
  }
  return {code, length, true};
}

std::wstring Utf8ToWide(std::string_view text, MalformedUtf8 malformed) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t n = asciiRun(text, i); n > 0) {
      for (std::size_t k = 0; k < n; ++k) out += static_cast<wchar_t>(byteAt(text, i + k));
      i += n;
      continue;
    }
    const Utf8Char c = DecodeUtf8Char(text, i);
    if (c.valid) {
      out += static_cast<wchar_t>(c.code);
      i += c.length;
    } else if (malformed == MalformedUtf8::kLatin1) {
      // Only the first byte: the next may start a character of its own.
      out += static_cast<wchar_t>(byteAt(text, i));
      ++i;
    } else {
      out += static_cast<wchar_t>(kReplacement);
      i += c.length;
    }
  }
  return out;
}

bool DecodeUtf8(std::string_view text, std::wstring& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = DecodeUtf8Char(text, i);
    if (!c.valid) return false;
    out += static_cast<wchar_t>(c.code);
    i += c.length;
  }
  return true;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    i += asciiRun(text, i);
    // DecodeUtf8Char reads text[at] without a check, so a text ending in ASCII has to stop here.
    if (i == text.size()) break;
    const Utf8Char c = DecodeUtf8Char(text, i);
    if (!c.valid) return false;
    i += c.length;
  }
  return true;
}

std::string RepairedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = DecodeUtf8Char(text, i);
    if (c.valid) {
      out.append(text.substr(i, c.length));
      i += c.length;
    } else {
      // Byte E4 standing alone is appended as C3 A4. Moving on by one byte lets the following
      // bytes be tried as a start themselves.
      AppendUtf8(out, byteAt(text, i));
      ++i;
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t code) {
  // Replaced before the length is chosen, so the branches below see only encodable values and four
  // bytes are enough.
  auto c = static_cast<std::uint32_t>(code);
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string WideToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  // Each wchar_t is taken as a whole code point; surrogate halves are not joined, and each would
  // come out as U+FFFD.
  for (wchar_t wc : text) AppendUtf8(out, static_cast<char32_t>(static_cast<std::uint32_t>(wc)));
  return out;
}
