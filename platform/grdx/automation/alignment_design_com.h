// Alignment members beside the plan geometry's own: design speeds, the reference point,
// points within a tolerance of the ends, entity removal and the polyline image.
#pragma once

#include "grdx/automation/alignment_interfaces.h"
#include "pwsdk/db/db_id.h"

namespace grdx {

HRESULT makeDesignSpeeds(PwDbObjectId alignment, IGrdxDesignSpeeds** out);
HRESULT makeAlignmentPolyline(PwDbObjectId alignment, IPwPolyline** out);
HRESULT removeAlignmentEntity(PwDbObjectId alignment, const VARIANT& index);
HRESULT alignmentPointWithin(PwDbObjectId alignment, double station, double offset, double tolerance, double* easting,
                             double* northing, double* bearing);
HRESULT alignmentReferencePoint(PwDbObjectId alignment, VARIANT* point);

}  // namespace grdx
