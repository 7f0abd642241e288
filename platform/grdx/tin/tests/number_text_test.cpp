/*
 * Checks the readers of decimal and whole numbers against std::from_chars and against each other.
 * reference() sets the expected value for single tokens, first for a fixed list and then for
 * random ones. The short reading, which runs up to an end character, is held to the general one,
 * which is given explicit ends: it may decline a text with kNotShort, but where it answers, count
 * and values must agree. The random generators have fixed seeds, so a failure comes back on the
 * next run.
 */
#include "grdx/tin/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

namespace grdx::tin {
namespace {

// What std::from_chars makes of a token, after one '+', refusing what is not finite.
bool reference(const std::string& token, double& value) {
  const char* p = token.data();
  const char* end = p + token.size();
  // std::from_chars takes a leading minus but no plus, so "+7" would be refused without this step.
  if (p < end && *p == '+') ++p;
  const auto [next, ec] = std::from_chars(p, end, value);
  // A token with something left over, such as "1x" or "1.2.3", fails on next == end, and "1e400"
  // fails in ec as out of range. The words inf and nan do convert, so only isfinite refuses them.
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
    // The second argument is the end of the token and the third the end of the buffer, so the
    // sixteen nines lie between the two and must not count.
    const int result = nextNumber(p, buffer.data() + std::strlen(token), buffer.data() + buffer.size(), got);
    ASSERT_EQ(result == 1, ok);
    if (ok) {
      // Bytes are compared because 0 and -0 are equal under == and differ only in the sign bit.
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " against " << expected;
      EXPECT_EQ(p, buffer.data() + std::strlen(token));
    }
  }
}

TEST(NumberText, RandomDecimalsMatchAFullConversionBitForBit) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    std::string token = rng() % 4 == 0 ? "-" : "";
    // Up to 11 digits on each side give as many as 22, more than a double can hold, so rounding is
    // tested too. Both sides may be empty, which yields tokens such as "-" and "." that
    // reference() refuses.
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

TEST(NumberText, ShortReadingAgreesWithTheGeneralOne) {
  // Random lists of tokens, most of them short decimals or whole numbers, some not; the
  // bytes after the NUL are digits, which the short reading must not take.
  std::mt19937_64 rng(11);
  const char* odd[] = {"+1", "1e3", "-", ".", "-.", "1.2.3", "--1", "1-", "x", "12345678", "1.12345678",
                       "123456789.5", "0.", ".0", "-0", "inf", "1,5"};
  const char blanks[] = {' ', '\t', '\r', '\n'};
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    // Up to five tokens meet three places for doubles and four for ids below, so lists that are
    // too long turn up as well.
    const int tokens = static_cast<int>(rng() % 6);
    for (int t = 0; t < tokens; ++t) {
      // The first token may start at once; each later one has at least one blank before it, or two
      // tokens would run together into one.
      const int gap = static_cast<int>(rng() % 3) + (t > 0 ? 1 : 0);
      for (int g = 0; g < gap; ++g) text.push_back(blanks[rng() % 4]);
      if (rng() % 8 == 0) {
        text += odd[rng() % std::size(odd)];
        continue;
      }
      if (rng() % 4 == 0) text.push_back('-');
      const int whole = static_cast<int>(rng() % 10), fraction = static_cast<int>(rng() % 10);
      for (int k = 0; k < whole; ++k) text.push_back(static_cast<char>('0' + rng() % 10));
      if (rng() % 3 != 0) text.push_back('.');
      for (int k = 0; k < fraction; ++k) text.push_back(static_cast<char>('0' + rng() % 10));
    }
    if (rng() % 2 == 0) text.push_back(blanks[rng() % 4]);
    SCOPED_TRACE(text);
    // The kReadAhead bytes give the short reading something to look at behind the end character,
    // and a seven taken by mistake would change a value.
    const std::string buffer = text + '\0' + std::string(kReadAhead, '7');
    const std::string_view view(text);
    double shortValues[3], values[3];
    const int shortCount = shortNumbers(buffer.c_str(), shortValues, 3);
    const int count = numbers(view, view.data() + view.size(), values, 3);
    if (shortCount != kNotShort) {
      ASSERT_EQ(shortCount, count);
      EXPECT_EQ(std::memcmp(shortValues, values, sizeof(double) * static_cast<std::size_t>(count)), 0);
    }
    // The same text again, now read as whole numbers into std::int64_t places.
    std::int64_t shortIds[4], ids[4];
    const int shortIdCount = shortNumbers(buffer.c_str(), shortIds, 4);
    const int idCount = numbers(view, view.data() + view.size(), ids, 4);
    if (shortIdCount != kNotShort) {
      ASSERT_EQ(shortIdCount, idCount);
      for (int k = 0; k < idCount; ++k) EXPECT_EQ(shortIds[k], ids[k]);
    }
    // The same text ended by an XML end tag instead of a NUL byte.
    const std::string tagged = text + "</P>" + std::string(kReadAhead, '7');
    double taggedValues[3];
    const int taggedCount = shortNumbers<'<'>(tagged.c_str(), taggedValues, 3);
    // Compared even where the short reading declines: whether it does must not depend on the end
    // character.
    EXPECT_EQ(taggedCount, shortCount);
    if (taggedCount != kNotShort) {
      ASSERT_EQ(taggedCount, count);
      EXPECT_EQ(std::memcmp(taggedValues, values, sizeof(double) * static_cast<std::size_t>(count)), 0);
    }
    std::int64_t taggedIds[4];
    const int taggedIdCount = shortNumbers<'<'>(tagged.c_str(), taggedIds, 4);
    EXPECT_EQ(taggedIdCount, shortIdCount);
    if (taggedIdCount != kNotShort) {
      ASSERT_EQ(taggedIdCount, idCount);
      for (int k = 0; k < idCount; ++k) EXPECT_EQ(taggedIds[k], ids[k]);
    }
    std::int64_t shortId = 0, id = 0;
    // This binds one way only: a yes from the short reading must be confirmed by the general one,
    // while a no says nothing. As isWholeNumber refuses "5 ", the short one must not pass over
    // blanks either.
    if (isShortWholeNumber(buffer.c_str(), shortId)) {
      ASSERT_TRUE(isWholeNumber(text, id));
      EXPECT_EQ(shortId, id);
    }
  }
  // The common shapes are read short.
  const std::string point = std::string("5539000.125 -32445000.5\t212.25 \r\n") + '\0' + std::string(kReadAhead, '\0');
  double xyz[3];
  ASSERT_EQ(shortNumbers(point.c_str(), xyz, 3), 3);
  EXPECT_EQ(xyz[1], -32445000.5);
  const std::string face = std::string("1 99999999 42") + '\0' + std::string(kReadAhead, '\0');
  std::int64_t corners[4];
  EXPECT_EQ(shortNumbers(face.c_str(), corners, 4), 3);
}

TEST(NumberText, WholeNumbersAndListsOfNumbers) {
  struct Case {
    const char* token;
    bool ok;
    std::int64_t value;
  };
  // Both ends of the 64-bit range are read, and one past the upper end is refused instead of
  // wrapping round. A plus is refused here, though the lists of decimals below accept "+2".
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
  // A text of blanks is an empty list and gives 0, not a failure. One number too many or one stray
  // character spoils the whole list.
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
  // The view holds "1 22 333" and ends in the middle of a run of digits, so the third id is 333
  // only if the reader stops at the end of the view.
  const std::string_view face(buffer.data(), 8);
  std::int64_t ids[4] = {};
  ASSERT_EQ(numbers(face, buffer.data() + buffer.size(), ids, 4), 3);
  EXPECT_EQ(ids[2], 333);
}

}  // namespace
}  // namespace grdx::tin
