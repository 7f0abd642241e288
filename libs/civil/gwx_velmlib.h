// GWX_VELMLIB: the shared automation connection with the civil host, the civil objects
// as plain records (site tree, horizontal element records, vertical PVI records,
// feature-line points), and civil objects created from such records (alignments,
// profiles with their views, feature lines).
//
// Every function is exported under its own unmangled name. Functions that look civil
// objects up work on the connection's cached document and database and need an open
// use of the connection (zarn_gwx_getGrdxObject); they print nothing, except the
// vertical reader for a PVI of an unknown curve type. Records handed out are made with
// new and belong to the caller (common/core/civil_records.h says who frees what).
// Names compare exactly and case-sensitively; an empty site name, or one that begins
// with '*', stands for the alignments that belong to no site.
#pragma once

#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/featureline_interfaces.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/profile_interfaces.h"
#include "common/core/civil_records.h"
#include "pwsdk/db/ge_array.h"

#define ZARN_GWX_EXPORT extern "C" __attribute__((visibility("default")))

// Connection. 1 when the connection is open and this call counted a new use, else 0.
// The document and database handed out are borrowed: the caller does not release them;
// they stay valid until the last use is released. Either out pointer may be null.
ZARN_GWX_EXPORT int zarn_gwx_getGrdxObject(IGrdxDocument** document, IGrdxDatabase** database);
// The cached document and database, opening nothing; 1 when at least one is cached.
ZARN_GWX_EXPORT int zarn_gwx_grdxObject(IGrdxDocument** document, IGrdxDatabase** database);
// Closes one use; the last one drops the interfaces. 1 when a use was closed, else 0.
ZARN_GWX_EXPORT int zarn_gwx_releaseGrdxObject();

// Site tree: the pseudo-site of the alignments of no site, then one tsite per site.
// Frees what the list held first; returns the number of tsite records.
ZARN_GWX_EXPORT int zarn_gwx_getsites(CPtrArray* sites);
ZARN_GWX_EXPORT void zarn_gwx_relsites(CPtrArray* sites);

// Horizontal elements of an alignment as taxel records, in chain order, and on request
// its start station and a polyline (x, y, bulge of the segment that starts there).
// Returns the number of entities visited; 0 when there are none or no chain starts.
ZARN_GWX_EXPORT int zarn_gwx_gethelemp(IGrdxAlignment* alignment, double* startStation, CPtrArray* elements,
                                       PwGePoint3dArray* vertices);
ZARN_GWX_EXPORT int zarn_gwx_gethelem(const wchar_t* siteName, const wchar_t* alignmentName, double* startStation,
                                      CPtrArray* elements, PwGePoint3dArray* vertices);
// The records as a flat array for callers outside the class-library world: n + 0.1,
// the start station, then per record kind + 0.1, station, length, x1, y1, radius,
// clothoid parameter, dir1. It opens and closes its own use of the connection.
// Outside callers link this form: result must take 2 + 8n doubles (no size is
// passed); a null result writes nothing, so the count can be asked first. Returns n; 0
// when the connection cannot be opened or nothing is found (nothing written).
ZARN_GWX_EXPORT int zarn_gwx_gethelem_dotNET(const wchar_t* siteName, const wchar_t* alignmentName, double* result);
// The same into an array of capacity doubles; -(2 + 8n) when it is too small for the
// n records (nothing written). The kit's own callers use this one.
ZARN_GWX_EXPORT int zarn_gwx_gethelem_bounded(const wchar_t* siteName, const wchar_t* alignmentName, double* result,
                                              int capacity);
// The alignment's automation interface, with a reference the caller releases; 1 found,
// 0 not (out left unchanged). Searches every site of the name in turn.
ZARN_GWX_EXPORT int zarn_gwx_getAlignmentPtr(const wchar_t* siteName, const wchar_t* alignmentName,
                                             IGrdxAlignment** alignment);

// Vertical elements of a profile as tvert records, one per PVI; *layout is 1 for a
// layout profile. Returns the number of records, 0 when the profile is not found.
ZARN_GWX_EXPORT int zarn_gwx_getvelem(const wchar_t* siteName, const wchar_t* alignmentName, const wchar_t* profileName,
                                      int* layout, CPtrArray* vertices);
ZARN_GWX_EXPORT int zarn_gwx_getvelemp(IGrdxProfile* profile, int* layout, CPtrArray* vertices);
ZARN_GWX_EXPORT int zarn_gwx_getProfilePtr(const wchar_t* siteName, const wchar_t* alignmentName,
                                           const wchar_t* profileName, IGrdxProfile** profile);

// Points of a feature line (x, y, elevation) and the bulge at each; either list may be null.
ZARN_GWX_EXPORT int zarn_gwx_getflineptsp(IGrdxFeatureLine* featureLine, PwGePoint3dArray* points,
                                          PwGeDoubleArray* bulges);
ZARN_GWX_EXPORT int zarn_gwx_getflinepts(const wchar_t* siteName, const wchar_t* featureLineName,
                                         PwGePoint3dArray* points, PwGeDoubleArray* bulges);

// Intersection of two lines given as (x, y, direction): 1 and (x, y, 0) when they meet,
// -1 and (0, 0, -1) when parallel and distinct; result may be null.
ZARN_GWX_EXPORT int zarn_gwx_ill(const double* line1, const double* line2, double* result);

// Creation. Every creation export works on the connection's cached document and
// database (an open use of the connection), prints nothing, and leaves no site behind
// when the object it was for is not made. Settings not given (null) are the drawing's
// defaults when set, else layer "0" and style "Standard"; a named style that the
// drawing lacks gives way to "Standard", else to the first style of its collection.

// An empty alignment. 1 made; -1 the name is taken (by an alignment of any site, or for
// an alignment of no site also by one of no site); 0 no site name, no alignment name,
// or the host refused the alignment.
ZARN_GWX_EXPORT int zarn_gwx_createAlignment(const wchar_t* siteName, const wchar_t* alignmentName,
                                             double startStation, const wchar_t* styleName,
                                             const wchar_t* labelStyleSetName, const wchar_t* layerName);

// The tangent polygon of taxel records as tvert records (start point, one PI per curve
// group or free-standing tangent point, end point). Frees what vertices held first;
// returns the number of records, 0 for no elements. No PI lies where two tangents do
// not meet: a reverse curve is split at its inflection, a group turning by exactly pi
// where it has turned half.
ZARN_GWX_EXPORT int zarn_gwx_ax2poly(CPtrArray* elements, CPtrArray* vertices);

// Draws taxel records into the alignment of that name (made when missing, with the
// style, label style set and layer given): fixed entities where a record does not
// continue the one before it tangentially (directions compared modulo 2pi), floating
// entities attached to the entity before otherwise; spirals always float. Records that
// begin with a spiral get a 0.003 long lead-in before it; the start station then
// belongs to the spiral's start. Returns the number of entities drawn from records
// (the lead-in not counted); the drawing stops at the first entity refused.
ZARN_GWX_EXPORT int zarn_gwx_drawhelem(const wchar_t* siteName, const wchar_t* alignmentName, double startStation,
                                       CPtrArray* elements, const wchar_t* styleName,
                                       const wchar_t* labelStyleSetName, const wchar_t* layerName);

// Draws a tangent polygon (tvert records as zarn_gwx_ax2poly makes them) into the
// alignment of that name (made when missing): fixed lines from PI to PI (each record's
// entityid gets the id of the line leaving it), then a free curve or spiral-curve-spiral
// group at every PI that has one, its values shrunk step by step (in the records) while
// it overlaps a neighbour and the host refuses it. Returns the number of curve requests.
ZARN_GWX_EXPORT int zarn_gwx_drawhelempoly(const wchar_t* siteName, const wchar_t* alignmentName,
                                           double startStation, CPtrArray* vertices, const wchar_t* styleName,
                                           const wchar_t* labelStyleSetName, const wchar_t* layerName);

// A profile of an existing alignment from PVI records (tvert, stations ascending or
// descending), shown in the alignment's profile view of that name; a view missing is
// made at a point the user picks (with the prompt). Profile kind 1 makes a layout
// profile. Curves are parabolic; the records get their grades, tangent lengths and
// shares, and a curve overlapping its neighbour is shortened step by step until the
// host takes it. Returns 2 plus the number of curves made; 0 (and nothing made) when
// the alignment is not found, the list holds fewer than two records or the pick is
// cancelled; 0 when the host refuses the profile.
ZARN_GWX_EXPORT int zarn_gwx_drawvelem(const wchar_t* siteName, const wchar_t* alignmentName, const wchar_t* viewName,
                                       const wchar_t* profileName, int profileKind, CPtrArray* vertices,
                                       const wchar_t* viewStyleName, const wchar_t* bandSetName,
                                       const wchar_t* profileStyleName, const wchar_t* profileLayerName,
                                       const wchar_t* viewLayerName, const wchar_t* prompt);

// A feature line in a site from plan vertices: x, y and the bulge of the segment that
// starts there in z. A site name for no site (empty, '*') makes a new site of that
// name. objectId (may be null) gets the feature line's id. 1 made; -1 a feature line of
// that name exists in some site; 0 no site name, no name, or nothing was made.
ZARN_GWX_EXPORT int zarn_gwx_createFeatureLine(const wchar_t* siteName, const wchar_t* featureLineName,
                                               const PwGePoint3dArray& vertices, const wchar_t* styleName,
                                               const wchar_t* layerName, long long* objectId);
