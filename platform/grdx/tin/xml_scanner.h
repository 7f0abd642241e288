// A pull scanner over XML text: start tags with their attributes, end tags and text, one
// at a time, read straight from the bytes. Nothing is copied except text and attribute
// values that hold entity references, so a reader of large data files pays for its
// numbers and not for a tree. The scanner checks that tags nest and match, that
// attributes are quoted, and that comments, CDATA sections, processing instructions and
// the document type declaration are closed; a NUL byte ends the text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace grdx::tin {

// The text as UTF-8: UTF-16 and UTF-32 (found by byte order mark or by the first '<')
// and ISO 8859-1 (when the declaration names it) are converted into `converted`, which
// the result then views; anything else is returned as it is.
std::string_view xmlTextAsUtf8(std::string_view raw, std::string& converted);

class XmlScanner {
 public:
  enum class Token { StartTag, EndTag, Text, End, Error };

  // `text` must outlive the scanner.
  explicit XmlScanner(std::string_view text);

  // The next token: End once the whole text is read with every element closed; Error
  // from the first fault on.
  Token next();

  // StartTag and EndTag: the element's qualified name and the offset of its '<' (of the
  // start tag for an element that closes itself).
  std::string_view name() const { return m_name; }
  std::size_t offset() const { return m_offset; }

  // StartTag: the first attribute of that exact name, entity references replaced and
  // white space made blanks; false when the tag has none. The value stays valid until
  // the next call of next().
  bool attribute(std::string_view name, std::string_view& value);

  // Text: a run of characters inside an element that is not only white space, entity
  // references replaced, or the content of a CDATA section. Valid until next().
  std::string_view text();
  // The same text as written, references left in: a reader of numbers needs the
  // replaced text only when this does not read.
  std::string_view rawText() const { return m_rawText; }

  // Error: what is wrong, and the offset where it shows.
  const char* error() const { return m_error; }
  std::size_t errorOffset() const { return m_errorOffset; }

  // How far the scanner has read.
  std::size_t position() const { return static_cast<std::size_t>(m_at - m_begin); }

 private:
  struct Attribute {
    std::string_view name;
    std::string_view raw;
    bool plain;  // no entity reference and no white space other than blanks
  };

  static constexpr const char* kUnrecognizedTag = "Could not determine tag type";
  static constexpr const char* kBadInstruction = "Error parsing document declaration/processing instruction";
  static constexpr const char* kBadComment = "Error parsing comment";
  static constexpr const char* kBadCdata = "Error parsing CDATA section";
  static constexpr const char* kBadDoctype = "Error parsing document type declaration";
  static constexpr const char* kBadStartTag = "Error parsing start element tag";
  static constexpr const char* kBadAttribute = "Error parsing element attribute";
  static constexpr const char* kBadEndTag = "Error parsing end element tag";
  static constexpr const char* kTagMismatch = "Start-end tags mismatch";
  static constexpr const char* kNoElement = "No document element found";

  Token fail(const char* what, const char* at);
  const char* find(const char* from, std::string_view what);
  std::string_view decodedValue(std::string_view raw);
  bool failed(const char* what, const char* at);
  Token startTag();
  Token endTag();
  Token instruction();
  Token exclamation();
  bool doctype();

  const char* m_begin;
  const char* m_end;  // the end of the text, or the first NUL byte once one is met
  const char* m_textEnd;
  const char* m_at;
  std::vector<std::string_view> m_open;
  std::vector<Attribute> m_attributes;
  std::string m_attributeValue;
  std::string m_decodedText;
  std::string_view m_name;
  std::string_view m_rawText;
  std::string_view m_textValue;
  std::size_t m_offset = 0;
  bool m_closeNext = false;
  bool m_textDecoded = false;
  bool m_textBeforeTag = false;
  bool m_sawElement = false;
  const char* m_error = nullptr;
  std::size_t m_errorOffset = 0;
};

// What follows is the scanner's inner loop, here so that a reader's loop around next()
// is compiled together with it.

namespace xml_detail {

enum : std::uint8_t { kSpace = 1, kNameStart = 2, kName = 4 };

inline constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> t{};
  for (int c : {' ', '\t', '\r', '\n'}) t[static_cast<std::size_t>(c)] = kSpace;
  for (int c = 0; c < 256; ++c) {
    const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
    if (start) t[static_cast<std::size_t>(c)] = kNameStart | kName;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') t[static_cast<std::size_t>(c)] = kName;
  }
  return t;
}();

inline bool is(char c, std::uint8_t what) { return (kClasses[static_cast<unsigned char>(c)] & what) != 0; }

// The first '<' or NUL byte from `p` on, or `end`. Text between tags is short, where a
// call of memchr costs more than the search; sixteen bytes are compared at a time.
inline const char* findTagStart(const char* p, const char* end) {
#ifdef __SSE2__
  const __m128i lt = _mm_set1_epi8('<'), nul = _mm_setzero_si128();
  while (end - p >= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lt), _mm_cmpeq_epi8(chunk, nul)));
    if (mask) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  while (p < end && *p != '<' && *p != '\0') ++p;
  return p;
}

}  // namespace xml_detail

inline XmlScanner::Token XmlScanner::next() {
  if (m_error) return Token::Error;
  if (m_closeNext) {
    m_closeNext = false;
    m_open.pop_back();
    return Token::EndTag;
  }
  for (;;) {
    if (m_at >= m_end) {
      if (!m_open.empty()) return fail(kTagMismatch, m_end);
      if (!m_sawElement) {
        // A file without elements is shown at its end, past its last line end.
        fail(kNoElement, m_end);
        m_errorOffset = static_cast<std::size_t>(m_textEnd - m_begin);
        return Token::Error;
      }
      return Token::End;
    }
    if (*m_at != '<') {
      const char* start = m_at;
      while (m_at < m_end && xml_detail::is(*m_at, xml_detail::kSpace)) ++m_at;
      if (m_at < m_end && *m_at == '\0') m_end = m_at;
      if (m_at == m_end || *m_at == '<') continue;
      m_at = xml_detail::findTagStart(m_at, m_end);
      if (m_at < m_end && *m_at == '\0') m_end = m_at;
      if (m_open.empty()) continue;  // text outside the root element says nothing
      m_rawText = m_textValue = std::string_view(start, static_cast<std::size_t>(m_at - start));
      m_textDecoded = false;
      m_textBeforeTag = true;
      return Token::Text;
    }
    m_offset = static_cast<std::size_t>(m_at - m_begin);
    if (m_at + 1 < m_end && m_at[1] == '\0') m_end = m_at + 1;
    // A lone '<' at the end: text that runs into it leaves its element open.
    if (m_at + 1 >= m_end) return fail(m_textBeforeTag && !m_open.empty() ? kTagMismatch : kUnrecognizedTag, m_at);
    m_textBeforeTag = false;
    const char c = m_at[1];
    if (xml_detail::is(c, xml_detail::kNameStart)) return startTag();
    if (c == '/') return endTag();
    if (c == '?') {
      if (instruction() == Token::Error) return Token::Error;
      continue;
    }
    if (c == '!') {
      const Token t = exclamation();
      if (t == Token::End) continue;
      return t;
    }
    return fail(kUnrecognizedTag, m_at + 1);
  }
}

inline XmlScanner::Token XmlScanner::startTag() {
  const char* p = m_at + 1;
  const char* nameBegin = p++;
  while (p < m_end && xml_detail::is(*p, xml_detail::kName)) ++p;
  m_name = std::string_view(nameBegin, static_cast<std::size_t>(p - nameBegin));
  m_attributes.clear();
  m_sawElement = true;
  if (p < m_end && xml_detail::is(*p, xml_detail::kSpace)) {
    for (;;) {
      while (p < m_end && xml_detail::is(*p, xml_detail::kSpace)) ++p;
      if (p == m_end || !xml_detail::is(*p, xml_detail::kNameStart)) break;
      const char* attributeName = p++;
      while (p < m_end && xml_detail::is(*p, xml_detail::kName)) ++p;
      const std::string_view name(attributeName, static_cast<std::size_t>(p - attributeName));
      while (p < m_end && xml_detail::is(*p, xml_detail::kSpace)) ++p;
      if (p == m_end || *p != '=') return fail(kBadAttribute, p);
      ++p;
      while (p < m_end && xml_detail::is(*p, xml_detail::kSpace)) ++p;
      if (p == m_end || (*p != '"' && *p != '\'')) return fail(kBadAttribute, p);
      const char quote = *p++;
      const char* value = p;
      bool plain = true;
      while (p < m_end && *p != quote && *p != '\0') {
        const char v = *p++;
        if (v == '&' || v == '\t' || v == '\r' || v == '\n') plain = false;
      }
      if (p < m_end && *p == '\0') m_end = p;
      if (p == m_end) return fail(kBadAttribute, value);
      m_attributes.push_back({name, std::string_view(value, static_cast<std::size_t>(p - value)), plain});
      ++p;
      if (p < m_end && xml_detail::is(*p, xml_detail::kNameStart)) return fail(kBadAttribute, p);
    }
  }
  if (p < m_end && *p == '>') {
    m_at = p + 1;
  } else if (p + 1 < m_end && p[0] == '/' && p[1] == '>') {
    m_at = p + 2;
    m_closeNext = true;
  } else {
    return fail(kBadStartTag, p < m_end && *p == '/' ? p + 1 : p);
  }
  m_open.push_back(m_name);
  return Token::StartTag;
}

inline XmlScanner::Token XmlScanner::endTag() {
  const char* mark = m_at + 2;
  if (m_open.empty()) return fail(kTagMismatch, mark);
  const char* p = mark;
  while (p < m_end && xml_detail::is(*p, xml_detail::kName)) ++p;
  const std::string_view open = m_open.back();
  bool same = static_cast<std::size_t>(p - mark) == open.size();
  for (std::size_t i = 0; same && i < open.size(); ++i) same = mark[i] == open[i];  // names are short
  if (!same) return fail(kTagMismatch, mark);
  while (p < m_end && xml_detail::is(*p, xml_detail::kSpace)) ++p;
  if (p == m_end || *p != '>') return fail(kBadEndTag, p);
  m_at = p + 1;
  m_name = open;
  m_open.pop_back();
  return Token::EndTag;
}

inline bool XmlScanner::attribute(std::string_view name, std::string_view& value) {
  for (const Attribute& a : m_attributes)
    if (a.name == name) {
      if (a.plain) {
        value = a.raw;
      } else {
        value = decodedValue(a.raw);
      }
      return true;
    }
  return false;
}

}  // namespace grdx::tin
