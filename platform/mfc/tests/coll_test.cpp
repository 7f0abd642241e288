/*
 * Exercises the arrays and the string-keyed map by changing them step by step and checking sizes,
 * contents and returned indexes after the changes. Later expectations in a test build on the state
 * left by earlier calls, so steps cannot be reordered freely.
 */
#include "mfc/coll.h"

#include <gtest/gtest.h>

TEST(CArray, GrowInsertRemove) {
  CArray<double> a;
  a.SetAtGrow(3, 1.5);
  EXPECT_EQ(a.GetSize(), 4);
  EXPECT_EQ(a[0], 0.0);
  // The array is now 0, 9, 9, 0, 0, 1.5; removing three from the front leaves 0, 0, 1.5.
  a.InsertAt(1, 9.0, 2);
  EXPECT_EQ(a.GetSize(), 6);
  a.RemoveAt(0, 3);
  EXPECT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a[2], 1.5);
  // The count is cut to what remains: one element goes, and the last index becomes 1.
  a.RemoveAt(2, 99);
  EXPECT_EQ(a.GetUpperBound(), 1);
  CArray<double> b;
  b.Copy(a);
  // Append returns the index of the first element added, here the old size 2.
  EXPECT_EQ(b.Append(a), 2);
  EXPECT_EQ(b.GetSize(), 4);
}

TEST(CArray, GrowsByWhatSetSizeAsked) {
  CArray<int> a;
  a.SetSize(0, 1000);
  a.Add(1);
  const int* first = a.GetData();
  for (int i = 2; i <= 1000; ++i) a.Add(i);
  EXPECT_EQ(a.GetData(), first);  // the room for 1000 was made at once
  EXPECT_EQ(a.GetSize(), 1000);
  EXPECT_EQ(a[999], 1000);
  a.SetSize(0);  // -1 keeps the growth asked for before
  for (int i = 0; i < 5000; ++i) a.Add(i);
  EXPECT_EQ(a.GetSize(), 5000);
  EXPECT_EQ(a[4999], 4999);
}

struct Rec { int v; };

TEST(CTypedPtrArray, GivesTypedPointersAndOwnsNothing) {
  Rec r1{1}, r2{2};
  CTypedPtrArray<CPtrArray, Rec*> a;
  a.Add(&r1);
  a.Add(&r2);
  EXPECT_EQ(a.GetAt(1)->v, 2);
  a[0] = &r2;
  EXPECT_EQ(a[0]->v, 2);
  a.RemoveAll();
  EXPECT_EQ(r1.v, 1);
}

TEST(CMapStringToPtr, IteratesInKeyOrder) {
  CMapStringToPtr m;
  int a = 1, b = 2, c = 3;
  m.SetAt(L"b", &b);
  m.SetAt(L"c", &c);
  m.SetAt(L"a", &a);
  void* found = nullptr;
  EXPECT_TRUE(m.Lookup(L"b", found));
  EXPECT_EQ(found, &b);
  // Keys are case-sensitive.
  EXPECT_FALSE(m.Lookup(L"B", found));
  CString keys;
  for (POSITION pos = m.GetStartPosition(); pos;) {
    CString key;
    void* value;
    m.GetNextAssoc(pos, key, value);
    keys += key;
  }
  EXPECT_EQ(keys, L"abc");
  EXPECT_TRUE(m.RemoveKey(L"a"));
  EXPECT_EQ(m.GetCount(), 2);

  CTypedPtrMap<CMapStringToPtr, CString, int*> typed;
  typed.SetAt(L"x", &c);
  int* p = nullptr;
  EXPECT_TRUE(typed.Lookup(L"x", p));
  EXPECT_EQ(*p, 3);
}
