/*
 * Checks xmlTextAsUtf8 by itself: wide and declared single-byte text is converted into the
 * caller's buffer, and other text is returned as a view of the input.
 */
#include "grdx/tin/xml_text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace grdx::tin {
namespace {

TEST(XmlTextEncoding, WideAndSingleByteTextBecomesUtf8) {
  struct Case {
    const char* name;
    std::string raw;
    std::string utf8;
  };
  // In the broken pair the unit D800 is followed by "r" instead of a low surrogate; it becomes
  // U+FFFD (EF BF BD) and the "r" is kept.
  const Case cases[] = {
      {"UTF-16 little-endian with its mark", std::string("\xFF\xFE<\0r\0 \0a\0=\0\"\0\xE4\0\xAC\x20\"\0/\0>\0", 24),
       "<r a=\"\xC3\xA4\xE2\x82\xAC\"/>"},
      {"UTF-16 big-endian without a mark", std::string("\0<\0r\0/\0>", 8), "<r/>"},
      {"UTF-16 with a broken surrogate pair", std::string("<\0\x00\xD8r\0/\0>\0", 10), "<\xEF\xBF\xBDr/>"},
      {"UTF-32 little-endian", std::string("<\0\0\0r\0\0\0/\0\0\0>\0\0\0", 16), "<r/>"},
      {"ISO 8859-1 by its declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xE4\"/>",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xC3\xA4\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string converted;
    EXPECT_EQ(xmlTextAsUtf8(c.raw, converted), c.utf8);
  }
}

TEST(XmlTextEncoding, Utf8AndUndeclaredTextIsNotCopied) {
  for (const std::string raw :
       {"<r a=\"\xE4\"/>", "\xEF\xBB\xBF<r/>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>"}) {
    SCOPED_TRACE(raw);
    std::string converted;
    // Comparing addresses, not contents, proves that nothing was copied; a leading byte order mark
    // therefore stays in the text.
    EXPECT_EQ(xmlTextAsUtf8(raw, converted).data(), raw.data());
  }
}

}  // namespace
}  // namespace grdx::tin
