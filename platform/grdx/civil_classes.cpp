/*
 * Calls desc() on nine civil model classes one after another and then leaves the terrain classes
 * to registerTerrainClasses(); nothing is returned, so the calls matter only for their effect.
 */
#include "grdx/civil_classes.h"

#include "grdx/alignment_design.h"
#include "grdx/alignment_object.h"
#include "grdx/assembly_object.h"
#include "grdx/corridor_object.h"
#include "grdx/featureline_object.h"
#include "grdx/model_object.h"
#include "grdx/profile_object.h"
#include "grdx/profile_view_object.h"
#include "grdx/site_object.h"
#include "grdx/terrain_classes.h"

namespace grdx {

void registerClasses() {
  GrdxDbModel::desc();
  GrdxDbSite::desc();
  GrdxDbAlignment::desc();
  GrdxDbProfile::desc();
  GrdxDbProfileView::desc();
  GrdxDbFeatureLine::desc();
  GrdxDbAlignmentDesign::desc();
  GrdxDbAssembly::desc();
  GrdxDbCorridor::desc();
  registerTerrainClasses();
}

}  // namespace grdx
