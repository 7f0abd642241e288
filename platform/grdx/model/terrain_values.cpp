/*
 * Hands C++ values to automation callers through out-pointers. A null pointer gives E_POINTER
 * before anything is written.
 */
#include "grdx/model/terrain_values.h"

#include <cstring>

namespace grdx {
namespace {

template <typename T>
HRESULT giveArray(VARTYPE vt, const std::vector<T>& values, VARIANT* out) {
  // T must match the element size of vt, since the values are copied as raw bytes.
  if (!out) return E_POINTER;
  // VariantInit does not release old contents, so out must not own anything on entry.
  VariantInit(out);
  SAFEARRAY* a = SafeArrayCreateVector(vt, 0, static_cast<ULONG>(values.size()));
  if (!a) return E_OUTOFMEMORY;
  if (!values.empty()) std::memcpy(a->pvData, values.data(), values.size() * sizeof(T));
  out->vt = VT_ARRAY | vt;
  // The array now belongs to the caller's VARIANT, to be released with VariantClear.
  out->parray = a;
  return S_OK;
}

}  // namespace

HRESULT giveLongArray(const std::vector<LONG>& values, VARIANT* out) {
  static_assert(sizeof(LONG) == 4);
  return giveArray(VT_I4, values, out);
}

HRESULT giveLongLongArray(const std::vector<std::int64_t>& values, VARIANT* out) {
  return giveArray(VT_I8, values, out);
}

HRESULT giveDoubles(const std::vector<double>& values, VARIANT* out) {
  if (!out) return E_POINTER;
  VariantInit(out);
  return pwcom::makeDoubleArray(values.data(), values.size(), out);
}

HRESULT giveReal(double value, double* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

HRESULT giveBool(bool value, VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace grdx
