// Refusals on demand: a test names a civil operation and its next call fails (E_FAIL)
// as if the civil host had refused it, changing nothing. Operations: "GetInterfaceObject",
// "ActiveDocument", "Database", "AlignmentsSiteless", "Sites", "Styles", "Settings",
// "AddStyle", "AddSite", "AddAlignment", "AddFixedLine", "AddFixedCurve", "AddProfile",
// "AddPVI", "AddProfileView", "AddFloatingLine", "AddFloatingCurve",
// "AddFloatingSpiral", "AddFreeCurve", "AddFreeSCS", "RemoveSite", "AddFeatureLine",
// "ImportLandXML", "AddTinSurface", "AddTinVolumeSurface", "RemoveSurface",
// "AddBreaklines", "AddBoundary", "AddPointFile", "AddPoint", "AddPointGroup",
// "AddSampleLineGroup", "AddSampleLine", and the corridor reads "Baselines",
// "BaselineRegions", "RegionStations", "AppliedAssembly".
#pragma once

namespace grdx {

void refuseOnce(const char* operation);
void clearRefusals();
// True, and the refusal used up, when the operation is to fail now.
bool refusedNow(const char* operation);

}  // namespace grdx
