// Result-buffer typing and chains, xrecord chains and extended data.
#include <gtest/gtest.h>

#include <cstring>

#include "db_test_util.h"

namespace {

// Rows sit at the ends of the ranges and in the gaps between them, so that a shifted limit shows:
// 79 is still a 16-bit integer, 80 has no type and 90 is a 32-bit integer. The RT result types and
// the negative codes go through the same function as the group codes.
TEST(DbResbufTyping, GroupCodeRangesGiveTheValueType) {
  struct Case {
    int code;
    PwRbType type;
  } cases[] = {
      {0, PwRbType::kText},      {1, PwRbType::kText},      {9, PwRbType::kText},
      {10, PwRbType::kPoint},    {17, PwRbType::kPoint},    {20, PwRbType::kNone},
      {38, PwRbType::kReal},     {40, PwRbType::kReal},     {59, PwRbType::kReal},
      {60, PwRbType::kInt16},    {70, PwRbType::kInt16},    {79, PwRbType::kInt16},
      {80, PwRbType::kNone},     {90, PwRbType::kInt32},    {99, PwRbType::kInt32},
      {100, PwRbType::kText},    {105, PwRbType::kText},    {110, PwRbType::kPoint},
      {140, PwRbType::kReal},    {149, PwRbType::kReal},    {160, PwRbType::kInt64},
      {170, PwRbType::kInt16},   {210, PwRbType::kPoint},   {270, PwRbType::kInt16},
      {289, PwRbType::kInt16},   {290, PwRbType::kBool},    {300, PwRbType::kText},
      {310, PwRbType::kBinary},  {320, PwRbType::kHandle},  {330, PwRbType::kObjectId},
      {369, PwRbType::kObjectId}, {370, PwRbType::kInt16},  {390, PwRbType::kObjectId},
      {400, PwRbType::kInt16},   {410, PwRbType::kText},    {420, PwRbType::kInt32},
      {430, PwRbType::kText},    {440, PwRbType::kInt32},   {450, PwRbType::kInt64},
      {460, PwRbType::kReal},    {470, PwRbType::kText},    {480, PwRbType::kObjectId},
      {999, PwRbType::kText},    {1000, PwRbType::kText},   {1001, PwRbType::kText},
      {1004, PwRbType::kBinary}, {1005, PwRbType::kHandle}, {1010, PwRbType::kPoint},
      {1011, PwRbType::kPoint},  {1013, PwRbType::kPoint},  {1040, PwRbType::kReal},
      {1042, PwRbType::kReal},   {1070, PwRbType::kInt16},  {1071, PwRbType::kInt32},
      {1072, PwRbType::kNone},   {RTREAL, PwRbType::kReal}, {RTSTR, PwRbType::kText},
      {RTSHORT, PwRbType::kInt16}, {RTLONG, PwRbType::kInt32}, {RT3DPOINT, PwRbType::kPoint},
      {RTENAME, PwRbType::kObjectId}, {-1, PwRbType::kObjectId}, {-4, PwRbType::kText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(pwutRbType(c.code), c.type);
  }
  // Pins the number itself, because the other tests use RTNORM only by name and would not notice a
  // new value.
  EXPECT_EQ(RTNORM, 5100);
}

TEST(DbResbufChain, BuildListTakesEveryValueTypeAndCopiesDeeply) {
  const double point[3] = {1.5, -2.5, 3.25};
  unsigned char bytes[3] = {0x00, 0x7F, 0xFF};
  const pw_binary binary{3, bytes};
  // Nine pairs of code and value, closed by a 0. The value has to have the type its code calls
  // for: 160 gets a 64-bit literal, 310 the address of a pw_binary.
  resbuf* chain = pwutBuildList(1, L"Text", 10, point, 40, 0.1, 70, -5, 90, 70000, 160, 1LL << 40, 290, 1, 310,
                                &binary, 1005, L"1F", 0);
  ASSERT_NE(chain, nullptr);
  resbuf* copy = pwutCopyRb(chain);
  // The source goes before the copy is read, so a string or byte buffer still shared between the
  // two would be read after its release.
  pwutRelRb(chain);
  // Fatal on a wrong length, since the walk below follows rbnext without checking for null.
  ASSERT_EQ(pwutRbLength(copy), 9);
  resbuf* rb = copy;
  EXPECT_STREQ(rb->resval.rstring, L"Text");
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rpoint[2], 3.25);
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rreal, 0.1);
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rint, -5);
  rb = rb->rbnext;
  // 70000 is above the 16-bit limit of 32767; cut to 16 bits it would read 4464.
  EXPECT_EQ(rb->resval.rlong, 70000) << "code 90 keeps 32 bits";
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rint64, 1LL << 40);
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rint, 1);
  rb = rb->rbnext;
  // The length is checked first because memcmp reads three bytes. The data begins with 0x00, so a
  // copy that treated it as text would stop at once.
  ASSERT_EQ(rb->resval.rbinary.clen, 3);
  EXPECT_EQ(std::memcmp(rb->resval.rbinary.buf, bytes, 3), 0);
  rb = rb->rbnext;
  EXPECT_STREQ(rb->resval.rstring, L"1F");
  pwutRelRb(copy);
  EXPECT_EQ(pwutBuildList(1, L"a", 85, 1, 0), nullptr) << "a code without a type fails the whole list";
  // xdataText relies on this: it releases whatever xData returned, null included.
  EXPECT_EQ(pwutRelRb(nullptr), RTNORM);
}

using DbXrecords = DbTest;

// Makes a one-item chain by hand, which code 0 needs because pwutBuildList takes a 0 as the end of
// its list. The caller releases the item, with its string, through pwutRelRb.
resbuf* textItem(int code, const wchar_t* text) {
  resbuf* rb = pwutNewRb(code);
  rb->resval.rstring = pwutNewString(text);
  return rb;
}

TEST_F(DbXrecords, ChainKeepsEveryValueTypeAndRefusesWhatItCannotStore) {
  auto* xrecord = new PwDbXrecord();
  const PwDbObjectId id = addToNamedObjects(L"X", xrecord);
  const PwDbObjectId target = append(new PwDbPoint());
  pw_name name;
  // Code 330 takes a pw_name and not an object id, so the target is converted here and converted
  // back after reading.
  pwdbGetPwName(name, target);
  const double point[3] = {1, 2, 3};
  resbuf* chain = pwutBuildList(1, L"a", 10, point, 40, 2.5, 70, 7, 90, 70000, 330, name, 0);
  PwDbXrecord* open = nullptr;
  ASSERT_EQ(pwdbOpenObject(open, id, PwDb::kForWrite), Pwdb::eOk);
  ASSERT_EQ(open->setFromRbChain(chain), Pwdb::eOk);
  // The record has to hold its own copy, as this chain is gone long before rbChain reads the data
  // back.
  pwutRelRb(chain);

  struct Refused {
    const char* why;
    resbuf* chain;
  } refused[] = {
      {"structural code 0", textItem(0, L"LINE")},
      {"structural code 5", pwutBuildList(5, L"1F", 0)},
      {"subclass marker", pwutBuildList(100, L"x", 0)},
      {"extended data start", pwutBuildList(1001, L"APP", 0)},
      {"result type", pwutBuildList(RTSTR, L"x", 0)},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.why);
    // A list that failed to build would hand over null and test something other than the code
    // named in the row.
    ASSERT_NE(r.chain, nullptr);
    EXPECT_EQ(open->setFromRbChain(r.chain), Pwdb::eInvalidInput);
    pwutRelRb(r.chain);
  }
  // Arms a single refusal for the next call, which gets a chain that would otherwise be valid.
  pwdbRefuseOnce("PwDbXrecord::setFromRbChain");
  resbuf* other = pwutBuildList(1, L"other", 0);
  EXPECT_EQ(open->setFromRbChain(other), Pwdb::eRefused);
  pwutRelRb(other);
  open->close();

  ASSERT_EQ(pwdbOpenObject(open, id, PwDb::kForRead), Pwdb::eOk);
  EXPECT_EQ(open->setFromRbChain(nullptr), Pwdb::eNotOpenForWrite);
  resbuf* back = nullptr;
  ASSERT_EQ(open->rbChain(&back), Pwdb::eOk);
  open->close();
  // Six items are those of the first chain: 1, 10, 40, 70, 90 and 330. The assertion also guards
  // the rbnext steps below, where four steps reach code 90 and five reach 330.
  ASSERT_EQ(pwutRbLength(back), 6) << "the refused writes kept the chain";
  EXPECT_EQ(back->rbnext->rbnext->rbnext->rbnext->resval.rlong, 70000);
  PwDbObjectId linked;
  EXPECT_EQ(pwdbGetObjectId(linked, back->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rlname), Pwdb::eOk);
  EXPECT_EQ(linked, target);
  pwutRelRb(back);
}

using DbXdata = DbTest;

// Flattens a chain to "code:value " pieces for comparing whole parts at once. Only text and 1071
// show a value; other codes appear bare. A null app asks for the parts of all applications, and a
// null chain gives an empty string.
std::wstring xdataText(const PwDbObject* object, const wchar_t* app) {
  resbuf* chain = object->xData(app);
  std::wstring out;
  for (resbuf* rb = chain; rb; rb = rb->rbnext) {
    out += std::to_wstring(rb->restype) + L":";
    if (pwutRbType(rb->restype) == PwRbType::kText) out += rb->resval.rstring;
    if (rb->restype == 1071) out += std::to_wstring(rb->resval.rlong);
    out += L" ";
  }
  pwutRelRb(chain);
  return out;
}

TEST_F(DbXdata, EachApplicationsPartIsReplacedOnItsOwn) {
  const PwDbObjectId id = append(new PwDbLine());
  ASSERT_EQ(pwdbRegApp(L"GWX_LANE"), RTNORM);
  ASSERT_EQ(pwdbRegApp(L"ALIGNMENT_HANDLE"), RTNORM);
  EXPECT_EQ(pwdbRegApp(L"bad*name"), RTERROR);
  PwDbObject* obj = nullptr;
  ASSERT_EQ(pwdbOpenObject(obj, id, PwDb::kForWrite), Pwdb::eOk);
  // Each 1001 item starts the part of one application, so this one chain writes two.
  resbuf* both = pwutBuildList(1001, L"GWX_LANE", 1071, -1, 1001, L"ALIGNMENT_HANDLE", 1000, L"2A", 0);
  ASSERT_EQ(obj->setXData(both), Pwdb::eOk);
  pwutRelRb(both);
  // The name is given in lower case and still replaces the GWX_LANE part, which reads back in its
  // registered spelling and keeps its place ahead of the other.
  resbuf* lane = pwutBuildList(1001, L"gwx_lane", 1071, 2, 1000, L"x", 0);
  ASSERT_EQ(obj->setXData(lane), Pwdb::eOk);
  pwutRelRb(lane);
  EXPECT_EQ(xdataText(obj, L"GWX_LANE"), L"1001:GWX_LANE 1071:2 1000:x ");
  EXPECT_EQ(xdataText(obj, L"ALIGNMENT_HANDLE"), L"1001:ALIGNMENT_HANDLE 1000:2A ");
  EXPECT_EQ(xdataText(obj, nullptr), L"1001:GWX_LANE 1071:2 1000:x 1001:ALIGNMENT_HANDLE 1000:2A ");

  // An application name with nothing after it removes that part and leaves the other one alone.
  resbuf* remove = pwutBuildList(1001, L"GWX_LANE", 0);
  ASSERT_EQ(obj->setXData(remove), Pwdb::eOk);
  pwutRelRb(remove);
  EXPECT_EQ(obj->xData(L"GWX_LANE"), nullptr);
  EXPECT_EQ(xdataText(obj, nullptr), L"1001:ALIGNMENT_HANDLE 1000:2A ");

  struct Refused {
    const char* why;
    resbuf* chain;
    Pwdb::Status status;
  } refused[] = {
      {"no application first", pwutBuildList(1000, L"x", 0), Pwdb::eInvalidInput},
      {"not an extended-data code", pwutBuildList(1001, L"ALIGNMENT_HANDLE", 1, L"x", 0), Pwdb::eInvalidInput},
      {"application not registered", pwutBuildList(1001, L"NOT_REGISTERED", 1000, L"x", 0), Pwdb::eRegappIdNotFound},
      {"handle that is not hexadecimal", pwutBuildList(1001, L"ALIGNMENT_HANDLE", 1005, L"XYZ", 0), Pwdb::eInvalidInput},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.why);
    EXPECT_EQ(obj->setXData(r.chain), r.status);
    pwutRelRb(r.chain);
  }
  EXPECT_EQ(xdataText(obj, nullptr), L"1001:ALIGNMENT_HANDLE 1000:2A ") << "refused writes change nothing";
  // The same pointer stays open, now for reading only, so even a valid chain must be turned down.
  obj->downgradeOpen();
  resbuf* late = pwutBuildList(1001, L"ALIGNMENT_HANDLE", 1000, L"3B", 0);
  EXPECT_EQ(obj->setXData(late), Pwdb::eNotOpenForWrite);
  pwutRelRb(late);
  obj->close();
}

}  // namespace
