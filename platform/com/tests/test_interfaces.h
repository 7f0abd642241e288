// Two small interfaces and an object that offers them, for the automation tests.
#pragma once

#include "com/com.h"

struct ITestShape : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x5a1e7c02, 0x1d2b, 0x4c3a, {0x9e, 0x01, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}};
  virtual HRESULT get_Area(double* area) = 0;
};

struct ITestNamed : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x5a1e7c03, 0x1d2b, 0x4c3a, {0x9e, 0x01, 0x22, 0x33, 0x44, 0x55, 0x66, 0x78}};
  virtual HRESULT get_Name(BSTR* name) = 0;
};

// TestSquare does not list this interface, so asking for it takes the refusal path of
// QueryInterface.
struct ITestOther : IUnknown {
  using Base = IUnknown;
  static constexpr IID kIid = {0x5a1e7c04, 0x1d2b, 0x4c3a, {0x9e, 0x01, 0x22, 0x33, 0x44, 0x55, 0x66, 0x79}};
};

// Both interfaces derive from IDispatch without virtual inheritance, so the object contains two
// IDispatch and two IUnknown parts. A conversion to either must name the path, and ITestShape,
// listed first, supplies the identity.
class TestSquare : public ComObject<ITestShape, ITestNamed> {
 public:
  explicit TestSquare(double side) : m_side(side) {}
  HRESULT get_Area(double* area) override {
    if (!area) return E_POINTER;
    *area = m_side * m_side;
    return S_OK;
  }
  HRESULT get_Name(BSTR* name) override {
    // On success the caller owns the string and frees it.
    if (!name) return E_POINTER;
    *name = SysAllocString(L"square");
    return S_OK;
  }

 private:
  double m_side;
};
