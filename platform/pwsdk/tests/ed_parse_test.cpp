/*
 * Checks the parsers that turn typed answers into numbers, points, keywords and pick or selection
 * targets. They take plain text and need no open drawing, so the tests run tables of inputs
 * through them without a fixture. Input that does not read comes back as an empty optional rather
 * than as a default value.
 */
#include "pwsdk/ed/ed_parse.h"

#include <gtest/gtest.h>

#include <optional>

using namespace pwed;

TEST(EdParse, NumbersReadWithoutLocale) {
  struct Case {
    const wchar_t* text;
    std::optional<double> value;
  } cases[] = {
      {L"12", 12.0},    {L" -0.5 ", -0.5}, {L"+3.", 3.0},       {L".25", 0.25},     {L"1e-3", 0.001},
      {L"1,5", {}},     {L"12abc", {}},    {L"", {}},           {L"nan", {}},       {L"inf", {}},
      {L"1e999", {}},   {L"++1", {}},      {L"1 2", {}},        {L"\u00b2", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(c.text)));
    // Comparing optionals covers both outcomes: {} in the table stands for refused text, such as
    // 1e999, which is too large for a double.
    EXPECT_EQ(parseReal(c.text), c.value);
  }
  EXPECT_EQ(parseInteger(L"-32768"), -32768);
  EXPECT_EQ(parseInteger(L"3.0"), std::nullopt);
}

TEST(EdParse, PointsTakeTwoOrThreeCoordinatesAndARelativeMark) {
  struct Case {
    const wchar_t* text;
    bool ok;
    double x, y, z;
    bool hasZ, relative;
  } cases[] = {
      {L"1,2", true, 1, 2, 0, false, false},
      {L" 1.5 , -2 , 3 ", true, 1.5, -2, 3, true, false},
      {L"@10,0", true, 10, 0, 0, false, true},
      {L"1", false, 0, 0, 0, false, false},
      {L"1,2,3,4", false, 0, 0, 0, false, false},
      {L"1,,2", false, 0, 0, 0, false, false},
      {L"1;2", false, 0, 0, 0, false, false},
      {L"x,y", false, 0, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.text)));
    const auto p = parsePoint(c.text);
    // Stops the test before a missing point is read through p below.
    ASSERT_EQ(p.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(p->x, c.x);
    EXPECT_EQ(p->y, c.y);
    EXPECT_EQ(p->z, c.z);
    // Tells "1,2" from a point whose z was typed as 0, since z is 0 in both.
    EXPECT_EQ(p->hasZ, c.hasZ);
    EXPECT_EQ(p->relative, c.relative);
  }
}

TEST(EdParse, KeywordsMatchIgnoringCaseOrByAnUnambiguousBeginning) {
  // Links and Linie share "Lin", so "lin" fits two and gives nothing, while "lini" fits Linie
  // alone. "Linien" is longer than the keyword and so is no beginning of it.
  const wchar_t* keywords = L"Höhenzahlen Tiefenzahlen Links Linie";
  struct Case {
    const wchar_t* answer;
    std::optional<std::wstring> keyword;
  } cases[] = {
      {L"Höhenzahlen", L"Höhenzahlen"}, {L"HÖHENZAHLEN", L"Höhenzahlen"}, {L"t", L"Tiefenzahlen"},
      {L"lini", L"Linie"},              {L"lin", {}},                      {L"Linien", {}},
      {L"", {}},                        {L"x", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.answer)));
    EXPECT_EQ(matchKeyword(keywords, c.answer), c.keyword);
  }
}

TEST(EdParse, PickAndSelectionLines) {
  EXPECT_EQ(afterKeyword(L"PICK 2A", L"pick"), L"2A");
  EXPECT_EQ(afterKeyword(L"picky 2A", L"pick"), std::nullopt);
  // An empty text means the keyword with nothing after it; nullopt means that the line starts with
  // another word.
  EXPECT_EQ(afterKeyword(L"select", L"select"), L"");
  const auto targets = parseSelectionTargets(L"2a 10.5,-3 FF");
  ASSERT_TRUE(targets);
  ASSERT_EQ(targets->size(), 3u);
  EXPECT_EQ((*targets)[0].handle, 0x2au);
  // Handle 0 marks a target given as a point, so x and y hold the answer.
  EXPECT_EQ((*targets)[1].handle, 0u);
  EXPECT_EQ((*targets)[1].x, 10.5);
  EXPECT_EQ((*targets)[1].y, -3.0);
  EXPECT_EQ((*targets)[2].handle, 0xffu);
  // Not a handle: 0, other characters, relative points, more than 16 digits.
  for (const wchar_t* bad : {L"0", L"2G", L"@1,2", L"12345678901234567"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(bad)));
    EXPECT_FALSE(parsePickTarget(bad));
  }
}
