/*
 * Builds the run-time classes of the terrain objects by calling their desc() functions, then
 * registers the creation-data classes of automation.
 */
#include "grdx/model/terrain_classes.h"

#include "grdx/model/point_group_object.h"
#include "grdx/model/point_object.h"
#include "grdx/model/sampleline_group_object.h"
#include "grdx/model/sampleline_object.h"
#include "grdx/model/surface_object.h"
#include "grdx/model/surface_style_object.h"
#include "grdx/automation/terrain_com.h"
#include "grdx/model/terrain_object.h"
#include "grdx/model/volume_surface_object.h"

namespace grdx {

void registerTerrainClasses() {
  // The two desc() bodies in this document create their class in a function-local static, so
  // repeated calls return the same pointer.
  GrdxDbTerrain::desc();
  GrdxDbTinSurface::desc();
  GrdxDbTinVolumeSurface::desc();
  GrdxDbCogoPoint::desc();
  GrdxDbPointGroup::desc();
  GrdxDbSampleLineGroup::desc();
  GrdxDbSampleLine::desc();
  GrdxDbSurfaceStyle::desc();
  registerCreationDataClasses();
}

}  // namespace grdx
