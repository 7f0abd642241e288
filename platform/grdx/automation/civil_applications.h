// The civil applications in the CAD host's automation (host/host_application.h): the
// land application "GrdxXUiLand.GrdxApplication.13.8" and the roadway application
// "GrdxXUiRoadway.GrdxRoadwayApplication.13.8". The host hands them out only while a civil
// land module ("grdxuiland.pwx", or one of its versioned names) is among its loaded
// modules.
#pragma once

#include "host/host_application.h"

inline constexpr wchar_t kGrdxLandProgId[] = L"GrdxXUiLand.GrdxApplication.13.8";
inline constexpr wchar_t kGrdxRoadwayProgId[] = L"GrdxXUiRoadway.GrdxRoadwayApplication.13.8";

namespace grdx {

// Registers the civil program identifiers with the host's application and makes sure
// the host's application runs. Done when the civil model is loaded; calling it again
// does nothing. revokeHostApplication takes the host's application out of the
// running-object table.
void registerHostApplication();
void revokeHostApplication();
bool hostApplicationRunning();

// True while a civil land module is among the host's loaded modules.
bool landModuleLoaded();
// The land module's listed name, as the host lists it when the civil host is loaded.
inline constexpr wchar_t kLandModuleName[] = L"grdxuiland.pwx";

}  // namespace grdx
