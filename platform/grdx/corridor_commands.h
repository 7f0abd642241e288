// The civil host's roadway command, in the command group "GRDX_ROADWAY" while the land
// module is loaded:
//   CORRIDOR  asks for a corridor definition file and makes the corridor it describes,
//             with its alignment, profile and assembly where the drawing lacks them.
// It reports what it made, or why it made nothing, on the command line.
#pragma once

#include <string>

#include "grdx/model/corridor_model.h"

namespace grdx {

inline constexpr wchar_t kRoadwayCommandGroup[] = L"GRDX_ROADWAY";

void registerRoadwayCommands();
void removeRoadwayCommands();

void corridorCommand();

// Reads a definition file and makes its corridor; the message names the file and the
// line of a fault.
CorridorResult corridorFromFile(PwDbDatabase* database, const std::wstring& path);

}  // namespace grdx
