// A drawing with the civil model for the report plug-in's tests. The plug-in reaches
// the civil model through GWX_VELMLIB; whatever a test leaves open of that connection
// is closed before the drawing's check that every reference was released.
#pragma once

#include "common/tests/civil_sites_drawing.h"
#include "libs/civil/gwx_velmlib.h"

namespace report::testing {

using ReportDrawing = velm::testing::CivilSitesDrawingReleasing<zarn_gwx_releaseGrdxObject>;

}  // namespace report::testing
