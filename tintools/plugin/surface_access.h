// What both terrain commands read of the drawing and of a surface.
#pragma once

#include <string>
#include <vector>

#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "tintools/core/annotation.h"

namespace tintools {

// The civil host's active document, reached from the host application; null when
// any step fails.
CComPtr<IGrdxDocument> civilDocument();

// The surface's elevation-analysis ranges; false when they cannot be read.
bool readElevationRanges(IGrdxSurface* surface, std::vector<ElevationRange>& ranges);
// Decimals of linear units and the current annotation scale (paper per drawing unit).
int drawingDecimals();
double annotationScale();
// A text system variable; empty when it cannot be read.
std::wstring textVariable(const wchar_t* name);

}  // namespace tintools
