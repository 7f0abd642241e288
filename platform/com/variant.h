// Automation values. A VARIANT holds one value whose type its `vt` names; it owns what
// it holds (a BSTR, a reference to an object, a safe array) and VariantClear frees it.
//
// Types offered: VT_EMPTY, VT_NULL, VT_I2, VT_I4, VT_I8, VT_INT, VT_UI1, VT_UI2, VT_UI4,
// VT_UINT, VT_R4, VT_R8, VT_BOOL (16-bit, VARIANT_TRUE = -1), VT_BSTR, VT_DISPATCH,
// VT_UNKNOWN, VT_ERROR, VT_DATE (a double) and VT_ARRAY combined with an element type.
// VT_BYREF values point at storage the VARIANT does not own.
#pragma once

#include <string>
#include <vector>

#include "com/bstr.h"
#include "com/unknown.h"

using VARTYPE = unsigned short;
using VARIANT_BOOL = short;
using DATE = double;
using USHORT = unsigned short;
using SHORT = short;
using INT = int;
using CHAR = char;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0fff,
};

struct SAFEARRAY;
using LPSAFEARRAY = SAFEARRAY*;

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    CHAR cVal;
    USHORT uiVal;
    ULONG ulVal;
    ULONGLONG ullVal;
    INT intVal;
    UINT uintVal;
    BYTE* pbVal;
    SHORT* piVal;
    LONG* plVal;
    double* pdblVal;
    VARIANT_BOOL* pboolVal;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    VARIANT* pvarVal;
    void* byref;
  };
};
using VARIANTARG = VARIANT;

#define V_VT(v) ((v)->vt)
#define V_I4(v) ((v)->lVal)
#define V_R8(v) ((v)->dblVal)
#define V_BOOL(v) ((v)->boolVal)
#define V_BSTR(v) ((v)->bstrVal)
#define V_DISPATCH(v) ((v)->pdispVal)
#define V_UNKNOWN(v) ((v)->punkVal)
#define V_ARRAY(v) ((v)->parray)

void VariantInit(VARIANT* v);
// Frees what v holds and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* v);
// Deep copy: strings and arrays are copied, objects get a reference. dest is cleared first.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* source);
// Converts between the number types, VT_BOOL and VT_BSTR (numbers as text in the C
// locale, text parsed without locale). DISP_E_TYPEMISMATCH when the value has no such
// form, DISP_E_OVERFLOW when it does not fit. dest may equal source.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, USHORT flags, VARTYPE vt);

// Owns one VARIANT.
class CComVariant : public VARIANT {
 public:
  CComVariant() { VariantInit(this); }
  CComVariant(const VARIANT& other);  // NOLINT
  CComVariant(const CComVariant& other);
  CComVariant(CComVariant&& other) noexcept;
  CComVariant(bool value);  // NOLINT: VT_BOOL
  CComVariant(int value);   // NOLINT: VT_I4
  CComVariant(long value);  // NOLINT: VT_I4, as the automation long is 32-bit
  CComVariant(short value);  // NOLINT: VT_I2
  CComVariant(double value);  // NOLINT: VT_R8
  CComVariant(LPCOLESTR text);  // NOLINT: VT_BSTR (VT_EMPTY for null)
  CComVariant(IDispatch* object);  // NOLINT: VT_DISPATCH, adds a reference
  CComVariant(IUnknown* object);   // NOLINT: VT_UNKNOWN, adds a reference
  // VT_ARRAY | element type; the array is copied.
  explicit CComVariant(const SAFEARRAY* array);
  ~CComVariant() { VariantClear(this); }
  CComVariant& operator=(const CComVariant& other);
  CComVariant& operator=(CComVariant&& other) noexcept;

  HRESULT Clear() { return VariantClear(this); }
  HRESULT Copy(const VARIANT* source) { return VariantCopy(this, source); }
  HRESULT ChangeType(VARTYPE vt, const VARIANT* source = nullptr);
  // Takes over source, which is left VT_EMPTY.
  HRESULT Attach(VARIANT* source);
  // Hands the value to dest (cleared first); this is left VT_EMPTY.
  HRESULT Detach(VARIANT* dest);
};

namespace pwcom {

// Reads a VARIANT as a number (any number type or VT_BOOL). False otherwise.
bool variantToDouble(const VARIANT& v, double* value);
bool variantToLong(const VARIANT& v, LONG* value);

// A one-dimensional VT_R8 array of the values, lower bound lbound, in a VARIANT.
HRESULT makeDoubleArray(const double* values, size_t count, VARIANT* result, LONG lbound = 0);
// An array of count doubles (zero) put into result, for the caller to fill in place;
// nullptr when it cannot be made.
double* newDoubleArray(size_t count, VARIANT* result, LONG lbound = 0);
// The doubles of a one-dimensional array (VT_R8, or VT_VARIANT holding numbers), read
// from its lower bound. E_INVALIDARG for any other shape (no array, more dimensions,
// elements that are not numbers); values is then empty.
HRESULT readDoubleArray(const VARIANT& v, std::vector<double>* values);

}  // namespace pwcom
