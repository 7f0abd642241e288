/*
 * Checks how stations and numbers become fixed three-decimal text and how delimited text is split
 * into trimmed items.
 */
#include "common/core/station_text.h"

#include <gtest/gtest.h>

// Rounding comes before the split into kilometres and metres: 999.9996 becomes 1000.000 and so
// 1+000.000, not 0+1000.000. A negative station has minus in place of plus as well.
TEST(FormatStation, KilometreAndMetresRoundedToMillimetres) {
  const struct { double station; const wchar_t* text; } cases[] = {
      {1234.5, L"1+234.500"}, {12.3, L"0+012.300"},   {999.9996, L"1+000.000"},
      {-234.5, L"-0-234.500"}, {-1234.5, L"-1-234.500"}, {0.0, L"0+000.000"},
      {-0.0004, L"0+000.000"}, {5.2, L"0+005.200"},     {123456.789, L"123+456.789"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "station " << c.station);
    EXPECT_EQ(formatStation(c.station), c.text);
  }
}

TEST(SplitString, TrimsItemsAndKeepsTheLastEvenWhenEmpty) {
  const struct { const wchar_t* text; const wchar_t* delims; std::vector<CString> parts; } cases[] = {
      {L"a ; b;", L";", {L"a", L"b", L""}},
      {L"", L";", {L""}},
      {L"  Fill *t 0 *attr 0=Ground *t 2 *attr 1;  ", L";", {L"Fill *t 0 *attr 0=Ground *t 2 *attr 1", L""}},
      {L"x=y;z", L"=;", {L"x", L"y", L"z"}},
      {L"no delimiter", L";", {L"no delimiter"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "text [" << WideToUtf8(c.text) << "]");
    // The old entry must vanish: the list is replaced, not extended.
    std::vector<CString> parts{L"old"};
    splitString(c.text, c.delims, parts);
    EXPECT_EQ(parts, c.parts);
  }
}

// Width 8 pads to 9 characters, so "12345.000" just fits, while "-12345.678" with 10 is written in
// full rather than cut.
TEST(FormatNumberColumn, PadsToWidthPlusOneUnlessTooLong) {
  const struct { double value; int width; const wchar_t* text; } cases[] = {
      {123.456, 12, L"      123.456"}, {12.5, 8, L"   12.500"},   {0.0, 8, L"    0.000"},
      {-12345.678, 8, L"-12345.678"},    {12345.0, 8, L"12345.000"}, {-1234.5, 8, L"-1234.500"},
      // Rounded to zero, a tiny negative value carries no sign.
      {-0.0004, 8, L"    0.000"},        {-0.0, 8, L"    0.000"},    {-0.0005, 8, L"   -0.001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    EXPECT_EQ(formatNumberColumn(c.value, c.width), c.text);
  }
}
