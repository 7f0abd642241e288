#include "text/digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Every byte that is not a digit ends the run, also those next to '0' and '9' in the
// code table and bytes above 0x7f, whose carries must not reach the digits before them.
TEST(Digits, LeadingDigitsStopAtTheFirstOtherByteOrAtMost) {
  struct Case {
    const char* text;  // eight bytes
    int most;
    int digits;
    std::uint64_t value;
  } cases[] = {
      {"12345678", 8, 8, 12345678}, {"99999999", 8, 8, 99999999}, {"00000000", 8, 8, 0},
      {"00000012", 8, 8, 12},       {"123.4567", 8, 3, 123},      {"7/000000", 8, 1, 7},
      {"7:000000", 8, 1, 7},        {"x1234567", 8, 0, 0},        {"/9999999", 8, 0, 0},
      {"12345678", 5, 5, 12345},    {"12345678", 1, 1, 1},        {"12345678", 0, 0, 0},
      {"4\xb0" "999999", 8, 1, 4},  {"45\xba" "99999", 8, 2, 45}, {"9876543\xff", 8, 7, 9876543},
      {"1234567\0", 8, 7, 1234567},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, 8) + " most " + std::to_string(c.most));
    std::uint64_t value = 77;
    EXPECT_EQ(LeadingDigits(c.text, c.most, value), c.digits);
    EXPECT_EQ(value, c.value);
  }
}
