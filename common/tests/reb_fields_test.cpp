/*
 * Checks how numbers and words are read from and written to fixed columns of record lines. Columns
 * count from 1 and both ends belong to the field; a number without a point gets its decimals from
 * the field definition. RecordLine builds a line field by field and keeps the last refusal for the
 * error message. LineFields marks a line once and then answers many fields, and it is compared
 * with the plain field functions on random lines.
 */
#include "common/core/reb_fields.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

// A result of -1 means that the text is not a number. An empty text or a lone sign is no error
// here and counts 0 decimals.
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
    // Starts at a value no string can have, so a length that was never written shows up even for
    // empty text.
    int length = -1;
    EXPECT_EQ(normalizeBlanks(s, &length), c.tokens);
    EXPECT_EQ(s, c.out);
    EXPECT_EQ(length, s.GetLength());
  }
}

TEST(RebNumberField, ImpliedDecimalsOnlyWithoutAPoint) {
  // Columns 3 to 12 with three implied decimals. The "45" put before each case fills columns 1 and
  // 2.
  constexpr reb::Field kField{L"value", 3, 12, 3};
  // "12345" has no point and is divided by 1000 to 12.345, whereas "12345." keeps its value.
  // Blanks may surround the number but not split it, and a blank field is a failure, not zero.
  const struct { const wchar_t* field; double want; bool ok; } cases[] = {
      {L"     12345", 12.345, true}, {L"    12345.", 12345.0, true}, {L"      -500", -0.5, true},
      {L"   +1.5   ", 1.5, true},    {L"  12 345  ", 0, false},     {L"          ", 0, false},
      {L"   1.2.3  ", 0, false},     {L"     12a  ", 0, false},     {L"         -", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "field [" << WideToUtf8(c.field) << "]");
    double v = 0;
    ASSERT_EQ(reb::readNumber(std::wstring(L"45") + c.field, kField, v), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.want);
    }
  }
  // Only columns 3 and 4 exist here. They hold " 7", which reads as 7 thousandths.
  double v = 0;
  EXPECT_TRUE(reb::readNumber(L"xx 7", kField, v)) << "a field cut short by the line end";
  EXPECT_DOUBLE_EQ(v, 0.007);
}

TEST(RebNumberField, WritesDigitsWithoutPointRightJustified) {
  // 12.3456 with three decimals becomes 12345.6, is rounded to 12346 and filled up with blanks to
  // ten columns. -0.0001 rounds to 0 and must lose its minus sign. 400 with seven decimals gives
  // 4000000000, more than a 32-bit integer can hold.
  const struct { double value; int decimals; int width; const wchar_t* want; } cases[] = {
      {12.3456, 3, 10, L"     12346"}, {-0.5, 3, 10, L"      -500"}, {0.0, 3, 4, L"   0"},
      {-0.0001, 3, 4, L"   0"},        {400.0, 7, 10, L"4000000000"}, {123.4, 1, 4, L"1234"},
      // Half away from zero, on the value as written: 1.0005 m is 1001 mm.
      {1.0005, 3, 6, L"  1001"},       {-1.0005, 3, 6, L" -1001"},     {2.5, 0, 2, L" 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    reb::RecordLine line;
    ASSERT_TRUE(line.number(reb::Field{L"value", 1, c.width, c.decimals}, c.value));
    EXPECT_EQ(CString(line.line()), c.want);
  }
  reb::RecordLine line;
  // The value needs the eight digits 12345678 and the field has seven columns. It is refused
  // rather than cut, the line stays empty, and the field and value remain available for the
  // message.
  EXPECT_FALSE(line.number(reb::Field{L"value", 1, 7, 3}, 12345.678));
  EXPECT_EQ(line.line(), L"");
  EXPECT_EQ(line.refusedValue(), L"12345.678");
  EXPECT_EQ(reb::columnsText(line.refusedField()), L"1-7");
  ASSERT_TRUE(line.number(reb::Field{L"zero", 1, 4, 3, 0, 0, true}, 0.0));
  EXPECT_EQ(line.line(), L"    ") << "a field that writes zero as blanks";
}

TEST(RebRecordType, FirstCharactersAsInteger) {
  // Only the given number of leading characters is read, so what follows does not matter. Text
  // that is no number gives -1.
  EXPECT_EQ(reb::recordTypeOf(L"45xyz", 2), 45);
  EXPECT_EQ(reb::recordTypeOf(L" 9 abc", 2), 9);
  EXPECT_EQ(reb::recordTypeOf(L"021 abc", 3), 21);
  EXPECT_EQ(reb::recordTypeOf(L"ab", 2), -1);
  // The X stands after the tenth character and is not looked at; the tab counts as blank.
  EXPECT_TRUE(reb::isBlankStart(L"   \t         X", 10));
  EXPECT_FALSE(reb::isBlankStart(L"  X", 10));
}

// The values lie on both sides of changes in length, above all around eight digits, and include
// both ends of the range. The smallest long long has no positive counterpart, so simply negating
// it would overflow.
TEST(RebNumberField, IntegerDigitsAcrossTheirSteps) {
  const long long cases[] = {0,         7,          -7,          10,          99,          100,
                             12345678,  99999999,   100000000,   -100000000,  3445419119,  5539731290,
                             100000001, 1000000000000000000, std::numeric_limits<long long>::max(),
                             std::numeric_limits<long long>::min()};
  for (const long long value : cases) {
    SCOPED_TRACE(testing::Message() << "value " << value);
    char bytes[reb::kIntegerDigits];
    wchar_t wide[reb::kIntegerDigits];
    char* const end = bytes + std::size(bytes);
    wchar_t* const wideEnd = wide + std::size(wide);
    // The digits are written backwards from the end of the buffer, and the returned pointer is
    // where they begin. Nothing terminates them, so the string is built from the two pointers.
    EXPECT_EQ(std::string(reb::integerDigits(value, end), end), std::to_string(value));
    EXPECT_EQ(std::wstring(reb::integerDigits(value, wideEnd), wideEnd), std::to_wstring(value));
  }
}

// Fields placed after a refused one, and a short line after a long one, find their
// columns blank.
TEST(RebRecordLine, RefusalsAndNewLinesLeaveNothingBehind) {
  reb::RecordLine line;
  ASSERT_TRUE(line.text(reb::Field{L"a", 1, 20}, "long first line text"));
  // Without this, the rest of the long text would still stand behind the "45" set next.
  line.clear();
  ASSERT_TRUE(line.text(reb::Field{L"a", 1, 2}, "45"));
  // Two characters would fit the three columns, so it is the character U+0141 that causes the
  // refusal.
  EXPECT_FALSE(line.word(reb::Field{L"b", 4, 6}, L"\u0141x"));
  EXPECT_FALSE(line.word(reb::Field{L"c", 4, 6}, std::string_view("a b")));
  EXPECT_EQ(line.error(), L"c \"a b\" is not one word without blanks for columns 4-6");
  EXPECT_FALSE(line.text(reb::Field{L"d", 4, 6}, std::string_view("abcd")));
  ASSERT_TRUE(line.word(reb::Field{L"e", 8, 10}, std::string_view("xy")));
  ASSERT_TRUE(line.number(reb::Field{L"f", 12, 15, 1}, 2.5));
  // "xy" ends in column 10 and the 25 made from 2.5 ends in column 15, both right-justified.
  // Columns 4 to 6 are blank although three fields were refused there.
  EXPECT_EQ(line.bytes(), std::string_view("45      xy   25"));
  // Fields placed successfully after a refusal do not erase its message.
  EXPECT_EQ(line.error(), L"d \"abcd\" does not fit columns 4-6");
}

// The fields of a byte line found from its marked columns are those of the rules for
// any field: the same token (at the same place in the line), the same integer and
// number, for fields inside, across and past the marked columns and the line.
TEST(RebLineFields, MarkedColumnsGiveWhatTheFieldRulesGive) {
  // The tokens end in columns 2, 9, 20, 30, 40 and 50, and the line ends there too. Columns 1 to 9
  // therefore hold two tokens and give none, while columns 47 to 60 are cut at the end and still
  // give "1002".
  const std::string triangle = "58     01          1         1         2      1002";
  const reb::LineFields<std::string_view> fields(triangle);
  const struct { reb::Field field; const char* token; } hand[] = {
      {{L"kz", 8, 9}, "01"},       {{L"number", 10, 20}, "1"},   {{L"first", 24, 30}, "1"},
      {{L"third", 44, 50}, "1002"}, {{L"two tokens", 1, 9}, nullptr}, {{L"blank", 3, 7}, nullptr},
      {{L"past the end", 51, 60}, nullptr}, {{L"cut by the end", 47, 60}, "1002"},
  };
  for (const auto& c : hand) {
    SCOPED_TRACE(WideToUtf8(c.field.name));
    std::string_view token;
    EXPECT_EQ(fields.token(c.field, token), c.token != nullptr);
    if (c.token) {
      EXPECT_EQ(token, c.token);
    }
  }

  // Every line is its own allocation of its exact size: a read past it is a fault the
  // sanitizers see.
  // Lines of runs of blanks and runs of token characters, mostly digits.
  const char blanks[] = {' ', ' ', ' ', '\t', '\x01', '\x20'};
  const char solid[] = {'7', '0', '9', '1', '5', '3', '-', '+', '.', 'a', '\xC3', '\x7F'};
  // The fixed seed makes each run produce the same lines, so a failure can be repeated.
  unsigned seed = 12345;
  const auto next = [&seed](unsigned bound) {
    seed = seed * 1103515245u + 12345u;
    // Takes the upper half of the 32-bit state, so the results lie below the bound, which must not
    // be 0.
    return (seed >> 16) % bound;
  };
  for (int round = 0; round < 3000; ++round) {
    const size_t length = next(150);
    const auto bytes = std::make_unique<char[]>(length + 1);
    for (size_t i = 0; i < length;) {
      const bool blank = next(2) == 0;
      for (size_t run = 1 + next(12); run > 0 && i < length; --run, ++i) {
        // Three times out of four the choice is limited to the first six entries, the digits, so
        // that many tokens are valid numbers.
        bytes[i] = blank ? blanks[next(sizeof blanks)] : solid[next(next(4) == 0 ? sizeof solid : 6)];
      }
    }
    const std::string_view line(bytes.get(), length);
    const reb::LineFields<std::string_view> marked(line);
    for (int k = 0; k < 12; ++k) {
      // The last column lies between 5 before and 84 after the first, so reversed fields occur
      // too. Lines have at most 149 characters, so some fields start past the end, and a first
      // column of 0 is tried as well.
      const int first = static_cast<int>(next(160)), last = first + static_cast<int>(next(90)) - 5;
      const reb::Field field{L"f", first, last, static_cast<int>(next(5))};
      SCOPED_TRACE(testing::Message() << "line \"" << line << "\" columns " << first << "-" << last);
      std::string_view want, got;
      const bool has = reb::singleToken(reb::columns(line, field), want);
      ASSERT_EQ(marked.token(field, got), has);
      if (has) {
        // Compares the addresses, as an equal token found elsewhere in the line would be wrong.
        EXPECT_EQ(got.data(), want.data());
        EXPECT_EQ(got.size(), want.size());
      }
      const bool hasFrom = reb::singleToken(reb::columnsFrom(line, first), want);
      ASSERT_EQ(marked.tokenFrom(first, got), hasFrom);
      if (hasFrom) {
        EXPECT_EQ(got.data(), want.data());
        EXPECT_EQ(got.size(), want.size());
      }
      // Different starting values, so that two calls that both report success without storing
      // anything do not look equal.
      int wantInt = -1, gotInt = -2;
      const bool isInt = reb::readInteger(line, field, wantInt);
      ASSERT_EQ(marked.integer(field, gotInt), isInt);
      if (isInt) {
        EXPECT_EQ(gotInt, wantInt);
      }
      double wantNumber = -1, gotNumber = -2;
      const bool isNumber = reb::readNumber(line, field, wantNumber);
      ASSERT_EQ(marked.number(field, gotNumber), isNumber);
      if (isNumber) {
        // Exact equality is meant here: both ways must arrive at the very same double, not just a
        // close one.
        EXPECT_EQ(gotNumber, wantNumber);
      }
    }
  }
}
