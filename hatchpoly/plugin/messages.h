// The plug-in's numbered texts from GWX_HATCHPOLY.txt on the host's search path.
#pragma once

#include "mfc/cstring.h"

namespace hatchpoly {

CString getMessageText(int number);
// Drops the catalogue when the plug-in unloads.
void releaseMessages();

}  // namespace hatchpoly
