// The plug-in's automation connection with the civil roadway application, beside its
// land connection (common/plugin/land_connection.h). No command of the plug-in opens
// it; it is there for callers of the plug-in's code that read corridors.
#pragma once

#include "grdx/automation/land_interfaces.h"

namespace reb66 {

// 1 when the host application, the roadway application and its active document are
// held; 0 after an error box (message 1: the host cannot be reached; message 2: the
// roadway application or its document cannot be had), holding nothing.
int connectRoadwayApplication();
// 1 when a connection was released, 0 when none was open.
int releaseRoadwayApplication();
// The roadway document of the open connection, borrowed (null while disconnected).
IGrdxRoadwayDocument* roadwayDocument();

}  // namespace reb66
