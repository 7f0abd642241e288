#include "common/core/reb_names.h"

#include <gtest/gtest.h>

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
