// Points (survey points with a number the civil model gives them) and point groups.
//
// A point's number is given when it is added: one above the highest number the drawing
// has used, from 1. Coordinates are drawing units: easting, northing, elevation.
#pragma once

#include "com/com.h"

struct IGrdxPoint;
struct IGrdxPointGroup;

// The points of a drawing in the order they were added.
struct IGrdxPoints : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x3b6b8b6c, 0x9d8e, 0x4a43, {0x9d, 0x5e, 0x6a, 0x0e, 0x43, 0x36, 0x5b, 0x3c}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // By position from 0. E_INVALIDARG when there is none.
  virtual HRESULT Item(LONG index, IGrdxPoint** point) = 0;
  // By number. E_INVALIDARG when no point has it.
  virtual HRESULT Find(LONG number, IGrdxPoint** point) = 0;
  // A new point at a location (array of two or three doubles; elevation 0 when two), on
  // layer "0" with the styles "Standard", named and described with empty texts.
  virtual HRESULT Add(VARIANT location, IGrdxPoint** point) = 0;
};

struct IGrdxPoint : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x1f0c6a4e, 0x5b2a, 0x4f63, {0x8e, 0x9a, 0x2d, 0x74, 0x01, 0xc5, 0x38, 0x9f}};
  virtual HRESULT get_Number(LONG* number) = 0;
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  // The description as it was given.
  virtual HRESULT get_RawDescription(BSTR* description) = 0;
  virtual HRESULT put_RawDescription(BSTR description) = 0;
  // The description as shown: this civil model knows no description keys, so it is the
  // raw description.
  virtual HRESULT get_FullDescription(BSTR* description) = 0;
  virtual HRESULT get_Easting(double* easting) = 0;
  virtual HRESULT put_Easting(double easting) = 0;
  virtual HRESULT get_Northing(double* northing) = 0;
  virtual HRESULT put_Northing(double northing) = 0;
  virtual HRESULT get_Elevation(double* elevation) = 0;
  virtual HRESULT put_Elevation(double elevation) = 0;
  // Array of three doubles.
  virtual HRESULT get_Location(VARIANT* location) = 0;
  virtual HRESULT get_StyleName(BSTR* style) = 0;
  // Styles are the database's point styles and point label styles; E_INVALIDARG for a
  // name the collection does not hold.
  virtual HRESULT put_StyleName(BSTR style) = 0;
  virtual HRESULT get_LabelStyleName(BSTR* style) = 0;
  virtual HRESULT put_LabelStyleName(BSTR style) = 0;
  virtual HRESULT get_Layer(BSTR* layer) = 0;
  // E_INVALIDARG for a layer the drawing does not have.
  virtual HRESULT put_Layer(BSTR layer) = 0;
};

// Point groups in the order they were added. Names are unique.
struct IGrdxPointGroups : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x92e0d4b1, 0x7a3c, 0x4c1d, {0xa0, 0x6f, 0x18, 0x5b, 0xe2, 0x47, 0x9c, 0x0d}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // By position (a number) or by exact name (text). E_INVALIDARG when there is none.
  virtual HRESULT Item(VARIANT index, IGrdxPointGroup** group) = 0;
  // An empty group. E_INVALIDARG for an empty name or a name in use.
  virtual HRESULT Add(BSTR name, IGrdxPointGroup** group) = 0;
};

// A point group holds the points whose numbers its include-numbers text names: numbers
// and ranges separated by commas ("1, 5, 10-20"). Its point numbers follow that text
// (a range ascending), each once, and only numbers of points the drawing has.
struct IGrdxPointGroup : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x5d7c2e39, 0x0b86, 0x4e1a, {0xb3, 0x2c, 0x9e, 0x61, 0x47, 0x0f, 0xd8, 0x25}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  // E_INVALIDARG for an empty name or the name of another group.
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  virtual HRESULT get_PointCount(LONG* count) = 0;
  // Array of 32-bit integers from index 0 (empty when the group holds no point).
  virtual HRESULT GetPointNumbers(VARIANT* numbers) = 0;
  virtual HRESULT get_IncludeNumbers(BSTR* numbers) = 0;
  // E_INVALIDARG, changing nothing, for text that is not numbers and ranges (a range
  // whose end lies below its start, a number below 1).
  virtual HRESULT put_IncludeNumbers(BSTR numbers) = 0;
  // While an override is on, the group's style is the one its points are shown with.
  virtual HRESULT get_OverridePointStyle(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_OverridePointStyle(VARIANT_BOOL on) = 0;
  virtual HRESULT get_OverrideLabelStyle(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_OverrideLabelStyle(VARIANT_BOOL on) = 0;
  virtual HRESULT get_PointStyleName(BSTR* style) = 0;
  // E_INVALIDARG for a name the database's point styles (label styles) do not hold.
  virtual HRESULT put_PointStyleName(BSTR style) = 0;
  virtual HRESULT get_LabelStyleName(BSTR* style) = 0;
  virtual HRESULT put_LabelStyleName(BSTR style) = 0;
};
