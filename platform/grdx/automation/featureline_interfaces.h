// Feature lines of a site: lines through plan vertices with an elevation at each, whose
// segments may be arcs (given by the bulge of the segment that starts at a vertex).
#pragma once

#include "com/com.h"

struct IGrdxFeatureLine;
struct IGrdxStyle;

// The feature lines of a site in the order they were added.
struct IGrdxFeatureLines : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xb4991ad5, 0x8cd8, 0x44cb, {0x8c, 0xf5, 0x6a, 0x41, 0xe0, 0x0c, 0xe4, 0x65}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // By position (a number) or by exact name (text). E_INVALIDARG when there is none.
  virtual HRESULT Item(VARIANT index, IGrdxFeatureLine** featureLine) = 0;
  // A new feature line through the vertices of a polyline entity of the drawing (a
  // lightweight polyline with its bulges and elevation, a 2D polyline, or a 3D polyline
  // with an elevation at each vertex), with a feature-line style of the database (null:
  // "Standard"), on the polyline's layer, named "Feature Line N" (the first N the site
  // does not use). The polyline stays as it is. E_INVALIDARG for an id that names no
  // such polyline or one with fewer than two vertices.
  virtual HRESULT AddFromPolyline(LONGLONG polylineId, IGrdxStyle* style, IGrdxFeatureLine** featureLine) = 0;
};

struct IGrdxFeatureLine : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x1c03e371, 0xdcab, 0x4ac7, {0x9a, 0xc1, 0x16, 0xa4, 0x13, 0xcf, 0x11, 0xbc}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  // The points of a kind (kGrdxFeatureLinePointsAll: every point) as one array of
  // doubles, three per point (x, y, elevation). E_INVALIDARG for another kind.
  virtual HRESULT GetPoints(LONG kind, VARIANT* points) = 0;
  // The bulge of the segment that starts at a point of the line (array of three
  // doubles; x and y are compared): 0 at the end of an open line. E_INVALIDARG for a
  // point that is not one of the line's.
  virtual HRESULT GetBulge(VARIANT point, double* bulge) = 0;
  // E_INVALIDARG for an empty name.
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  virtual HRESULT get_Layer(BSTR* layer) = 0;
  // E_INVALIDARG for a layer the drawing does not have.
  virtual HRESULT put_Layer(BSTR layer) = 0;
  virtual HRESULT get_StyleName(BSTR* style) = 0;
};

inline constexpr LONG kGrdxFeatureLinePointsAll = 1;
