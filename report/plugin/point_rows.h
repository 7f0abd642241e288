// The points of the point report, read through the civil automation: the numbers of
// the points the user selects, and the rows of a point group or of those numbers with
// station and offset on an alignment.
#pragma once

#include <vector>

#include "grdx/automation/land_interfaces.h"
#include "mfc/cstring.h"
#include "report/core/point_report.h"

namespace report {

// The numbers of the points the user selects (none when the selection is ended
// empty); false when an object of the selection could not be read, after saying so
// (message 230).
bool selectPoints(IGrdxDocument* document, std::vector<long>& numbers);

// Appends a row for each point of the group of that name, or of the picked numbers
// when usePicked, with its station and offset on the alignment (site name empty: the
// alignments of no site). Nothing when the alignment, the group or the points cannot
// be read; a number without a point is passed over.
void collectPointRows(IGrdxDocument* document, IGrdxDatabase* database, const CString& siteName,
                      const CString& alignmentName, const CString& groupName, bool usePicked,
                      const std::vector<long>& picked, std::vector<tpointrow>& rows);

}  // namespace report
