// The longitudinal-section table of an alignment read from the drawing: its elements,
// the sample lines of a group, the vertical geometry of a profile, and the pavement
// values of the corridors along it.
#pragma once

#include <functional>

#include "grdx/automation/land_interfaces.h"
#include "mfc/cstring.h"
#include "report/core/gls_table.h"

namespace report {

// Fills the table for the alignment of that name (site name empty: the alignments of
// no site); nothing when it is not found. When the table reaches its corridor step,
// askAddStations is asked once whether the table's stations go into the regions of
// the corridors along the alignment (which are then rebuilt) before their pavement
// values are read.
void buildGlsTable(IGrdxDocument* document, IGrdxDatabase* database, const CString& siteName,
                   const CString& alignmentName, const CString& groupName, const CString& profileName,
                   const std::function<bool()>& askAddStations, tglsTable& table);

}  // namespace report
