// Makers of the feature-line automation objects. Each gives a new object with one
// reference for the caller.
#pragma once

#include "grdx/automation/featureline_interfaces.h"
#include "pwsdk/db/db_id.h"

namespace grdx {

HRESULT makeFeatureLines(PwDbObjectId site, IGrdxFeatureLines** out);
HRESULT makeFeatureLine(PwDbObjectId featureLine, IGrdxFeatureLine** out);

}  // namespace grdx
