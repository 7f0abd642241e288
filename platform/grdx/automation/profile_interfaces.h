// Profiles with their PVIs, and profile views with their profile entries.
//
// Stations and elevations are in drawing units; grades are ratios.
#pragma once

#include "com/com.h"

struct IGrdxProfile;
struct IGrdxPVIs;
struct IGrdxPVI;
struct IGrdxVerticalCurve;
struct IGrdxProfileView;
struct IGrdxProfileEntries;
struct IGrdxProfileEntry;
struct IGrdxStyle;

// The profiles of an alignment in the order they were added.
struct IGrdxProfiles : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xbfbdbf59, 0xee44, 0x439a, {0xa9, 0x4c, 0xd1, 0x3a, 0xbd, 0x7b, 0x68, 0xe2}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // By position (a number) or by exact name (text). E_INVALIDARG when there is none.
  virtual HRESULT Item(VARIANT index, IGrdxProfile** profile) = 0;
  // A new profile without PVIs of a type (kGrdxProfileLayout for a layout profile) with
  // the profile style at a position of the database's profile styles. E_INVALIDARG for
  // an empty name, one the alignment holds already, an unknown type or style position.
  virtual HRESULT Add(BSTR name, LONG type, LONG stylePosition, IGrdxProfile** profile) = 0;
};

struct IGrdxProfile : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x9a5a4412, 0x0ad2, 0x4689, {0x82, 0x5d, 0x9b, 0x28, 0x2a, 0xf9, 0x94, 0x6a}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  virtual HRESULT get_Type(LONG* type) = 0;
  virtual HRESULT get_Layer(BSTR* layer) = 0;
  // E_INVALIDARG for a layer the drawing does not have.
  virtual HRESULT put_Layer(BSTR layer) = 0;
  virtual HRESULT get_StyleName(BSTR* style) = 0;
  virtual HRESULT get_PVIs(IGrdxPVIs** pvis) = 0;
  // Station range: from the first to the last PVI. E_FAIL with fewer than two PVIs.
  virtual HRESULT get_StartStation(double* station) = 0;
  virtual HRESULT get_EndStation(double* station) = 0;
  // E_INVALIDARG outside the station range.
  virtual HRESULT ElevationAt(double station, double* elevation) = 0;
  virtual HRESULT GradeAt(double station, double* grade) = 0;
};

// PVIs in station order.
struct IGrdxPVIs : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x79c38fc0, 0x5c85, 0x4b26, {0xb3, 0x71, 0xe7, 0x67, 0x10, 0x6e, 0xa7, 0x6d}};
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(LONG index, IGrdxPVI** pvi) = 0;
  // Adds a PVI at its place in station order. curveType: kGrdxCurveNone (values
  // ignored), kGrdxCurveCircular (value1: radius) or kGrdxCurveParabolic (value1: curve
  // length); value2 is not used. E_FAIL when the PVI is refused (a station taken, a
  // curve at the first or last PVI, a curve that reaches into its neighbour's).
  virtual HRESULT Add(double station, double elevation, LONG curveType, double value1, double value2,
                      IGrdxPVI** pvi) = 0;
  virtual HRESULT Remove(LONG index) = 0;
};

struct IGrdxPVI : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xb989b96e, 0x7668, 0x48c0, {0x8c, 0x13, 0xef, 0xc2, 0x04, 0xd6, 0x75, 0x23}};
  virtual HRESULT get_Station(double* station) = 0;
  virtual HRESULT get_Elevation(double* elevation) = 0;
  virtual HRESULT get_GradeIn(double* grade) = 0;
  virtual HRESULT get_GradeOut(double* grade) = 0;
  // The vertical curve at the PVI; S_FALSE and null when it has none.
  virtual HRESULT get_VerticalCurve(IGrdxVerticalCurve** curve) = 0;
};

struct IGrdxVerticalCurve : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x9aacc0dd, 0xdf24, 0x485b, {0xbb, 0x8e, 0xaa, 0x51, 0x98, 0x8a, 0x1a, 0x2f}};
  // kGrdxCurveCircular or kGrdxCurveParabolic.
  virtual HRESULT get_Type(LONG* type) = 0;
  // Circular: the radius. Parabolic: length per unit of grade change (0 when the grades
  // are equal).
  virtual HRESULT get_Radius(double* radius) = 0;
  virtual HRESULT get_Length(double* length) = 0;
  virtual HRESULT get_StartStation(double* station) = 0;
  virtual HRESULT get_EndStation(double* station) = 0;
};

struct IGrdxProfileViews : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xe4611a85, 0x756b, 0x4b59, {0x9b, 0x7a, 0x5f, 0xde, 0x6c, 0x03, 0x55, 0x05}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // By position (a number) or by exact name (text). E_INVALIDARG when there is none.
  virtual HRESULT Item(VARIANT index, IGrdxProfileView** view) = 0;
  // A new view at an origin (array of three doubles) on a layer (null or empty: "0"),
  // with a profile view style and a band set (null: "Standard").
  virtual HRESULT Add(BSTR name, BSTR layer, VARIANT origin, IGrdxStyle* style, IGrdxStyle* bandSet,
                      IGrdxProfileView** view) = 0;
};

struct IGrdxProfileView : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xba785a5a, 0x0f53, 0x4a6b, {0x97, 0x37, 0x52, 0x4d, 0xf3, 0x26, 0xbb, 0xc8}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  virtual HRESULT get_Layer(BSTR* layer) = 0;
  virtual HRESULT get_Origin(VARIANT* point) = 0;
  virtual HRESULT get_Entries(IGrdxProfileEntries** entries) = 0;
};

// One entry per profile of the view's alignment, in the alignment's profile order.
struct IGrdxProfileEntries : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xf6859f97, 0xc6c5, 0x4e10, {0x92, 0xac, 0x96, 0xbb, 0x7b, 0xdc, 0xdf, 0xb5}};
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(LONG index, IGrdxProfileEntry** entry) = 0;
};

// Whether the view draws a profile. Off for a profile until it is switched on.
struct IGrdxProfileEntry : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x9b9d6aa1, 0xd791, 0x4210, {0xb9, 0x2d, 0x9d, 0xa1, 0x1e, 0xc8, 0x79, 0x00}};
  virtual HRESULT get_ProfileName(BSTR* name) = 0;
  virtual HRESULT get_Profile(IGrdxProfile** profile) = 0;
  virtual HRESULT get_Display(VARIANT_BOOL* display) = 0;
  virtual HRESULT put_Display(VARIANT_BOOL display) = 0;
};
