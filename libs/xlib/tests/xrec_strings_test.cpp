// The flat string functions through the real drawing database and document manager.
#include "libs/xlib/plugin/xrec_strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "xlib_test_util.h"

namespace {

using FlatStrings = XlibTest;

// Drives the flat functions on one xrecord and compares their effect with the items read straight
// from the drawing. Lists travel as a single text with * between the items, and each item becomes
// one value of code 1. Readers are called through readList, which also watches the memory behind
// the buffer; writers are watched by a reactor that notes the document lock at the moment of the
// change. The names are plain pointer variables and not arrays because the functions take the
// address of a pointer.
const wchar_t* kDict = L"ZARN_LISTS";
const wchar_t* kXrec = L"ITEMS";

std::vector<PwRbItem> texts(std::initializer_list<const wchar_t*> values) {
  std::vector<PwRbItem> items;
  for (const wchar_t* v : values) items.push_back(textAt(1, v));
  return items;
}

// Reads with a buffer of the given size, guarded by marks behind it.
struct Read {
  // What the function returned, which is the length of the stored text and not the number of
  // characters copied.
  int result;
  std::wstring text;
  bool guardIntact;
};
Read readList(int size, bool list) {
  // Eight marks follow the part the function may use. With size 64 the indexes 64 to 71 must still
  // hold # afterwards.
  std::vector<wchar_t> memory(static_cast<size_t>(size) + 8, L'#');
  wchar_t* buffer = memory.data();
  const int result = list ? XrecGetList(&kDict, &kXrec, &buffer, size) : XrecGetString(&kDict, &kXrec, &buffer, size);
  bool intact = true;
  for (size_t i = static_cast<size_t>(size); i < memory.size(); ++i) intact = intact && memory[i] == L'#';
  // With size 0 there is no room even for a terminator, so the memory is not read as a string. For
  // larger sizes the function must have written a terminator.
  const std::wstring text = size > 0 ? std::wstring(memory.data()) : std::wstring();
  return {result, text, intact};
}

// Leading, doubled and trailing separators yield no empty pieces: a*b**c* gives three pieces and a
// lone * gives none. Blanks do not split, so a b*c gives two.
TEST(SplitAtChar, DropsEmptyItemsAndEmptiesTheOutputFirst) {
  struct Case {
    const wchar_t* text;
    std::vector<const wchar_t*> pieces;
  } cases[] = {
      {L"a*b**c*", {L"a", L"b", L"c"}}, {L"*", {}}, {L"", {}}, {L"abc", {L"abc"}}, {L"**x", {L"x"}},
      {L"a b*c", {L"a b", L"c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.text));
    CStringArray pieces;
    // Would survive as an extra piece if SplitAtChar appended to the array instead of emptying it
    // first.
    pieces.Add(L"stale");
    SplitAtChar(c.text, pieces, L'*');
    ASSERT_EQ(pieces.GetSize(), static_cast<INT_PTR>(c.pieces.size()));
    for (size_t i = 0; i < c.pieces.size(); ++i) EXPECT_EQ(pieces[static_cast<INT_PTR>(i)], c.pieces[i]);
  }
}

TEST_F(FlatStrings, ListsAndTextsRoundTrip) {
  const wchar_t* list = L"a*b**c*";
  XrecSetList(&kDict, &kXrec, &list);
  EXPECT_EQ(itemsOf(kDict, kXrec), texts({L"a", L"b", L"c"}));
  EXPECT_EQ(readList(64, true).text, L"a*b*c");
  // A plain text read returns the first item of a list and ignores the rest.
  EXPECT_EQ(readList(64, false).text, L"a");

  // Splits into no items at all. Neither writer may take that as an order to clear the xrecord.
  const wchar_t* empty = L"*";
  XrecSetList(&kDict, &kXrec, &empty);
  EXPECT_EQ(itemsOf(kDict, kXrec), texts({L"a", L"b", L"c"})) << "an empty list keeps what was stored";
  XrecAddList(&kDict, &kXrec, &empty);
  EXPECT_EQ(itemsOf(kDict, kXrec), texts({L"a", L"b", L"c"}));

  const wchar_t* more = L"d*e";
  XrecAddList(&kDict, &kXrec, &more);
  EXPECT_EQ(readList(64, true).text, L"a*b*c*d*e");
  const wchar_t* one = L"Straße";
  XrecAddString(&kDict, &kXrec, &one);
  EXPECT_EQ(readList(64, true).text, L"a*b*c*d*e*Straße");
  // Setting a text replaces all six items collected so far with a single one.
  XrecSetString(&kDict, &kXrec, &one);
  EXPECT_EQ(itemsOf(kDict, kXrec), texts({L"Straße"}));

  const wchar_t* fresh = L"NEW";
  XrecAddList(&kDict, &fresh, &more);
  EXPECT_EQ(itemsOf(kDict, L"NEW"), texts({L"d", L"e"})) << "appending creates what is missing";

  XrecRemoveKey(&kDict, &kXrec);
  // The entry itself is gone, not merely emptied; a read of the missing key then gives the empty
  // text.
  EXPECT_TRUE(xrecordId(kDict, kXrec).isNull());
  EXPECT_EQ(readList(64, false).text, L"");
}

TEST_F(FlatStrings, ReadersNeverWritePastTheCallersBuffer) {
  // As a text the xrecord reads abc, length 3; as a list it reads abc*de, length 6.
  putItems(kDict, kXrec, texts({L"abc", L"de"}));
  struct Case {
    // The size includes the terminator, so abc needs 4 and abc*de needs 7. One less gives an empty
    // text, while the returned length still tells the caller how much room to provide.
    int size;
    bool list;
    std::wstring text;
  } cases[] = {
      {4, false, L"abc"}, {3, false, L""}, {1, false, L""}, {7, true, L"abc*de"}, {6, true, L""}, {2, true, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << (c.list ? " list" : " text"));
    const Read read = readList(c.size, c.list);
    EXPECT_EQ(read.result, c.list ? 6 : 3) << "the length of the whole text";
    EXPECT_EQ(read.text, c.text) << "a text that does not fit is not cut";
    EXPECT_TRUE(read.guardIntact);
  }
  const Read none = readList(0, true);
  EXPECT_EQ(none.result, 6);
  EXPECT_TRUE(none.guardIntact);
  wchar_t* nothing = nullptr;
  // A null buffer, and below it a null pointer to the buffer, ask for the length alone, even
  // though the size claims 10.
  EXPECT_EQ(XrecGetString(&kDict, &kXrec, &nothing, 10), 3);
  EXPECT_EQ(XrecGetString(&kDict, &kXrec, nullptr, 10), 3);
}

// Records the document's lock while the xrecord it watches is written.
class LockWatcher : public PwDbObject {
 public:
  // Runs inside the write of the watched xrecord, the one moment at which the lock can be seen;
  // after the writer returns it is already released.
  void modified(const PwDbObject*) override { s_seen = pwDocManagerPtr()->curDocument()->lockMode(); }
  // Static, so the test can reset and read it without opening the watcher, which lives in the
  // database.
  static inline PwAp::DocLockMode s_seen = PwAp::kNotLocked;
};

TEST_F(FlatStrings, WritersHoldTheDocumentLockForTheirWriteOnly) {
  putItems(kDict, kXrec, texts({L"old"}));
  PwDbObjectId watcherId;
  auto* watcher = new LockWatcher();
  ASSERT_EQ(db()->addPwDbObject(watcherId, watcher), Pwdb::eOk);
  // Closed, not deleted: once added, the object belongs to the database.
  watcher->close();
  PwDbXrecord* xrec = nullptr;
  ASSERT_EQ(pwdbOpenObject(xrec, xrecordId(kDict, kXrec), PwDb::kForWrite), Pwdb::eOk);
  ASSERT_EQ(xrec->addPersistentReactor(watcherId), Pwdb::eOk);
  // The writers open this xrecord themselves, so it must not stay open here.
  xrec->close();

  PwApDocument* document = pwDocManagerPtr()->curDocument();
  const wchar_t* text = L"new";
  const wchar_t* list = L"x*y";
  const std::vector<std::pair<const char*, std::function<void()>>> writers = {
      {"set string", [&] { XrecSetString(&kDict, &kXrec, &text); }},
      {"add string", [&] { XrecAddString(&kDict, &kXrec, &text); }},
      {"set list", [&] { XrecSetList(&kDict, &kXrec, &list); }},
      {"add list", [&] { XrecAddList(&kDict, &kXrec, &list); }},
  };
  for (const auto& [what, write] : writers) {
    SCOPED_TRACE(what);
    // Reset for each writer. Otherwise one that never touched the xrecord would pass on the value
    // its predecessor left.
    LockWatcher::s_seen = PwAp::kNotLocked;
    write();
    EXPECT_EQ(LockWatcher::s_seen, PwAp::kWrite);
    // The count is back at zero, so the writer has released as many locks as it took.
    EXPECT_EQ(document->lockCount(), 0);
  }

  // Makes the next write fail after the lock was taken, which checks the unlocking on the error
  // path.
  pwdbRefuseOnce("PwDbXrecord::setFromRbChain");
  XrecSetString(&kDict, &kXrec, &text);
  EXPECT_EQ(document->lockCount(), 0) << "a failed write unlocks too";
  XrecRemoveKey(&kDict, &kXrec);
  EXPECT_EQ(document->lockCount(), 0);

  // Without a document the writers still write.
  pwDocManagerPtr()->closeDocument();
  // A database that belongs to no document: there is nothing to lock, but a working database to
  // write to.
  PwDbDatabase loose;
  pwdbHostApplicationServices()->setWorkingDatabase(&loose);
  XrecSetString(&kDict, &kXrec, &text);
  EXPECT_EQ(itemsOf(kDict, kXrec), texts({L"new"}));
  // The local database is about to be destroyed, so the host must stop pointing at it first.
  pwdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST_F(FlatStrings, NullPointersReadAndWriteNothing) {
  // Counting the objects of the whole drawing also catches a dictionary or xrecord created under
  // an unexpected name.
  const int objectsBefore = db()->numObjects(true);
  const wchar_t* null = nullptr;
  const wchar_t* text = L"x";
  XrecSetString(nullptr, &kXrec, &text);
  XrecSetString(&null, &kXrec, &text);
  XrecAddString(&kDict, nullptr, &text);
  XrecSetList(&kDict, nullptr, &text);
  XrecAddList(nullptr, nullptr, nullptr);
  XrecRemoveKey(nullptr, nullptr);
  EXPECT_EQ(db()->numObjects(true), objectsBefore);
  // Differs from the calls above: dictionary and key are valid here, so the xrecord is created and
  // holds one empty text.
  XrecSetString(&kDict, &kXrec, nullptr);
  EXPECT_EQ(itemsOf(kDict, kXrec), texts({L""})) << "a null text is the empty text";
}

}  // namespace
