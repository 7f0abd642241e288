#include "grdx/tin/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>

namespace grdx::tin {
namespace {

// What std::from_chars makes of a token, after one '+', refusing what is not finite.
bool reference(const std::string& token, double& value) {
  const char* p = token.data();
  const char* end = p + token.size();
  if (p < end && *p == '+') ++p;
  const auto [next, ec] = std::from_chars(p, end, value);
  return ec == std::errc() && next == end && std::isfinite(value);
}

TEST(NumberText, DecimalsReadAsAFullConversionReadsThem) {
  const char* tokens[] = {
      "0",        "-0",       "1.",         ".5",          "-.5",         "+7",         "0.1",
      "12345678", "123456789", "5539000.000", "3445000.125", "200.123",     "123456789012345",
      "1234567890123456",      "9007199254740993",         "0.000000000000001234",  "00000000000000000001.5",
      "1.23456789012345",      "1e5",       "1E-3",        "-2.5e+10",    "inf",        "nan",
      "1x",       "--1",      "+-1",        "-",           ".",           "1.2.3",      "0x10",
      "99999999999999999999",  "1e400"};
  for (const char* token : tokens) {
    SCOPED_TRACE(token);
    // Digits follow in the buffer: the number must end where its text ends.
    const std::string buffer = std::string(token) + "9999999999999999";
    double expected = 0.0, got = 0.0;
    const bool ok = reference(token, expected);
    const char* p = buffer.data();
    const int result = nextNumber(p, buffer.data() + std::strlen(token), buffer.data() + buffer.size(), got);
    ASSERT_EQ(result == 1, ok);
    if (ok) {
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " against " << expected;
      EXPECT_EQ(p, buffer.data() + std::strlen(token));
    }
  }
}

TEST(NumberText, RandomDecimalsMatchAFullConversionBitForBit) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    std::string token = rng() % 4 == 0 ? "-" : "";
    const int whole = static_cast<int>(rng() % 12), fraction = static_cast<int>(rng() % 12);
    for (int k = 0; k < whole; ++k) token.push_back(static_cast<char>('0' + rng() % 10));
    if (rng() % 5 != 0) token.push_back('.');
    for (int k = 0; k < fraction; ++k) token.push_back(static_cast<char>('0' + rng() % 10));
    double expected = 0.0, got = 0.0;
    const bool ok = reference(token, expected);
    EXPECT_EQ(isNumber(token, got), ok) << token;
    if (ok) {
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << token;
    }
  }
}

TEST(NumberText, WholeNumbersAndListsOfNumbers) {
  struct Case {
    const char* token;
    bool ok;
    std::int64_t value;
  };
  const Case whole[] = {{"0", true, 0},
                        {"-17", true, -17},
                        {"123456789012345678", true, 123456789012345678},
                        {"9223372036854775807", true, INT64_MAX},
                        {"-9223372036854775808", true, INT64_MIN},
                        {"9223372036854775808", false, 0},
                        {"+5", false, 0},
                        {"5 ", false, 0},
                        {"", false, 0},
                        {"-", false, 0}};
  for (const Case& c : whole) {
    SCOPED_TRACE(c.token);
    std::int64_t value = 0;
    ASSERT_EQ(isWholeNumber(c.token, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }

  struct List {
    const char* text;
    int count;  // -1: not a list of up to three numbers
  };
  const List lists[] = {{"", 0}, {" \r\n\t", 0}, {"1 2 3", 3}, {"\n 1\t+2\r\n3 ", 3}, {"1 2 3 4", -1}, {"1 x", -1},
                        {"1,2", -1}};
  for (const List& l : lists) {
    SCOPED_TRACE(l.text);
    double out[3];
    const std::string_view text(l.text);
    EXPECT_EQ(numbers(text, text.data() + text.size(), out, 3), l.count);
  }

  // Ids of a face, with digits of what follows in the same buffer.
  const std::string buffer = "1 22 33344444444444";
  const std::string_view face(buffer.data(), 8);
  std::int64_t ids[4] = {};
  ASSERT_EQ(numbers(face, buffer.data() + buffer.size(), ids, 4), 3);
  EXPECT_EQ(ids[2], 333);
}

}  // namespace
}  // namespace grdx::tin
