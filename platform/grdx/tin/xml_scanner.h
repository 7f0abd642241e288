// A pull scanner over XML text: start tags with their attributes, end tags and text, one
// at a time, read straight from the bytes. Nothing is copied except text and attribute
// values that hold entity references, so a reader of large data files pays for its
// numbers and not for a tree. The scanner checks that tags nest and match, that
// attributes are quoted, and that comments, CDATA sections, processing instructions and
// the document type declaration are closed; a NUL byte ends the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
  // The same when the caller knows where the first NUL byte is (text.size() for none).
  XmlScanner(std::string_view text, std::size_t firstNul);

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
  // The same as written, references not replaced: enough for a reader that only
  // wants one when the text does not read without.
  std::string_view rawText() const { return m_rawText; }

  // Open elements, the current start tag included; an end tag no longer counts itself.
  std::size_t depth() const { return m_open.size(); }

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

  Token fail(const char* what, const char* at);
  bool failed(const char* what, const char* at);
  Token startTag();
  Token endTag();
  Token instruction();
  Token exclamation();
  bool doctype();

  const char* m_begin;
  const char* m_end;      // the first NUL byte, or the end of the text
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

}  // namespace grdx::tin
