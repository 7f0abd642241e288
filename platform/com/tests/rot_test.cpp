/*
 * Checks the two ways from a class identifier to an object: looking up a running one in the table
 * and creating a new one through a registered factory. Both tests undo their registrations before
 * comparing live counts, since the table is process-wide and holds references of its own.
 */
#include <gtest/gtest.h>

#include "com/tests/test_interfaces.h"

namespace {
const wchar_t* const kProgId = L"Test.Shape.1";
}

TEST(RunningObjectTable, FindsTheRegisteredObjectByProgIdAndHoldsItUntilRevoked) {
  const pwcom::LiveCounts before;
  const CLSID clsid = pwcom::classIdFor(kProgId);
  ASSERT_EQ(pwcom::registerProgId(kProgId, clsid), S_OK);

  CLSID found{};
  EXPECT_EQ(CLSIDFromProgID(L"test.SHAPE.1", &found), S_OK) << "program identifiers ignore case";
  EXPECT_EQ(found, clsid);
  EXPECT_EQ(CLSIDFromProgID(L"Test.Shape.2", &found), CO_E_CLASSSTRING);

  // A non-null junk value shows that a failed lookup writes null and does not just leave the
  // pointer as it was.
  IUnknown* object = reinterpret_cast<IUnknown*>(0x1);
  EXPECT_EQ(GetActiveObject(clsid, nullptr, &object), MK_E_UNAVAILABLE);
  EXPECT_EQ(object, nullptr);

  DWORD registration = 0;
  {
    CComPtr<ITestShape> shape(new TestSquare(4));
    ASSERT_EQ(RegisterActiveObject(shape, clsid, ACTIVEOBJECT_STRONG, &registration), S_OK);
  }
  // The local pointer has gone out of scope, so the one object left is held by the strong
  // registration.
  EXPECT_EQ(pwcom::liveObjects(), before.objects + 1) << "the table keeps the object alive";
  {
    CComPtr<IUnknown> running;
    ASSERT_EQ(GetActiveObject(clsid, nullptr, &running), S_OK);
    CComQIPtr<ITestShape> shape(running);
    ASSERT_TRUE(shape);
    double area = 0;
    shape->get_Area(&area);
    EXPECT_EQ(area, 16.0);
  }
  EXPECT_EQ(RevokeActiveObject(registration, nullptr), S_OK);
  // A registration number is used up by the first revoke, so a second one is refused.
  EXPECT_EQ(RevokeActiveObject(registration, nullptr), E_INVALIDARG);
  EXPECT_EQ(GetActiveObject(clsid, nullptr, &object), MK_E_UNAVAILABLE);
  pwcom::unregisterProgId(kProgId);
  EXPECT_EQ(CLSIDFromProgID(kProgId, &found), CO_E_CLASSSTRING);
  EXPECT_EQ(pwcom::LiveCounts(), before);
}

TEST(RunningObjectTable, ClassIdentifiersAreStableAndDistinct) {
  EXPECT_EQ(pwcom::classIdFor(L"Plotwyn.Application.25"), pwcom::classIdFor(L"PLOTWYN.APPLICATION.25"));
  EXPECT_NE(pwcom::classIdFor(L"Plotwyn.Application.25"), pwcom::classIdFor(L"Plotwyn.Application.24"));
  GUID parsed{};
  // The text form must parse back to the same identifier.
  const CLSID id = pwcom::classIdFor(L"Excel.Application");
  ASSERT_TRUE(guidFromString(guidToString(id).c_str(), &parsed));
  EXPECT_EQ(parsed, id);
  EXPECT_FALSE(guidFromString(L"{not-a-guid}", &parsed));
}

TEST(CoCreateInstance, MakesObjectsOfRegisteredClassesOnly) {
  const pwcom::LiveCounts before;
  const CLSID clsid = pwcom::classIdFor(L"Test.Factory");
  CComPtr<ITestShape> shape;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ITestShape::kIid, reinterpret_cast<void**>(&shape)),
            REGDB_E_CLASSNOTREG);
  // The new object starts with a count of 0. The CComPtr adds the first reference, QueryInterface
  // adds the caller's, and leaving the lambda drops the first, so the caller ends up with the
  // single reference; if the interface is refused, the object is destroyed here.
  pwcom::registerClassFactory(clsid, [](REFIID iid, void** out) {
    CComPtr<IUnknown> object(static_cast<ITestShape*>(new TestSquare(2)));
    return object->QueryInterface(iid, out);
  });
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ITestShape::kIid, reinterpret_cast<void**>(&shape)), S_OK);
  double area = 0;
  shape->get_Area(&area);
  EXPECT_EQ(area, 4.0);
  // Released by hand because shape is still in scope when the counts are compared.
  shape.Release();
  pwcom::unregisterClassFactory(clsid);
  EXPECT_EQ(pwcom::LiveCounts(), before);
}
