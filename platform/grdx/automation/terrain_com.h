// Makers of the terrain automation objects, shared by the files that implement them.
// Each gives a new object with one reference for the caller; objects hold only ids.
#pragma once

#include <string>

#include "grdx/automation/entity_interfaces.h"
#include "grdx/automation/point_interfaces.h"
#include "grdx/automation/sampleline_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "pwsdk/db/db_id.h"

namespace grdx {

// Collections of a drawing, anchored at its terrain index (terrainOf).
HRESULT makeSurfaces(PwDbObjectId terrain, IGrdxSurfaces** out);
HRESULT makePoints(PwDbObjectId terrain, IGrdxPoints** out);
// Anchored at the point groups' dictionary.
HRESULT makePointGroups(PwDbObjectId dictionary, IGrdxPointGroups** out);

// A surface as IGrdxTinSurface or IGrdxTinVolumeSurface by its class.
HRESULT makeSurface(PwDbObjectId surface, IGrdxSurface** out);
HRESULT makeSurfaceStatistics(PwDbObjectId surface, IGrdxSurfaceStatistics** out);
HRESULT makeVolumeStatistics(PwDbObjectId surface, IGrdxVolumeStatistics** out);
HRESULT makeElevationRanges(PwDbObjectId surface, IGrdxElevationRanges** out);
HRESULT makeSurfaceStyle(PwDbObjectId surface, IGrdxSurfaceStyle** out);
HRESULT makeBreaklines(PwDbObjectId surface, IGrdxSurfaceBreaklines** out);
HRESULT makeBoundaries(PwDbObjectId surface, IGrdxSurfaceBoundaries** out);
HRESULT makePointFiles(PwDbObjectId surface, IGrdxSurfacePointFiles** out);
HRESULT makeDefinition(PwDbObjectId surface, IGrdxTinDefinition** out);

HRESULT makePoint(PwDbObjectId point, IGrdxPoint** out);
HRESULT makePointGroup(PwDbObjectId group, IGrdxPointGroup** out);

HRESULT makeSampleLineGroup(PwDbObjectId group, IGrdxSampleLineGroup** out);
HRESULT makeSampleLine(PwDbObjectId line, IGrdxSampleLine** out);

HRESULT makeEntityObject(PwDbObjectId entity, IPwEntity** out);

// Registers the creation-data classes under their program identifiers.
void registerCreationDataClasses();

// The drawing object behind an automation object this civil model handed out (an
// entity, a surface, a point ...); null for anything else.
PwDbObjectId idOfObject(IUnknown* object);

}  // namespace grdx
