// GWX_Lanes' shell: the command table, the script functions and what happens on the
// host's initialisation and unload messages.
#pragma once

#include "pwsdk/ed/rx_entry.h"

namespace lanes {

inline constexpr wchar_t kCommandGroup[] = L"GWX_";
inline constexpr int kCommandFlags = 3;  // transparent, with pick-first selection

// The command bodies.
void cmdLanes();
void cmdCountry();
void cmdExtensionVer();
void cmdLanesTest();

PwRx::AppRetCode entryPoint(PwRx::AppMsgCode message, void* appId);

}  // namespace lanes
