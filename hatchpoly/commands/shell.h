// The plug-in's shell: entry point and commands.
#pragma once

#include "pwsdk/ed/rx_entry.h"

namespace hatchpoly {

// 0 drawn and recorded, 1 nothing recorded, -1 cancelled. Mode 2 shows no dialog.
int runHatchPolyDialog(int mode);
void editHatchPoly();
void deleteHatchPoly();

PwRx::AppRetCode entryPoint(PwRx::AppMsgCode message, void* appId);

}  // namespace hatchpoly
