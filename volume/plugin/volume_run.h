// What one command run shares between the command, its dialogs and the section
// collection: the civil document and database, and the roadway connection of the
// 21.003 drawing tab.
#pragma once

#include "com/comptr.h"
#include "grdx/automation/corridor_interfaces.h"
#include "grdx/automation/land_interfaces.h"

namespace vol {

// The run's civil document and database; borrowed from the shared connection.
IGrdxDocument* runDocument();
IGrdxDatabase* runDatabase();
void setRunObjects(IGrdxDocument* document, IGrdxDatabase* database);

// 1 when the roadway document is held; 0 after the box of message 1 or 2.
int connectRoadwayApplication();
// Releases the roadway document, the roadway application and the host application; 0
// when none was held.
int releaseRoadwayApplication();
// The corridors of the held roadway document; null without one.
CComPtr<IGrdxCorridors> roadwayCorridors();

}  // namespace vol
