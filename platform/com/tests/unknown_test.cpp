/*
 * Checks the reference counting and interface lookup of ComObject together with the smart pointers
 * that use them. TestSquare serves as the object: its refCount shows how many references are held
 * at each step, and the LiveCounts comparison at the end of a test shows that the last release
 * destroyed it.
 */
#include <gtest/gtest.h>

#include "com/tests/test_interfaces.h"

TEST(ComObject, OffersItsInterfacesTheirBasesAndOneIdentity) {
  const pwcom::LiveCounts before;
  {
    CComPtr<ITestShape> shape(new TestSquare(3));
    CComPtr<ITestNamed> named;
    ASSERT_EQ(shape.QueryInterface(&named), S_OK);
    double area = 0;
    EXPECT_EQ(shape->get_Area(&area), S_OK);
    EXPECT_DOUBLE_EQ(area, 9.0);

    // IUnknown is the same pointer whichever interface it is asked through: that is
    // how two references are known to name one object.
    CComPtr<IUnknown> u1, u2;
    ASSERT_EQ(shape->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(&u1)), S_OK);
    ASSERT_EQ(named->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(&u2)), S_OK);
    EXPECT_EQ(u1.p, u2.p);
    EXPECT_TRUE(named.IsEqualObject(shape));

    // Both interfaces have IDispatch as a base. The lookup tries the first listed interface and
    // its bases first, so the answer comes from the ITestShape side even when asked through named.
    CComPtr<IDispatch> generic;
    EXPECT_EQ(named.QueryInterface(&generic), S_OK);
    EXPECT_NE(generic.p, nullptr);
    EXPECT_EQ(pwcom::liveObjects(), before.objects + 1);
  }
  EXPECT_EQ(pwcom::LiveCounts(), before) << "the last release destroys the object";
}

TEST(ComObject, RefusesAnInterfaceItDoesNotOfferAndClearsTheOutPointer) {
  const pwcom::LiveCounts before;
  {
    CComPtr<ITestShape> shape(new TestSquare(1));
    // Starting from a junk value shows that a refusal overwrites the pointer with null.
    ITestOther* other = reinterpret_cast<ITestOther*>(0x1);
    EXPECT_EQ(shape->QueryInterface(ITestOther::kIid, reinterpret_cast<void**>(&other)), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(shape->QueryInterface(ITestOther::kIid, nullptr), E_POINTER);
    // The querying pointer reports a refusal by staying null.
    CComQIPtr<ITestOther> qi(shape.p);
    EXPECT_FALSE(qi);
  }
  EXPECT_EQ(pwcom::LiveCounts(), before);
}

TEST(CComPtr, EachHolderKeepsOneReferenceAndGivesItBack) {
  const pwcom::LiveCounts before;
  // The count starts at 0 and this raw pointer adds nothing to it, so square is usable just as
  // long as some holder below exists.
  auto* square = new TestSquare(2);
  {
    CComPtr<ITestShape> a(square);
    {
      CComPtr<ITestShape> b = a;
      CComPtr<ITestShape> c;
      c = b;
      // One reference each for a, b and c; the move that follows hands over c's without changing
      // the total.
      EXPECT_EQ(square->refCount(), 3u);
      CComPtr<ITestShape> moved(std::move(c));
      EXPECT_EQ(square->refCount(), 3u);
    }
    EXPECT_EQ(square->refCount(), 1u);
    ITestShape* out = nullptr;
    // CopyTo adds a reference for the receiver. Attach takes that one over without adding another,
    // so the count stays at 2.
    a.CopyTo(&out);
    EXPECT_EQ(square->refCount(), 2u);
    CComPtr<ITestShape> adopted;
    adopted.Attach(out);
    EXPECT_EQ(square->refCount(), 2u);
    // Handing a held pointer out for an out parameter releases what it held.
    CComPtr<ITestShape> reused(square);
    EXPECT_EQ(square->refCount(), 3u);
    // Taking the address empties the holder first, which leaves the references of a and adopted.
    ITestShape** slot = &reused;
    EXPECT_EQ(*slot, nullptr);
    EXPECT_EQ(square->refCount(), 2u);
  }
  EXPECT_EQ(pwcom::LiveCounts(), before);
}
