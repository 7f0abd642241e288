// Feature lines of a site. The civil model keeps none yet (a site's collection answers
// E_NOTIMPL); these are the calls the system makes of them.
#pragma once

#include "com/com.h"

struct IGrdxFeatureLine;

struct IGrdxFeatureLines : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xb4991ad5, 0x8cd8, 0x44cb, {0x8c, 0xf5, 0x6a, 0x41, 0xe0, 0x0c, 0xe4, 0x65}};
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(VARIANT index, IGrdxFeatureLine** featureLine) = 0;
};

struct IGrdxFeatureLine : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x1c03e371, 0xdcab, 0x4ac7, {0x9a, 0xc1, 0x16, 0xa4, 0x13, 0xcf, 0x11, 0xbc}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  // The points of a kind (kGrdxFeatureLinePointsAll: every point) as one array of
  // doubles, three per point (x, y, elevation).
  virtual HRESULT GetPoints(LONG kind, VARIANT* points) = 0;
  // The bulge of the segment that starts at a point of the line (array of three doubles).
  virtual HRESULT GetBulge(VARIANT point, double* bulge) = 0;
};

inline constexpr LONG kGrdxFeatureLinePointsAll = 1;
