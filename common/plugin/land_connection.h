// The automation connection of a REB plug-in with the civil land application; each
// module that links it holds its own.
//
// Every command opens it at its start with connectLandApplication and closes it at its
// end with releaseLandApplication; connections are not nested. The connection is seven
// references: the running CAD host application, the land application object it hands
// out and its application interface, the active document and its civil interface, the
// document's database and its civil interface. The plug-in counts as connected exactly
// while the civil database interface is held.
//
// A failed attempt shows its message box (message 1: the host cannot be reached;
// message 2: the land application, its document or its database cannot be had) and
// leaves no reference behind.
#pragma once

#include "grdx/automation/land_interfaces.h"

namespace reb {

// 1 when the seven references are held and the civil database answers; 0 after the
// failure's message box.
int connectLandApplication();
// 1 when a connection was released, 0 when none was open. Afterwards nothing is held.
int releaseLandApplication();
// Releases whatever is held, connected or not (the shell's load and unload).
void clearLandConnection();

bool isLandConnected();
// The interfaces of the open connection, borrowed (null while disconnected).
IGrdxApplication* landApplication();
IGrdxDocument* civilDocument();
IGrdxDatabase* civilDatabase();

}  // namespace reb
