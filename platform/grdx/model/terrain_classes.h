// The run-time classes of the terrain objects ("GRDX_TERRAIN", "GRDX_TIN_SURFACE",
// "GRDX_TIN_VOLUME_SURFACE", "GRDX_COGO_POINT", "GRDX_POINT_GROUP",
// "GRDX_SAMPLE_LINE_GROUP", "GRDX_SAMPLE_LINE", "GRDX_SURFACE_STYLE") and the
// creation-data classes of automation, registered with the civil model's own classes.
#pragma once

namespace grdx {

void registerTerrainClasses();

}  // namespace grdx
