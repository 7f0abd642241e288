// ZarnDictionary through the real drawing database.
#include "libs/xlib/zarn_dictionary.h"

#include <gtest/gtest.h>

#include <clocale>

#include "xlib_test_util.h"

namespace {

using StringDictionary = XlibTest;

// Checks that ZarnDictionary keeps one text per key, each in an xrecord of its own inside a named
// dictionary. Calls go through instances as well as the static forms that take the dictionary
// name, and both must see the same entries. Stored items are compared directly in the drawing
// where the exact form matters. An instance stays usable while entries, or the whole dictionary,
// are erased behind its back.
constexpr wchar_t kDict[] = L"ZARN_SETTINGS";

// Reals are rounded to six decimals and lose their trailing zeros except for one after the point:
// 3.0 stays 3.0 and 0.1234567 becomes 0.123457. Values that round to zero give 0.0, without a
// minus sign for -0.0000001.
TEST_F(StringDictionary, NumbersAreStoredAsTheirText) {
  struct Case {
    double value;
    const wchar_t* text;
  } reals[] = {
      {3.0, L"3.0"},
      {0.5, L"0.5"},
      {12.345678, L"12.345678"},
      {2.5, L"2.5"},
      {100.0, L"100.0"},
      {0.1234567, L"0.123457"},
      {0.0000001, L"0.0"},
      {-1.25, L"-1.25"},
      {0.0, L"0.0"},
      {1234567.0, L"1234567.0"},
      {-0.0000001, L"0.0"},
  };
  ZarnDictionary dictionary(kDict, PwDb::kForWrite);
  // The decimal separator must not follow the process's locale.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string behind the returned pointer.
  const std::string restore = previous ? previous : "C";
  // German number format writes a decimal comma, so 0.5 would be stored as 0,5 if the conversion
  // followed the locale.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  for (const Case& c : reals) {
    SCOPED_TRACE(testing::Message() << c.value);
    dictionary.SetString(L"REAL", c.value);
    EXPECT_EQ(dictionary.GetString(L"REAL"), c.text);
    // Looks past the class: exactly one item of code 1, so repeated writes to the same key leave
    // no older texts behind.
    EXPECT_EQ(itemsOf(kDict, L"REAL"), std::vector<PwRbItem>{textAt(1, c.text)});
  }
  // The locale belongs to the whole process, so it is put back before other tests run.
  std::setlocale(LC_NUMERIC, restore.c_str());

  dictionary.SetString(L"INT", 7);
  EXPECT_EQ(dictionary.GetString(L"INT"), L"7");
  ZarnDictionary::SetString(kDict, L"INT", -42);
  EXPECT_EQ(ZarnDictionary::GetString(kDict, L"INT"), L"-42");
}

TEST_F(StringDictionary, SetStringLeavesTheTextAloneInTheKeysXrecord) {
  // A foreign xrecord with three items. GetString returns the first text, and SetString then
  // replaces all three, the integer included.
  putItems(kDict, L"KEY", {textAt(1, L"a"), intAt(90, 5), textAt(1, L"b")});
  ZarnDictionary dictionary(kDict);
  EXPECT_EQ(dictionary.GetString(L"KEY"), L"a");
  dictionary.SetString(L"KEY", L"neu");
  EXPECT_EQ(itemsOf(kDict, L"KEY"), std::vector<PwRbItem>{textAt(1, L"neu")});
  ZarnDictionary::SetString(kDict, L"OTHER", L"x");
  EXPECT_EQ(dictionary.GetString(L"OTHER"), L"x");
}

TEST_F(StringDictionary, EveryAbsenceReadsAsAnEmptyText) {
  // Holds an integer and no text. GetString does not turn the 5 into a string but reports the same
  // empty text as for a missing key.
  putItems(kDict, L"NUMBER_ONLY", {intAt(90, 5)});
  ZarnDictionary named(kDict);
  ZarnDictionary missing(L"NOT_THERE");
  ZarnDictionary unnamed;
  EXPECT_EQ(named.GetString(L"NUMBER_ONLY"), L"");
  EXPECT_EQ(named.GetString(L"NO_KEY"), L"");
  EXPECT_EQ(named.GetString(nullptr), L"");
  EXPECT_EQ(missing.GetString(L"NUMBER_ONLY"), L"");
  EXPECT_EQ(unnamed.GetString(L"NUMBER_ONLY"), L"");
  // Reading from a dictionary that does not exist must not create it.
  EXPECT_TRUE(subDictionary(L"NOT_THERE").isNull());
}

TEST_F(StringDictionary, WithoutADictionaryNameNothingIsWritten) {
  // Taken for the whole drawing, so an object filed under an empty or wrong name would be noticed
  // too.
  const int objectsBefore = db()->numObjects(true);
  ZarnDictionary unnamed;
  unnamed.SetString(L"KEY", L"x");
  unnamed.SetString(L"KEY", 1);
  unnamed.SetString(L"KEY", 1.5);
  ZarnDictionary::SetString(L"", L"KEY", L"x");
  ZarnDictionary::SetString(nullptr, L"KEY", L"x");
  EXPECT_EQ(unnamed.GetString(L"KEY"), L"");
  EXPECT_EQ(unnamed.GetKeys(nullptr), 0);
  EXPECT_EQ(db()->numObjects(true), objectsBefore);

  ZarnDictionary closed(kDict, PwDb::kForWrite);
  // After Close the instance no longer writes to kDict, and opening it for write had not created
  // the dictionary either.
  closed.Close();
  closed.SetString(L"KEY", L"x");
  EXPECT_TRUE(subDictionary(kDict).isNull());
}

TEST_F(StringDictionary, KeysAndDictionaryNamesAreListedInTheDictionarysOrder) {
  ZarnDictionary dictionary(kDict, PwDb::kForWrite);
  // Written as b, then a, but listed as a, then b: the order is the dictionary's and not that of
  // writing.
  dictionary.SetString(L"b", L"2");
  dictionary.SetString(L"a", L"1");
  CStringArray keys;
  EXPECT_EQ(dictionary.GetKeys(&keys), 2);
  ASSERT_EQ(keys.GetSize(), 2);
  EXPECT_EQ(keys[0], L"a");
  EXPECT_EQ(keys[1], L"b");
  EXPECT_EQ(ZarnDictionary::GetKeys(kDict, nullptr), 2);
  EXPECT_EQ(ZarnDictionary::GetKeys(L"NOT_THERE", nullptr), 0);

  CStringArray names;
  // The array is not emptied: with this entry its size is one more than the returned count.
  names.Add(L"kept");
  const int count = ZarnDictionary::GetDictionaryNames(&names);
  EXPECT_EQ(count + 1, names.GetSize()) << "names are appended";
  EXPECT_EQ(ZarnDictionary::GetKeys(L"", nullptr), count) << "an empty name lists the named-objects dictionary";
  bool listed = false;
  // Searches the whole list, because the drawing may hold other dictionaries besides this one.
  for (const CString& name : names) listed = listed || name == kDict;
  EXPECT_TRUE(listed);
}

TEST_F(StringDictionary, EraseDictErasesOneKeyOrTheWholeDictionary) {
  ZarnDictionary dictionary(kDict, PwDb::kForWrite);
  dictionary.SetString(L"a", L"1");
  dictionary.SetString(L"b", L"2");
  // Fetched while the key still exists. After the erase the name leads nowhere, and only the id
  // can show that the xrecord itself was erased.
  const PwDbObjectId aId = xrecordId(kDict, L"a");

  // The result counts what was erased. A missing key gives 0 and must not fall through to erasing
  // the whole dictionary, as a null key does.
  EXPECT_EQ(ZarnDictionary::EraseDict(kDict, L"missing"), 0);
  EXPECT_EQ(dictionary.GetKeys(nullptr), 2);
  EXPECT_EQ(ZarnDictionary::EraseDict(L"NOT_THERE", L"a"), 0);
  EXPECT_EQ(ZarnDictionary::EraseDict(L"NOT_THERE", nullptr), 0);

  EXPECT_EQ(ZarnDictionary::EraseDict(kDict, L"a"), 1);
  EXPECT_TRUE(aId.isErased());
  EXPECT_EQ(dictionary.GetString(L"a"), L"");
  EXPECT_EQ(dictionary.GetString(L"b"), L"2");
  // The instance was created before the erase and has to file a new xrecord under the old name.
  dictionary.SetString(L"a", L"again");
  EXPECT_EQ(dictionary.GetString(L"a"), L"again") << "an erased key can be written anew";

  const PwDbObjectId dictId = subDictionary(kDict);
  EXPECT_EQ(ZarnDictionary::EraseDict(kDict, nullptr), 1);
  EXPECT_TRUE(dictId.isErased());
  CStringArray names;
  ZarnDictionary::GetDictionaryNames(&names);
  for (const CString& name : names) EXPECT_NE(name, kDict);
  // The instance outlives its dictionary; reading through it gives the empty text.
  EXPECT_EQ(dictionary.GetString(L"b"), L"");
  // Opening for write fails while anyone holds the object, so this shows that EraseDict closed the
  // named-objects dictionary again.
  EXPECT_TRUE(isClosed(db()->namedObjectsDictionaryId()));
}

}  // namespace
