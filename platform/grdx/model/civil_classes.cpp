/*
 * Calls desc() of each civil class so that the class exists before drawings need it, then does the
 * same for the terrain classes. A new civil class needs its own call here to be registered with
 * the others.
 */
#include "grdx/model/civil_classes.h"

#include "grdx/model/alignment_design.h"
#include "grdx/model/alignment_object.h"
#include "grdx/model/assembly_object.h"
#include "grdx/model/corridor_object.h"
#include "grdx/model/featureline_object.h"
#include "grdx/model/model_object.h"
#include "grdx/model/profile_object.h"
#include "grdx/model/profile_view_object.h"
#include "grdx/model/site_object.h"
#include "grdx/model/terrain_classes.h"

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
