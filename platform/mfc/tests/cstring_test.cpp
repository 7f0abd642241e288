/*
 * Checks the wide string class: cutting, searching, formatting, editing, raw buffer access, code
 * page conversion and resource loading. Tests work on strings of their own and compare the
 * returned value as well as the resulting text. The resource loader is the exception, a setting
 * outside the strings, which its test puts back to null.
 */
#include "mfc/cstring.h"

#include <gtest/gtest.h>

TEST(CString, SubstringsClampToTheText) {
  const CString s(L"Station");
  struct Case { CString got; const wchar_t* want; };
  // Negative counts act as 0 and excessive ones stop at the end. A negative start becomes 0
  // without shortening the count, so Mid(-1, 2) gives two characters.
  const Case cases[] = {
      {s.Left(3), L"Sta"},  {s.Left(-2), L""},     {s.Left(99), L"Station"},
      {s.Right(3), L"ion"}, {s.Right(-1), L""},    {s.Right(99), L"Station"},
      {s.Mid(4), L"ion"},   {s.Mid(-3), L"Station"}, {s.Mid(99), L""},
      {s.Mid(2, 3), L"ati"}, {s.Mid(5, 99), L"on"}, {s.Mid(-1, 2), L"St"}, {s.Mid(3, -1), L""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(CString, FindGivesMinusOneWhenAbsent) {
  const CString s(L"DA045 DA058");
  EXPECT_EQ(s.Find(L'0'), 2);
  // The search begins at 1 and so passes over the match at 0, but the result still counts from the
  // start of the text.
  EXPECT_EQ(s.Find(L"DA0", 1), 6);
  EXPECT_EQ(s.Find(L'x'), -1);
  EXPECT_EQ(s.Find(L"DA", 99), -1);
  EXPECT_EQ(s.ReverseFind(L'D'), 6);
  EXPECT_EQ(s.ReverseFind(L'q'), -1);
  EXPECT_EQ(s.FindOneOf(L"58"), 4);
  EXPECT_EQ(CString().Find(L'a'), -1);
}

TEST(CString, FormatTakesWideStringsForPercentS) {
  CString s;
  // %S and %hs take narrow text while %s and %ls take wide text; the byte E4 must arrive as ä. The
  // shifted value is 2 to the power 40.
  s.Format(L"%s|%-6s|%5.1f|%03d|%c|%S|%ls|%hs|%I64d|%%", L"Achse", L"A1", 2.345, 7, L'ä', "nar\xe4", L"w", "h",
           static_cast<long long>(1) << 40);
  EXPECT_EQ(s, L"Achse|A1    |  2.3|007|ä|narä|w|h|1099511627776|%");
  // The star takes its width 4 from the arguments, giving two blanks before 12, and .3 cuts the
  // text to "abc".
  s.AppendFormat(L" %.3s %*d", L"abcdef", 4, 12);
  EXPECT_EQ(s, L"Achse|A1    |  2.3|007|ä|narä|w|h|1099511627776|% abc   12");
  CString longText;
  longText.Format(L"%0500d", 1);
  EXPECT_EQ(longText.GetLength(), 500);
}

TEST(CString, CompareNoCaseFoldsLatin1Letters) {
  EXPECT_EQ(CString(L"Straße Ö").CompareNoCase(L"STRAßE ö"), 0);
  EXPECT_LT(CString(L"abc").CompareNoCase(L"ABD"), 0);
  EXPECT_GT(CString(L"b").Compare(L"a"), 0);
  CString u(L"grün");
  EXPECT_EQ(u.MakeUpper(), L"GRÜN");
  EXPECT_EQ(u.MakeLower(), L"grün");
}

TEST(CString, EditingOperations) {
  CString s(L"  a,b,,c  ");
  s.Trim();
  EXPECT_EQ(s, L"a,b,,c");
  EXPECT_EQ(s.Replace(L",", L"; "), 3);
  EXPECT_EQ(s, L"a; b; ; c");
  EXPECT_EQ(s.Remove(L' '), 3);
  // Six characters are left after Remove; position 99 is drawn back to the end, and the return
  // value is the new length 7.
  EXPECT_EQ(s.Insert(99, L"!"), 7);
  EXPECT_EQ(s.Delete(0, 2), 5);
  EXPECT_EQ(s, L"b;;c!");
  CString t(L"xxabcxx");
  EXPECT_EQ(t.Trim(L'x'), L"abc");
  int pos = 0;
  // Leading and doubled separators yield no empty tokens. Only the end gives an empty string,
  // together with position -1.
  const CString list(L";a;;bc;");
  EXPECT_EQ(list.Tokenize(L";", pos), L"a");
  EXPECT_EQ(list.Tokenize(L";", pos), L"bc");
  EXPECT_EQ(list.Tokenize(L";", pos), L"");
  EXPECT_EQ(pos, -1);
}

TEST(CString, BufferAccess) {
  CString s;
  wchar_t* p = s.GetBuffer(10);
  wcscpy(p, L"abc");
  // Without an argument the length is found from the terminator; the later call passes 2 and sets
  // it outright.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 3);
  s.GetBufferSetLength(2);
  s.ReleaseBuffer(2);
  EXPECT_EQ(s, L"ab");
}

TEST(CString, NarrowConversionUsesTheDefaultCodePage) {
  const CString w(L"Höhe \u20ac");
  const CStringA a(w);
  // The euro sign has no place in the code page used here and becomes "?", which the way back
  // cannot undo; UTF-8 keeps it.
  EXPECT_EQ(a.str(), std::string("H\xf6he ?"));
  EXPECT_EQ(CString(a), L"Höhe ?");
  EXPECT_EQ(WideToUtf8(L"Höhe"), "H\xc3\xb6he");
  EXPECT_EQ(Utf8ToWide("H\xc3\xb6he \xe2\x82\xac"), L"Höhe \u20ac");
}

TEST(CString, LoadStringAsksTheResourceModule) {
  CString s(L"old");
  SetStringResourceLoader(nullptr);
  EXPECT_FALSE(s.LoadString(5));
  EXPECT_EQ(s, L"old");
  SetStringResourceLoader([](UINT id, std::wstring& text) {
    if (id != 5) return false;
    text = L"Datei";
    return true;
  });
  EXPECT_TRUE(s.LoadString(5));
  EXPECT_EQ(s, L"Datei");
  EXPECT_FALSE(s.LoadString(6));
  SetStringResourceLoader(nullptr);
}

// Short texts live inside the string, longer ones on the heap: every operation must
// carry the text across that border, also when its argument is the string itself.
TEST(CString, TextCrossesTheInlineBorder) {
  const std::wstring lengths[] = {L"", L"P1", L"1234567", L"12345678", L"123456789", std::wstring(300, L'z')};
  for (const std::wstring& text : lengths) {
    SCOPED_TRACE(text.size());
    CString s(text);
    EXPECT_EQ(s.view(), text);
    EXPECT_EQ(s.GetString()[text.size()], L'\0');
    CString copy(s);
    CString assigned;
    assigned = s;
    EXPECT_EQ(copy, s);
    EXPECT_EQ(assigned, s);
    CString moved(std::move(copy));
    EXPECT_EQ(moved.view(), text);
    EXPECT_TRUE(copy.IsEmpty());  // NOLINT: a moved-from string is empty and usable
    copy = L"again";
    EXPECT_EQ(copy, L"again");
    CString target(L"a text longer than the inline room");
    target = std::move(moved);
    EXPECT_EQ(target.view(), text);
    // Source and target are the same buffer, which may have to grow while it is being read.
    target += target;
    EXPECT_EQ(target.view(), text + text);
    CString inserted(text);
    // The inserted text points into the string being changed. For the empty text, position 1 is
    // clamped to 0.
    inserted.Insert(1, inserted.GetString());
    EXPECT_EQ(inserted.GetLength(), 2 * static_cast<int>(text.size()));
    CString self(text);
    // The assigned pointer lies inside the string's own buffer, so the text must survive
    // overlapping; the empty text must not step past its terminator.
    self = self.GetString() + (text.empty() ? 0 : 1);
    EXPECT_EQ(self.view(), text.empty() ? text : text.substr(1));
  }
  CString grown(L"abc");
  for (int i = 0; i < 200; ++i) grown.AppendChar(static_cast<wchar_t>(L'a' + i % 26));
  EXPECT_EQ(grown.GetLength(), 203);
  // The last letter added has i = 199, and 199 % 26 is 17, an "r".
  EXPECT_EQ(grown.Right(3), L"pqr");
  wchar_t* p = grown.GetBuffer(400);
  EXPECT_EQ(grown.GetLength(), 400);
  // GetBuffer(400) made the length 400; this terminator lets ReleaseBuffer cut it to 2.
  p[2] = L'\0';
  grown.ReleaseBuffer();
  EXPECT_EQ(grown, L"ab");
  EXPECT_EQ(CString("H\xf6he", 3), L"Höh");
}
