/*
 * Checks that automation strings carry their own length and that CComBSTR frees what it holds
 * through copies, moves, assignments and out parameters. Both tests compare LiveCounts snapshots
 * taken before and after, so a leaked string fails the last line.
 */
#include <gtest/gtest.h>

#include "com/bstr.h"
#include "com/unknown.h"

TEST(Bstr, KeepsItsLengthWithEmbeddedNulAndNullIsEmpty) {
  const pwcom::LiveCounts before;
  const wchar_t text[] = {L'a', L'\0', L'b'};
  BSTR s = SysAllocStringLen(text, 3);
  EXPECT_EQ(SysStringLen(s), 3u);
  EXPECT_EQ(s[2], L'b');
  EXPECT_EQ(s[3], L'\0');
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_TRUE(SysReAllocString(&s, L"longer text"));
  EXPECT_EQ(std::wstring(s), L"longer text");
  SysFreeString(s);
  SysFreeString(nullptr);
  EXPECT_EQ(pwcom::LiveCounts(), before);
}

TEST(CComBSTR, FreesWhatItHoldsOnEveryPath) {
  const pwcom::LiveCounts before;
  {
    CComBSTR a(L"Plotwyn");
    CComBSTR b = a;
    // A copy allocates its own string, because each holder frees its own.
    EXPECT_NE(b.m_str, a.m_str);
    EXPECT_TRUE(b == L"Plotwyn");
    CComBSTR c(std::move(b));
    EXPECT_EQ(b.m_str, nullptr);
    // An out parameter receives a fresh string; the old one must not leak.
    BSTR* out = &c;
    *out = SysAllocString(L"new");
    EXPECT_EQ(c.str(), L"new");
    c = a;
    c = L"assigned";
    // Detach and Attach move ownership without allocating; the string must have one owner again
    // before the block ends.
    BSTR detached = a.Detach();
    a.Attach(detached);
    EXPECT_EQ(a.Length(), 7u);
    CComBSTR empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.str(), L"");
  }
  EXPECT_EQ(pwcom::LiveCounts(), before);
}
