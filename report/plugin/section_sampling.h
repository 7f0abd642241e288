// The sample lines of a group and the terrain sampled along them, read through the
// civil automation for the cross-section report and the longitudinal-section table.
#pragma once

#include <vector>

#include "grdx/automation/land_interfaces.h"
#include "report/core/section_report.h"

namespace report {

// One record per sample line of the group of that name on the alignment (site name
// empty: the alignments of no site), ascending by station. Empty when the alignment is
// not found.
void collectSampleLines(IGrdxDocument* document, IGrdxDatabase* database, const CString& siteName,
                        const CString& alignmentName, const CString& groupName, std::vector<tsl>& lines);
// Samples the surface of that name along every record; records keep empty sampled lists
// when the surface is not found.
void sampleSections(IGrdxDocument* document, std::vector<tsl>& lines, const CString& surfaceName);

}  // namespace report
