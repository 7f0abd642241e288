/*
 * Implements initialising, clearing, copying and converting a VARIANT, the owning CComVariant
 * wrapper, and helpers that move doubles into and out of arrays. A conversion follows references
 * with dereference, reduces the value to a Number through numberOf, and builds the target from
 * that, using toInteger for integers and textOf for text. A value without VT_BYREF owns its
 * string, array or object reference; a by-reference value and the output of dereference merely
 * borrow. Copies and conversions are finished in a local before the destination is cleared, so a
 * failed step leaves it as it was.
 */
#include "com/variant.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <limits>

#include "com/safearray.h"
#include "text/case_folding.h"
#include "text/trim.h"

namespace {

constexpr USHORT kAlphaBool = 0x02;  // VariantChangeType: bool to text as "True"/"False"

// The value a VARIANT holds after following one VT_BYREF.
bool dereference(const VARIANT* source, VARIANT* value) {
  *value = VARIANT{};
  // This is a shallow copy: value shares the source's string, array or object without a reference
  // of its own, so callers must not clear it and must finish with it before the source changes.
  if (!(source->vt & VT_BYREF)) {
    *value = *source;
    return true;
  }
  const VARTYPE vt = source->vt & ~VT_BYREF;
  // A reference to nowhere counts as unreadable; VariantChangeType turns this into
  // DISP_E_TYPEMISMATCH.
  if (!source->byref) return false;
  value->vt = vt;
  if (vt & VT_ARRAY) {
    value->parray = *source->pparray;
    return true;
  }
  switch (vt) {
    // Types of equal width share one read, because the union members overlap. The tag stored above
    // decides later whether the bits are signed, unsigned, a bool or an error code.
    case VT_I1:
    case VT_UI1: value->bVal = *source->pbVal; return true;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: value->iVal = *source->piVal; return true;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: value->lVal = *source->plVal; return true;
    case VT_R4: value->fltVal = *static_cast<const float*>(source->byref); return true;
    case VT_R8:
    case VT_DATE: value->dblVal = *source->pdblVal; return true;
    case VT_I8:
    case VT_UI8: value->llVal = *static_cast<const LONGLONG*>(source->byref); return true;
    case VT_BSTR: value->bstrVal = *source->pbstrVal; return true;
    case VT_UNKNOWN:
    case VT_DISPATCH: value->punkVal = *source->ppunkVal; return true;
    // The inner variant takes the same path, so if it is itself a reference that one is followed
    // too, and the result has no VT_BYREF left.
    case VT_VARIANT: return dereference(source->pvarVal, value);
    default: return false;
  }
}

// A number held by a plain (not by-reference) value. Integers keep their exact value.
struct Number {
  // When set, i is the value and d may be a rounded image of it, since a double is exact only up
  // to 2^53. When clear, d alone counts.
  bool integral = false;
  long long i = 0;
  double d = 0;
};

// Accepts text only if the whole of it, apart from surrounding blanks, is a number or the word
// true or false. An integer is tried first so that large whole numbers keep every digit; "12.5"
// stops that attempt at the point and is then read as a double.
bool parseNumber(const wchar_t* text, UINT length, Number* n) {
  const std::wstring_view trimmed = Trimmed(std::wstring_view(text, length));
  if (trimmed.empty()) return false;
  std::string t;
  for (const wchar_t c : trimmed) {
    // Refusing anything beyond ASCII makes the narrowing to char below lossless.
    if (c > 127) return false;
    t += static_cast<char>(c);
  }
  if (EqualNoCase(trimmed, L"true") || EqualNoCase(trimmed, L"false")) {
    n->integral = true;
    // True is -1 here as well, matching what numberOf gives for VT_BOOL.
    n->i = EqualNoCase(trimmed, L"true") ? -1 : 0;
    n->d = static_cast<double>(n->i);
    return true;
  }
  const char* b = t.c_str();
  const char* e = b + t.size();
  // from_chars takes a minus sign but no plus sign.
  if (*b == '+') ++b;
  long long i = 0;
  auto [pi, ei] = std::from_chars(b, e, i);
  // Both conditions matter: "12a" parses without an error but stops early, while an integer beyond
  // long long reports an error and gets a second chance as a double.
  if (ei == std::errc() && pi == e) {
    n->integral = true;
    n->i = i;
    n->d = static_cast<double>(i);
    return true;
  }
  double d = 0;
  auto [pd, ed] = std::from_chars(b, e, d);
  // from_chars ignores the locale, so "1,5" stops at the comma and is refused.
  if (ed != std::errc() || pd != e) return false;
  n->integral = false;
  n->d = d;
  return true;
}

// Expects a value already passed through dereference. Empty counts as zero; null, objects, arrays
// and types still marked as references fall to the default and are refused.
bool numberOf(const VARIANT& v, Number* n) {
  switch (v.vt) {
    case VT_EMPTY: *n = Number{true, 0, 0}; return true;
    case VT_I1: *n = Number{true, v.cVal, static_cast<double>(v.cVal)}; return true;
    case VT_UI1: *n = Number{true, v.bVal, static_cast<double>(v.bVal)}; return true;
    case VT_I2: *n = Number{true, v.iVal, static_cast<double>(v.iVal)}; return true;
    // Any non-zero bool is normalised to -1, the value of VARIANT_TRUE.
    case VT_BOOL: *n = Number{true, v.boolVal ? -1 : 0, v.boolVal ? -1.0 : 0.0}; return true;
    case VT_UI2: *n = Number{true, v.uiVal, static_cast<double>(v.uiVal)}; return true;
    case VT_I4:
    case VT_INT:
    case VT_ERROR: *n = Number{true, v.lVal, static_cast<double>(v.lVal)}; return true;
    case VT_UI4:
    case VT_UINT: *n = Number{true, v.ulVal, static_cast<double>(v.ulVal)}; return true;
    case VT_I8: *n = Number{true, v.llVal, static_cast<double>(v.llVal)}; return true;
    case VT_UI8:
      // The upper half of the unsigned range does not fit in i, so it is carried as a double and
      // loses its low digits.
      if (v.ullVal > static_cast<ULONGLONG>(std::numeric_limits<long long>::max())) {
        *n = Number{false, 0, static_cast<double>(v.ullVal)};
      } else {
        *n = Number{true, static_cast<long long>(v.ullVal), static_cast<double>(v.ullVal)};
      }
      return true;
    case VT_R4: *n = Number{false, 0, v.fltVal}; return true;
    case VT_R8:
    case VT_DATE: *n = Number{false, 0, v.dblVal}; return true;
    // A null BSTR has length 0, so parseNumber finds nothing to read and refuses it.
    case VT_BSTR: return parseNumber(v.bstrVal ? v.bstrVal : L"", SysStringLen(v.bstrVal), n);
    default: return false;
  }
}

// Rounds to the nearest integer (ties to even) and checks the range of the target.
HRESULT toInteger(const Number& n, long long lo, long long hi, long long* out) {
  long long i = 0;
  if (n.integral) {
    i = n.i;
  } else {
    // NaN has to be caught here, because both range comparisons below are false for it.
    if (!std::isfinite(n.d)) return DISP_E_OVERFLOW;
    // nearbyint follows the current rounding mode, which by default sends ties to the even
    // neighbour: 2.5 gives 2, 3.5 gives 4 and -1.6 gives -2.
    const double r = std::nearbyint(n.d);
    if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) return DISP_E_OVERFLOW;
    i = static_cast<long long>(r);
  }
  // Exact integers skipped the check on the double and are caught here: 40000 for VT_I2 exceeds
  // 32767.
  if (i < lo || i > hi) return DISP_E_OVERFLOW;
  *out = i;
  return S_OK;
}

// The source type is needed because a Number no longer shows that it came from a bool. The caller
// owns the result and treats null as out of memory.
BSTR textOf(const Number& n, VARTYPE sourceType, USHORT flags) {
  if (sourceType == VT_BOOL) {
    if (flags & kAlphaBool) return SysAllocString(n.i ? L"True" : L"False");
    return SysAllocString(n.i ? L"-1" : L"0");
  }
  // The longest long long takes 20 characters and the shortest exact form of a double about 24, so
  // 64 leaves room.
  char buffer[64];
  std::to_chars_result r{};
  // to_chars picks the shortest digits that read back to the same value and ignores the locale, so
  // 1234.5 becomes "1234.5".
  if (n.integral)
    r = std::to_chars(buffer, buffer + sizeof buffer, n.i);
  else
    r = std::to_chars(buffer, buffer + sizeof buffer, n.d);
  std::wstring wide(buffer, r.ptr);
  return SysAllocString(wide.c_str());
}

}  // namespace

// Overwrites without releasing, so it is meant for raw memory or for a value whose content has
// been handed on; on a value that still owns something it would leak.
void VariantInit(VARIANT* v) {
  if (!v) return;
  std::memset(static_cast<void*>(v), 0, sizeof(VARIANT));
  v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  // A by-reference value does not own its target, so it is merely reset.
  if (!(v->vt & VT_BYREF)) {
    if (v->vt & VT_ARRAY) {
      // An array that is being accessed cannot be destroyed. Returning before the reset keeps v
      // pointing at it, so the caller can try again.
      const HRESULT hr = SafeArrayDestroy(v->parray);
      if (FAILED(hr)) return hr;
    } else {
      switch (v->vt) {
        case VT_BSTR: SysFreeString(v->bstrVal); break;
        case VT_UNKNOWN:
        case VT_DISPATCH:
          if (v->punkVal) v->punkVal->Release();
          break;
        default: break;
      }
    }
  }
  // With the type back at VT_EMPTY, a second clear finds nothing to free.
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* source) {
  if (!dest || !source) return E_INVALIDARG;
  if (dest == source) return S_OK;
  // Starts as a bitwise copy, in which owned pointers are then replaced by duplicates or given a
  // reference. A by-reference source stays a reference to the same target.
  VARIANT copy = *source;
  if (!(source->vt & VT_BYREF)) {
    if (source->vt & VT_ARRAY) {
      const HRESULT hr = SafeArrayCopy(source->parray, &copy.parray);
      if (FAILED(hr)) return hr;
    } else if (source->vt == VT_BSTR) {
      // The length is passed explicitly so that embedded nul characters survive. A null string
      // stays null and is not taken for a failed allocation.
      copy.bstrVal = source->bstrVal ? SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal)) : nullptr;
      if (source->bstrVal && !copy.bstrVal) return E_OUTOFMEMORY;
    } else if ((source->vt == VT_UNKNOWN || source->vt == VT_DISPATCH) && source->punkVal) {
      // Objects are not duplicated; the copy shares the pointer and holds one more reference.
      source->punkVal->AddRef();
    }
  }
  // Cleared after the copy owns its content: if dest held the last reference to the same object,
  // clearing first would destroy it.
  VariantClear(dest);
  *dest = copy;
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, USHORT flags, VARTYPE vt) {
  if (!dest || !source) return E_INVALIDARG;
  VARIANT value;
  // value borrows from source, which therefore must stay intact until result is complete.
  if (!dereference(source, &value)) return DISP_E_TYPEMISMATCH;
  VARIANT result;
  VariantInit(&result);
  if (value.vt == vt) {
    // Equal types need no conversion, so this is a full copy; it is also how an array or a null
    // gets through.
    const HRESULT hr = VariantCopy(&result, &value);
    if (FAILED(hr)) return hr;
  } else if (vt == VT_EMPTY) {
    // nothing to hold
  } else if ((vt & VT_ARRAY) || (value.vt & VT_ARRAY) || value.vt == VT_NULL) {
    // Equal types and VT_EMPTY were served above, so an array or null arrives here only when a
    // real conversion is asked for, and there is none.
    return DISP_E_TYPEMISMATCH;
  } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    if (value.vt != VT_UNKNOWN && value.vt != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
    result.vt = vt;
    result.punkVal = nullptr;
    if (value.punkVal) {
      void* p = nullptr;
      // QueryInterface adds the reference that result will own. A null object skips this and
      // converts to a null object of the new type.
      const HRESULT hr = value.punkVal->QueryInterface(vt == VT_DISPATCH ? IDispatch::kIid : IUnknown::kIid, &p);
      if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
      result.punkVal = static_cast<IUnknown*>(p);
    }
  } else {
    Number n;
    // Objects have no numeric form and stop here.
    if (!numberOf(value, &n)) return DISP_E_TYPEMISMATCH;
    result.vt = vt;
    long long i = 0;
    HRESULT hr = S_OK;
    switch (vt) {
      case VT_BSTR:
        result.bstrVal = textOf(n, value.vt, flags);
        if (!result.bstrVal) return E_OUTOFMEMORY;
        break;
      // Compared with zero before any rounding, so 0.25 is true although it would round to 0.
      case VT_BOOL: result.boolVal = (n.integral ? n.i != 0 : n.d != 0.0) ? VARIANT_TRUE : VARIANT_FALSE; break;
      case VT_R8:
      case VT_DATE: result.dblVal = n.integral ? static_cast<double>(n.i) : n.d; break;
      case VT_R4: result.fltVal = static_cast<float>(n.integral ? static_cast<double>(n.i) : n.d); break;
      case VT_I1:
        if (SUCCEEDED(hr = toInteger(n, -128, 127, &i))) result.cVal = static_cast<CHAR>(i);
        break;
      case VT_UI1:
        if (SUCCEEDED(hr = toInteger(n, 0, 255, &i))) result.bVal = static_cast<BYTE>(i);
        break;
      case VT_I2:
        if (SUCCEEDED(hr = toInteger(n, -32768, 32767, &i))) result.iVal = static_cast<SHORT>(i);
        break;
      case VT_UI2:
        if (SUCCEEDED(hr = toInteger(n, 0, 65535, &i))) result.uiVal = static_cast<USHORT>(i);
        break;
      case VT_I4:
      case VT_INT:
      case VT_ERROR:
        if (SUCCEEDED(hr = toInteger(n, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max(), &i)))
          result.lVal = static_cast<LONG>(i);
        break;
      case VT_UI4:
      case VT_UINT:
        if (SUCCEEDED(hr = toInteger(n, 0, std::numeric_limits<ULONG>::max(), &i))) result.ulVal = static_cast<ULONG>(i);
        break;
      case VT_I8:
        if (SUCCEEDED(hr = toInteger(n, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), &i)))
          result.llVal = i;
        break;
      case VT_UI8:
        if (SUCCEEDED(hr = toInteger(n, 0, std::numeric_limits<long long>::max(), &i)))
          result.ullVal = static_cast<ULONGLONG>(i);
        break;
      default: return DISP_E_TYPEMISMATCH;
    }
    // Only the integer targets set hr, and they allocate nothing, so result can be dropped without
    // a clear.
    if (FAILED(hr)) return hr;
  }
  // This must come last: ChangeType may pass the same variant as source and dest, and value still
  // borrows its string or object up to here.
  VariantClear(dest);
  *dest = result;
  return S_OK;
}

CComVariant::CComVariant(const VARIANT& other) {
  // VariantCopy clears its target, so the type must be valid first; otherwise leftover bits could
  // be taken for a pointer to free. If the copy fails, the new value stays empty.
  VariantInit(this);
  VariantCopy(this, &other);
}
CComVariant::CComVariant(const CComVariant& other) : CComVariant(static_cast<const VARIANT&>(other)) {}
// Takes the bits over and empties other, so the content has one owner and no reference count
// changes.
CComVariant::CComVariant(CComVariant&& other) noexcept : VARIANT(other) { VariantInit(&other); }
CComVariant::CComVariant(bool value) {
  VariantInit(this);
  vt = VT_BOOL;
  boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}
CComVariant::CComVariant(int value) {
  VariantInit(this);
  vt = VT_I4;
  lVal = value;
}
CComVariant::CComVariant(long value) {
  VariantInit(this);
  vt = VT_I4;
  lVal = static_cast<LONG>(value);
}
CComVariant::CComVariant(short value) {
  VariantInit(this);
  vt = VT_I2;
  iVal = value;
}
CComVariant::CComVariant(double value) {
  VariantInit(this);
  vt = VT_R8;
  dblVal = value;
}
CComVariant::CComVariant(LPCOLESTR text) {
  VariantInit(this);
  // Null text gives an empty value, not a null string.
  if (!text) return;
  vt = VT_BSTR;
  bstrVal = SysAllocString(text);
}
// Adds a reference of its own, and the caller keeps theirs. A null object still gets the type
// VT_DISPATCH.
CComVariant::CComVariant(IDispatch* object) {
  VariantInit(this);
  vt = VT_DISPATCH;
  pdispVal = object;
  if (object) object->AddRef();
}
CComVariant::CComVariant(IUnknown* object) {
  VariantInit(this);
  vt = VT_UNKNOWN;
  punkVal = object;
  if (object) object->AddRef();
}
CComVariant::CComVariant(const SAFEARRAY* array) {
  VariantInit(this);
  if (!array) return;
  SAFEARRAY* copy = nullptr;
  // A constructor returns no status, so a failed copy shows as a value that is still VT_EMPTY.
  if (FAILED(SafeArrayCopy(array, &copy)) || !copy) return;
  vt = static_cast<VARTYPE>(VT_ARRAY | array->vt);
  parray = copy;
}
CComVariant& CComVariant::operator=(const CComVariant& other) {
  if (this != &other) VariantCopy(this, &other);
  return *this;
}
CComVariant& CComVariant::operator=(CComVariant&& other) noexcept {
  // Without this test, moving a value onto itself would clear it.
  if (this != &other) {
    VariantClear(this);
    static_cast<VARIANT&>(*this) = other;
    VariantInit(&other);
  }
  return *this;
}
HRESULT CComVariant::ChangeType(VARTYPE type, const VARIANT* source) {
  // With no source the value converts itself, which works because VariantChangeType clears its
  // target last.
  return VariantChangeType(this, source ? source : this, 0, type);
}
// Takes the content over without copying and leaves source empty, so the caller has nothing left
// to free.
HRESULT CComVariant::Attach(VARIANT* source) {
  if (!source) return E_INVALIDARG;
  VariantClear(this);
  static_cast<VARIANT&>(*this) = *source;
  VariantInit(source);
  return S_OK;
}
HRESULT CComVariant::Detach(VARIANT* dest) {
  if (!dest) return E_INVALIDARG;
  // dest must hold a valid value already, since whatever it owns is freed here.
  VariantClear(dest);
  *dest = *this;
  VariantInit(this);
  return S_OK;
}

bool pwcom::variantToDouble(const VARIANT& v, double* value) {
  VARIANT plain;
  // numberOf would read empty as 0 and parse text. Both are refused here, so a blank or textual
  // cell is reported and not taken for a number.
  if (!value || !dereference(&v, &plain) || plain.vt == VT_BSTR || plain.vt == VT_EMPTY) return false;
  Number n;
  if (!numberOf(plain, &n)) return false;
  *value = n.integral ? static_cast<double>(n.i) : n.d;
  return true;
}

bool pwcom::variantToLong(const VARIANT& v, LONG* value) {
  VARIANT plain;
  if (!value || !dereference(&v, &plain) || plain.vt == VT_BSTR || plain.vt == VT_EMPTY) return false;
  Number n;
  long long i = 0;
  // Fractions round as in conversions, so 2.5 gives 2. On failure value is left unwritten.
  if (!numberOf(plain, &n) || FAILED(toInteger(n, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max(), &i)))
    return false;
  *value = static_cast<LONG>(i);
  return true;
}

// The returned pointer leads into the array that result now owns, so it is valid until result is
// cleared or changed.
double* pwcom::newDoubleArray(size_t count, VARIANT* result, LONG lbound) {
  if (!result) return nullptr;
  SAFEARRAY* a = SafeArrayCreateVector(VT_R8, lbound, static_cast<ULONG>(count));
  if (!a) return nullptr;
  // The new array exists by now, so a failed creation has left the old content of result alone.
  VariantClear(result);
  result->vt = VT_ARRAY | VT_R8;
  result->parray = a;
  return static_cast<double*>(a->pvData);
}

HRESULT pwcom::makeDoubleArray(const double* values, size_t count, VARIANT* result, LONG lbound) {
  if (!result || (count > 0 && !values)) return E_INVALIDARG;
  double* data = newDoubleArray(count, result, lbound);
  if (!data) return E_OUTOFMEMORY;
  // values must not point into the array result held before the call, because newDoubleArray has
  // already freed that one.
  if (count > 0) std::memcpy(data, values, count * sizeof(double));
  return S_OK;
}

HRESULT pwcom::readDoubleArray(const VARIANT& v, std::vector<double>* values) {
  if (!values) return E_INVALIDARG;
  // Emptied before any check, so a refused input never leaves old numbers in the output.
  values->clear();
  VARIANT plain;
  if (!dereference(&v, &plain) || !(plain.vt & VT_ARRAY) || !plain.parray) return E_INVALIDARG;
  SAFEARRAY* a = plain.parray;
  if (SafeArrayGetDim(a) != 1) return E_INVALIDARG;
  // The lower bound plays no part: the first element sits at the start of pvData whatever its
  // index is.
  const ULONG n = a->rgsabound[0].cElements;
  if (a->vt == VT_R8 && a->cbElements == sizeof(double)) {
    // The usual array of doubles (millions of coordinates): taken whole.
    const auto* first = static_cast<const double*>(a->pvData);
    values->assign(first, first + n);
    return S_OK;
  }
  // Collected aside so that one unreadable element leaves the output empty, not half filled.
  std::vector<double> result;
  result.reserve(n);
  for (ULONG i = 0; i < n; ++i) {
    // Widened before multiplying, because 600 million elements of 8 bytes exceed what 32 bits can
    // hold.
    const void* element = static_cast<const char*>(a->pvData) + static_cast<size_t>(i) * a->cbElements;
    if (a->vt == VT_R8) {
      result.push_back(*static_cast<const double*>(element));
    } else if (a->vt == VT_VARIANT) {
      double d = 0;
      if (!variantToDouble(*static_cast<const VARIANT*>(element), &d)) return E_INVALIDARG;
      result.push_back(d);
    } else {
      VARIANT scalar;
      VariantInit(&scalar);
      scalar.vt = a->vt;
      // The raw element is laid over the union and tagged with the array's type, so
      // variantToDouble can read it like a single value. Strings and objects are merely borrowed
      // this way and then refused, so scalar is not cleared.
      std::memcpy(&scalar.llVal, element, a->cbElements);
      double d = 0;
      if (!variantToDouble(scalar, &d)) return E_INVALIDARG;
      result.push_back(d);
    }
  }
  *values = std::move(result);
  return S_OK;
}
