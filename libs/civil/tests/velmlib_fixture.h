// A drawing with the civil model for GWX_VELMLIB's tests. The library's connection is
// opened by each test as a command would; whatever a test leaves open is closed before
// the drawing's check that every reference was released.
#pragma once

#include "common/tests/civil_sites_drawing.h"
#include "libs/civil/gwx_velmlib.h"

namespace velmlib::testing {

using VelmlibDrawing = velm::testing::CivilSitesDrawingReleasing<zarn_gwx_releaseGrdxObject>;

}  // namespace velmlib::testing
