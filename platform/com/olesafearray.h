// The class library's safe-array holder: a VARIANT that holds a safe array (VT_ARRAY
// with the element type). Failures raise COleException with the status, as the class
// library does; callers that must not throw use the plain SafeArray functions.
#pragma once

#include "com/safearray.h"

using LPVARIANT = VARIANT*;

class COleSafeArray : public VARIANT {
 public:
  COleSafeArray() { VariantInit(this); }
  COleSafeArray(const VARIANT& source);  // NOLINT: copies an array variant
  COleSafeArray(const COleSafeArray& source);
  ~COleSafeArray() { VariantClear(this); }
  COleSafeArray& operator=(const COleSafeArray& source);
  COleSafeArray& operator=(const VARIANT& source);

  // One dimension of count elements from lbound, filled from data when given.
  void CreateOneDim(VARTYPE vt, DWORD count, const void* data = nullptr, long lbound = 0);
  // dims dimensions with the given element counts, lower bounds 0.
  void Create(VARTYPE vt, DWORD dims, const DWORD* counts);
  void Create(VARTYPE vt, DWORD dims, const SAFEARRAYBOUND* bounds);
  void Clear();
  // Takes over an array variant (source is left VT_EMPTY).
  void Attach(VARIANT& source);
  // Hands the variant over; this is left VT_EMPTY.
  VARIANT Detach();

  DWORD GetDim() const;
  DWORD GetOneDimSize() const;
  void GetLBound(DWORD dim, long* lbound) const;
  void GetUBound(DWORD dim, long* ubound) const;
  DWORD GetElemSize() const;
  void GetElement(long* indices, void* value) const;
  void PutElement(long* indices, const void* value);
  void AccessData(void** data);
  void UnaccessData();

  operator LPVARIANT() { return this; }  // NOLINT
  operator const VARIANT*() const { return this; }  // NOLINT

 private:
  SAFEARRAY* array() const;
};

