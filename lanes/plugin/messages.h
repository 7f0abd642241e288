// The plug-in's message catalogue "GWX_LANES.txt", found on the host's search path once
// the module has connected the catalogue to the host.
#pragma once

#include "mfc/cstring.h"

namespace lanes {

inline constexpr wchar_t kCatalogueName[] = L"GWX_LANES.txt";

// The numbered text of the catalogue ("*n*" when it has none).
CString getMessageText(int number);

// Lets the catalogue go; the next text reads it again.
void releaseMessages();

}  // namespace lanes
