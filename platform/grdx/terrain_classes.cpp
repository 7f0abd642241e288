/*
 * Calls desc() on the terrain, surface, point, sample-line and style classes and discards the
 * results, so the calls count for their effect alone; the creation-data classes follow through a
 * function of their own.
 */
#include "grdx/terrain_classes.h"

#include "grdx/point_group_object.h"
#include "grdx/point_object.h"
#include "grdx/sampleline_group_object.h"
#include "grdx/sampleline_object.h"
#include "grdx/surface_object.h"
#include "grdx/surface_style_object.h"
#include "grdx/terrain_com.h"
#include "grdx/terrain_object.h"
#include "grdx/volume_surface_object.h"

namespace grdx {

void registerTerrainClasses() {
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
