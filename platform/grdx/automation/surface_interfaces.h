// TIN surfaces and TIN volume surfaces of the civil model.
//
// Coordinates are drawing units (metres): x easting, y northing, z elevation. Arrays of
// numbers are one-dimensional arrays of doubles from index 0. A surface's triangles
// come as nine doubles each (x, y, z of corner 1, then corner 2, then corner 3); a
// volume surface gives the height difference (comparison minus base) in place of z.
// A query outside the surface fails (E_FAIL) and, where it gives a number, gives
// kGrdxNoElevation.
#pragma once

#include "com/com.h"

struct IGrdxSurface;
struct IGrdxTinSurface;
struct IGrdxTinVolumeSurface;
struct IGrdxTinCreationData;
struct IGrdxTinVolumeCreationData;
struct IGrdxSurfaceStatistics;
struct IGrdxVolumeStatistics;
struct IGrdxSurfaceBreaklines;
struct IGrdxSurfaceBreakline;
struct IGrdxSurfaceBoundaries;
struct IGrdxSurfaceBoundary;
struct IGrdxSurfacePointFiles;
struct IGrdxTinDefinition;
struct IGrdxElevationRanges;
struct IGrdxElevationRange;
struct IGrdxSurfaceStyle;
struct IGrdxTriangleDisplay;
struct IGrdxDisplayComponent;
struct IGrdxPointGroup;

// Surface kinds.
inline constexpr LONG kGrdxSurfaceTin = 2;
inline constexpr LONG kGrdxSurfaceTinVolume = 4;

// Boundary kinds: an outer boundary keeps what lies inside it (several keep their
// union), a hide boundary cuts out what lies inside. Kinds 2 and 3 are kept with the
// surface but not applied.
inline constexpr LONG kGrdxBoundaryHide = 1;
inline constexpr LONG kGrdxBoundaryOuter = 4;

// Breaklines made from drawing entities.
inline constexpr LONG kGrdxBreaklineStandard = 1;

// What a query gives where the surface has no elevation.
inline constexpr double kGrdxNoElevation = -99999.99;

// Program identifiers of the creation-data classes (CoCreateInstance).
inline constexpr wchar_t kGrdxTinCreationDataProgId[] = L"GrdxXUiLand.GrdxTinCreationData.13.8";
inline constexpr wchar_t kGrdxTinVolumeCreationDataProgId[] = L"GrdxXUiLand.GrdxTinVolumeCreationData.13.8";

// The surfaces of a drawing in the order they were added. Names are unique.
struct IGrdxSurfaces : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xe09fce3f, 0x387d, 0x4567, {0x8b, 0x7b, 0xd1, 0xa8, 0xc6, 0x8e, 0x33, 0x9b}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // By position (a number) or by exact name (text). E_INVALIDARG when there is none.
  // The object answers IGrdxTinSurface or IGrdxTinVolumeSurface by its kind.
  virtual HRESULT Item(VARIANT index, IGrdxSurface** surface) = 0;
  // Adds every TIN surface of a LandXML file, keeping the file's triangles (a surface
  // without faces is triangulated from its points); gives the first. A name the drawing
  // holds already gets " (2)", " (3)" ... appended. Nothing is added from a file that
  // cannot be read whole (E_FAIL) or that holds no surface (E_INVALIDARG).
  virtual HRESULT ImportLandXML(BSTR fileName, IGrdxTinSurface** surface) = 0;
  // An empty TIN surface. E_INVALIDARG for an empty name, a name in use, or a layer the
  // drawing does not have.
  virtual HRESULT AddTinSurface(IGrdxTinCreationData* data, IGrdxTinSurface** surface) = 0;
  // The volume surface between two TIN surfaces of this drawing. E_INVALIDARG as for
  // AddTinSurface, or when a surface is missing or not a TIN surface.
  virtual HRESULT AddTinVolumeSurface(IGrdxTinVolumeCreationData* data, IGrdxTinVolumeSurface** surface) = 0;
  // Erases a surface (by position, name or object). E_INVALIDARG when there is none.
  virtual HRESULT Remove(VARIANT index) = 0;
};

// What every surface answers.
struct IGrdxSurface : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xae1c77ad, 0xb45d, 0x495b, {0x9d, 0x23, 0x4f, 0xae, 0x24, 0xfc, 0x46, 0xc6}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  // E_INVALIDARG for an empty name or the name of another surface.
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  // The drawing handle as hexadecimal text.
  virtual HRESULT get_Handle(BSTR* handle) = 0;
  // kGrdxSurfaceTin or kGrdxSurfaceTinVolume.
  virtual HRESULT get_Kind(LONG* kind) = 0;
  virtual HRESULT get_StyleName(BSTR* style) = 0;
  // A style of the database's surface styles; E_INVALIDARG for another name.
  virtual HRESULT put_StyleName(BSTR style) = 0;
  virtual HRESULT get_Layer(BSTR* layer) = 0;
  // E_INVALIDARG for a layer the drawing does not have.
  virtual HRESULT put_Layer(BSTR layer) = 0;
  // Nine doubles per triangle (see above); an empty array for a surface without triangles.
  virtual HRESULT GetTriangles(VARIANT* coordinates) = 0;
  // The elevation at a plan point from the plane of the triangle there.
  virtual HRESULT FindElevationAtXY(double x, double y, double* elevation) = 0;
  // The surface along a straight segment: (x, y, z) triples wherever the segment crosses
  // a triangle edge or passes a vertex, and at each end that lies on the surface, from
  // the first end to the second. Nothing is given across gaps; an empty array when the
  // segment misses the surface.
  virtual HRESULT SampleElevations(double x1, double y1, double x2, double y2, VARIANT* points) = 0;
  // Plan extent of the triangles. E_FAIL for a surface without triangles.
  virtual HRESULT GetExtent(double* minX, double* minY, double* maxX, double* maxY) = 0;
  // Counts, areas and elevation range as they are now (a snapshot).
  virtual HRESULT get_Statistics(IGrdxSurfaceStatistics** statistics) = 0;
  // The coloured elevation bands of the surface.
  virtual HRESULT get_ElevationRanges(IGrdxElevationRanges** ranges) = 0;
  // The surface style by the surface's style name, with its display settings.
  virtual HRESULT get_Style(IGrdxSurfaceStyle** style) = 0;
};

struct IGrdxSurfaceStatistics : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xbd2e4d3f, 0x7ae4, 0x4661, {0xa3, 0x37, 0x41, 0x74, 0xc0, 0xfa, 0xa5, 0x33}};
  virtual HRESULT get_PointCount(LONG* count) = 0;
  virtual HRESULT get_TriangleCount(LONG* count) = 0;
  virtual HRESULT get_PlanArea(double* area) = 0;    // m2, triangles projected to the plan
  virtual HRESULT get_SlopedArea(double* area) = 0;  // m2, triangles as they lie in space
  // Lowest and highest vertex; both 0 without triangles.
  virtual HRESULT get_MinimumElevation(double* elevation) = 0;
  virtual HRESULT get_MaximumElevation(double* elevation) = 0;
};

// A TIN surface: points, point files, point groups, breaklines and boundaries, built as
// a constrained Delaunay triangulation. A surface imported with the triangles of its
// file keeps them: breaklines and boundaries added to it are kept with its definition
// (and read back) but do not change its triangles. Every change of the definition
// rebuilds the triangles; a change whose build fails (a coordinate that is no number)
// is refused and changes nothing.
struct IGrdxTinSurface : IGrdxSurface {
  using Base = IGrdxSurface;
  static constexpr IID kIid = {0x55f1f5b1, 0x5cc6, 0x4e3e, {0x8a, 0x0f, 0x5c, 0x3c, 0x7e, 0x0b, 0x4b, 0x21}};
  virtual HRESULT get_Breaklines(IGrdxSurfaceBreaklines** breaklines) = 0;
  virtual HRESULT get_Boundaries(IGrdxSurfaceBoundaries** boundaries) = 0;
  virtual HRESULT get_PointFiles(IGrdxSurfacePointFiles** pointFiles) = 0;
  virtual HRESULT get_Definition(IGrdxTinDefinition** definition) = 0;
  // Builds the triangles again, taking the points of its point groups as they are now.
  virtual HRESULT Rebuild() = 0;
};

// The switches of a TIN surface's definition (all on for a new surface: an operation
// whose switch is off is kept but not built) and the point groups whose points the
// surface takes.
struct IGrdxTinDefinition : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x0e6f0a66, 0x9c39, 0x4d57, {0x9f, 0x39, 0x37, 0x73, 0x60, 0x8d, 0x2a, 0x1d}};
  virtual HRESULT get_UsePointFiles(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_UsePointFiles(VARIANT_BOOL on) = 0;
  virtual HRESULT get_UseBreaklines(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_UseBreaklines(VARIANT_BOOL on) = 0;
  virtual HRESULT get_UseBoundaries(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_UseBoundaries(VARIANT_BOOL on) = 0;
  virtual HRESULT get_PointGroupCount(LONG* count) = 0;
  // E_INVALIDARG for a position the definition does not have.
  virtual HRESULT PointGroup(LONG index, IGrdxPointGroup** group) = 0;
  // Adds a point group of this drawing (once) and rebuilds.
  virtual HRESULT AddPointGroup(IGrdxPointGroup* group) = 0;
};

// Breaklines in the order they were added.
struct IGrdxSurfaceBreaklines : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x8d5b0f2e, 0x3a44, 0x4b0a, {0xb6, 0x8e, 0x11, 0x7c, 0x52, 0x90, 0x6d, 0x73}};
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(LONG index, IGrdxSurfaceBreakline** breakline) = 0;
  // One breakline made from drawing entities: an array of their automation objects
  // (lines, lightweight, 2D and 3D polylines, feature lines). Arcs become chords no
  // farther than the mid-ordinate distance (m) from the arc. E_INVALIDARG, adding
  // nothing, when an entity is of another kind or has fewer than two vertices.
  virtual HRESULT AddStandardBreaklines(VARIANT entities, BSTR description, double midOrdinate,
                                        IGrdxSurfaceBreakline** breakline) = 0;
};

struct IGrdxSurfaceBreakline : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x2f7c1d90, 0x6b1e, 0x4e52, {0x94, 0x0d, 0xa1, 0x3b, 0x0f, 0x7e, 0x58, 0x26}};
  // kGrdxBreaklineStandard.
  virtual HRESULT get_Kind(LONG* kind) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT get_MidOrdinateDistance(double* distance) = 0;
  // The object ids (64-bit integers) of the entities it was made from, in order; 0 for
  // a breakline that came with a file.
  virtual HRESULT get_SourceEntityIds(VARIANT* ids) = 0;
  // Its vertices as (x, y, z) triples, the polylines one after another.
  virtual HRESULT GetPoints(VARIANT* points) = 0;
};

// Boundaries in the order they were added.
struct IGrdxSurfaceBoundaries : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x6c0e8a5d, 0x0f21, 0x4c7e, {0x8b, 0x53, 0x2d, 0x9a, 0x47, 0x61, 0x3e, 0xb8}};
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(LONG index, IGrdxSurfaceBoundary** boundary) = 0;
  // A boundary from a closed or open polyline (its last vertex is joined to its first).
  // A non-destructive boundary cuts triangles along its course; a destructive one keeps
  // or removes whole triangles. E_INVALIDARG for an entity that is not a polyline or
  // line chain with three distinct vertices, or a kind below 1 or above 4.
  virtual HRESULT Add(IDispatch* entity, BSTR name, LONG kind, VARIANT_BOOL nonDestructive, double midOrdinate,
                      IGrdxSurfaceBoundary** boundary) = 0;
};

struct IGrdxSurfaceBoundary : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xa4b7e213, 0x7d6f, 0x4f0c, {0x8e, 0x2a, 0x6b, 0x1f, 0x93, 0xd4, 0x05, 0x6e}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_Kind(LONG* kind) = 0;
  virtual HRESULT get_NonDestructive(VARIANT_BOOL* nonDestructive) = 0;
  virtual HRESULT get_MidOrdinateDistance(double* distance) = 0;
  virtual HRESULT get_SourceEntityId(LONGLONG* id) = 0;
  virtual HRESULT GetPoints(VARIANT* points) = 0;
};

// Point files whose points the surface holds. The points are read when the file is
// added, so the surface does not depend on the file afterwards.
struct IGrdxSurfacePointFiles : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x3e9d64a8, 0x12b7, 0x4a8c, {0x97, 0x31, 0xc4, 0x0e, 0x5d, 0x2b, 0x77, 0x19}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // The file's path as it was given.
  virtual HRESULT Item(LONG index, BSTR* fileName) = 0;
  // Reads the file in the named format ("PENZ (space delimited)", also under its names
  // in other languages). The three switches of the civil host's point-file options are
  // taken and not used: the format needs none. E_FAIL, adding nothing, for a file that
  // cannot be read whole; E_INVALIDARG for an unknown format.
  virtual HRESULT Add(BSTR fileName, BSTR formatName, VARIANT_BOOL option1, VARIANT_BOOL option2,
                      VARIANT_BOOL option3) = 0;
};

// A volume (difference) surface: the overlay of a base and a comparison surface over
// their common area; its elevations are comparison minus base.
struct IGrdxTinVolumeSurface : IGrdxSurface {
  using Base = IGrdxSurface;
  static constexpr IID kIid = {0x7b2e9f41, 0x4d0a, 0x4b6b, {0xa5, 0x19, 0x0c, 0x88, 0x6e, 0x12, 0xf3, 0x4d}};
  virtual HRESULT get_VolumeStatistics(IGrdxVolumeStatistics** statistics) = 0;
  // The two surfaces it was made from; E_FAIL when one was erased.
  virtual HRESULT get_BaseSurface(IGrdxSurface** surface) = 0;
  virtual HRESULT get_ComparisonSurface(IGrdxSurface** surface) = 0;
  // Builds the overlay again from the two surfaces as they are now.
  virtual HRESULT Rebuild() = 0;
};

struct IGrdxVolumeStatistics : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x19d0a6c4, 0x8e3f, 0x4f71, {0xbd, 0x0a, 0x52, 0x6e, 0x1c, 0x94, 0x7a, 0x03}};
  // m3 where the comparison lies below the base.
  virtual HRESULT get_CutVolume(double* volume) = 0;
  // m3 where the comparison lies above the base.
  virtual HRESULT get_FillVolume(double* volume) = 0;
  // Fill minus cut.
  virtual HRESULT get_NetVolume(double* volume) = 0;
  // m2 of the common area.
  virtual HRESULT get_PlanArea(double* area) = 0;
};

// What a new TIN surface is made with. Empty style: "Standard"; empty layers: "0".
struct IGrdxTinCreationData : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xc8e1b7d2, 0x4f3a, 0x4e60, {0x9a, 0x7e, 0x35, 0xd2, 0x81, 0x0b, 0x6c, 0x4f}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  virtual HRESULT get_Style(BSTR* style) = 0;
  virtual HRESULT put_Style(BSTR style) = 0;
  virtual HRESULT get_Layer(BSTR* layer) = 0;
  virtual HRESULT put_Layer(BSTR layer) = 0;
  // The layer the surface's parts are drawn on.
  virtual HRESULT get_BaseLayer(BSTR* layer) = 0;
  virtual HRESULT put_BaseLayer(BSTR layer) = 0;
};

struct IGrdxTinVolumeCreationData : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x4a6d2c18, 0x9b57, 0x4c3e, {0x86, 0x41, 0xe9, 0x0f, 0x27, 0xb3, 0x5a, 0x62}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  virtual HRESULT get_Style(BSTR* style) = 0;
  virtual HRESULT put_Style(BSTR style) = 0;
  virtual HRESULT get_Layer(BSTR* layer) = 0;
  virtual HRESULT put_Layer(BSTR layer) = 0;
  virtual HRESULT get_BaseLayer(BSTR* layer) = 0;
  virtual HRESULT put_BaseLayer(BSTR layer) = 0;
  // The creation data holds a reference to each surface it is given.
  virtual HRESULT get_BaseSurface(IGrdxSurface** surface) = 0;
  virtual HRESULT putref_BaseSurface(IGrdxSurface* surface) = 0;
  virtual HRESULT get_ComparisonSurface(IGrdxSurface** surface) = 0;
  virtual HRESULT putref_ComparisonSurface(IGrdxSurface* surface) = 0;
};

// Elevation bands in the order they were added: the first band with
// minimum < z <= maximum gives a point its colour.
struct IGrdxElevationRanges : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xd3f78a92, 0x1c6e, 0x4b05, {0x8f, 0x2d, 0x74, 0xa1, 0x0e, 0x39, 0xc6, 0x58}};
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(LONG index, IGrdxElevationRange** range) = 0;
  // E_INVALIDARG when minimum is not below maximum or the colour index is outside 0..256.
  virtual HRESULT Add(double minimum, double maximum, LONG colorIndex, IGrdxElevationRange** range) = 0;
  // Replaces the bands by `count` bands of equal height from the surface's lowest to its
  // highest elevation, coloured firstColor, firstColor + 1, ... E_INVALIDARG for a count
  // below 1 or colours beyond 255; E_FAIL for a surface without triangles.
  virtual HRESULT Divide(LONG count, LONG firstColor) = 0;
  virtual HRESULT Clear() = 0;
};

struct IGrdxElevationRange : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x60b2e5c7, 0x3d49, 0x4a1f, {0x92, 0x6b, 0x1e, 0x0c, 0x7f, 0xa8, 0x34, 0xd5}};
  virtual HRESULT get_MinimumElevation(double* elevation) = 0;
  virtual HRESULT get_MaximumElevation(double* elevation) = 0;
  virtual HRESULT get_ColorIndex(LONG* colorIndex) = 0;
};

// A surface style and how it shows triangles. Settings belong to the style, so every
// surface of that style shares them.
struct IGrdxSurfaceStyle : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x85a1c3e0, 0x6f2b, 0x4d94, {0xb1, 0x7c, 0x0a, 0x5e, 0x93, 0x26, 0xdf, 0x41}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_TriangleDisplay(IGrdxTriangleDisplay** display) = 0;
};

// Elevation modes of the triangle display.
inline constexpr LONG kGrdxElevationAsIs = 1;
inline constexpr LONG kGrdxElevationFlatten = 2;
inline constexpr LONG kGrdxElevationExaggerate = 4;

struct IGrdxTriangleDisplay : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xf29c4d17, 0x8a30, 0x4e6e, {0x9d, 0x45, 0x27, 0xb8, 0x61, 0x0c, 0xe3, 0x9a}};
  // kGrdxElevationAsIs (default), kGrdxElevationFlatten or kGrdxElevationExaggerate;
  // E_INVALIDARG for another value.
  virtual HRESULT get_ElevationMode(LONG* mode) = 0;
  virtual HRESULT put_ElevationMode(LONG mode) = 0;
  virtual HRESULT get_FlattenElevation(double* elevation) = 0;  // default 0
  virtual HRESULT put_FlattenElevation(double elevation) = 0;
  virtual HRESULT get_ExaggerationFactor(double* factor) = 0;  // default 1
  virtual HRESULT put_ExaggerationFactor(double factor) = 0;
  // How triangles show in plan and in model views (both visible, on the surface's own
  // layer (empty text) by default).
  virtual HRESULT get_PlanDisplay(IGrdxDisplayComponent** component) = 0;
  virtual HRESULT get_ModelDisplay(IGrdxDisplayComponent** component) = 0;
};

struct IGrdxDisplayComponent : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x0b7e3f58, 0xc21d, 0x4a96, {0x83, 0x6f, 0x5d, 0x19, 0xa0, 0x4e, 0x72, 0xbc}};
  virtual HRESULT get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_Visible(VARIANT_BOOL visible) = 0;
  virtual HRESULT get_Layer(BSTR* layer) = 0;
  virtual HRESULT put_Layer(BSTR layer) = 0;
};
