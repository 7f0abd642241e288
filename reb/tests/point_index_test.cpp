#include "reb/core/point_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

void add(tsurfacedata& data, const std::wstring& name) {
  auto* p = new tpoint;
  p->name = name;
  data.points.Add(p);
}

// The point the index finds for a name, as wide text and, for a plain ASCII name, as
// the bytes of a line: both find the same point.
void expectFound(const reb::PointIndex& index, const wchar_t* name, int want) {
  SCOPED_TRACE(testing::Message() << "name " << WideToUtf8(name));
  EXPECT_EQ(index.find(name), want);
  const std::wstring wide(name);
  if (std::all_of(wide.begin(), wide.end(), [](wchar_t ch) { return ch < 0x80; })) {
    EXPECT_EQ(index.find(std::string_view(WideToUtf8(wide))), want) << "as bytes";
  }
}

}  // namespace

TEST(PointIndex, FindsTheFirstPointOfEveryKindOfName) {
  tsurfacedata data;
  const std::wstring names[] = {
      L"1", L"0000001", L"01", L"A17", L"1", L"Grenzstein-Nord-12", L"Grenzstein-Nord-12",
      L"M\u00fchle", L"\u0141\u00f3d\u017a", L"12345678901", L"123456789012", L"", L"a b",
  };
  for (const auto& n : names) add(data, n);
  const reb::PointIndex index(data.points);
  const struct { const wchar_t* name; int want; } cases[] = {
      {L"1", 0},  {L"0000001", 1}, {L"01", 2}, {L"A17", 3}, {L"Grenzstein-Nord-12", 5}, {L"M\u00fchle", 7},
      {L"\u0141\u00f3d\u017a", 8},    {L"12345678901", 9}, {L"123456789012", 10}, {L"a b", 12},
      {L"2", -1}, {L"001", -1},     {L"a17", -1}, {L"Grenzstein-Nord-1", -1}, {L"1234567890", -1},
  };
  for (const auto& c : cases) expectFound(index, c.name, c.want);
}

TEST(PointIndex, NumbersThatShareSlotsAreStillTold) {
  // Multiples of the table size (and their neighbours) start their probe in one slot.
  tsurfacedata data;
  constexpr int kCount = 3000;
  for (int i = 0; i < kCount; ++i) add(data, std::to_wstring(static_cast<long long>(i) * 8192 + (i % 3)));
  const reb::PointIndex index(data.points);
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(index.find(std::to_wstring(static_cast<long long>(i) * 8192 + (i % 3))), i);
    ASSERT_EQ(index.find(std::string_view(std::to_string(static_cast<long long>(i) * 8192 + (i % 3)))), i);
  }
  EXPECT_EQ(index.find(L"8194"), -1);
  EXPECT_EQ(index.find(std::string_view("8194")), -1);
}

TEST(PointIndex, PlainNumbersAndNamesThatOnlyLookLikeThem) {
  // Ten points: plain numbers below 4 x 10 + 16 = 56 are found by number, every other
  // name by its text; "7" and "007" stay two names.
  tsurfacedata data;
  const std::wstring names[] = {L"0", L"00", L"7", L"007", L"+7", L"55", L"56", L"7", L"999999999", L"\u0663"};
  for (const auto& n : names) add(data, n);
  const reb::PointIndex index(data.points);
  const struct {
    const wchar_t* name;
    int want;
  } cases[] = {
      {L"0", 0},         {L"00", 1},          {L"7", 2},   {L"007", 3}, {L"+7", 4},   {L"55", 5},
      {L"56", 6},        {L"999999999", 8},   {L"\u0663", 9}, {L"3", -1}, {L"8", -1},  {L"57", -1},
      {L"70", -1},       {L"1000000000", -1}, {L"0007", -1},  {L"-7", -1}, {L"7 ", -1}, {L"", -1},
  };
  for (const auto& c : cases) expectFound(index, c.name, c.want);
}
