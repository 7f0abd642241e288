// The civil land and roadway applications, the document and the database.
//
// Objects handed out carry a reference that their receiver releases. Documents and
// databases stand for the host's current drawing: they hold no state of their own, so a
// document obtained before a drawing was opened answers for the drawing that is open now.
#pragma once

#include "com/com.h"
#include "grdx/model/grdx_types.h"

struct IGrdxDocument;
struct IGrdxDatabase;
struct IGrdxAlignments;
struct IGrdxSites;
struct IGrdxStyles;
struct IGrdxSettings;
struct IGrdxSurfaces;
struct IGrdxPoints;
struct IGrdxPointGroups;
struct IGrdxCorridors;

struct IGrdxApplication : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x2bd40dfd, 0x3a29, 0x492a, {0xa2, 0xff, 0x93, 0xac, 0x48, 0x21, 0xcf, 0x95}};
  // E_FAIL when the host has no drawing open.
  virtual HRESULT get_ActiveDocument(IGrdxDocument** document) = 0;
};

struct IGrdxRoadwayDocument;

struct IGrdxRoadwayApplication : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x698bb5e1, 0x933a, 0x4a7b, {0x9b, 0x54, 0x73, 0xb9, 0x2c, 0x74, 0xb7, 0x75}};
  virtual HRESULT get_ActiveDocument(IGrdxRoadwayDocument** document) = 0;
};

struct IGrdxDocument : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xb252b08f, 0x0683, 0x47bc, {0x93, 0x27, 0xe6, 0x13, 0x00, 0xb4, 0x52, 0x40}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_Database(IGrdxDatabase** database) = 0;
  // The alignments that belong to no site.
  virtual HRESULT get_AlignmentsSiteless(IGrdxAlignments** alignments) = 0;
  virtual HRESULT get_Surfaces(IGrdxSurfaces** surfaces) = 0;
  // The automation object of a civil drawing object (site, alignment, profile, profile
  // view, feature line, surface, point, point group, sample-line group, sample line,
  // corridor), or IPwEntity for any other entity. E_INVALIDARG for an id that names neither.
  virtual HRESULT ObjectIdToObject(LONGLONG objectId, IDispatch** object) = 0;
  // The same collections as the database's.
  virtual HRESULT get_Points(IGrdxPoints** points) = 0;
  virtual HRESULT get_PointGroups(IGrdxPointGroups** groups) = 0;
};

// The roadway side of the same drawing. The object also answers IGrdxDocument.
struct IGrdxRoadwayDocument : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x57601afe, 0xeb5e, 0x4b37, {0x91, 0x59, 0x99, 0x07, 0xe8, 0x46, 0xdc, 0xac}};
  // The corridors of the drawing (corridor_interfaces.h).
  virtual HRESULT get_Corridors(IGrdxCorridors** corridors) = 0;
};

struct IGrdxDatabase : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x91e72b4d, 0x28c2, 0x4e61, {0x96, 0xda, 0x6b, 0x5c, 0x42, 0xe1, 0xeb, 0x6c}};
  virtual HRESULT get_Sites(IGrdxSites** sites) = 0;
  virtual HRESULT get_Surfaces(IGrdxSurfaces** surfaces) = 0;
  virtual HRESULT get_Points(IGrdxPoints** points) = 0;
  virtual HRESULT get_PointGroups(IGrdxPointGroups** groups) = 0;
  // One style collection per kind; every collection holds "Standard" in a new drawing.
  virtual HRESULT get_Styles(GrdxStyleKind kind, IGrdxStyles** styles) = 0;
  virtual HRESULT get_Settings(IGrdxSettings** settings) = 0;
  // As the document's.
  virtual HRESULT ObjectIdToObject(LONGLONG objectId, IDispatch** object) = 0;
};
