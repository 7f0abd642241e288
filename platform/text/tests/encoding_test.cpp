#include "text/encoding.h"

#include <gtest/gtest.h>

TEST(CompareTextNoCase, FoldsAsciiAndLatin1Letters) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    int expected;
  } cases[] = {
      {L"SOFTWARE", L"software", 0}, {L"Höhe", L"HÖHE", 0}, {L"msg", L"msg ", -1},
      {L"b", L"A", 1},               {L"", L"", 0},          {L"Notepad.EXE", L"notepad.exe", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
    EXPECT_EQ(CompareTextNoCase(c.a, c.b), c.expected);
    EXPECT_EQ(CompareTextNoCase(c.b, c.a), -c.expected);
  }
}

TEST(Encoding, Latin1AndUtf8RoundTrip) {
  const std::wstring text = L"Straße \u20ac";
  EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
  EXPECT_EQ(WideToAnsi(text), "Stra\xdf" "e ?");
  EXPECT_EQ(AnsiToWide("Stra\xdf" "e"), L"Straße");
  EXPECT_TRUE(IsValidUtf8(WideToUtf8(text)));
  EXPECT_FALSE(IsValidUtf8("\xc3"));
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
    std::string out = "x";
    AppendUtf8(out, c.code);
    EXPECT_EQ(out, std::string("x") + c.utf8);
    EXPECT_TRUE(IsValidUtf8(out));
  }
}
