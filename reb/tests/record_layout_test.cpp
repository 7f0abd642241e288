/*
 * Checks reading and writing of fixed-column records, from single fields up to whole lines and
 * files. Number fields are judged against ruleNumber, a slow reference built on the conventions'
 * routines, and then read three more ways: as wide text, as bytes, and inside a longer byte line.
 * The later tests use tables of expected results for rounding, integers, record types, scanning
 * and line composing. Scanned text comes from memory through the shared helpers, so no test here
 * needs a folder.
 */
#include "common/core/reb_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "common/tests/reb_test_files.h"

using reb_test::crlf;
using reb_test::memory;

namespace {

// The number rule as the conventions word it: one token after normalizeBlanks, judged
// by numberDecimals, converted, and divided by the implied power of ten without a point.
bool ruleNumber(const CString& field, int implied, double& value) {
  CString token(field);
  // normalizeBlanks changes its argument and returns the number of tokens, hence the copy. "  12
  // 345  " counts two and a blank field none, and both are refused.
  if (normalizeBlanks(token) != 1) return false;
  token.TrimRight();
  if (numberDecimals(token) < 0) return false;
  std::string text = WideToAnsi(token.str());
  // The plus sign goes before the check for bare signs, so "+" becomes empty and "+." becomes ".",
  // and the next line refuses both.
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  if (text.empty() || text == "-" || text == "." || text == "-.") return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // The conversion has to use up the whole token; a number followed by anything else is refused.
  if (end != text.c_str() + text.size()) return false;
  // Only a field without a point is scaled: "12345" with three implied decimals gives 12.345,
  // while "12345." stays 12345. On every refusal above, value keeps what the caller put there.
  if (token.Find(L'.') < 0) v /= std::pow(10.0, implied);
  value = v;
  return true;
}

}  // namespace

// The field reader gives what the conventions' own routines give.
TEST(RecordFields, NumberFieldsReadAsTheConventionsRead) {
  // Besides plain numbers the list holds blanks of several kinds, lone signs and points, and
  // twenty nines, which exceed a 64-bit integer. Each field has to be accepted or refused exactly
  // as the reference does.
  const wchar_t* fields[] = {
      L"     12345", L"    12345.", L"      -500", L"   +1.5   ", L"  12 345  ", L"          ", L"   1.2.3  ",
      L"     12a  ", L"         -", L"        .5", L"       -.5", L"         .", L"        +.", L"   \t7\r",
      L"+", L"0000001", L"99999999999999999999", L"-0", L"1e5", L"0x10", L"12.",
      // Long digit runs, and a stray character among their last eight.
      L"3445000000", L"-5539731290", L"+123456789012345", L"1234567890123456", L"12345678.9",
      L"1234567/9", L"12345:789", L"1234 5678", L"é234567890", L"123456789012345", L"-12345678", L"12345678 ",
      // Wider than the fields the byte reader takes in one step.
      L"                                                                      42",
  };
  for (const wchar_t* field : fields) {
    SCOPED_TRACE(testing::Message() << "field [" << WideToUtf8(field) << "]");
    for (int implied : {0, 3, 4, 7}) {
      double rule = -1, fast = -1;
      const bool ruleOk = ruleNumber(field, implied, rule);
      std::wstring_view token;
      const bool fastOk = reb::singleToken(field, token) && reb::parseNumber(token, implied, fast);
      ASSERT_EQ(fastOk, ruleOk) << "implied " << implied;
      if (ruleOk) {
        // The reference converts and then divides, so the last bits may differ and a tolerance of
        // a few units in the last place is allowed. The byte readers below have to match the wide
        // reader exactly.
        EXPECT_DOUBLE_EQ(fast, rule) << "implied " << implied;
      }
      // The readers of large files parse the bytes of the line alike.
      const std::string bytes = WideToAnsi(field);
      std::string_view byteToken;
      double fromBytes = -1;
      ASSERT_EQ(reb::singleToken(bytes, byteToken) && reb::parseNumber(byteToken, implied, fromBytes), ruleOk)
          << "implied " << implied << ", as bytes";
      if (ruleOk) {
        EXPECT_EQ(fromBytes, fast) << "implied " << implied << ", as bytes";
      }
      // A field of a byte line: where the line ends with it, and where digits follow it.
      const auto width = static_cast<int>(bytes.size());
      // The record type takes columns 1 and 2, so the field starts at column 3 and its last column
      // is 2 + width: ten characters fill columns 3 to 12.
      const reb::Field f{L"value", 3, 2 + width, implied};
      // With digits directly behind the field, a reader that ran past the last column would return
      // a different number.
      for (const std::string& after : {std::string(), std::string("987654321")}) {
        double inLine = -1;
        ASSERT_EQ(reb::readNumber("45" + bytes + after, f, inLine), ruleOk)
            << "implied " << implied << ", in a line followed by [" << after << "]";
        if (ruleOk) {
          EXPECT_EQ(inLine, fast) << "implied " << implied << ", in a line followed by [" << after << "]";
        }
      }
    }
    CString normalized(field);
    // countTokens leaves the text alone, while normalizeBlanks rewrites it and therefore gets a
    // copy.
    EXPECT_EQ(reb::countTokens(field), normalizeBlanks(normalized));
  }
}

TEST(RecordFields, WrittenNumbersRoundHalfAwayFromZero) {
  // The digits are the value times the power of ten, rounded, with no point: 12.3456 with three
  // decimals is 12345.6 and gives "12346". A result of zero loses its minus sign. Adding 0.5 to
  // 0.49999999999999994 gives exactly 1 in double arithmetic, so rounding by adding a half and
  // cutting off would fail that case.
  const struct { double value; int decimals; const wchar_t* want; } cases[] = {
      {12.3456, 3, L"12346"}, {-0.5, 3, L"-500"},  {0.0, 3, L"0"},   {-0.0001, 3, L"0"},
      {-0.0, 3, L"0"},        {399.99999999, 7, L"4000000000"},      {0.0005, 3, L"1"},
      {0.0015, 3, L"2"},      {2.5, 0, L"3"},      {-2.5, 0, L"-3"}, {1.0005, 3, L"1001"},
      {1e15, 3, L"1000000000000000000"},           {-123456.7891, 4, L"-1234567891"},
      {5539731.29, 3, L"5539731290"},              {1234.56789, 5, L"123456789"},
      // Just below a half, and a half just below 2^52.
      {0.49999999999999994, 0, L"0"},              {-0.49999999999999994, 0, L"0"},
      {4503599627370495.5, 0, L"4503599627370496"}, {-4503599627370495.5, 0, L"-4503599627370496"},
      {-1.5, 0, L"-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value << " decimals " << c.decimals);
    std::wstring digits;
    ASSERT_TRUE(reb::numberDigits(c.value, c.decimals, digits));
    EXPECT_EQ(digits, c.want);
  }
  std::wstring digits;
  // Values that are not finite have no digits; they are refused through the return value.
  EXPECT_FALSE(reb::numberDigits(std::numeric_limits<double>::quiet_NaN(), 3, digits));
  EXPECT_FALSE(reb::numberDigits(std::numeric_limits<double>::infinity(), 3, digits));
}

TEST(RecordFields, IntegersAndRecordTypes) {
  // leadingInteger takes the digits up to the first other character and stops at the largest int,
  // whereas parseInteger wants the whole token and a value in range. So "12a" gives 12 from the
  // first and a refusal from the second. The value column counts only where whole is true.
  const struct { const wchar_t* token; int leading; bool whole; int value; } cases[] = {
      {L"1", 1, true, 1},          {L"+12", 12, true, 12},   {L"-3", -3, true, -3},
      {L"12a", 12, false, 0},      {L"abc", 0, false, 0},    {L"", 0, false, 0},
      {L"2147483647", 2147483647, true, 2147483647},         {L"99999999999", 2147483647, false, 0},
      {L"12345678", 12345678, true, 12345678},               {L"1234567x", 1234567, false, 0},
      {L"-1234567", -1234567, true, -1234567},               {L"00000042", 42, true, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "token " << WideToUtf8(c.token));
    EXPECT_EQ(reb::leadingInteger(c.token), c.leading);
    int v = 0;
    EXPECT_EQ(reb::parseInteger(c.token, v), c.whole);
    if (c.whole) {
      EXPECT_EQ(v, c.value);
    }
    // As the field of a byte line, right-justified, with digits right after it.
    const std::string token = WideToAnsi(c.token);
    // The token is right-justified in columns 3 to 13: "+12" gets eight blanks before it. A token
    // may have at most 11 characters, because the subtraction is unsigned. The digits that follow
    // start at column 14 and must not be read.
    const std::string line = "58" + std::string(11 - token.size(), ' ') + token + "1234567";
    int inLine = 0;
    EXPECT_EQ(reb::readInteger(line, reb::Field{L"number", 3, 13}, inLine), c.whole);
    if (c.whole) {
      EXPECT_EQ(inLine, c.value);
    }
  }
  // The second argument is the width of the type: "040" read with width 2 is "04" and gives 4.
  // Text that is no number gives -1.
  EXPECT_EQ(reb::recordTypeOf(L"45xyz", 2), 45);
  EXPECT_EQ(reb::recordTypeOf(L" 9 abc", 2), 9);
  EXPECT_EQ(reb::recordTypeOf(L"021 1", 3), 21);
  EXPECT_EQ(reb::recordTypeOf(L"040", 2), 4);
  EXPECT_EQ(reb::recordTypeOf(L"ab", 2), -1);
  // Columns count from 1 and include the last one. A range that runs past the end of the line is
  // cut, and one that starts beyond it is empty.
  EXPECT_EQ(reb::columns(L"12345", 4, 9), L"45");
  EXPECT_EQ(reb::columns(L"12345", 7, 9), L"");
  EXPECT_EQ(reb::columnsFrom(L"12345", 3), L"345");
}

namespace {

// Counts the lines handed over as records of type 45; a record holding "bad" is bad.
int scan(const std::string& text, std::vector<int>* seen = nullptr) {
  auto in = memory(text);
  // The result is the number of records read, or the negative line number of the first bad one, in
  // which case the count is lost.
  return reb::scanRecords(in, 2, 40, [&](int type, std::wstring_view line, reb::LineNumber number) {
    if (type != 45) return reb::RecordResult::kSkipped;
    if (seen) seen->push_back(number);
    return line.find(L"bad") != std::wstring_view::npos ? reb::RecordResult::kBad : reb::RecordResult::kRead;
  });
}

}  // namespace

TEST(RecordScan, CountsOwnRecordsSkipsBlankAndForeignLinesStopsAtEnd) {
  // A line whose first 40 columns are blank is taken as blank whatever follows, so the "bad"
  // behind them is never seen. Record 99 ends the scan, and bad records after it do no harm.
  const struct { const char* name; std::string text; int want; } cases[] = {
      {"blank and foreign lines", crlf({"45 a", "", "58 x", "   \t", "45 b"}), 2},
      {"text beyond the blank width", crlf({std::string(40, ' ') + "45 bad", "45 a"}), 1},
      {"end record first", crlf({"99", "45 a", "45 bad"}), 0},
      {"end record later", crlf({"45 a", "99 end", "45 bad"}), 1},
      {"bad line 7 after a blank line 3", crlf({"45", "45", "", "45", "45", "45", "45 bad", "45"}), -7},
      {"LF only, no end record", "45 a\n45 b\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(scan(c.text), c.want);
  }
  std::vector<int> seen;
  scan(crlf({"", "45", "", "45"}), &seen);
  EXPECT_EQ(seen, (std::vector<int>{2, 4})) << "every line counts, blank ones too";
}

TEST(RecordLineComposer, PlacesFieldsAtTheirColumnsAndRefusesWhatDoesNotFit) {
  // The head takes two columns, the identifier seven and Y ten with three implied decimals. Both
  // later fields are right-justified, and column 10 belongs to no field and stays blank.
  const reb::Field head{L"data type", 1, 2};
  const reb::Field id{L"point identifier", 3, 9};
  const reb::Field y{L"Y", 11, 20, 3};
  reb::RecordLine line;
  ASSERT_TRUE(line.text(head, L"45") && line.word(id, L"M\u00fchle") && line.number(y, 12.3456));
  EXPECT_EQ(line.line(), L"45  M\u00fchle      12346");

  // The error quotes the value as given, not the digits: 32512345.678 with three decimals needs
  // eleven digits for ten columns. "A 1" would fit by width but would read back as two tokens.
  const struct {
    const char* name;
    std::function<bool(reb::RecordLine&)> write;
    const wchar_t* error;
  } cases[] = {
      {"identifier too long", [&](reb::RecordLine& l) { return l.word(id, L"ABCDEFGH"); },
       L"point identifier \"ABCDEFGH\" does not fit columns 3-9"},
      {"identifier with a blank", [&](reb::RecordLine& l) { return l.word(id, L"A 1"); },
       L"point identifier \"A 1\" is not one word without blanks for columns 3-9"},
      {"empty identifier", [&](reb::RecordLine& l) { return l.word(id, L""); },
       L"point identifier \"\" is not one word without blanks for columns 3-9"},
      {"number too wide", [&](reb::RecordLine& l) { return l.number(y, 32512345.678); },
       L"Y \"32512345.678\" does not fit columns 11-20"},
      {"not a number", [&](reb::RecordLine& l) { return l.number(y, std::nan("")); },
       L"Y \"nan\" is not a number for columns 11-20"},
      {"character beyond the code page", [&](reb::RecordLine& l) { return l.word(id, L"\u0141\u00f3d\u017a"); },
       L"point identifier \"\u0141\u00f3d\u017a\" has a character that ISO 8859-1 cannot hold for columns 3-9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one line, so it is emptied first and no field of an earlier case remains.
    line.clear();
    EXPECT_FALSE(c.write(line));
    EXPECT_EQ(line.error(), c.error);
  }
}
