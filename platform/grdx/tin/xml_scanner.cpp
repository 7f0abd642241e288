/*
 * Brings XML bytes to UTF-8 and does the less frequent work of the pull scanner, whose inner loop
 * is in the header. Input goes through xmlTextAsUtf8() first, and the scanner then reads the view
 * it returns. From there next() hands each "<?" to instruction() and each "<!" to exclamation(),
 * where Token::End means the construct was passed over and scanning goes on. These methods share
 * m_at, which moves on only once a construct is found closed, and m_end, which shrinks to the
 * first NUL byte met. A fault goes through fail(), which keeps the first error and stops the scan.
 */
#include "grdx/tin/xml_scanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace grdx::tin {
namespace {

using xml_detail::is;
using xml_detail::kName;
using xml_detail::kNameStart;
using xml_detail::kSpace;

// Expects a code of at most 0x10FFFF, which both decoders check before calling. U+00E9 takes the
// two-byte form: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The reference at the start of `in` (which starts with '&') appended as its character;
// 0 when it is none, so that the '&' stays as it was written.
std::size_t appendReference(std::string_view in, std::string& out) {
  static constexpr struct {
    std::string_view text;
    char character;
  } kNamed[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};
  // The semicolon is part of each name, so "&lt" without one stays as written. substr() clamps at
  // the end of the input, so a cut-off reference just fails to match.
  for (const auto& n : kNamed)
    if (in.substr(0, n.text.size()) == n.text) {
      out.push_back(n.character);
      return n.text.size();
    }
  // The shortest numeric reference, such as "&#9;", has four characters; the size test also keeps
  // the reads of in[1] and in[2] in range.
  if (in.size() < 4 || in[1] != '#') return 0;
  const bool hex = in[2] == 'x';
  std::size_t i = hex ? 3 : 2;
  const std::size_t first = i;
  std::uint32_t code = 0;
  for (; i < in.size() && in[i] != ';'; ++i) {
    const char c = in[i];
    std::uint32_t digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<std::uint32_t>(c - '0');
    else if (hex && (c | ' ') >= 'a' && (c | ' ') <= 'f')
      digit = static_cast<std::uint32_t>((c | ' ') - 'a' + 10);
    else
      return 0;
    // "&#x41;" goes 4, then 4 * 16 + 1 = 65, and gives 'A' with 6 characters used. The limit is
    // tested after each digit, so the product stays far below 32 bits however many digits follow.
    code = code * (hex ? 16 : 10) + digit;
    if (code > 0x10FFFF) return 0;
  }
  // Refuses a reference without digits, one without its ';', and code zero, which would put a NUL
  // into the text.
  if (i == first || i == in.size() || code == 0) return 0;
  appendUtf8(out, code);
  return i + 1;
}

// `in` with its references replaced; in an attribute value, each line end, tab or
// newline becomes one blank, as XML has it.
void decode(std::string_view in, bool attribute, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size();) {
    const char c = in[i];
    if (c == '&') {
      // The replaced character is not looked at again: "&amp;lt;" becomes "&lt;" and not '<', and
      // a newline written as "&#10;" stays a newline even in an attribute value.
      if (const std::size_t used = appendReference(in.substr(i), out)) {
        i += used;
        continue;
      }
    } else if (attribute && (c == '\r' || c == '\n' || c == '\t')) {
      out.push_back(' ');
      i += (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    out.push_back(c);
    ++i;
  }
}

// Where `what` starts at or after `from`, or nullptr.
const char* find(const char* from, const char* end, std::string_view what) {
  const std::string_view rest(from, static_cast<std::size_t>(end - from));
  const std::size_t at = rest.find(what);
  return at == std::string_view::npos ? nullptr : from + at;
}

bool startsWith(const char* at, const char* end, std::string_view what) {
  // The length is compared first so that memcmp stays inside the text. `at` must not lie past
  // `end`, or the unsigned difference would become huge.
  return static_cast<std::size_t>(end - at) >= what.size() && std::memcmp(at, what.data(), what.size()) == 0;
}

// Code units of UTF-16 or UTF-32 as UTF-8; a broken surrogate pair becomes U+FFFD.
std::string wideToUtf8(std::string_view raw, int unitSize, bool bigEndian) {
  std::string out;
  // An estimate of 1.5 bytes for each code unit in UTF-16; the string grows when the text needs
  // more.
  out.reserve(raw.size() / static_cast<std::size_t>(unitSize) * 3 / 2);
  auto unit = [&](std::size_t i) {
    std::uint32_t v = 0;
    for (int k = 0; k < unitSize; ++k) {
      // Bytes are taken from the most significant down, so a little-endian unit is read backwards:
      // 3C 00 gives 0x003C.
      const auto byte = static_cast<unsigned char>(raw[i + static_cast<std::size_t>(bigEndian ? k : unitSize - 1 - k)]);
      v = (v << 8) | byte;
    }
    return v;
  };
  // Bytes left over at the end that do not fill a unit are dropped.
  const std::size_t units = raw.size() / static_cast<std::size_t>(unitSize);
  for (std::size_t i = 0; i < units; ++i) {
    std::uint32_t code = unit(i * static_cast<std::size_t>(unitSize));
    if (unitSize == 2 && code >= 0xD800 && code <= 0xDFFF) {
      // A high surrogate in the last unit gets 0 as its partner, which fails the range test below.
      const std::uint32_t low = i + 1 < units ? unit((i + 1) * 2) : 0;
      if (code < 0xDC00 && low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra ++i skips the low
        // half just used; a broken pair skips nothing, so its next unit is decoded on its own.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      } else {
        code = 0xFFFD;
      }
    }
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (i == 0 && code == 0xFEFF) continue;  // byte order mark
    appendUtf8(out, code);
  }
  return out;
}

// The encoding named by an XML declaration at the start of `raw`, or empty.
std::string_view declaredEncoding(std::string_view raw) {
  // The white space after "<?xml" is required so that an instruction such as "<?xml-stylesheet" is
  // not taken for the declaration.
  if (raw.size() < 6 || raw.substr(0, 5) != "<?xml" || !is(raw[5], kSpace)) return {};
  for (std::size_t i = 6; i + 1 < raw.size(); ++i) {
    // The first '?' ends the search, so "encoding" further on in the document is not considered.
    if (raw[i] == '?') return {};
    if (raw.substr(i, 8) != "encoding") continue;
    std::size_t at = i + 8;
    while (at < raw.size() && is(raw[at], kSpace)) ++at;
    if (at >= raw.size() || raw[at] != '=') return {};
    ++at;
    while (at < raw.size() && is(raw[at], kSpace)) ++at;
    if (at >= raw.size() || (raw[at] != '"' && raw[at] != '\'')) return {};
    const char quote = raw[at++];
    const std::size_t start = at;
    while (at < raw.size() && is(raw[at], kName)) ++at;
    if (at >= raw.size() || raw[at] != quote) return {};
    return raw.substr(start, at - start);
  }
  return {};
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Setting bit 0x20 folds 'I' onto 'i'; digits and '-' already have it and stay as they are.
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | ' ') != (b[i] | ' ')) return false;
  return true;
}

}  // namespace

// The result views either `raw` or `converted`, so both must outlive its use. `raw` must not
// itself view `converted`, which is cleared before `raw` is read in the ISO 8859-1 case.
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
  // The first match wins, so the four-byte starts must stay ahead of the two-byte ones: FF FE 00
  // 00 also begins with FF FE, and would be read as UTF-16.
  for (const auto& w : kWide)
    if (raw.substr(0, w.start.size()) == w.start) {
      // The mark is left in place for the constructor to skip. Returning here also means that the
      // mark outweighs whatever encoding the declaration names.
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
  // An ISO 8859-1 byte is its own code point. The cast to unsigned char keeps 0xE9 from becoming a
  // negative number.
  for (char c : raw) appendUtf8(converted, static_cast<unsigned char>(c));
  return converted;
}

XmlScanner::XmlScanner(std::string_view text)
    : m_begin(text.data()), m_end(text.data() + text.size()), m_textEnd(m_end), m_at(text.data()) {
  // Only m_at skips the mark; m_begin stays in front of it, so all offsets count from the first
  // byte of the text given.
  if (startsWith(m_at, m_end, "\xEF\xBB\xBF")) m_at += 3;
}

// Where `what` starts at or after `from`, or nullptr; a NUL byte before it ends the text.
const char* XmlScanner::find(const char* from, std::string_view what) {
  const char* found = grdx::tin::find(from, m_end, what);
  const char* until = found ? found : m_end;
  // Only the bytes before the match are searched, so a NUL behind it does not matter yet. One in
  // front of it makes the match void and moves m_end for good.
  if (const void* nul = std::memchr(from, 0, static_cast<std::size_t>(until - from))) {
    m_end = static_cast<const char*>(nul);
    return nullptr;
  }
  return found;
}

XmlScanner::Token XmlScanner::fail(const char* what, const char* at) {
  // Running into the end of the text is shown on the line of its last character; into
  // a NUL byte, on the NUL's line.
  if (at >= m_end && m_end == m_textEnd && m_end > m_begin) at = m_end - 1;
  if (!m_error) {
    m_error = what;
    m_errorOffset = static_cast<std::size_t>(at - m_begin);
  }
  // Ends the scan, so position() then gives the end of the text; the place of the fault is in
  // errorOffset().
  m_at = m_end;
  return Token::Error;
}

bool XmlScanner::failed(const char* what, const char* at) {
  fail(what, at);
  return false;
}

XmlScanner::Token XmlScanner::instruction() {
  const char* p = m_at + 2;
  if (p == m_end || !is(*p, kNameStart)) return fail(kBadInstruction, p);
  const char* close = find(p, "?>");
  if (!close) return fail(kBadInstruction, m_end);
  m_at = close + 2;
  return Token::End;
}

// Comments and the document type declaration are passed over (End); a CDATA section
// inside an element is text.
XmlScanner::Token XmlScanner::exclamation() {
  const char* s = m_at + 2;
  if (startsWith(s, m_end, "--")) {
    // The search starts behind the opening dashes, so "<!-->" does not close itself.
    const char* close = find(s + 2, "-->");
    if (!close) return fail(kBadComment, m_end);
    m_at = close + 3;
    return Token::End;
  }
  if (s < m_end && *s == '-') return fail(kBadComment, s + 1);
  if (s < m_end && *s == '[') {
    if (!startsWith(s, m_end, "[CDATA[")) return fail(kBadCdata, s);
    const char* content = s + 7;
    const char* close = find(content, "]]>");
    if (!close) return fail(kBadCdata, content);
    m_at = close + 3;
    // Outside the root element a CDATA section is skipped like other text there. Inside, even an
    // empty one gives a Text token.
    if (m_open.empty()) return Token::End;
    m_rawText = m_textValue = std::string_view(content, static_cast<std::size_t>(close - content));
    // Keeps text() from replacing references, since "&amp;" in a CDATA section is literal.
    m_textDecoded = true;
    return Token::Text;
  }
  if (startsWith(s, m_end, "DOCTYPE")) {
    if (!m_open.empty()) return fail(kBadDoctype, m_at);
    return doctype() ? Token::End : Token::Error;
  }
  return fail(kUnrecognizedTag, s);
}

// The declaration with its internal subset: nested declarations, quoted strings,
// comments, instructions and ignored sections, up to the '>' that closes it.
bool XmlScanner::doctype() {
  const char* s = m_at + 2;
  // Counts the declarations open inside this one. In "<!DOCTYPE a [<!ELEMENT a ANY>]>" it rises to
  // 1 at "<!ELEMENT", the next '>' brings it back to 0, and the last '>' ends the declaration.
  // Square brackets are not tracked.
  std::size_t depth = 0;
  while (s < m_end) {
    if (*s == '\0') {
      m_end = s;
      break;
    }
    // Must be tested before "<!", which also matches here.
    if (startsWith(s, m_end, "<![")) {
      std::size_t nested = 0;
      s += 3;
      for (;;) {
        if (s < m_end && *s == '\0') m_end = s;
        if (s >= m_end) return failed(kBadDoctype, m_end);
        if (startsWith(s, m_end, "<![")) {
          s += 3;
          ++nested;
        } else if (startsWith(s, m_end, "]]>")) {
          s += 3;
          // The "]]>" met with no inner section open closes the outer one.
          if (nested-- == 0) break;
        } else {
          ++s;
        }
      }
    } else if (startsWith(s, m_end, "<!") && !startsWith(s, m_end, "<!-")) {
      s += 2;
      ++depth;
    } else if (*s == '"' || *s == '\'') {
      // A quoted string is skipped whole, so a '>' or '<' in it does not count.
      const char* close = find(s + 1, std::string_view(s, 1));
      if (!close) return failed(kBadDoctype, m_end);
      s = close + 1;
    } else if (startsWith(s, m_end, "<?")) {
      const char* close = find(s + 2, "?>");
      if (!close) return failed(kBadDoctype, m_end);
      s = close + 2;
    } else if (startsWith(s, m_end, "<!--")) {
      // Skipping the comment as a unit keeps an apostrophe in it from opening a quoted string.
      const char* close = find(s + 4, "-->");
      if (!close) return failed(kBadDoctype, m_end);
      s = close + 3;
    } else if (*s == '<') {
      return failed(kBadDoctype, s);
    } else if (*s == '>') {
      if (depth == 0) {
        m_at = s + 1;
        return true;
      }
      --depth;
      ++s;
    } else {
      ++s;
    }
  }
  return failed(kBadDoctype, m_end);
}

std::string_view XmlScanner::decodedValue(std::string_view raw) {
  // attribute() comes here only for values not marked plain; the others are returned as views of
  // the text.
  decode(raw, true, m_attributeValue);
  return m_attributeValue;
}

std::string_view XmlScanner::text() {
  // Decoding waits for the first call and is done once per token; later calls return the same
  // view. rawText() is unaffected.
  if (!m_textDecoded) {
    m_textDecoded = true;
    // Without a '&' the value goes on viewing the source and nothing is copied.
    if (std::memchr(m_textValue.data(), '&', m_textValue.size())) {
      decode(m_textValue, false, m_decodedText);
      m_textValue = m_decodedText;
    }
  }
  return m_textValue;
}

}  // namespace grdx::tin
