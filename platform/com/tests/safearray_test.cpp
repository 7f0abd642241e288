/*
 * Checks safe arrays through the plain functions and then through COleSafeArray: bounds,
 * addressing, locking and ownership of the contents. The tests that build arrays take a LiveCounts
 * snapshot first and compare it after the last destroy, which catches a forgotten element as well
 * as a forgotten array.
 */
#include <gtest/gtest.h>

#include "com/tests/test_interfaces.h"

TEST(SafeArray, VectorKeepsItsLowerBoundAndRefusesIndexesOutside) {
  const pwcom::LiveCounts before;
  SAFEARRAY* a = SafeArrayCreateVector(VT_R8, 1, 9);
  ASSERT_NE(a, nullptr);
  LONG lo = 0, hi = 0;
  EXPECT_EQ(SafeArrayGetLBound(a, 1, &lo), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(a, 1, &hi), S_OK);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 9);
  EXPECT_EQ(SafeArrayGetLBound(a, 2, &lo), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayGetDim(a), 1u);

  double* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(a, reinterpret_cast<void**>(&data)), S_OK);
  // Raw access counts from 0 whatever the lower bound is: data[0] is index 1 and data[8] is index
  // 9, which therefore reads back as 8 * 1.5 = 12.0.
  for (int i = 0; i < 9; ++i) data[i] = i * 1.5;
  // The outstanding access makes destroy refuse and keep the array, so the same pointer is still
  // valid for the calls below.
  EXPECT_EQ(SafeArrayDestroy(a), DISP_E_ARRAYISLOCKED) << "an array in use is not freed";
  ASSERT_EQ(SafeArrayUnaccessData(a), S_OK);

  double v = 0;
  const LONG first = 1, last = 9, outside = 0, beyond = 10;
  EXPECT_EQ(SafeArrayGetElement(a, &first, &v), S_OK);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(SafeArrayGetElement(a, &last, &v), S_OK);
  EXPECT_EQ(v, 12.0);
  EXPECT_EQ(SafeArrayGetElement(a, &outside, &v), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayPutElement(a, &beyond, &v), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(a), S_OK);
  EXPECT_EQ(pwcom::LiveCounts(), before);
}

TEST(SafeArray, TwoDimensionsOfVariantsAddressEveryCellOnce) {
  const pwcom::LiveCounts before;
  // A bound is the element count followed by the lower bound, so the valid indexes are 0 to 2 and
  // 0 to 3.
  const SAFEARRAYBOUND bounds[] = {{3, 0}, {4, 0}};  // three rows of four columns
  SAFEARRAY* a = SafeArrayCreate(VT_VARIANT, 2, bounds);
  ASSERT_NE(a, nullptr);
  for (LONG r = 0; r < 3; ++r) {
    for (LONG c = 0; c < 4; ++c) {
      const LONG index[] = {r, c};
      // The column stays below 10, so r * 10 + c differs for every cell (row 2, column 3 holds 23)
      // and two cells sharing storage would be noticed.
      CComVariant value(static_cast<int>(r * 10 + c));
      ASSERT_EQ(SafeArrayPutElement(a, index, &value), S_OK);
    }
  }
  LONG hi = 0;
  SafeArrayGetUBound(a, 2, &hi);
  EXPECT_EQ(hi, 3);
  for (LONG r = 0; r < 3; ++r) {
    for (LONG c = 0; c < 4; ++c) {
      const LONG index[] = {r, c};
      CComVariant value;
      ASSERT_EQ(SafeArrayGetElement(a, index, &value), S_OK);
      EXPECT_EQ(value.lVal, r * 10 + c);
    }
  }
  // Column 4 is one past the end. As a flat offset it would land on row 1, column 0, so an index
  // has to be checked against its own dimension and not against the total size.
  const LONG wrong[] = {0, 4};
  CComVariant value;
  EXPECT_EQ(SafeArrayGetElement(a, wrong, &value), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(a), S_OK);
  EXPECT_EQ(pwcom::LiveCounts(), before);
}

TEST(SafeArray, OwnsItsStringsAndObjectReferences) {
  const pwcom::LiveCounts before;
  {
    CComPtr<ITestShape> shape(new TestSquare(1));
    SAFEARRAY* strings = SafeArrayCreateVector(VT_BSTR, 0, 2);
    const LONG i0 = 0, i1 = 1;
    CComBSTR name(L"Achse 1");
    // Strings and object pointers are passed as the pointer itself, whereas numbers and variants
    // are passed by address.
    ASSERT_EQ(SafeArrayPutElement(strings, &i0, name.m_str), S_OK);
    ASSERT_EQ(SafeArrayPutElement(strings, &i0, L"replaced"), S_OK) << "the old element is freed";
    ASSERT_EQ(SafeArrayPutElement(strings, &i1, L"Achse 2"), S_OK);
    CComBSTR out;
    ASSERT_EQ(SafeArrayGetElement(strings, &i0, &out), S_OK);
    EXPECT_EQ(out.str(), L"replaced");

    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(strings, &copy), S_OK);
    // Destroying the source first proves that the copy holds strings of its own.
    EXPECT_EQ(SafeArrayDestroy(strings), S_OK);
    BSTR kept = nullptr;
    ASSERT_EQ(SafeArrayGetElement(copy, &i1, &kept), S_OK);
    EXPECT_EQ(std::wstring(kept), L"Achse 2");
    SysFreeString(kept);
    EXPECT_EQ(SafeArrayDestroy(copy), S_OK);

    SAFEARRAY* objects = SafeArrayCreateVector(VT_DISPATCH, 0, 1);
    // The array adds its own reference to the one held by shape, and destroying the array gives it
    // back: 1, 2, then 1 again.
    ASSERT_EQ(SafeArrayPutElement(objects, &i0, static_cast<IDispatch*>(shape.p)), S_OK);
    EXPECT_EQ(static_cast<TestSquare*>(shape.p)->refCount(), 2u);
    EXPECT_EQ(SafeArrayDestroy(objects), S_OK);
    EXPECT_EQ(static_cast<TestSquare*>(shape.p)->refCount(), 1u);
  }
  EXPECT_EQ(pwcom::LiveCounts(), before);
}

TEST(SafeArray, RefusesUnknownElementTypesAndShapes) {
  // The bound itself is valid, so each call below is refused for one reason: the element type, no
  // dimensions, or one dimension too many.
  const SAFEARRAYBOUND bound{1, 0};
  EXPECT_EQ(SafeArrayCreate(VT_NULL, 1, &bound), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_R8, 0, &bound), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_R8, kSafeArrayMaxDims + 1, &bound), nullptr);
}

TEST(COleSafeArray, BuildsOneDimensionAndThrowsOnBadUse) {
  const pwcom::LiveCounts before;
  {
    const double pairs[] = {-5.0, 101.25, 0.0, 102.0, -9999999, -9999999};
    COleSafeArray values;
    values.CreateOneDim(VT_R8, 6, pairs);
    EXPECT_EQ(values.vt, VT_ARRAY | VT_R8);
    EXPECT_EQ(values.GetOneDimSize(), 6u);
    long index = 1;
    double v = 0;
    values.GetElement(&index, &v);
    EXPECT_EQ(v, 101.25);
    // Six elements from lower bound 0 end at index 5, so 6 is the first index outside.
    index = 6;
    EXPECT_THROW(values.GetElement(&index, &v), COleException);

    COleSafeArray copy(values);
    // The array passes from copy to handed to taken without being duplicated. Each giver is left
    // VT_EMPTY, so it is freed once, by taken.
    VARIANT handed = copy.Detach();
    EXPECT_EQ(copy.vt, VT_EMPTY);
    COleSafeArray taken;
    taken.Attach(handed);
    EXPECT_EQ(handed.vt, VT_EMPTY);
    EXPECT_EQ(taken.GetOneDimSize(), 6u);
    // A value that is no array is refused at construction.
    EXPECT_THROW(COleSafeArray(CComVariant(1.0)), COleException);
  }
  EXPECT_EQ(pwcom::LiveCounts(), before);
}
