// ZarnXrecord through the real drawing database.
#include "libs/xlib/zarn_xrecord.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "xlib_test_util.h"

namespace {

using XrecordStore = XlibTest;

// The tests fill or inspect the drawing through putItems, itemsOf, xrecordId and subDictionary,
// and drive the store in between, so a mistake that Set and Get share would still show in the
// stored items. A store built from both names serves the plain calls, which work on its own
// xrecord; one built from the dictionary alone serves the keyed calls. Host refusals are armed by
// operation name to reach the failure paths.
constexpr wchar_t kDict[] = L"GWX_MATERIAL_DEFS";
constexpr wchar_t kXrec[] = L"SETTINGS";

TEST_F(XrecordStore, ReadsOnAnEmptyDrawingFailLeaveTheOutputAndCreateNothing) {
  // Counting the drawing's objects also catches one that was created but never entered under
  // kDict, which the null check at the end would miss.
  const int objectsBefore = db()->numObjects(true);
  ZarnXrecord store(kDict, kXrec, PwDb::kForRead);
  // Each output starts with a value no failed read would produce by itself, so untouched can be
  // told from cleared. Untouched is the rule only while the dictionary or xrecord is missing; once
  // the xrecord is found, a missing item clears the output.
  CString text = L"kept";
  int number = 17;
  double real = 2.5;
  PwGePoint3d point(1, 2, 3);
  CStringArray texts;
  texts.Add(L"old");
  EXPECT_FALSE(store.Get(1, &text, 0));
  EXPECT_FALSE(store.Get(90, &number, 0));
  EXPECT_FALSE(store.Get(40, &real, 0));
  EXPECT_FALSE(store.Get(10, &point, 0));
  EXPECT_FALSE(store.Get(1, texts));
  EXPECT_EQ(store.Get(), nullptr);
  EXPECT_FALSE(store.HasValue(kXrec));
  EXPECT_EQ(store.GetKeys(nullptr), 0);
  EXPECT_FALSE(store.RemoveKey(kXrec));
  EXPECT_EQ(text, L"kept");
  EXPECT_EQ(number, 17);
  EXPECT_EQ(real, 2.5);
  EXPECT_EQ(point, PwGePoint3d(1, 2, 3));
  ASSERT_EQ(texts.GetSize(), 1);
  EXPECT_EQ(db()->numObjects(true), objectsBefore) << "reading must not create the dictionary or the xrecord";
  EXPECT_TRUE(subDictionary(kDict).isNull());
}

TEST_F(XrecordStore, SettingATextCreatesTheDictionaryAndTheXrecord) {
  ZarnXrecord store(kDict, kXrec, PwDb::kForWrite);
  ASSERT_TRUE(store.Set(1, CString(L"abc")));

  const std::vector<PwRbItem> items = itemsOf(kDict, kXrec);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], textAt(1, L"abc"));
  CString text;
  EXPECT_TRUE(store.Get(1, &text, 0));
  EXPECT_EQ(text, L"abc");
  CStringArray keys;
  EXPECT_EQ(store.GetKeys(&keys), 1);
  ASSERT_EQ(keys.GetSize(), 1);
  EXPECT_EQ(keys[0], kXrec);
  EXPECT_TRUE(isClosed(subDictionary(kDict))) << "nothing stays open between calls";
  EXPECT_TRUE(isClosed(xrecordId(kDict, kXrec)));
}

TEST_F(XrecordStore, GetCountsOnlyTheItemsOfTheCodeAsked) {
  // The integer sits between the two texts on purpose: position 1 under code 1 must skip it and
  // give "b", where counting all items would land on (90, 5).
  putItems(kDict, kXrec, {textAt(1, L"a"), intAt(90, 5), textAt(1, L"b")});
  ZarnXrecord store(kDict, kXrec);
  CString text;
  EXPECT_TRUE(store.Get(1, &text, 1));
  EXPECT_EQ(text, L"b");
  int number = -1;
  EXPECT_TRUE(store.Get(90, &number, 0));
  EXPECT_EQ(number, 5);
  // Reset because number still holds 5 from the successful read; starting from -1, the 0 expected
  // below can only have been written by the failing call.
  number = -1;
  EXPECT_FALSE(store.Get(90, &number, 1));
  EXPECT_EQ(number, 0) << "a missing item clears the output once the xrecord was found";
  text = L"x";
  // A negative position matches no item and, as the xrecord exists, clears the text like a
  // position past the end.
  EXPECT_FALSE(store.Get(1, &text, -1));
  EXPECT_EQ(text, L"");

  CStringArray texts;
  texts.Add(L"before");
  EXPECT_TRUE(store.Get(1, texts));
  ASSERT_EQ(texts.GetSize(), 3) << "values are appended, the array is not emptied";
  EXPECT_EQ(texts[1], L"a");
  EXPECT_EQ(texts[2], L"b");
  // The cast selects the int overload; a bare nullptr would fit the text, real and point outputs
  // equally well and not compile.
  EXPECT_TRUE(store.Get(90, static_cast<int*>(nullptr), 0)) << "a null output only tests";
}

TEST_F(XrecordStore, IntegersKeepTheWidthOfTheirCode) {
  // Code 70 holds 16 bits, so a value outside -32768 to 32767 must be refused rather than cut:
  // 70000 would otherwise come back as 4464 and -40000 as 25536. The other codes with large values
  // here hold 32 bits.
  struct Case {
    int code;
    int value;
    bool stored;
  } cases[] = {
      {90, 70000, true},    {90, INT_MIN, true}, {90, INT_MAX, true}, {70, -5, true},
      {70, SHRT_MIN, true}, {70, 70000, false},  {70, -40000, false}, {420, 123456, true},
      {160, -70000, true},  {290, 1, true},      {1071, 70000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " value " << c.value);
    ZarnXrecord store(kDict, L"INT", PwDb::kForWrite);
    // All cases share the xrecord "INT", so each starts by replacing the previous case's result
    // with a known text. A refused integer must then leave exactly that text.
    ASSERT_TRUE(store.Set(1, CString(L"old")));
    EXPECT_EQ(store.Set(c.code, c.value), c.stored);
    int back = 0;
    if (c.stored) {
      EXPECT_TRUE(store.Get(c.code, &back, 0));
      EXPECT_EQ(back, c.value);
    } else {
      EXPECT_EQ(itemsOf(kDict, L"INT"), std::vector<PwRbItem>{textAt(1, L"old")}) << "a refused value writes nothing";
    }
  }
  // A 16-bit item read back as an int is sign-extended, not taken as 32 bits.
  putItems(kDict, L"SHORT", {intAt(70, -2)});
  // Stored in 16 bits, -2 is 0xFFFE; widened without its sign it would read as 65534.
  int back = 0;
  EXPECT_TRUE(ZarnXrecord(kDict, L"SHORT").Get(70, &back, 0));
  EXPECT_EQ(back, -2);
}

TEST_F(XrecordStore, ValuesOfEveryTypeRoundTrip) {
  ZarnXrecord store(kDict, PwDb::kForWrite);
  // The dash and the euro sign lie outside Latin-1, so a detour through a narrow single-byte text
  // of that set would lose them.
  const CString text = L"Böschung – Fuß 1:1,5 €";
  ASSERT_TRUE(store.Set(L"TEXT", 1, text));
  ASSERT_TRUE(store.Set(L"EMPTY", 1, CString()));
  ASSERT_TRUE(store.Set(L"INT", 90, -123456));
  ASSERT_TRUE(store.Set(L"REAL", 40, 0.1));
  ASSERT_TRUE(store.Set(L"POINT", 10, PwGePoint3d(4500123.456, 5400987.654, -12.5)));
  CStringArray texts;
  texts.Add(L"eins");
  // The empty text stands in the middle so that a writer or reader that skips empty items, or
  // stops at one, returns fewer than three.
  texts.Add(L"");
  texts.Add(L"drei");
  ZarnXrecord::IntArray ints;
  ints.Add(1);
  ints.Add(-2);
  ZarnXrecord::DoubleArray reals;
  // Reals are compared exactly, so they have to be stored as doubles: any form with a fixed number
  // of decimals would turn 1e-300 into 0.
  reals.Add(1e-300);
  reals.Add(-98765.4321);
  ZarnXrecord::PointArray points{{0, 0, 0}, {1, 2, 3}};
  ASSERT_TRUE(store.Set(L"TEXTS", 1, texts));
  ASSERT_TRUE(store.Set(L"INTS", 90, ints));
  ASSERT_TRUE(store.Set(L"REALS", 40, reals));
  ASSERT_TRUE(store.Set(L"POINTS", 10, points));

  CString textBack;
  EXPECT_TRUE(store.Get(L"TEXT", 1, &textBack, 0));
  EXPECT_EQ(textBack, text);
  // Filled first, because an empty result in an already empty string would not show that the call
  // wrote it.
  textBack = L"x";
  EXPECT_TRUE(store.Get(L"EMPTY", 1, &textBack, 0));
  EXPECT_EQ(textBack, L"");
  int intBack = 0;
  EXPECT_TRUE(store.Get(L"INT", 90, &intBack, 0));
  EXPECT_EQ(intBack, -123456);
  double realBack = 0;
  EXPECT_TRUE(store.Get(L"REAL", 40, &realBack, 0));
  EXPECT_EQ(realBack, 0.1);
  PwGePoint3d pointBack;
  EXPECT_TRUE(store.Get(L"POINT", 10, &pointBack, 0));
  EXPECT_EQ(pointBack, PwGePoint3d(4500123.456, 5400987.654, -12.5));

  CStringArray textsBack;
  ZarnXrecord::IntArray intsBack;
  ZarnXrecord::DoubleArray realsBack;
  ZarnXrecord::PointArray pointsBack;
  EXPECT_TRUE(store.Get(L"TEXTS", 1, textsBack));
  EXPECT_TRUE(store.Get(L"INTS", 90, intsBack));
  EXPECT_TRUE(store.Get(L"REALS", 40, realsBack));
  EXPECT_TRUE(store.Get(L"POINTS", 10, pointsBack));
  ASSERT_EQ(textsBack.GetSize(), 3);
  EXPECT_EQ(textsBack[1], L"");
  EXPECT_EQ(textsBack[2], L"drei");
  ASSERT_EQ(intsBack.GetSize(), 2);
  EXPECT_EQ(intsBack[1], -2);
  ASSERT_EQ(realsBack.GetSize(), 2);
  EXPECT_EQ(realsBack[0], 1e-300);
  EXPECT_EQ(pointsBack, points);
}

TEST_F(XrecordStore, AddAppendsAndSetReplacesTheWholeChain) {
  putItems(kDict, kXrec, {textAt(1, L"a"), intAt(90, 5), textAt(1, L"b")});
  ZarnXrecord store(kDict, kXrec, PwDb::kForWrite);
  EXPECT_TRUE(store.Add(1, CString(L"c")));
  EXPECT_EQ(itemsOf(kDict, kXrec),
            (std::vector<PwRbItem>{textAt(1, L"a"), intAt(90, 5), textAt(1, L"b"), textAt(1, L"c")}));
  // Set drops items of every code, not just those under its own: the integer under 90 goes
  // together with the texts. A caller that wants to keep the other items has to use Add or
  // InsertAt.
  EXPECT_TRUE(store.Set(1, CString(L"x")));
  EXPECT_EQ(itemsOf(kDict, kXrec), std::vector<PwRbItem>{textAt(1, L"x")});

  // Add creates what is missing, as the users' replace-by-key sequence needs.
  EXPECT_TRUE(store.Add(L"NEW", 10, PwGePoint3d(1, 2, 3)));
  EXPECT_EQ(itemsOf(kDict, L"NEW"), std::vector<PwRbItem>{PwRbItem::makePoint(10, {1, 2, 3})});
}

TEST_F(XrecordStore, AValueOfTheWrongTypeForItsCodeIsRefusedAndChangesNothing) {
  putItems(kDict, kXrec, {textAt(1, L"keep")});
  ZarnXrecord store(kDict, kXrec, PwDb::kForWrite);
  // The store calls run while this array is being initialized, in the order written; the loop
  // below only reports their results. All ten work on the same xrecord, so the single look at the
  // stored items after the loop covers every one of them.
  struct Case {
    const char* what;
    bool result;
  } cases[] = {
      {"int under a text code", store.Set(1, 5)},
      {"text under an integer code", store.Set(90, CString(L"5"))},
      {"int under a real code", store.Set(40, 5)},
      {"real under an integer code", store.Set(90, 2.5)},
      {"point under a text code", store.Set(1, PwGePoint3d(1, 2, 3))},
      {"text under a code without a type", store.Set(85, CString(L"x"))},
      {"text under the object type code", store.Set(0, CString(L"x"))},
      {"text under the application code", store.Set(1001, CString(L"x"))},
      {"handle code with a text that is no handle", store.Set(320, CString(L"xyz"))},
      {"appended int under a text code", store.Add(1, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.result);
  }
  EXPECT_EQ(itemsOf(kDict, kXrec), std::vector<PwRbItem>{textAt(1, L"keep")});

  // The xrecord exists but has no integer under code 1, so this counts as a missing item and the 9
  // is cleared to 0.
  int number = 9;
  EXPECT_FALSE(store.Get(1, &number, 0)) << "a text is never read as an integer";
  EXPECT_EQ(number, 0);
  // A successful Set replaces the chain, so this call has to come after the check that "keep"
  // survived the refusals.
  EXPECT_TRUE(store.Set(320, CString(L"1F"))) << "a handle code takes a handle's text";
}

TEST_F(XrecordStore, ArrayWritesReportTheRealResultAndNeverLeaveHalfAnArray) {
  putItems(kDict, kXrec, {textAt(1, L"old")});
  ZarnXrecord store(kDict, kXrec, PwDb::kForWrite);
  const std::vector<PwRbItem> old{textAt(1, L"old")};
  const ZarnXrecord::PointArray points{{1, 1, 0}, {2, 2, 0}, {3, 3, 1}};

  // An empty array is no way to clear an xrecord: the call returns false and the old items stay.
  // ZarnXdata documents the opposite result, true, for its empty arrays.
  EXPECT_FALSE(store.Set(10, ZarnXrecord::PointArray())) << "an empty array writes nothing";
  EXPECT_EQ(itemsOf(kDict, kXrec), old);

  pwdbRefuseOnce("PwDbXrecord::setFromRbChain");
  EXPECT_FALSE(store.Set(10, points)) << "a refused write is reported";
  EXPECT_EQ(itemsOf(kDict, kXrec), old);

  CStringArray texts;
  texts.Add(L"a");
  texts.Add(L"b");
  // Armed again because one refusal covers one call; the earlier one was used up by the point
  // array.
  pwdbRefuseOnce("PwDbXrecord::setFromRbChain");
  // The key spells out the same name as kXrec, so the keyed form is checked against the same old
  // item as the plain form.
  EXPECT_FALSE(store.Set(L"SETTINGS", 1, texts));
  EXPECT_EQ(itemsOf(kDict, kXrec), old);

  ASSERT_TRUE(store.Set(10, points));
  const std::vector<PwRbItem> stored = itemsOf(kDict, kXrec);
  ASSERT_EQ(stored.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stored[i], PwRbItem::makePoint(10, points[i]));
}

TEST_F(XrecordStore, AKeyedCallLeavesTheOwnXrecordNameAsItWas) {
  ZarnXrecord store(kDict, L"OWN", PwDb::kForWrite);
  // The name is checked after a successful write, a read of a missing key and a refused write. A
  // keyed form that put its key in place of the own name and left early on failure would pass the
  // first check and fail a later one.
  EXPECT_TRUE(store.Set(L"OTHER", 1, CString(L"t")));
  EXPECT_EQ(store.XrecordName(), L"OWN");
  CString text;
  EXPECT_FALSE(store.Get(L"MISSING", 1, &text, 0));
  EXPECT_EQ(store.XrecordName(), L"OWN");
  EXPECT_FALSE(store.Set(L"OTHER", 1, 5));
  EXPECT_EQ(store.XrecordName(), L"OWN");
  EXPECT_TRUE(xrecordId(kDict, L"OWN").isNull()) << "the keyed calls worked on their own xrecord only";

  // Opening by dictionary alone drops the earlier xrecord name, so a plain call cannot go on
  // working on "OWN". The text read last also shows that the refused integer did not disturb
  // "OTHER".
  store.Open(kDict, PwDb::kForRead);
  EXPECT_EQ(store.XrecordName(), L"");
  EXPECT_FALSE(store.Get(1, &text, 0)) << "the plain forms need an xrecord name";
  EXPECT_TRUE(store.Get(L"OTHER", 1, &text, 0));
  EXPECT_EQ(text, L"t");
}

TEST_F(XrecordStore, MissingNamesTouchNothing) {
  const int objectsBefore = db()->numObjects(true);
  ZarnXrecord none;
  ZarnXrecord dictionaryOnly(kDict, PwDb::kForWrite);
  CString text = L"kept";
  EXPECT_FALSE(none.Set(1, CString(L"x")));
  EXPECT_FALSE(none.Add(1, CString(L"x")));
  EXPECT_FALSE(none.Set(kXrec, 1, CString(L"x"))) << "keyed calls need the dictionary name";
  EXPECT_FALSE(none.Get(kXrec, 1, &text, 0));
  EXPECT_EQ(none.Get(kXrec), nullptr);
  EXPECT_FALSE(none.HasValue(kXrec));
  EXPECT_FALSE(dictionaryOnly.Set(1, CString(L"x")));
  EXPECT_FALSE(dictionaryOnly.Set(static_cast<resbuf*>(nullptr)));
  EXPECT_FALSE(dictionaryOnly.InsertAt(1, L"x", 0));
  EXPECT_FALSE(dictionaryOnly.Set(L"", 1, CString(L"x")));
  EXPECT_EQ(text, L"kept");
  EXPECT_EQ(db()->numObjects(true), objectsBefore);
}

TEST_F(XrecordStore, RemoveKeyDetachesTheEntryWithoutErasingIt) {
  putItems(kDict, kXrec, {textAt(1, L"a")});
  putItems(kDict, L"OTHER", {textAt(1, L"b")});
  // Taken before the removal, since afterwards the name no longer leads to the object and its
  // erased state could not be asked.
  const PwDbObjectId id = xrecordId(kDict, kXrec);
  ZarnXrecord store(kDict, PwDb::kForWrite);
  EXPECT_FALSE(store.RemoveKey(L"MISSING"));
  EXPECT_TRUE(store.HasValue(kXrec));
  EXPECT_TRUE(store.RemoveKey(kXrec));
  EXPECT_FALSE(store.HasValue(kXrec));
  EXPECT_TRUE(store.HasValue(L"OTHER"));
  EXPECT_FALSE(id.isErased()) << "detached, not erased";
  EXPECT_TRUE(isClosed(subDictionary(kDict)));

  pwdbRefuseOnce("PwDbObject::upgradeOpen");
  EXPECT_FALSE(store.RemoveKey(L"OTHER")) << "a refused upgrade removes nothing";
  EXPECT_TRUE(store.HasValue(L"OTHER"));

  // Without a dictionary name the entry goes from the named-objects dictionary.
  EXPECT_TRUE(ZarnXrecord().RemoveKey(kDict));
  EXPECT_TRUE(subDictionary(kDict).isNull());
}

TEST_F(XrecordStore, GetKeysCountsAndAppendsInTheDictionarysOrder) {
  ZarnXrecord store(kDict, PwDb::kForWrite);
  // The keys go in out of alphabetical order on purpose: the list expected below is sorted, so it
  // cannot pass by repeating the order of insertion.
  store.Set(L"ZETA", 1, CString(L"z"));
  store.Set(L"ALPHA", 1, CString(L"a"));
  store.Set(L"MID", 90, 1);
  EXPECT_EQ(store.GetKeys(nullptr), 3) << "without an array it only counts";
  CStringArray keys;
  keys.Add(L"first");
  EXPECT_EQ(store.GetKeys(&keys), 3);
  ASSERT_EQ(keys.GetSize(), 4);
  EXPECT_EQ(keys[0], L"first");
  EXPECT_EQ(keys[1], L"ALPHA");
  EXPECT_EQ(keys[2], L"MID");
  EXPECT_EQ(keys[3], L"ZETA");

  CStringArray top;
  const int count = ZarnXrecord().GetKeys(&top);
  EXPECT_EQ(count, static_cast<int>(top.GetSize()));
  // Searched rather than compared with a fixed list, because the named-objects dictionary may hold
  // entries besides kDict.
  bool listed = false;
  for (const CString& key : top) listed = listed || key == kDict;
  EXPECT_TRUE(listed) << "an empty dictionary name lists the named-objects dictionary";
}

TEST_F(XrecordStore, AnEntryOfAnotherKindIsNeverReplaced) {
  // A nested dictionary where an xrecord is expected.
  putItems(kDict, L"PLAIN", {textAt(1, L"p")});
  {
    PwDbDictionary* sub = nullptr;
    ASSERT_EQ(pwdbOpenObject(sub, subDictionary(kDict), PwDb::kForWrite), Pwdb::eOk);
    auto* nested = new PwDbDictionary();
    ASSERT_EQ(sub->setAt(L"NESTED", nested), Pwdb::eOk);
    // Both dictionaries are closed before the store runs, so its refusal can come only from the
    // kind of the entry and not from an object still open.
    nested->close();
    sub->close();
  }
  const PwDbObjectId nestedId = xrecordId(kDict, L"NESTED");
  ZarnXrecord store(kDict, PwDb::kForWrite);
  EXPECT_FALSE(store.Set(L"NESTED", 1, CString(L"x")));
  EXPECT_FALSE(store.Add(L"NESTED", 1, CString(L"x")));
  // The id is compared because a new xrecord put under the same name would satisfy a check for
  // mere existence.
  EXPECT_EQ(xrecordId(kDict, L"NESTED"), nestedId);
  EXPECT_FALSE(nestedId.isErased());

  // An xrecord where the sub-dictionary is expected.
  PwDbDictionary* named = nullptr;
  ASSERT_EQ(db()->getNamedObjectsDictionary(named, PwDb::kForWrite), Pwdb::eOk);
  auto* xrec = new PwDbXrecord();
  PwDbObjectId xrecId;
  ASSERT_EQ(named->setAt(L"NOT_A_DICT", xrec, xrecId), Pwdb::eOk);
  xrec->close();
  named->close();
  EXPECT_FALSE(ZarnXrecord(L"NOT_A_DICT", L"X", PwDb::kForWrite).Set(1, CString(L"x")));
  EXPECT_EQ(subDictionary(L"NOT_A_DICT"), xrecId);
  EXPECT_FALSE(xrecId.isErased());
  EXPECT_TRUE(isClosed(xrecId));
  EXPECT_TRUE(isClosed(db()->namedObjectsDictionaryId()));
}

TEST_F(XrecordStore, ARefusedStepFailsTheWriteAndKeepsWhatWasStored) {
  const char* refusals[] = {"PwDbXrecord::setFromRbChain", "pwdbOpenObject"};
  putItems(kDict, kXrec, {textAt(1, L"old")});
  for (const char* operation : refusals) {
    SCOPED_TRACE(operation);
    pwdbRefuseOnce(operation);
    EXPECT_FALSE(ZarnXrecord(kDict, kXrec, PwDb::kForWrite).Set(1, CString(L"new")));
    EXPECT_EQ(itemsOf(kDict, kXrec), std::vector<PwRbItem>{textAt(1, L"old")});
    pwdbClearRefusals();
  }
  // Creation refused: no sub-dictionary, no xrecord, nothing left open.
  const char* creationRefusals[] = {"PwDbDictionary::setAt", "PwDbObject::upgradeOpen"};
  for (const char* operation : creationRefusals) {
    SCOPED_TRACE(operation);
    // The same refusal is tried at two levels. With "NEW_DICT" it strikes while the sub-dictionary
    // is being created; with the existing kDict it strikes at the xrecord. In both cases the
    // parent dictionary must be closed again on the way out.
    pwdbRefuseOnce(operation);
    EXPECT_FALSE(ZarnXrecord(L"NEW_DICT", kXrec, PwDb::kForWrite).Set(1, CString(L"x")));
    EXPECT_TRUE(subDictionary(L"NEW_DICT").isNull());
    EXPECT_TRUE(isClosed(db()->namedObjectsDictionaryId()));
    pwdbClearRefusals();
    pwdbRefuseOnce(operation);
    EXPECT_FALSE(ZarnXrecord(kDict, L"NEW_XREC", PwDb::kForWrite).Set(1, CString(L"x")));
    EXPECT_TRUE(xrecordId(kDict, L"NEW_XREC").isNull());
    EXPECT_TRUE(isClosed(subDictionary(kDict)));
    // Whatever a case leaves armed is cleared here, so that it cannot strike in the next case or
    // in the checks.
    pwdbClearRefusals();
  }
}

TEST_F(XrecordStore, InsertAtPlacesTheTextByPosition) {
  // Positions are clamped, not refused: -3 acts as 0 and puts the text first, while 2, the chain's
  // length, and 99 both append it.
  struct Case {
    int position;
    std::vector<const wchar_t*> expected;
  } cases[] = {
      {-3, {L"x", L"a", L"b"}}, {0, {L"x", L"a", L"b"}},  {1, {L"a", L"x", L"b"}},
      {2, {L"a", L"b", L"x"}},  {99, {L"a", L"b", L"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // The chain is put back to two items for each case; otherwise the texts inserted earlier would
    // shift the positions.
    putItems(kDict, kXrec, {textAt(1, L"a"), textAt(1, L"b")});
    EXPECT_TRUE(ZarnXrecord(kDict, kXrec, PwDb::kForWrite).InsertAt(1, L"x", c.position));
    std::vector<PwRbItem> expected;
    for (const wchar_t* t : c.expected) expected.push_back(textAt(1, t));
    EXPECT_EQ(itemsOf(kDict, kXrec), expected);
  }
  // A missing xrecord is created, and position 5 in its empty chain simply makes the text the only
  // item.
  EXPECT_TRUE(ZarnXrecord(kDict, PwDb::kForWrite).InsertAt(L"FRESH", 3, L"only", 5));
  EXPECT_EQ(itemsOf(kDict, L"FRESH"), std::vector<PwRbItem>{textAt(3, L"only")});
}

TEST_F(XrecordStore, WholeChainsGoInAndOutAsCopies) {
  // The arguments are pairs of code and value; the closing 0 ends the list and adds no item, hence
  // the length of 3 checked below.
  resbuf* chain = pwutBuildList(1, L"a", 90, 70000, 40, 2.5, 0);
  ZarnXrecord store(kDict, kXrec, PwDb::kForWrite);
  ASSERT_TRUE(store.Set(chain));
  EXPECT_STREQ(chain->resval.rstring, L"a") << "the caller's chain stays the caller's";
  pwutRelRb(chain);

  // This form hands out a chain that the caller has to release, unlike the forms that fill an
  // output.
  resbuf* copy = store.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(pwutRbLength(copy), 3);
  EXPECT_EQ(copy->rbnext->resval.rlong, 70000);
  copy->rbnext->resval.rlong = 1;  // changing the copy changes nothing stored
  pwutRelRb(copy);
  int number = 0;
  EXPECT_TRUE(store.Get(90, &number, 0));
  EXPECT_EQ(number, 70000);

  resbuf* bad = pwutNewRb(85);  // a code that holds nothing
  EXPECT_FALSE(store.Set(bad));
  // A refused chain is not taken over either: the caller releases it after failure just as after
  // success.
  pwutRelRb(bad);
  EXPECT_EQ(pwutRbLength(store.Get(L"MISSING")), 0);
  EXPECT_EQ(itemsOf(kDict, kXrec).size(), 3u);

  // The first store is still alive here, so a write held back until its destructor would not be
  // found.
  ZarnXrecord other(kDict, kXrec);
  EXPECT_TRUE(other.Get(40, static_cast<double*>(nullptr), 0)) << "a second instance sees the write at once";
}

}  // namespace
