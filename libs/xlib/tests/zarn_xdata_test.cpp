// ZarnXdata through the real drawing database.
#include "libs/xlib/zarn_xdata.h"

#include <gtest/gtest.h>

#include "xlib_test_util.h"

namespace {

// Tests typed values in an object's extended data, grouped by application name. The fixture holds
// a line open for write and lends it to ZarnXdata; xdataOf and putXdata read and write the raw
// chain on that same line, past the class. Values are found by type and by index within the type.
// Later tests cover the key map, who closes the object, calls without a usable object, and the
// table from group codes to types.
constexpr wchar_t kApp[] = L"GWX_LANE";
constexpr wchar_t kOtherApp[] = L"ALIGNMENT_HANDLE";

class XdataStore : public XlibTest {
 protected:
  void SetUp() override {
    XlibTest::SetUp();
    // Needs the document that the base SetUp has just opened.
    m_lineId = addLine();
    ASSERT_EQ(pwdbOpenObject(m_line, m_lineId, PwDb::kForWrite), Pwdb::eOk);
  }
  void TearDown() override {
    // TearDown runs even if SetUp stopped at a failed assertion, and then the pointer may still be
    // null. The line is closed before the base class closes its document.
    if (m_line) m_line->close();
    XlibTest::TearDown();
  }

  // The object's extended data as the drawing holds it.
  std::vector<PwRbItem> xdataOf(const wchar_t* app = nullptr) const {
    // A null application asks for the data of all applications. The chain is copied into items and
    // then released here.
    std::vector<PwRbItem> items;
    resbuf* chain = m_line->xData(app);
    pwrbItemsFromChain(chain, items);
    pwutRelRb(chain);
    return items;
  }
  void putXdata(const std::vector<PwRbItem>& items) {
    // Registers each application named by a 1001 item before the data is attached, so the raw
    // write does not depend on ZarnXdata having done it.
    for (const PwRbItem& item : items)
      if (item.code == 1001) db()->registerApplication(item.text.c_str());
    resbuf* chain = pwrbChainFromItems(items);
    ASSERT_EQ(m_line->setXData(chain), Pwdb::eOk);
    pwutRelRb(chain);
  }

  PwDbObjectId m_lineId;
  PwDbObject* m_line = nullptr;
};

// The protected type table, for a direct look.
struct XdataTypes : ZarnXdata {
  using ZarnXdata::RtDataType;
};

TEST_F(XdataStore, SetValueRegistersTheApplicationAndGivesItTheSingleValue) {
  ZarnXdata xdata(m_line);
  EXPECT_FALSE(db()->isApplicationRegistered(kApp));
  ASSERT_TRUE(xdata.SetValue(kApp, 5));
  EXPECT_TRUE(db()->isApplicationRegistered(kApp));
  // The raw form of the data: a 1001 item with the application name, then the values, here a
  // 32-bit integer under 1071.
  EXPECT_EQ(xdataOf(kApp), (std::vector<PwRbItem>{textAt(1001, kApp), intAt(1071, 5)}));
  int value = -1;
  EXPECT_TRUE(xdata.GetValue(kApp, &value, 0));
  EXPECT_EQ(value, 5);
  // Set back so that an output touched by the failing read below would show.
  value = -1;
  EXPECT_FALSE(xdata.GetValue(kApp, &value, 1));
  EXPECT_EQ(value, -1) << "a missing value leaves the output untouched";
}

TEST_F(XdataStore, SetValueReplacesAndAddValueAppends) {
  ZarnXdata xdata(m_line);
  ASSERT_TRUE(xdata.SetValue(kApp, 5));
  // The replacement may have another type: the integer is gone and not kept beside the text.
  ASSERT_TRUE(xdata.SetValue(kApp, L"links"));
  EXPECT_EQ(xdataOf(kApp), (std::vector<PwRbItem>{textAt(1001, kApp), textAt(1000, L"links")}));
  ASSERT_TRUE(xdata.AddValue(kApp, L"rechts"));
  EXPECT_EQ(xdataOf(kApp),
            (std::vector<PwRbItem>{textAt(1001, kApp), textAt(1000, L"links"), textAt(1000, L"rechts")}));
  ASSERT_TRUE(xdata.AddValue(kOtherApp, 7)) << "adding to an application without data starts it";
  EXPECT_EQ(xdataOf(kOtherApp), (std::vector<PwRbItem>{textAt(1001, kOtherApp), intAt(1071, 7)}));
}

TEST_F(XdataStore, ReadsGoByTypeAndNeverConvert) {
  // Texts and integers are interleaved so that position and index differ: b is the fourth item but
  // text number 1, and 7 is the third item but int number 0.
  putXdata({textAt(1001, kApp), textAt(1000, L"a"), intAt(1071, 7), textAt(1000, L"b"), intAt(1070, 3)});
  ZarnXdata xdata(m_line);
  CString text;
  EXPECT_TRUE(xdata.GetValue(kApp, &text, 1));
  EXPECT_EQ(text, L"b");
  int number = 0;
  EXPECT_TRUE(xdata.GetValue(kApp, &number, 0));
  EXPECT_EQ(number, 7);
  EXPECT_FALSE(xdata.GetValue(kApp, &number, 1)) << "the 16-bit value is not an int";
  short small = 0;
  EXPECT_TRUE(xdata.GetValue(kApp, &small, 0));
  EXPECT_EQ(small, 3);
  EXPECT_FALSE(xdata.GetValue(kApp, &small, 1)) << "the 32-bit value is not a short";
  EXPECT_FALSE(xdata.GetValue(kApp, static_cast<double*>(nullptr), 0));

  CStringArray texts;
  // The array form reads the run at the start of the data. It stops at the 7, so b is not
  // collected although it is a text as well.
  EXPECT_TRUE(xdata.GetValue(kApp, texts));
  ASSERT_EQ(texts.GetSize(), 1) << "the run of texts ends at the integer";
  EXPECT_EQ(texts[0], L"a");
  ZarnXdata::IntArray ints;
  // The first item is a text, so the run of ints is empty and the read fails, even though a 7
  // follows later.
  EXPECT_FALSE(xdata.GetValue(kApp, ints)) << "the data does not start with an int";
  EXPECT_TRUE(ints.IsEmpty());
}

TEST_F(XdataStore, ValuesOfEveryTypeRoundTrip) {
  ZarnXdata xdata(m_line);
  const PwDbHandle handle = m_lineId.handle();
  ASSERT_TRUE(xdata.SetValue(kApp, L"Fahrbahn ÄÖÜ"));
  // The cast selects the short overload, and the value is found again only by a read into a short.
  ASSERT_TRUE(xdata.AddValue(kApp, static_cast<short>(-12)));
  ASSERT_TRUE(xdata.AddValue(kApp, 2000000000));
  ASSERT_TRUE(xdata.AddValue(kApp, 3.75));
  ASSERT_TRUE(xdata.AddValue(kApp, handle));
  ASSERT_TRUE(xdata.AddValue(kApp, PwGePoint3d(1.5, -2.5, 100.25)));
  ASSERT_TRUE(xdata.SetValue(kOtherApp, PwGeVector3d(0, 0, 1)));

  CString text;
  short small = 0;
  int number = 0;
  double real = 0;
  PwDbHandle handleBack;
  PwGePoint3d point;
  PwGePoint2d point2d;
  PwGeVector3d vector;
  EXPECT_TRUE(xdata.GetValue(kApp, &text, 0));
  EXPECT_TRUE(xdata.GetValue(kApp, &small, 0));
  EXPECT_TRUE(xdata.GetValue(kApp, &number, 0));
  EXPECT_TRUE(xdata.GetValue(kApp, &real, 0));
  EXPECT_TRUE(xdata.GetValue(kApp, &handleBack, 0));
  EXPECT_TRUE(xdata.GetValue(kApp, &point, 0));
  // Reads the same stored point as the line above and drops z.
  EXPECT_TRUE(xdata.GetValue(kApp, &point2d, 0));
  EXPECT_TRUE(xdata.GetValue(kOtherApp, &vector, 0));
  EXPECT_EQ(text, L"Fahrbahn ÄÖÜ");
  EXPECT_EQ(small, -12);
  EXPECT_EQ(number, 2000000000);
  EXPECT_EQ(real, 3.75);
  EXPECT_EQ(handleBack, handle);
  EXPECT_EQ(point, PwGePoint3d(1.5, -2.5, 100.25));
  EXPECT_EQ(point2d, PwGePoint2d(1.5, -2.5)) << "a 2D read takes x and y of a point";
  EXPECT_EQ(vector, PwGeVector3d(0, 0, 1));
  // The application holds a single point, so index 1 does not exist.
  EXPECT_FALSE(xdata.GetValue(kApp, &point, 1));

  CStringArray texts;
  texts.Add(L"x");
  // An empty text inside an array counts as an element and must not end it.
  texts.Add(L"");
  ZarnXdata::IntArray ints;
  ints.Add(1);
  ints.Add(-1);
  ZarnXdata::DoubleArray reals;
  reals.Add(0.1);
  reals.Add(1e300);
  // None of the three names was registered before; the array forms have to do that just as the
  // single ones do.
  ASSERT_TRUE(xdata.SetValue(L"TEXTS", texts));
  ASSERT_TRUE(xdata.SetValue(L"INTS", ints));
  ASSERT_TRUE(xdata.SetValue(L"REALS", reals));
  CStringArray textsBack;
  ZarnXdata::IntArray intsBack;
  ZarnXdata::DoubleArray realsBack;
  EXPECT_TRUE(xdata.GetValue(L"TEXTS", textsBack));
  EXPECT_TRUE(xdata.GetValue(L"INTS", intsBack));
  EXPECT_TRUE(xdata.GetValue(L"REALS", realsBack));
  ASSERT_EQ(textsBack.GetSize(), 2);
  EXPECT_EQ(textsBack[1], L"");
  ASSERT_EQ(intsBack.GetSize(), 2);
  EXPECT_EQ(intsBack[1], -1);
  ASSERT_EQ(realsBack.GetSize(), 2);
  EXPECT_EQ(realsBack[1], 1e300);
}

TEST_F(XdataStore, ArrayWritesAreOneWrite) {
  putXdata({textAt(1001, kApp), textAt(1000, L"old")});
  const std::vector<PwRbItem> old = xdataOf(kApp);
  ZarnXdata xdata(m_line);
  // Success here means nothing had to be done. The old text stays, so an empty array cannot be
  // used to clear an application.
  EXPECT_TRUE(xdata.SetValue(kApp, CStringArray())) << "an empty array writes nothing";
  EXPECT_EQ(xdataOf(kApp), old);

  ZarnXdata::IntArray ints;
  ints.Add(1);
  ints.Add(2);
  // Refuses a single setXData call. Writing element by element would lose the first value and
  // might still store the second; one combined write keeps the old data whole.
  pwdbRefuseOnce("PwDbObject::setXData");
  EXPECT_FALSE(xdata.SetValue(kApp, ints));
  EXPECT_EQ(xdataOf(kApp), old) << "a refused write leaves no half array";
  // The refusal is used up, so the same call now goes through and replaces the old text.
  EXPECT_TRUE(xdata.SetValue(kApp, ints));
  EXPECT_EQ(xdataOf(kApp), (std::vector<PwRbItem>{textAt(1001, kApp), intAt(1071, 1), intAt(1071, 2)}));
}

TEST_F(XdataStore, GetKeysListsTheApplicationsAndRemoveKeyTakesOneAway) {
  ZarnXdata xdata(m_line);
  // Written first and therefore expected first in the list of names below.
  ASSERT_TRUE(xdata.SetValue(kOtherApp, L"1F"));
  ASSERT_TRUE(xdata.SetValue(kApp, 2));
  CStringArray names;
  names.Add(L"stale");
  EXPECT_EQ(xdata.GetKeys(&names), 2);
  ASSERT_EQ(names.GetSize(), 2) << "the names are emptied first";
  EXPECT_EQ(names[0], kOtherApp);
  EXPECT_EQ(names[1], kApp);
  EXPECT_EQ(xdata.GetKeys(nullptr), 2);

  // Removing an application without data reports failure and leaves the others as they are.
  EXPECT_FALSE(xdata.RemoveKey(L"NOT_THERE"));
  EXPECT_TRUE(xdata.RemoveKey(kOtherApp));
  EXPECT_FALSE(xdata.HasValue(kOtherApp));
  // The other application's data is compared in full, because both share the same object.
  EXPECT_EQ(xdataOf(kApp), (std::vector<PwRbItem>{textAt(1001, kApp), intAt(1071, 2)}));
  EXPECT_EQ(xdata.GetKeys(&names), 1);
}

TEST_F(XdataStore, TheKeyMapHoldsEachApplicationsValuesWithoutBraces) {
  // A brace left open in the first application's data must not hide the second.
  putXdata({textAt(1001, kApp), textAt(1002, L"{"), textAt(1000, L"a"), textAt(1002, L"{"), intAt(1071, 1),
            textAt(1001, kOtherApp), textAt(1000, L"b")});
  ZarnXdata xdata(m_line);
  // Fills the map and returns the number of applications, not of values.
  EXPECT_EQ(xdata.GetAllValues(), 2);
  EXPECT_TRUE(xdata.HasValue(kOtherApp));
  EXPECT_TRUE(xdata.HasValue(L"gwx_lane")) << "application names are compared as the host does";

  std::vector<std::pair<CString, int>> seen;
  // GetNextAssoc moves the position on and sets it to null after the last entry, which ends the
  // loop.
  for (POSITION pos = xdata.GetStartPosition(); pos;) {
    CString name;
    resbuf* chain = nullptr;
    xdata.GetNextAssoc(&pos, &name, &chain);
    // Counts values alone: the application name and the braces are not part of the chain, which
    // leaves two items for the first application and one for the second.
    seen.emplace_back(name, pwutRbLength(chain));
  }
  ASSERT_EQ(seen.size(), 2u);
  // The map's order is its own: in the drawing kApp came first.
  EXPECT_EQ(seen[0], std::make_pair(CString(kOtherApp), 1));
  EXPECT_EQ(seen[1], std::make_pair(CString(kApp), 2));

  resbuf* chain = nullptr;
  // The chain is lent from the map, so the test does not release it; ReleaseAllValues below
  // empties the map and reports how many entries it held.
  ASSERT_TRUE(xdata.GetValue(CString(kApp), chain));
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->restype, 1000);
  EXPECT_EQ(chain->rbnext->restype, 1071);
  EXPECT_EQ(xdata.ReleaseAllValues(), 2);
  EXPECT_EQ(xdata.GetStartPosition(), nullptr);
  EXPECT_EQ(xdata.ReleaseAllValues(), 0);
}

// Open with a pointer borrows an object that the caller keeps open; Open with an id opens the
// object itself and has to close it on the next Open, on Close or on destruction.
TEST_F(XdataStore, LentObjectsAreNeverClosedOwnedOnesAlways) {
  const PwDbObjectId otherId = addLine();
  PwDbObject* other = nullptr;
  ASSERT_EQ(pwdbOpenObject(other, otherId, PwDb::kForWrite), Pwdb::eOk);
  {
    ZarnXdata xdata;
    xdata.Open(m_line);
    EXPECT_TRUE(xdata.SetValue(kApp, 1));
    xdata.Open(other);
    EXPECT_TRUE(xdata.SetValue(kApp, 2));
    EXPECT_TRUE(m_line->isWriteEnabled()) << "switching to another lent object closes nothing";
  }
  EXPECT_TRUE(other->isWriteEnabled()) << "destruction closes no lent object";
  other->close();

  {
    ZarnXdata owned(otherId, PwDb::kForWrite);
    ASSERT_TRUE(owned.IsValid());
    EXPECT_TRUE(owned.SetValue(kApp, 3));
    // isClosed tries to open for write, so false means that the ZarnXdata still holds the line.
    EXPECT_FALSE(isClosed(otherId));
    owned.Open(m_line);
    EXPECT_TRUE(isClosed(otherId)) << "the next Open closes the owned object";
    // Holding the object for read is enough to keep a writer out, so isClosed is false here as
    // well.
    owned.Open(otherId, PwDb::kForRead);
    EXPECT_FALSE(isClosed(otherId));
  }
  EXPECT_TRUE(isClosed(otherId)) << "destruction closes the owned object";
  ZarnXdata closing(otherId, PwDb::kForRead);
  closing.Close();
  EXPECT_FALSE(closing.IsValid());
  EXPECT_TRUE(isClosed(otherId));

  // The same line addressed by its entity name, which has to lead to the data written through the
  // id.
  pw_name name;
  ASSERT_EQ(pwdbGetPwName(name, otherId), Pwdb::eOk);
  ZarnXdata byName(name, PwDb::kForRead);
  int value = 0;
  EXPECT_TRUE(byName.GetValue(kApp, &value, 0));
  // The last of the values written to this line: 2 through the lent pointer, then 3 through the
  // owned one.
  EXPECT_EQ(value, 3);
}

TEST_F(XdataStore, WithoutAWritableObjectEveryCallFails) {
  ZarnXdata none;
  // A name that belongs to no object, so opening it has to fail without harm.
  pw_name bogus = {0x7fffffffffffLL, 0};
  ZarnXdata badName(bogus, PwDb::kForWrite);
  const PwDbObjectId erasedId = addLine();
  {
    PwDbObject* erased = nullptr;
    ASSERT_EQ(pwdbOpenObject(erased, erasedId, PwDb::kForWrite), Pwdb::eOk);
    erased->erase();
    // Closed after erasing, so the open below fails because the line is erased and not because it
    // is still held.
    erased->close();
  }
  ZarnXdata ofErased(erasedId, PwDb::kForWrite);
  ZarnXdata* cases[] = {&none, &badName, &ofErased};
  for (ZarnXdata* xdata : cases) {
    EXPECT_FALSE(xdata->IsValid());
    EXPECT_FALSE(xdata->SetValue(kApp, 1));
    EXPECT_FALSE(xdata->AddValue(kApp, 1));
    // Without an object the call has to fail before it writes through the null output.
    EXPECT_FALSE(xdata->GetValue(kApp, static_cast<int*>(nullptr), 0));
    EXPECT_FALSE(xdata->HasValue(kApp));
    EXPECT_FALSE(xdata->RemoveKey(kApp));
    EXPECT_EQ(xdata->GetKeys(nullptr), 0);
    EXPECT_EQ(xdata->GetAllValues(), 0);
  }

  // An object open for read refuses the write and keeps its data.
  ZarnXdata(m_line).SetValue(kApp, 1);
  // From write to read: the object stays open and readable, but a change is no longer allowed.
  m_line->downgradeOpen();
  ZarnXdata reading(m_line);
  EXPECT_FALSE(reading.SetValue(kApp, 2));
  int value = 0;
  EXPECT_TRUE(reading.GetValue(kApp, &value, 0));
  // Still the value from before, so the refused write did not clear the data first.
  EXPECT_EQ(value, 1);
}

TEST_F(XdataStore, AnObjectOfAnotherDrawingGetsItsApplicationRegisteredThere) {
  // Not the working database, so registering the name in the current drawing would leave the
  // line's own drawing without it.
  PwDbDatabase side;
  const PwDbObjectId sideLine = addLine(&side);
  ZarnXdata xdata(sideLine, PwDb::kForWrite);
  ASSERT_TRUE(xdata.IsValid());
  EXPECT_TRUE(xdata.SetValue(kApp, L"side"));
  EXPECT_TRUE(side.isApplicationRegistered(kApp));
  // Closes the line while its database still exists.
  xdata.Close();
}

// The context matters for points: code 10 is a 3D point in context 1 and a 2D point in context 7,
// and in context 3 code 15 is 2D while 16 is 3D. Types given directly, such as RTSTR or 5100, come
// back unchanged. The extended flag is 0 for 1001, 1002 and 1005 although they lie in the same
// range as the flagged codes.
TEST(XdataTypeTable, TypesFollowTheValueTypesOfTheCodeRanges) {
  struct Case {
    int code;
    int context;
    int type;
    int extended;
  } cases[] = {
      {1001, 1, 0, 0},         {1002, 1, 0, 0},         {1005, 1, 1005, 0},      {1000, 1, RTSTR, 1},
      {1003, 1, RTSTR, 1},     {1004, 1, RTNONE, 1},    {1010, 1, RT3DPOINT, 1}, {1011, 1, RT3DPOINT, 1},
      {1012, 1, RT3DPOINT, 1}, {1013, 1, RT3DPOINT, 1}, {1040, 1, RTREAL, 1},    {1042, 1, RTREAL, 1},
      {1070, 1, RTSHORT, 1},   {1071, 1, RTLONG, 1},    {90, 1, RTLONG, 0},      {99, 1, RTLONG, 0},
      {70, 1, RTSHORT, 0},     {1, 1, RTSTR, 0},        {40, 1, RTREAL, 0},      {50, 1, RTANG, 0},
      {140, 1, RTREAL, 0},     {10, 1, RT3DPOINT, 0},   {10, 7, RTPOINT, 0},     {15, 3, RTPOINT, 0},
      {16, 3, RT3DPOINT, 0},   {210, 1, RT3DPOINT, 0},  {290, 1, RTSHORT, 0},    {320, 1, 1005, 0},
      {330, 1, RTENAME, 0},    {-1, 1, RTENAME, 0},     {80, 1, RTNONE, 0},      {160, 1, RTNONE, 0},
      {310, 1, RTNONE, 0},     {999, 1, RTSTR, 0},      {RTSTR, 1, RTSTR, 0},    {5100, 1, 5100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " context " << c.context);
    // Neither 0 nor 1, so a call that leaves the flag unset fails the comparison.
    int extended = -1;
    EXPECT_EQ(XdataTypes::RtDataType(c.code, c.context, &extended), c.type);
    EXPECT_EQ(extended, c.extended);
  }
  // The flag is optional: a null pointer must be accepted and the type still returned.
  EXPECT_EQ(XdataTypes::RtDataType(1000, 1, nullptr), RTSTR);
}

}  // namespace
