/*
 * Checks the conversions between wide text, UTF-8 and Latin-1: text that survives a round trip,
 * characters the target cannot hold, and bytes that are not UTF-8. The last table sends each byte
 * string through Utf8ToWide in both modes, IsValidUtf8, DecodeUtf8 and RepairedUtf8, and derives
 * the answers of the strict ones from the expected lenient text, so that one row ties them
 * together.
 */
#include "text/encoding.h"

#include <gtest/gtest.h>

namespace {

// Writes each character as its decimal code, "aä" as " 97 228", so that a failed comparison shows
// the codes even where the characters would not print.
std::string hex(std::wstring_view text) {
  std::string out;
  for (wchar_t c : text) out += " " + std::to_string(static_cast<unsigned>(c));
  return out;
}

}  // namespace

TEST(Encoding, Latin1AndUtf8RoundTrip) {
  const std::wstring text = L"Straße \u20ac";
  EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
  // The literal is broken after \xdf because a hex escape takes in every hex digit that follows,
  // and e is one.
  EXPECT_EQ(WideToAnsi(text), "Stra\xdf" "e ?");
  EXPECT_EQ(WideToAnsi(text, BeyondLatin1::kCharacterReference), "Stra\xdf" "e &#8364;");
  EXPECT_EQ(AnsiToWide("Stra\xdf" "e"), L"Straße");
  EXPECT_TRUE(IsValidUtf8(WideToUtf8(text)));
  char buffer[8];
  // The returned length bounds the string; no terminator in the buffer is relied on.
  EXPECT_EQ(std::string(buffer, WideToAnsiInto(L"ä\u0100\U0001F600", buffer)), "\xe4??");
}

TEST(Encoding, CodePointsAtEachLengthBorderAndThoseUtf8CannotHold) {
  struct Case {
    char32_t code;
    const char* utf8;
  } cases[] = {
      {U'\x7f', "\x7f"},          {0x80, "\xc2\x80"},           {0x7ff, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},    {0xffff, "\xef\xbf\xbf"},     {0x10000, "\xf0\x90\x80\x80"},
      {0x10ffff, "\xf4\x8f\xbf\xbf"}, {0xd800, "\xef\xbf\xbd"}, {0x110000, "\xef\xbf\xbd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.code));
    // The x in front proves that the character is appended and the text before it kept.
    std::string out = "x";
    AppendUtf8(out, c.code);
    EXPECT_EQ(out, std::string("x") + c.utf8);
    EXPECT_TRUE(IsValidUtf8(out));
  }
}

// The readers of UTF-8 disagreed on these: one took C0 80 as a NUL character, one passed
// surrogates and values beyond U+10FFFF on as they were. The replacements are those of an
// independent decoder (each ill-formed piece, as long as it could still have become a
// character, is one U+FFFD); the Latin-1 readings are by hand.
TEST(Encoding, OneRuleForWhatIsNotUtf8) {
  struct Case {
    const char* what;
    std::string bytes;
    std::wstring replaced;
    std::wstring latin1;
  } cases[] = {
      {"well-formed, every length", "a\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", L"aä€\U0001F600", L"aä€\U0001F600"},
      {"overlong NUL", "a\xc0\x80" "b", L"a\uFFFD\uFFFDb", L"a\u00c0\u0080b"},
      {"overlong three bytes", "\xe0\x80\x80", L"\uFFFD\uFFFD\uFFFD", L"\u00e0\u0080\u0080"},
      {"overlong four bytes", "\xf0\x8f\xbf\xbf", L"\uFFFD\uFFFD\uFFFD\uFFFD", L"\u00f0\u008f\u00bf\u00bf"},
      {"surrogate", "\xed\xa0\x80", L"\uFFFD\uFFFD\uFFFD", L"\u00ed\u00a0\u0080"},
      {"last before the surrogates", "\xed\x9f\xbf", L"\uD7FF", L"\uD7FF"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD", L"\u00f4\u0090\u0080\u0080"},
      {"last code point", "\xf4\x8f\xbf\xbf", L"\U0010FFFF", L"\U0010FFFF"},
      {"five-byte form", "\xf8\x88\x80\x80\x80", std::wstring(5, L'\uFFFD'), L"\u00f8\u0088\u0080\u0080\u0080"},
      {"truncated at the end", "x\xe2\x82", L"x\uFFFD", L"x\u00e2\u0082"},
      {"truncated before a letter", "\xe2\x82" "A", L"\uFFFDA", L"\u00e2\u0082A"},
      {"stray continuation", "A\x80" "B", L"A\uFFFDB", L"A\u0080B"},
      {"Latin-1 umlaut beside UTF-8", "\xc4\x20\xc3\xa4", L"\uFFFD ä", L"Ä ä"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(hex(Utf8ToWide(c.bytes)), hex(c.replaced));
    EXPECT_EQ(hex(Utf8ToWide(c.bytes, MalformedUtf8::kLatin1)), hex(c.latin1));
    // Derived from the expected text, so a row with a properly encoded U+FFFD (EF BF BD) would be
    // taken for ill-formed and does not fit this table.
    const bool wellFormed = c.replaced.find(L'\uFFFD') == std::wstring::npos;
    EXPECT_EQ(IsValidUtf8(c.bytes), wellFormed);
    std::wstring strict;
    EXPECT_EQ(DecodeUtf8(c.bytes, strict), wellFormed);
    // What a failed DecodeUtf8 leaves in its output is not pinned down here.
    if (wellFormed) {
      EXPECT_EQ(strict, c.replaced);
    }
    const std::string repaired = RepairedUtf8(c.bytes);
    EXPECT_TRUE(IsValidUtf8(repaired));
    // Repair follows the Latin-1 reading, not U+FFFD: C4 20 C3 A4 becomes the UTF-8 of "Ä ä", the
    // lone C4 re-encoded and the good pair kept.
    EXPECT_EQ(Utf8ToWide(repaired), c.latin1);
  }
}
