#include "common/core/reb_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/core/reb_fields.h"

TEST(ShortNames, NamesTheFieldCannotHoldGetAUniqueFormThatReadsBack) {
  const std::vector<CString> names = {L"Kies",  L"Oberboden", L"Fill A", L"Oberbod", L"Oberbodenschicht",
                                      L"Oberboden", L"  Mutter boden  ", L""};
  const reb::ShortNames forms(names);
  const struct { const wchar_t* name; const wchar_t* form; } cases[] = {
      {L"Kies", L"Kies"},           {L"Oberbod", L"Oberbod"},          {L"Oberboden", L"Oberb~1"},
      {L"Fill A", L"Fill_A"},       {L"Oberbodenschicht", L"Oberb~2"}, {L"  Mutter boden  ", L"Mutter_"},
      {L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "name [" << WideToUtf8(c.name) << "]");
    const CString form = forms.formOf(c.name);
    EXPECT_EQ(form, c.form);
    if (!form.IsEmpty()) {
      // The form is one word of the field's width: a reader gets it back unchanged.
      reb::RecordLine line;
      ASSERT_TRUE(line.word(reb::Field{L"name", 3, 9}, form.view()));
      CString back;
      ASSERT_TRUE(reb::readToken(line.line(), reb::Field{L"name", 3, 9}, back));
      EXPECT_EQ(back, form);
    }
  }
  ASSERT_EQ(forms.renamed().size(), 4u) << "each name once, in order";
  EXPECT_EQ(forms.renamed()[0].name, L"Oberboden");
  EXPECT_EQ(forms.renamed()[0].shortForm, L"Oberb~1");
  EXPECT_EQ(forms.renamed()[1].name, L"Fill A");
}

TEST(ShortNames, TheFormsDependOnlyOnTheNames) {
  const std::vector<CString> names = {L"Oberboden A", L"Oberboden B", L"Oberb~1"};
  const reb::ShortNames a(names), b(names);
  for (const CString& n : names) EXPECT_EQ(a.formOf(n), b.formOf(n));
  EXPECT_EQ(a.formOf(L"Oberboden A"), L"Oberbod");
  EXPECT_EQ(a.formOf(L"Oberboden B"), L"Oberb~2") << "~1 is a name of its own";
}

TEST(ShortNames, ANarrowFieldKeepsEveryFormWithinItsWidth) {
  // Section line numbers of a two-column field: position index and surface number, from
  // the eleventh position on three characters. "10" is free, "11" and "12" are taken.
  std::vector<CString> names = {L"01", L"02", L"11", L"12"};
  for (int p = 10; p < 30; ++p)
    for (int k = 1; k <= 2; ++k) names.push_back(CString(std::to_wstring(p * 10 + k).c_str()));
  const reb::ShortNames forms(names, 2);
  std::set<CString> seen;
  for (const CString& n : names) {
    const CString form = forms.formOf(n);
    SCOPED_TRACE(testing::Message() << "name " << WideToUtf8(n.GetString()) << " form " << WideToUtf8(form.GetString()));
    EXPECT_TRUE(reb::ShortNames::fits(form, 2));
    EXPECT_TRUE(seen.insert(form).second) << "every form once";
  }
  // The cut name where it is free, else the numbered forms up to ~9, then the free codes
  // in order ("01" and "02" are taken).
  const struct { const wchar_t* name; const wchar_t* form; } cases[] = {
      {L"101", L"10"}, {L"102", L"~1"}, {L"111", L"~2"}, {L"112", L"~3"}, {L"131", L"13"},
      {L"132", L"~6"}, {L"162", L"~9"}, {L"171", L"17"}, {L"172", L"00"}, {L"182", L"03"},
  };
  for (const auto& c : cases) EXPECT_EQ(forms.formOf(c.name), c.form) << WideToUtf8(c.name);
  EXPECT_EQ(forms.renamed().size(), 40u);
}

TEST(ShortNames, WhenEveryFormIsTakenANameKeepsItsOwn) {
  // A one-column field holds 36 codes; with all of them names the 37th keeps its form.
  std::vector<CString> names;
  for (wchar_t c : std::wstring(L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) names.push_back(CString(std::wstring(1, c).c_str()));
  names.push_back(L"AB");
  const reb::ShortNames forms(names, 1);
  EXPECT_EQ(forms.formOf(L"AB"), L"AB");
  EXPECT_TRUE(forms.renamed().empty());
}
