/*
 * Runs XmlScanner over short texts and compares the whole token sequence, written as one string,
 * with the expected one. The tokens helper drives next() until the end or the first error, so a
 * case fixes both what is read before a fault and the offset at which it is reported. The last
 * test puts xmlTextAsUtf8 in front of the scanner for text in other encodings.
 */
#include "grdx/tin/xml_scanner.h"

#include <gtest/gtest.h>

#include <string>

namespace grdx::tin {
namespace {

// The tokens of a text, one after the other: <name[a=value]> for a start tag (with its
// attribute "a" when it has one), </name>, 'text', then "." at the end or
// "!description@offset" on an error.
std::string tokens(std::string_view text) {
  XmlScanner xml(text);
  std::string out;
  for (;;) {
    switch (xml.next()) {
      case XmlScanner::Token::StartTag: {
        out += "<" + std::string(xml.name());
        std::string_view value;
        // Only the attribute "a" is printed, so a case that checks attribute values has to use
        // that name.
        if (xml.attribute("a", value)) out += "[a=" + std::string(value) + "]";
        out += ">";
        break;
      }
      case XmlScanner::Token::EndTag:
        out += "</" + std::string(xml.name()) + ">";
        break;
      case XmlScanner::Token::Text:
        out += "'" + std::string(xml.text()) + "'";
        break;
      case XmlScanner::Token::End:
        return out + ".";
      case XmlScanner::Token::Error:
        return out + "!" + xml.error() + "@" + std::to_string(xml.errorOffset());
    }
  }
}

TEST(XmlScanner, TokensOfWellFormedText) {
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  };
  // An element that closes itself still yields an end tag. In the attribute case a tab and a CR LF
  // pair each become one blank, while unknown references stay as written. The NUL case passes its
  // length of 6, since a plain literal would end at the NUL and lose the "<" behind it.
  const Case cases[] = {
      {"blank text says nothing, other text keeps its blanks", "<r>\n <p> 1 2 </p>\n</r>", "<r><p>' 1 2 '</p></r>."},
      {"an element that closes itself", "<r><p a='1'/></r>", "<r><p[a=1]></p></r>."},
      {"attribute values: references and white space", "<r a=\"x&amp;y&#x20AC;&#65;\t1\r\n2&bogus;&#;\"/>",
       "<r[a=x&y\xE2\x82\xAC" "A 1 2&bogus;&#;]></r>."},
      {"text references, CDATA as written", "<r>&lt;&#49;<![CDATA[&lt;<x>]]></r>", "<r>'<1''&lt;<x>'</r>."},
      {"the first attribute of a name counts", "<r b=\"0\" a=\"1\" a=\"2\"/>", "<r[a=1]></r>."},
      {"comments, instructions and the document type pass", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"<>\">]>"
                                                             "<!-- <r> --><r><?pi ?>x</r><!-- after -->",
       "<r>'x'</r>."},
      {"text outside the root says nothing", "lead <r/> trail", "<r></r>."},
      {"a byte order mark is passed over", "\xEF\xBB\xBF<r/>", "<r></r>."},
      {"a NUL byte ends the text", std::string("<r/>\0<", 6), "<r></r>."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tokens(c.text), c.expected);
  }
}

TEST(XmlScanner, FaultsAndWhereTheyShow) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // Offsets count bytes from zero, and the place depends on the fault: in "<r></s>" it is 5, the
  // name in the end tag. An unclosed comment is reported at the last byte, 12 of 13, but an
  // unclosed CDATA section just after its opening mark. A lone "<" is a mismatch while the root is
  // open and an unknown tag once it is closed.
  const Case cases[] = {
      {"", "!No document element found@0"},
      {"<!-- only -->\n", "!No document element found@14"},
      {"<r></s>", "<r>!Start-end tags mismatch@5"},
      {"<r>\n", "<r>!Start-end tags mismatch@3"},
      {"<r a=1/>", "!Error parsing element attribute@5"},
      {"<r a=\"1\"b=\"2\"/>", "!Error parsing element attribute@8"},
      {"<r a=\"1/>", "!Error parsing element attribute@6"},
      {"<r / >", "!Error parsing start element tag@4"},
      {"<r></r x>", "<r>!Error parsing end element tag@7"},
      {"<r><!-- x</r>", "<r>!Error parsing comment@12"},
      {"<r><![CDATA[ x</r>", "<r>!Error parsing CDATA section@12"},
      {"<r><!DOCTYPE r></r>", "<r>!Error parsing document type declaration@3"},
      {"<? x?><r/>", "!Error parsing document declaration/processing instruction@2"},
      {"<r><1/></r>", "<r>!Could not determine tag type@4"},
      {"<r/><", "<r></r>!Could not determine tag type@4"},
      {"<r>x<", "<r>'x'!Start-end tags mismatch@4"},
      {std::string("<r>\0</r>", 8), "<r>!Start-end tags mismatch@3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(tokens(c.text), c.expected);
  }
}

TEST(XmlScanner, WideAndSingleByteTextBecomesUtf8) {
  // Shared by the calls below: each result may point into it, so it is scanned before the next
  // conversion overwrites it.
  std::string converted;
  const std::string utf16le("\xFF\xFE<\0r\0 \0a\0=\0\"\0\xE4\0\xAC\x20\"\0/\0>\0", 24);
  EXPECT_EQ(tokens(xmlTextAsUtf8(utf16le, converted)), "<r[a=\xC3\xA4\xE2\x82\xAC]></r>.");
  const std::string utf16be("\0<\0r\0/\0>", 8);
  EXPECT_EQ(tokens(xmlTextAsUtf8(utf16be, converted)), "<r></r>.");
  const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xE4\"/>";
  EXPECT_EQ(tokens(xmlTextAsUtf8(latin1, converted)), "<r[a=\xC3\xA4]></r>.");
  const std::string undeclared = "<r a=\"\xE4\"/>";
  // The same address shows that the text is passed through without a copy, although the byte E4
  // before a quote is not valid UTF-8.
  EXPECT_EQ(xmlTextAsUtf8(undeclared, converted).data(), undeclared.data());
}

}  // namespace
}  // namespace grdx::tin
