// Sample-line groups of an alignment and their sample lines.
//
// A sample line is a plan polyline across its alignment at a station. Its vertices are
// (x, y, 0); offsets are measured from the alignment, negative to the left of the
// direction of travel.
#pragma once

#include "com/com.h"

struct IGrdxSampleLineGroup;
struct IGrdxSampleLines;
struct IGrdxSampleLine;
struct IGrdxSampleLineVertices;
struct IGrdxSampleLineVertex;
struct IGrdxStyle;
struct IGrdxSurface;

// The groups of an alignment in the order they were added. Names are unique per
// alignment.
struct IGrdxSampleLineGroups : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x02ca53dc, 0xf2f5, 0x42f0, {0x8c, 0x40, 0xda, 0xac, 0x8e, 0x4e, 0xf7, 0x44}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // By position (a number) or by exact name (text). E_INVALIDARG when there is none.
  virtual HRESULT Item(VARIANT index, IGrdxSampleLineGroup** group) = 0;
  // A new group on a layer (null or empty: "0"; the layer must exist) with a sample-line
  // style, a sample-line label style and a section style of the database (null:
  // "Standard"). E_INVALIDARG for an empty name, a name in use or a missing layer.
  virtual HRESULT Add(BSTR name, BSTR layer, IGrdxStyle* sampleLineStyle, IGrdxStyle* labelStyle,
                      IGrdxStyle* sectionStyle, IGrdxSampleLineGroup** group) = 0;
};

struct IGrdxSampleLineGroup : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x6f4b37b8, 0xefba, 0x49a0, {0x87, 0x39, 0x93, 0x46, 0xe0, 0x16, 0xd5, 0x65}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  // E_INVALIDARG for an empty name or the name of another group of the alignment.
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  virtual HRESULT get_SampleLines(IGrdxSampleLines** lines) = 0;
};

// The sample lines of a group in the order they were added.
struct IGrdxSampleLines : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x9c3f1e47, 0x2a85, 0x4d6b, {0x91, 0x0e, 0x6f, 0x3a, 0xc2, 0x58, 0x17, 0xe4}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // By position (a number) or by exact name (text). E_INVALIDARG when there is none.
  virtual HRESULT Item(VARIANT index, IGrdxSampleLine** line) = 0;
  // A straight line square to the alignment at a station, reaching leftWidth to the left
  // and rightWidth to the right (m); vertices left end, alignment point, right end (a
  // width of 0 leaves its end out). E_INVALIDARG for a station off the alignment,
  // negative widths or both widths 0.
  virtual HRESULT AddByStation(BSTR name, double station, double leftWidth, double rightWidth,
                               IGrdxSampleLine** line) = 0;
  // A line with the plan vertices of a polyline entity (lightweight, 2D or 3D polyline,
  // or line); its station is where it first crosses the alignment. With erasePolyline
  // the polyline is erased once the sample line holds its vertices. E_INVALIDARG when
  // the entity is not such a polyline or does not cross the alignment.
  virtual HRESULT AddByPolyline(BSTR name, IDispatch* polyline, VARIANT_BOOL erasePolyline,
                                IGrdxSampleLine** line) = 0;
};

struct IGrdxSampleLine : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x4e8a7b20, 0xd61c, 0x4f39, {0xa7, 0x52, 0x0b, 0xe4, 0x9d, 0x31, 0x6c, 0x88}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  virtual HRESULT get_Station(double* station) = 0;
  virtual HRESULT get_Vertices(IGrdxSampleLineVertices** vertices) = 0;
  // The section of a surface along the whole line: (offset, elevation) pairs, offsets
  // ascending, wherever the line crosses a triangle edge or passes a vertex; nothing
  // across gaps. An empty array when the line misses the surface.
  virtual HRESULT GetSection(IGrdxSurface* surface, VARIANT* offsetsAndElevations) = 0;
};

struct IGrdxSampleLineVertices : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xb1d26c93, 0x5e07, 0x4a2c, {0x8d, 0x6e, 0x41, 0x9f, 0x08, 0xa3, 0xc7, 0x5b}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // E_INVALIDARG for a position the line does not have.
  virtual HRESULT Item(LONG index, IGrdxSampleLineVertex** vertex) = 0;
};

struct IGrdxSampleLineVertex : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x7f5e0c1a, 0x93b4, 0x4e28, {0xb6, 0x1d, 0x2c, 0x70, 0xe8, 0x5a, 0x0f, 0x93}};
  // Array of three doubles (x, y, 0).
  virtual HRESULT get_Location(VARIANT* location) = 0;
};
