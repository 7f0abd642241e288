// Corridors of the roadway document: baselines, regions, and the assemblies applied at
// the regions' stations with their calculated shapes, links and points.
//
// Collections give a count and an item by position from 0 (a number) or, where said, by
// name. Stations, offsets and elevations are drawing units; a position relative to a
// baseline is an array of three doubles: station, offset (negative left of the
// baseline) and elevation above the baseline's profile. Drawing coordinates are arrays
// of three doubles x, y, z. The calculated objects are a snapshot of the assembly as it
// was applied when asked; they do not follow later changes.
#pragma once

#include "com/com.h"

struct IGrdxAlignment;
struct IGrdxProfile;
struct IGrdxCorridor;
struct IGrdxBaselines;
struct IGrdxBaseline;
struct IGrdxBaselineRegions;
struct IGrdxBaselineRegion;
struct IGrdxAppliedAssembly;
struct IGrdxAppliedSubassemblies;
struct IGrdxAppliedSubassembly;
struct IGrdxCalculatedShapes;
struct IGrdxCalculatedShape;
struct IGrdxCalculatedLinks;
struct IGrdxCalculatedLink;
struct IGrdxCalculatedPoints;
struct IGrdxCalculatedPoint;
struct IGrdxCodes;

// The corridors of the drawing in model-space order.
struct IGrdxCorridors : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x53347aea, 0x720e, 0x4186, {0xaa, 0x48, 0x83, 0xc0, 0xe7, 0xe3, 0xce, 0x77}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // By position or by exact name. E_INVALIDARG when there is none.
  virtual HRESULT Item(VARIANT index, IGrdxCorridor** corridor) = 0;
};

struct IGrdxCorridor : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xaf319772, 0x5697, 0x45ed, {0xa5, 0x42, 0xc5, 0x7b, 0x33, 0xbd, 0x93, 0x5c}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  // The drawing handle as hexadecimal text.
  virtual HRESULT get_Handle(BSTR* handle) = 0;
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  virtual HRESULT get_Baselines(IGrdxBaselines** baselines) = 0;
  // True when a station was added since the last rebuild.
  virtual HRESULT get_OutOfDate(VARIANT_BOOL* outOfDate) = 0;
  // Makes the regions' station lists again, taking the stations added since.
  virtual HRESULT Rebuild() = 0;
};

struct IGrdxBaselines : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xe2086faa, 0xa46d, 0x402a, {0xae, 0xec, 0x06, 0x51, 0xbb, 0x1e, 0xb7, 0x18}};
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(VARIANT index, IGrdxBaseline** baseline) = 0;
};

struct IGrdxBaseline : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x4e7805c0, 0xf4b7, 0x483d, {0x94, 0x6d, 0xcb, 0x59, 0x64, 0x53, 0x57, 0x21}};
  // E_FAIL when the alignment or the profile was erased.
  virtual HRESULT get_Alignment(IGrdxAlignment** alignment) = 0;
  virtual HRESULT get_Profile(IGrdxProfile** profile) = 0;
  // From the first region's start to the last region's end.
  virtual HRESULT get_StartStation(double* station) = 0;
  virtual HRESULT get_EndStation(double* station) = 0;
  virtual HRESULT get_BaselineRegions(IGrdxBaselineRegions** regions) = 0;
  // Every region's stations, ascending (a station two regions share comes twice).
  virtual HRESULT GetSortedStations(VARIANT* stations) = 0;
  // The assembly applied at a station (a number) of a region's station list (within
  // 1e-6). E_INVALIDARG for no number; S_FALSE and null where no region lists it.
  virtual HRESULT AppliedAssembly(VARIANT station, IGrdxAppliedAssembly** assembly) = 0;
  // A position relative to the baseline to drawing coordinates and back. E_INVALIDARG
  // for no such array; E_FAIL outside the alignment or the profile.
  virtual HRESULT StationOffsetElevationToXYZ(VARIANT position, VARIANT* xyz) = 0;
  virtual HRESULT XYZToStationOffsetElevation(VARIANT xyz, VARIANT* position) = 0;
  // A station with a description for the first region that holds it (as the region's
  // AddStation). E_INVALIDARG when no region holds it.
  virtual HRESULT AddStation(double station, BSTR description) = 0;
};

struct IGrdxBaselineRegions : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x07590d9c, 0x2bd6, 0x41e2, {0xb5, 0x6f, 0x74, 0xe5, 0x68, 0x22, 0xe7, 0x89}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // By position or by exact name.
  virtual HRESULT Item(VARIANT index, IGrdxBaselineRegion** region) = 0;
};

struct IGrdxBaselineRegion : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x8ef49089, 0x045f, 0x49f8, {0xac, 0x0a, 0x61, 0x56, 0x48, 0x94, 0xc6, 0x4a}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_StartStation(double* station) = 0;
  virtual HRESULT get_EndStation(double* station) = 0;
  // m between the regular sections; 0 for none.
  virtual HRESULT get_Frequency(double* frequency) = 0;
  virtual HRESULT get_AssemblyName(BSTR* name) = 0;
  // The stations of the last rebuild, ascending, as an array of doubles.
  virtual HRESULT GetSortedStations(VARIANT* stations) = 0;
  // A station with a description; it is a station of the region after the next
  // rebuild. E_INVALIDARG for a station outside the region.
  virtual HRESULT AddStation(double station, BSTR description) = 0;
};

struct IGrdxAppliedAssembly : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x3a0508ce, 0x914b, 0x4801, {0xaf, 0x6d, 0xe4, 0x14, 0x64, 0x72, 0xdd, 0x41}};
  virtual HRESULT get_Station(double* station) = 0;
  virtual HRESULT get_AssemblyName(BSTR* name) = 0;
  virtual HRESULT get_AppliedSubassemblies(IGrdxAppliedSubassemblies** subassemblies) = 0;
  // All calculated shapes, links and points, subassembly by subassembly.
  virtual HRESULT get_Shapes(IGrdxCalculatedShapes** shapes) = 0;
  virtual HRESULT get_Links(IGrdxCalculatedLinks** links) = 0;
  virtual HRESULT get_Points(IGrdxCalculatedPoints** points) = 0;
  // Those that carry a code (exact comparison); an empty collection when none does.
  virtual HRESULT GetShapesByCode(BSTR code, IGrdxCalculatedShapes** shapes) = 0;
  virtual HRESULT GetLinksByCode(BSTR code, IGrdxCalculatedLinks** links) = 0;
  virtual HRESULT GetPointsByCode(BSTR code, IGrdxCalculatedPoints** points) = 0;
};

struct IGrdxAppliedSubassemblies : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x00ccd4a7, 0xbd90, 0x40e2, {0xa8, 0x6b, 0x77, 0xf2, 0x09, 0x9c, 0xdf, 0xdf}};
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(LONG index, IGrdxAppliedSubassembly** subassembly) = 0;
};

struct IGrdxAppliedSubassembly : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x1f6ba9e5, 0xe82b, 0x4abc, {0x9a, 0xd3, 0x12, 0xa2, 0xd5, 0x6c, 0xa6, 0x59}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_Shapes(IGrdxCalculatedShapes** shapes) = 0;
  virtual HRESULT get_Links(IGrdxCalculatedLinks** links) = 0;
  virtual HRESULT get_Points(IGrdxCalculatedPoints** points) = 0;
};

struct IGrdxCalculatedShapes : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xd26c6dfb, 0xbf5b, 0x4acf, {0x94, 0xc9, 0xbe, 0x6c, 0xb0, 0x07, 0x54, 0x1b}};
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(LONG index, IGrdxCalculatedShape** shape) = 0;
};

// A closed area. Its links run round it, each from one of its points to the next.
struct IGrdxCalculatedShape : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xde589c2f, 0xaec7, 0x40a2, {0xa5, 0x55, 0x9b, 0x8b, 0x78, 0xf1, 0x56, 0x5e}};
  virtual HRESULT get_Codes(IGrdxCodes** codes) = 0;
  virtual HRESULT get_Links(IGrdxCalculatedLinks** links) = 0;
  virtual HRESULT get_Points(IGrdxCalculatedPoints** points) = 0;
  // m2 in the section plane.
  virtual HRESULT get_Area(double* area) = 0;
};

struct IGrdxCalculatedLinks : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x32f6e67b, 0x2d52, 0x48ed, {0x9b, 0x45, 0x1f, 0x1e, 0x10, 0x37, 0x5b, 0xf5}};
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(LONG index, IGrdxCalculatedLink** link) = 0;
};

struct IGrdxCalculatedLink : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x1cde850c, 0x49f5, 0x43ec, {0xa1, 0xe8, 0xa2, 0x69, 0xc6, 0x09, 0x76, 0xcf}};
  virtual HRESULT get_Codes(IGrdxCodes** codes) = 0;
  // Its two points, in the link's direction.
  virtual HRESULT get_Points(IGrdxCalculatedPoints** points) = 0;
};

struct IGrdxCalculatedPoints : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x877a1307, 0x1097, 0x4f0d, {0x89, 0x8d, 0xca, 0x06, 0xb3, 0x61, 0x7e, 0x50}};
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(LONG index, IGrdxCalculatedPoint** point) = 0;
};

struct IGrdxCalculatedPoint : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xc7642069, 0x9abf, 0x4eb9, {0xaa, 0xeb, 0x94, 0xb0, 0xce, 0x50, 0xf5, 0x58}};
  virtual HRESULT get_Codes(IGrdxCodes** codes) = 0;
  // Station, offset and elevation above the profile.
  virtual HRESULT GetStationOffsetElevationToBaseline(VARIANT* position) = 0;
  // Drawing coordinates.
  virtual HRESULT get_XYZ(VARIANT* xyz) = 0;
};

struct IGrdxCodes : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x8f1fd578, 0x3c84, 0x42ad, {0xaf, 0x71, 0xf7, 0xe8, 0x44, 0x9f, 0xdc, 0x9e}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // E_INVALIDARG for a position it does not have.
  virtual HRESULT Item(LONG index, BSTR* code) = 0;
};
