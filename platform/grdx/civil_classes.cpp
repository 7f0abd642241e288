#include "grdx/civil_classes.h"

#include "grdx/alignment_object.h"
#include "grdx/model_object.h"
#include "grdx/profile_object.h"
#include "grdx/profile_view_object.h"
#include "grdx/site_object.h"

namespace grdx {

void registerClasses() {
  GrdxDbModel::desc();
  GrdxDbSite::desc();
  GrdxDbAlignment::desc();
  GrdxDbProfile::desc();
  GrdxDbProfileView::desc();
}

}  // namespace grdx
