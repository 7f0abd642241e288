/*
 * Wraps the plain SafeArray functions in an owning VARIANT and turns their failure statuses into
 * COleException through check. The Create functions build a new array first and only then clear
 * the old one and take the new one in, so a failed build leaves the holder as it was. Element and
 * bound access goes through array(), which refuses a holder without an array.
 */
#include "com/olesafearray.h"

#include <cstring>
#include <vector>

namespace {

void check(HRESULT hr) {
  if (FAILED(hr)) AfxThrowOleException(hr);
}

// The class library's long is the automation long (32 bits).
std::vector<LONG> indexVector(const long* indices, UINT dims) {
  std::vector<LONG> v(dims);
  for (UINT i = 0; i < dims; ++i) v[i] = static_cast<LONG>(indices[i]);
  return v;
}

}  // namespace

COleSafeArray::COleSafeArray(const VARIANT& source) {
  // The assignment below copies over this variant, so it must be a valid empty one first.
  VariantInit(this);
  *this = source;
}

// Without the cast this constructor would delegate to itself.
COleSafeArray::COleSafeArray(const COleSafeArray& source) : COleSafeArray(static_cast<const VARIANT&>(source)) {}

COleSafeArray& COleSafeArray::operator=(const COleSafeArray& source) {
  return *this = static_cast<const VARIANT&>(source);
}

COleSafeArray& COleSafeArray::operator=(const VARIANT& source) {
  if (&source == this) return *this;
  if (!(source.vt & VT_ARRAY)) AfxThrowOleException(DISP_E_TYPEMISMATCH);
  check(VariantCopy(this, &source));
  return *this;
}

void COleSafeArray::CreateOneDim(VARTYPE vt, DWORD count, const void* data, long lbound) {
  SAFEARRAY* a = SafeArrayCreateVector(vt, static_cast<LONG>(lbound), count);
  // Nothing has been cleared yet, so the held array survives this throw.
  if (!a) AfxThrowOleException(E_OUTOFMEMORY);
  if (data && count > 0) {
    for (DWORD i = 0; i < count; ++i) {
      // Indices start at the lower bound: lbound 1 and count 3 fill elements 1, 2 and 3.
      const LONG index = static_cast<LONG>(lbound + static_cast<long>(i));
      const void* element = static_cast<const char*>(data) + static_cast<size_t>(i) * a->cbElements;
      // Strings and objects are given by value in the source buffer.
      const void* value = element;
      // The buffer holds the pointers, while SafeArrayPutElement expects the pointer itself for
      // these types, so it is loaded here.
      if (vt == VT_BSTR || vt == VT_UNKNOWN || vt == VT_DISPATCH) value = *static_cast<void* const*>(element);
      const HRESULT hr = SafeArrayPutElement(a, &index, value);
      if (FAILED(hr)) {
        SafeArrayDestroy(a);
        AfxThrowOleException(hr);
      }
    }
  }
  Clear();
  this->vt = static_cast<VARTYPE>(VT_ARRAY | vt);
  parray = a;
}

void COleSafeArray::Create(VARTYPE vt, DWORD dims, const DWORD* counts) {
  std::vector<SAFEARRAYBOUND> bounds(dims);
  for (DWORD i = 0; i < dims; ++i) bounds[i] = SAFEARRAYBOUND{counts[i], 0};
  Create(vt, dims, bounds.data());
}

void COleSafeArray::Create(VARTYPE vt, DWORD dims, const SAFEARRAYBOUND* bounds) {
  SAFEARRAY* a = SafeArrayCreate(vt, dims, bounds);
  if (!a) AfxThrowOleException(E_INVALIDARG);
  Clear();
  this->vt = static_cast<VARTYPE>(VT_ARRAY | vt);
  parray = a;
}

void COleSafeArray::Clear() { check(VariantClear(this)); }

void COleSafeArray::Attach(VARIANT& source) {
  if (!(source.vt & VT_ARRAY)) AfxThrowOleException(DISP_E_TYPEMISMATCH);
  Clear();
  static_cast<VARIANT&>(*this) = source;
  // Resets source without freeing: the array now belongs to this holder, and clearing source would
  // destroy it.
  VariantInit(&source);
}

VARIANT COleSafeArray::Detach() {
  VARIANT v = *this;
  // Only forgets the array; the caller must now clear the returned variant.
  VariantInit(this);
  return v;
}

SAFEARRAY* COleSafeArray::array() const {
  if (!(vt & VT_ARRAY) || !parray) AfxThrowOleException(E_INVALIDARG);
  // A by-reference variant holds the address of an array pointer, which needs one more step.
  return (vt & VT_BYREF) ? *pparray : parray;
}

DWORD COleSafeArray::GetDim() const { return SafeArrayGetDim(array()); }

DWORD COleSafeArray::GetOneDimSize() const {
  long lo = 0, hi = 0;
  GetLBound(1, &lo);
  GetUBound(1, &hi);
  // Bounds are inclusive: 1 to 3 gives 3, and an empty array from 0 has upper bound -1 and gives
  // 0.
  return static_cast<DWORD>(hi - lo + 1);
}

void COleSafeArray::GetLBound(DWORD dim, long* lbound) const {
  LONG v = 0;
  check(SafeArrayGetLBound(array(), dim, &v));
  *lbound = v;
}

void COleSafeArray::GetUBound(DWORD dim, long* ubound) const {
  LONG v = 0;
  check(SafeArrayGetUBound(array(), dim, &v));
  *ubound = v;
}

DWORD COleSafeArray::GetElemSize() const { return SafeArrayGetElemsize(array()); }

void COleSafeArray::GetElement(long* indices, void* value) const {
  SAFEARRAY* a = array();
  // Reads one index per dimension, so indices must have at least cDims entries.
  const auto idx = indexVector(indices, a->cDims);
  check(SafeArrayGetElement(a, idx.data(), value));
}

void COleSafeArray::PutElement(long* indices, const void* value) {
  SAFEARRAY* a = array();
  const auto idx = indexVector(indices, a->cDims);
  check(SafeArrayPutElement(a, idx.data(), value));
}

void COleSafeArray::AccessData(void** data) { check(SafeArrayAccessData(array(), data)); }

void COleSafeArray::UnaccessData() { check(SafeArrayUnaccessData(array())); }
