// GWX_REB66's shell: the command table, what happens on the host's initialisation and
// unload messages.
//
// Initialisation registers the two commands in the group "ZARNGWX_REB66" (application
// context, transparent: flags 0x200001, local name = global name), unlocks the plug-in
// so that it can be unloaded, and fills the message table from "GWX_REB_OKSTRA_MSG.txt"
// (an error box names the file when it cannot be read; the plug-in then works with the
// built-in texts). Unload removes the commands.
#pragma once

#include "pwsdk/ed/cmd_stack.h"
#include "pwsdk/ed/rx_entry.h"

namespace reb66 {

inline constexpr wchar_t kCommandGroup[] = L"ZARNGWX_REB66";
inline constexpr int kCommandFlags = PWRX_CMD_SESSION | PWRX_CMD_TRANSPARENT;

// The command bodies.
void CmdReb066Import();
void CmdReb066Export();

PwRx::AppRetCode entryPoint(PwRx::AppMsgCode message, void* appId);

}  // namespace reb66
