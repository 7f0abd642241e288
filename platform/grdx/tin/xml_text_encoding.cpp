/*
 * Decides how raw XML bytes are encoded and rewrites UTF-16, UTF-32 and Latin-1 text as UTF-8.
 * xmlTextAsUtf8 compares the leading bytes with a table of start patterns, and reads the XML
 * declaration only when none of them match. The result views either the input or the caller's
 * `converted` string, so whichever it views must outlive it unchanged.
 */
#include "grdx/tin/xml_text_encoding.h"

#include <cstdint>

#include "text/encoding.h"

namespace grdx::tin {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
         c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}


// Code units of UTF-16 or UTF-32 as UTF-8; a broken surrogate pair becomes U+FFFD.
std::string wideToUtf8(std::string_view raw, int unitSize, bool bigEndian) {
  std::string out;
  out.reserve(raw.size() / static_cast<std::size_t>(unitSize) * 3 / 2);
  auto unit = [&](std::size_t i) {
    std::uint32_t v = 0;
    for (int k = 0; k < unitSize; ++k) {
      // k runs from the most significant byte down in both orders: little-endian 3C 00 is read as
      // 00, then 3C, giving 0x003C.
      const auto byte = static_cast<unsigned char>(raw[i + static_cast<std::size_t>(bigEndian ? k : unitSize - 1 - k)]);
      v = (v << 8) | byte;
    }
    return v;
  };
  // Bytes at the end that do not fill a whole unit are dropped by this division.
  const std::size_t units = raw.size() / static_cast<std::size_t>(unitSize);
  for (std::size_t i = 0; i < units; ++i) {
    std::uint32_t code = unit(i * static_cast<std::size_t>(unitSize));
    if (unitSize == 2 && code >= 0xD800 && code <= 0xDFFF) {
      // At the end of the text `low` is 0, which fails the range test below, so a lone high
      // surrogate is replaced too.
      const std::uint32_t low = i + 1 < units ? unit((i + 1) * 2) : 0;
      if (code < 0xDC00 && low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra ++i then skips the low
        // half.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      } else {
        code = 0xFFFD;
      }
    }
    // The surrogate test here matters for UTF-32, where such a value is never valid; UTF-16 pairs
    // are resolved above.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (i == 0 && code == 0xFEFF) continue;  // byte order mark
    AppendUtf8(out, code);
  }
  return out;
}

// The encoding named by an XML declaration at the start of `raw`, or empty.
std::string_view declaredEncoding(std::string_view raw) {
  if (raw.size() < 6 || raw.substr(0, 5) != "<?xml" || !isSpace(raw[5])) return {};
  for (std::size_t i = 6; i + 1 < raw.size(); ++i) {
    // The declaration ends at '?', so the word "encoding" further on in the document is not taken
    // for it.
    if (raw[i] == '?') return {};
    if (raw.substr(i, 8) != "encoding") continue;
    std::size_t at = i + 8;
    while (at < raw.size() && isSpace(raw[at])) ++at;
    if (at >= raw.size() || raw[at] != '=') return {};
    ++at;
    while (at < raw.size() && isSpace(raw[at])) ++at;
    if (at >= raw.size() || (raw[at] != '"' && raw[at] != '\'')) return {};
    const char quote = raw[at++];
    const std::size_t start = at;
    while (at < raw.size() && isNameChar(raw[at])) ++at;
    if (at >= raw.size() || raw[at] != quote) return {};
    return raw.substr(start, at - start);
  }
  return {};
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Setting bit 0x20 makes 'I' (0x49) equal 'i' (0x69); digits and '-' have the bit already.
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | ' ') != (b[i] | ' ')) return false;
  return true;
}

}  // namespace

std::string_view xmlTextAsUtf8(std::string_view raw, std::string& converted) {
  if (raw.size() < 4) return raw;
  // Byte order marks first, then the first '<' (or "<?") in each width.
  static constexpr struct {
    std::string_view start;
    int unitSize;
    bool bigEndian;
  } kWide[] = {{{"\0\0\xFE\xFF", 4}, 4, true}, {{"\xFF\xFE\0\0", 4}, 4, false}, {{"\xFE\xFF", 2}, 2, true},
               {{"\xFF\xFE", 2}, 2, false},    {{"\xEF\xBB\xBF", 3}, 0, false}, {{"\0\0\0<", 4}, 4, true},
               {{"<\0\0\0", 4}, 4, false},     {{"\0<", 2}, 2, true},           {{"<\0", 2}, 2, false}};
  int unitSize = 0;
  bool bigEndian = false;
  // The first match wins, so FF FE 00 00 has to stand before FF FE, or UTF-32 would be read as
  // UTF-16.
  for (const auto& w : kWide)
    if (raw.substr(0, w.start.size()) == w.start) {
      if (w.unitSize == 0) return raw;  // UTF-8 with its byte order mark
      unitSize = w.unitSize;
      bigEndian = w.bigEndian;
      break;
    }
  if (unitSize > 0) {
    converted = wideToUtf8(raw, unitSize, bigEndian);
    return converted;
  }
  const std::string_view encoding = declaredEncoding(raw);
  if (!equalsNoCase(encoding, "iso-8859-1") && !equalsNoCase(encoding, "latin1")) return raw;
  converted.clear();
  converted.reserve(raw.size() + raw.size() / 8);
  // A Latin-1 byte is its own code point: E9 becomes C3 A9. The cast keeps bytes from 0x80 up from
  // turning negative where char is signed.
  for (char c : raw) AppendUtf8(converted, static_cast<unsigned char>(c));
  return converted;
}

}  // namespace grdx::tin
