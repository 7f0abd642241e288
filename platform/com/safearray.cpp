/*
 * Creates, indexes, copies and frees arrays of typed elements. The elements lie in one zeroed
 * block; offsetOf turns indices into a position in it, while copyElement and freeElement handle
 * ownership by type, so an array owns its strings, object references and variants.
 * SafeArrayGetElement and SafeArrayPutElement work on copies, whereas SafeArrayAccessData and
 * SafeArrayPtrOfIndex give addresses inside the block. A lock count makes SafeArrayDestroy refuse
 * until every lock is undone.
 */
#include "com/safearray.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

long g_liveArrays = 0;

// Bytes per element; 0 marks a type that arrays cannot hold, and SafeArrayCreate then returns
// null.
ULONG elementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
      return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_DATE:
      return 8;
    case VT_BSTR:
      return sizeof(BSTR);
    case VT_UNKNOWN:
    case VT_DISPATCH:
      return sizeof(IUnknown*);
    case VT_VARIANT:
      return sizeof(VARIANT);
    default:
      return 0;
  }
}

size_t elementCount(const SAFEARRAY* a) {
  size_t n = 1;
  // One empty dimension makes the whole product 0.
  for (USHORT d = 0; d < a->cDims; ++d) n *= a->rgsabound[d].cElements;
  return n;
}

// Offset of an element in elements, or false when an index lies outside its bounds.
bool offsetOf(const SAFEARRAY* a, const LONG* indices, size_t* offset) {
  size_t result = 0;
  for (USHORT d = 0; d < a->cDims; ++d) {
    // Widened first, since an index minus a negative lower bound may not fit a LONG.
    const long long i = static_cast<long long>(indices[d]) - a->rgsabound[d].lLbound;
    if (i < 0 || i >= static_cast<long long>(a->rgsabound[d].cElements)) return false;
    // The last index moves fastest: in a 3 by 4 array from bound 0, indices 1 and 2 give 1 * 4 + 2
    // = 6.
    result = result * a->rgsabound[d].cElements + static_cast<size_t>(i);
  }
  *offset = result;
  return true;
}

void* elementAt(const SAFEARRAY* a, size_t offset) {
  return static_cast<char*>(a->pvData) + offset * a->cbElements;
}

void freeElement(VARTYPE vt, void* element) {
  switch (vt) {
    case VT_BSTR: {
      BSTR& s = *static_cast<BSTR*>(element);
      SysFreeString(s);
      // Nulled so that the slot is a valid empty element again and is not freed twice.
      s = nullptr;
      break;
    }
    case VT_UNKNOWN:
    case VT_DISPATCH: {
      IUnknown*& p = *static_cast<IUnknown**>(element);
      if (p) p->Release();
      p = nullptr;
      break;
    }
    case VT_VARIANT:
      VariantClear(static_cast<VARIANT*>(element));
      break;
    default:
      break;
  }
}

// Whether elements of the type hold something that freeElement gives back: arrays of
// numbers are freed whole, without a look at each of their millions of elements.
bool elementsOwn(VARTYPE vt) { return vt == VT_BSTR || vt == VT_UNKNOWN || vt == VT_DISPATCH || vt == VT_VARIANT; }

// Copies one element into uninitialised or cleared storage.
HRESULT copyElement(VARTYPE vt, const void* from, void* to, ULONG size) {
  switch (vt) {
    case VT_BSTR: {
      const BSTR s = *static_cast<const BSTR*>(from);
      // The length is passed on, so zero characters inside the string are kept.
      BSTR copy = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
      if (s && !copy) return E_OUTOFMEMORY;
      *static_cast<BSTR*>(to) = copy;
      return S_OK;
    }
    case VT_UNKNOWN:
    case VT_DISPATCH: {
      IUnknown* p = *static_cast<IUnknown* const*>(from);
      if (p) p->AddRef();
      *static_cast<IUnknown**>(to) = p;
      return S_OK;
    }
    case VT_VARIANT:
      // VariantCopy clears its target first, and to may be uninitialised storage.
      VariantInit(static_cast<VARIANT*>(to));
      return VariantCopy(static_cast<VARIANT*>(to), static_cast<const VARIANT*>(from));
    default:
      std::memcpy(to, from, size);
      return S_OK;
  }
}

}  // namespace

long pwcom::liveArrays() { return g_liveArrays; }

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds) {
  const ULONG size = elementSize(vt);
  if (size == 0 || dims == 0 || dims > kSafeArrayMaxDims || !bounds) return nullptr;
  auto* a = new (std::nothrow) SAFEARRAY{};
  if (!a) return nullptr;
  a->cDims = static_cast<USHORT>(dims);
  a->cbElements = size;
  a->vt = vt;
  for (UINT d = 0; d < dims; ++d) a->rgsabound[d] = bounds[d];
  // An empty array still gets storage for one element, so a null pvData can only mean that memory
  // ran out.
  const size_t n = elementCount(a);
  // Zeroed storage is a valid empty element of every type (null BSTR, VT_EMPTY, null object).
  a->pvData = std::calloc(n > 0 ? n : 1, size);
  if (!a->pvData) {
    delete a;
    return nullptr;
  }
  ++g_liveArrays;
  return a;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lbound, ULONG elements) {
  const SAFEARRAYBOUND bound{elements, lbound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  // Someone may still be using pvData, so nothing at all is freed and the array stays valid.
  if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  const size_t n = elementCount(array);
  if (elementsOwn(array->vt))
    for (size_t i = 0; i < n; ++i) freeElement(array->vt, elementAt(array, i));
  std::free(array->pvData);
  delete array;
  --g_liveArrays;
  return S_OK;
}

UINT SafeArrayGetDim(const SAFEARRAY* array) { return array ? array->cDims : 0; }

UINT SafeArrayGetElemsize(const SAFEARRAY* array) { return array ? array->cbElements : 0; }

HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* vt) {
  if (!array || !vt) return E_INVALIDARG;
  *vt = array->vt;
  return S_OK;
}

HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, LONG* lbound) {
  if (!array || !lbound) return E_INVALIDARG;
  // Dimensions count from 1 for callers and from 0 in rgsabound.
  if (dim < 1 || dim > array->cDims) return DISP_E_BADINDEX;
  *lbound = array->rgsabound[dim - 1].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, LONG* ubound) {
  if (!array || !ubound) return E_INVALIDARG;
  if (dim < 1 || dim > array->cDims) return DISP_E_BADINDEX;
  // The upper bound is inclusive: lower bound 1 with 3 elements gives 3, and an empty dimension
  // gives one less than its lower bound.
  const SAFEARRAYBOUND& b = array->rgsabound[dim - 1];
  *ubound = static_cast<LONG>(static_cast<long long>(b.lLbound) + b.cElements - 1);
  return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  ++array->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  // An unlock without a lock is reported and leaves the count at 0.
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (!array || !data) return E_INVALIDARG;
  // Counts as a lock, so each successful call needs a SafeArrayUnaccessData before the array can
  // be destroyed.
  ++array->cLocks;
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) { return SafeArrayUnlock(array); }

// Takes no lock; the address points into the array and is good only while the array lives.
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const LONG* indices, void** element) {
  if (!array || !indices || !element) return E_INVALIDARG;
  size_t offset = 0;
  if (!offsetOf(array, indices, &offset)) return DISP_E_BADINDEX;
  *element = elementAt(array, offset);
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value) {
  if (!array || !indices || !value) return E_INVALIDARG;
  size_t offset = 0;
  if (!offsetOf(array, indices, &offset)) return DISP_E_BADINDEX;
  // The caller owns the copy and must free a string, release an object or clear a variant. What
  // value held before is overwritten without being freed.
  return copyElement(array->vt, elementAt(array, offset), value, array->cbElements);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value) {
  if (!array || !indices) return E_INVALIDARG;
  // For strings and objects a null value is itself the element and empties the slot; for other
  // types there would be nothing to read.
  if (!value && array->vt != VT_BSTR && array->vt != VT_UNKNOWN && array->vt != VT_DISPATCH)
    return E_INVALIDARG;
  size_t offset = 0;
  if (!offsetOf(array, indices, &offset)) return DISP_E_BADINDEX;
  void* slot = elementAt(array, offset);
  // A BSTR or object element is given by value (the pointer itself), others by address.
  const void* from = value;
  BSTR bstr = nullptr;
  IUnknown* object = nullptr;
  if (array->vt == VT_BSTR) {
    bstr = const_cast<BSTR>(static_cast<const OLECHAR*>(value));
    from = &bstr;
  } else if (array->vt == VT_UNKNOWN || array->vt == VT_DISPATCH) {
    object = static_cast<IUnknown*>(const_cast<void*>(value));
    from = &object;
  }
  // Copy first, so that putting an element onto itself keeps it.
  alignas(VARIANT) unsigned char fresh[sizeof(VARIANT)];
  if (array->vt == VT_BSTR) {
    // Measured up to its terminator, so that plain wide text is taken safely too.
    BSTR copy = SysAllocString(bstr);
    if (bstr && !copy) return E_OUTOFMEMORY;
    std::memcpy(fresh, &copy, sizeof copy);
  } else {
    const HRESULT hr = copyElement(array->vt, from, fresh, array->cbElements);
    if (FAILED(hr)) return hr;
  }
  // The slot is untouched up to here, so a failed copy leaves the old element in place.
  freeElement(array->vt, slot);
  // Moves the bytes and with them the ownership, so fresh must not be freed afterwards.
  std::memcpy(slot, fresh, array->cbElements);
  return S_OK;
}

HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy) {
  if (!copy) return E_INVALIDARG;
  *copy = nullptr;
  if (!array) return S_OK;
  // Takes the type and bounds only; the copy starts without locks even if the source is locked.
  SAFEARRAY* result = SafeArrayCreate(array->vt, array->cDims, array->rgsabound);
  if (!result) return E_OUTOFMEMORY;
  const size_t n = elementCount(array);
  for (size_t i = 0; i < n; ++i) {
    const HRESULT hr = copyElement(array->vt, elementAt(array, i), elementAt(result, i), array->cbElements);
    if (FAILED(hr)) {
      // Elements not reached yet are still zero, so destroying the partial copy frees just what
      // was copied.
      SafeArrayDestroy(result);
      return hr;
    }
  }
  *copy = result;
  return S_OK;
}
