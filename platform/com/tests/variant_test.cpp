/*
 * Checks the conversion, copying and array helpers for VARIANT values. A table drives the scalar
 * conversions, and the remaining tests follow ownership: what a copy shares, what it duplicates,
 * and who frees a value after a move or detach. Those that own strings, arrays or objects keep
 * them in an inner block so that the destructors run before the live counts are compared.
 */
#include <gtest/gtest.h>

#include "com/tests/test_interfaces.h"

namespace {

CComVariant text(const wchar_t* s) { return CComVariant(s); }

}  // namespace

TEST(VariantChangeType, ConvertsNumbersBoolAndTextAsAutomationDoes) {
  struct Case {
    const char* name;
    CComVariant from;
    VARTYPE to;
    HRESULT status;
    // Ignored for rows that expect a failure, because the loop moves on before reading it.
    double value;  // the converted number, read back as a double
  };
  const Case cases[] = {
      {"long to double", CComVariant(7), VT_R8, S_OK, 7.0},
      {"text to double", text(L" 12.5 "), VT_R8, S_OK, 12.5},
      {"text to long", text(L"-42"), VT_I4, S_OK, -42},
      {"half rounds to even (down)", CComVariant(2.5), VT_I4, S_OK, 2},
      {"half rounds to even (up)", CComVariant(3.5), VT_I4, S_OK, 4},
      {"negative rounds to nearest", CComVariant(-1.6), VT_I4, S_OK, -2},
      {"too big for a long", CComVariant(1e10), VT_I4, DISP_E_OVERFLOW, 0},
      {"too big for a short", CComVariant(40000), VT_I2, DISP_E_OVERFLOW, 0},
      {"true is -1", CComVariant(true), VT_I4, S_OK, -1},
      {"non-zero is true", CComVariant(0.25), VT_BOOL, S_OK, -1},
      {"text true", text(L"True"), VT_BOOL, S_OK, -1},
      {"empty is zero", CComVariant(), VT_R8, S_OK, 0},
      {"text that is no number", text(L"12a"), VT_R8, DISP_E_TYPEMISMATCH, 0},
      {"decimal comma is no number", text(L"1,5"), VT_R8, DISP_E_TYPEMISMATCH, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComVariant out;
    ASSERT_EQ(VariantChangeType(&out, &c.from, 0, c.to), c.status);
    if (c.status != S_OK) {
      EXPECT_EQ(out.vt, VT_EMPTY) << "a failed conversion leaves the target alone";
      continue;
    }
    EXPECT_EQ(out.vt, c.to);
    double back = 0;
    // Reading back goes through the variant's own type, and true counts as -1 there, which is why
    // the VT_BOOL rows expect -1 even for a source of 0.25.
    ASSERT_TRUE(pwcom::variantToDouble(out, &back));
    EXPECT_DOUBLE_EQ(back, c.value);
  }
}

TEST(VariantChangeType, WritesNumbersAsTextWithoutLocale) {
  const pwcom::LiveCounts before;
  {
    CComVariant v(1234.5);
    // Without a source argument the value is converted in place, so its old content must stay
    // readable until the text has been made.
    ASSERT_EQ(v.ChangeType(VT_BSTR), S_OK);
    EXPECT_EQ(std::wstring(v.bstrVal), L"1234.5");
    CComVariant n(-3);
    ASSERT_EQ(n.ChangeType(VT_BSTR), S_OK);
    EXPECT_EQ(std::wstring(n.bstrVal), L"-3");
    CComVariant null;
    // Null carries no content, so setting the type by hand leaves nothing to release.
    null.vt = VT_NULL;
    EXPECT_EQ(null.ChangeType(VT_I4), DISP_E_TYPEMISMATCH);
  }
  EXPECT_EQ(pwcom::LiveCounts(), before);
}

TEST(Variant, CopyIsDeepAndClearReleasesWhatItHolds) {
  const pwcom::LiveCounts before;
  {
    CComPtr<ITestShape> shape(new TestSquare(1));
    CComVariant object(static_cast<IDispatch*>(shape.p));
    CComVariant objectCopy(object);
    // An object is shared: the copy holds the same pointer and one more reference. Arrays, below,
    // are duplicated.
    EXPECT_EQ(objectCopy.pdispVal, object.pdispVal);

    const double values[] = {1, 2, 3};
    CComVariant array;
    ASSERT_EQ(pwcom::makeDoubleArray(values, 3, &array), S_OK);
    CComVariant arrayCopy(array);
    ASSERT_NE(arrayCopy.parray, array.parray) << "an array is copied, not shared";
    // Writing through the copy and reading the original shows that the elements have separate
    // storage.
    static_cast<double*>(arrayCopy.parray->pvData)[0] = 99;
    EXPECT_EQ(static_cast<double*>(array.parray->pvData)[0], 1);

    CComVariant s(L"text");
    CComVariant moved(std::move(s));
    EXPECT_EQ(s.vt, VT_EMPTY);
    VARIANT raw;
    // Detach clears its target before filling it, so a raw VARIANT has to be initialised first. It
    // has no destructor either, hence the explicit VariantClear below.
    VariantInit(&raw);
    moved.Detach(&raw);
    EXPECT_EQ(moved.vt, VT_EMPTY);
    VariantClear(&raw);
  }
  EXPECT_EQ(pwcom::LiveCounts(), before);
}

TEST(ReadDoubleArray, ReadsOneDimensionFromItsLowerBoundAndRefusesOtherShapes) {
  const pwcom::LiveCounts before;
  {
    // Ten values are three points and one stray value; the reader gives all ten.
    CComVariant doubles;
    const double values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The lower bound of 1 must not shift the result: reading starts at the first stored element.
    ASSERT_EQ(pwcom::makeDoubleArray(values, 10, &doubles, 1), S_OK);
    std::vector<double> read;
    ASSERT_EQ(pwcom::readDoubleArray(doubles, &read), S_OK);
    EXPECT_EQ(read, std::vector<double>(values, values + 10));

    // Variants holding numbers of several types.
    SAFEARRAY* mixed = SafeArrayCreateVector(VT_VARIANT, 0, 3);
    const CComVariant items[] = {CComVariant(1.5), CComVariant(2), CComVariant(short{3})};
    // The array stores copies, so items still frees its own values.
    for (LONG i = 0; i < 3; ++i) ASSERT_EQ(SafeArrayPutElement(mixed, &i, &items[i]), S_OK);
    CComVariant holder;
    // Setting the type and pointer by hand makes holder the owner of the array, so it is not
    // destroyed separately.
    holder.vt = VT_ARRAY | VT_VARIANT;
    holder.parray = mixed;
    ASSERT_EQ(pwcom::readDoubleArray(holder, &read), S_OK);
    EXPECT_EQ(read, (std::vector<double>{1.5, 2, 3}));

    const SAFEARRAYBOUND bounds[] = {{2, 0}, {3, 0}};
    CComVariant twoDims;
    twoDims.vt = VT_ARRAY | VT_R8;
    twoDims.parray = SafeArrayCreate(VT_R8, 2, bounds);
    EXPECT_EQ(pwcom::readDoubleArray(twoDims, &read), E_INVALIDARG);
    // The three numbers from the previous read are gone: a refused read empties the output and
    // does not leave old values behind.
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(pwcom::readDoubleArray(CComVariant(1.0), &read), E_INVALIDARG);
  }
  EXPECT_EQ(pwcom::LiveCounts(), before);
}
