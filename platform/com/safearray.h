// Safe arrays: arrays of automation values with a lower bound per dimension. Each array
// is counted until it is destroyed (pwcom::liveArrays).
//
// Dimensions are numbered from 1 in the order of the bounds given at creation. An index
// vector gives one index per dimension in that same order; elements are stored with the
// last dimension varying fastest. Element types: VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4,
// VT_UI4, VT_INT, VT_UINT, VT_I8, VT_UI8, VT_R4, VT_R8, VT_DATE, VT_BOOL, VT_ERROR, VT_BSTR,
// VT_VARIANT, VT_UNKNOWN, VT_DISPATCH. An array owns its strings, values and object
// references.
#pragma once

#include "com/variant.h"

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

constexpr USHORT kSafeArrayMaxDims = 8;

struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  VARTYPE vt;  // element type
  SAFEARRAYBOUND rgsabound[kSafeArrayMaxDims];
};

// Null for an element type not listed, no or too many dimensions.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lbound, ULONG elements);
// Frees the array and its contents; DISP_E_ARRAYISLOCKED while accessed.
HRESULT SafeArrayDestroy(SAFEARRAY* array);
UINT SafeArrayGetDim(const SAFEARRAY* array);
UINT SafeArrayGetElemsize(const SAFEARRAY* array);
HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* vt);
// dim counts from 1. DISP_E_BADINDEX for a dimension the array does not have.
HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, LONG* lbound);
HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, LONG* ubound);
// Raw access to the elements; every AccessData is matched by one UnaccessData.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);
// Copies an element out (a BSTR or VARIANT is copied, an object gets a reference).
HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value);
// Copies a value in, replacing and freeing the element that was there.
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value);
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const LONG* indices, void** element);
// Deep copy.
HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy);
