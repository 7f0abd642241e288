#include "common/core/reb_fields.h"

#include <gtest/gtest.h>

TEST(NumberDecimals, CountsDigitsAfterThePoint) {
  const struct { const wchar_t* text; int want; } cases[] = {
      {L"123", 0}, {L"+7.", 0}, {L"12.345", 3}, {L"-0.5", 1}, {L"1.2.3", -1},
      {L"12a", -1}, {L"", 0}, {L"-", 0}, {L"1 2", -1}, {L".5", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << WideToUtf8(c.text));
    EXPECT_EQ(numberDecimals(c.text), c.want);
  }
}

TEST(NormalizeBlanks, OneBlankBetweenTokensAndOneAtTheEnd) {
  const struct { const wchar_t* in; const wchar_t* out; int tokens; } cases[] = {
      {L"  a\t b  ", L"a b ", 2}, {L"abc", L"abc ", 1}, {L"   ", L"", 0},
      {L"", L"", 0}, {L"x\r\n", L"x ", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << WideToUtf8(c.in));
    CString s(c.in);
    int length = -1;
    EXPECT_EQ(normalizeBlanks(s, &length), c.tokens);
    EXPECT_EQ(s, c.out);
    EXPECT_EQ(length, s.GetLength());
  }
}

TEST(RebNumberField, ImpliedDecimalsOnlyWithoutAPoint) {
  const struct { const wchar_t* field; double want; bool ok; } cases[] = {
      {L"     12345", 12.345, true}, {L"    12345.", 12345.0, true}, {L"      -500", -0.5, true},
      {L"   +1.5   ", 1.5, true},    {L"  12 345  ", 0, false},     {L"          ", 0, false},
      {L"   1.2.3  ", 0, false},     {L"     12a  ", 0, false},     {L"         -", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "field [" << WideToUtf8(c.field) << "]");
    double v = 0;
    ASSERT_EQ(reb::readNumberField(CString(L"45") + c.field, 3, 12, 3, v), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.want);
    }
  }
  double v = 0;
  EXPECT_TRUE(reb::readNumberField(L"xx 7", 3, 12, 3, v)) << "a field cut short by the line end";
  EXPECT_DOUBLE_EQ(v, 0.007);
}

TEST(RebNumberField, WritesDigitsWithoutPointRightJustified) {
  const struct { double value; int decimals; int width; const wchar_t* want; } cases[] = {
      {12.3456, 3, 10, L"     12346"}, {-0.5, 3, 10, L"      -500"}, {0.0, 3, 4, L"   0"},
      {-0.0001, 3, 4, L"   0"},        {400.0, 7, 10, L"4000000000"}, {123.4, 1, 4, L"1234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    CString text;
    ASSERT_TRUE(reb::formatNumberField(c.value, c.decimals, c.width, text));
    EXPECT_EQ(text, c.want);
  }
  CString text(L"kept");
  EXPECT_FALSE(reb::formatNumberField(12345.678, 3, 7, text));
  EXPECT_EQ(text, L"kept");
}

TEST(RebRecordType, FirstCharactersAsInteger) {
  EXPECT_EQ(reb::recordType(L"45xyz", 2), 45);
  EXPECT_EQ(reb::recordType(L" 9 abc", 2), 9);
  EXPECT_EQ(reb::recordType(L"021 abc", 3), 21);
  EXPECT_EQ(reb::recordType(L"ab", 2), -1);
  EXPECT_TRUE(reb::isBlankPrefix(L"   \t         X", 10));
  EXPECT_FALSE(reb::isBlankPrefix(L"  X", 10));
}
