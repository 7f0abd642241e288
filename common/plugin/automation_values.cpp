/*
 * Converts between the arrays that automation calls pass in VARIANTs and plain C++ numbers.
 * Integers are decoded here, element by element, by the array's element type. Doubles go through
 * the pwcom helpers, except where viewDoubles can point straight into the array's own memory.
 */
#include "common/plugin/automation_values.h"

#include <cstring>

namespace reb {
namespace {

// Reads the value in place, so element must point to storage of the type vt names. Floating-point,
// Boolean and other types give false.
bool integerOf(VARTYPE vt, const void* element, long long& value) {
  switch (vt) {
    case VT_I1:
      value = *static_cast<const signed char*>(element);
      return true;
    case VT_UI1:
      value = *static_cast<const unsigned char*>(element);
      return true;
    case VT_I2:
      value = *static_cast<const short*>(element);
      return true;
    case VT_UI2:
      value = *static_cast<const unsigned short*>(element);
      return true;
    case VT_I4:
    case VT_INT:
      value = *static_cast<const std::int32_t*>(element);
      return true;
    case VT_UI4:
    case VT_UINT:
      value = *static_cast<const std::uint32_t*>(element);
      return true;
    case VT_I8:
    case VT_UI8: {
      std::int64_t v = 0;
      std::memcpy(&v, element, sizeof v);
      value = v;
      return true;
    }
    case VT_VARIANT: {
      const auto* v = static_cast<const VARIANT*>(element);
      if (v->vt & VT_ARRAY) return false;
      // The members of a VARIANT's union share one address, so &v->llVal serves for whichever type
      // v->vt names.
      return v->vt == VT_VARIANT ? false : integerOf(v->vt, &v->llVal, value);
    }
    default:
      return false;
  }
}

}  // namespace

bool readIntegerArray(const VARIANT& value, std::vector<long long>& integers) {
  integers.clear();
  const VARIANT* v = &value;
  // One reference to another VARIANT is followed first; the array found there may again be held
  // directly or by reference.
  if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal) v = v->pvarVal;
  SAFEARRAY* array = nullptr;
  if (v->vt & VT_BYREF) {
    if (!(v->vt & VT_ARRAY) || !v->pparray) return false;
    array = *v->pparray;
  } else if (v->vt & VT_ARRAY) {
    array = v->parray;
  }
  if (array == nullptr || SafeArrayGetDim(array) != 1) return false;
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(array, 1, &lower);
  SafeArrayGetUBound(array, 1, &upper);
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) return false;
  bool ok = true;
  // Counting offsets from 0 keeps the loop independent of the lower bound: bounds 1 to 3 give i =
  // 0, 1, 2. An empty array has upper = lower - 1, so nothing is read and the result is true.
  for (LONG i = 0; ok && i <= upper - lower; ++i) {
    long long n = 0;
    ok = integerOf(array->vt, static_cast<const char*>(data) + static_cast<size_t>(i) * array->cbElements, n);
    if (ok) integers.push_back(n);
  }
  SafeArrayUnaccessData(array);
  if (!ok) integers.clear();
  return ok;
}

bool readDoubles(const VARIANT& value, std::vector<double>& doubles) {
  return SUCCEEDED(pwcom::readDoubleArray(value, &doubles));
}

std::span<const double> viewDoubles(const VARIANT& value, std::vector<double>& copy) {
  // An array held by reference does not match this type and takes the copying path below.
  const SAFEARRAY* a = value.vt == (VT_ARRAY | VT_R8) ? value.parray : nullptr;
  if (a && SafeArrayGetDim(a) == 1 && a->cbElements == sizeof(double))
    return {static_cast<const double*>(a->pvData), a->rgsabound[0].cElements};
  readDoubles(value, copy);
  return copy;
}

CComVariant pointVariant(double x, double y, double z) {
  CComVariant v;
  const double values[3] = {x, y, z};
  pwcom::makeDoubleArray(values, 3, &v);
  return v;
}

}  // namespace reb
