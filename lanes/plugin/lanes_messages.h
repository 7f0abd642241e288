// The lanes plug-in's message catalogue, GWX_LANES.txt on the host's search path.
#pragma once

#include "mfc/cstring.h"

namespace lanes {

inline constexpr wchar_t kLanesCatalogue[] = L"GWX_LANES.txt";

// The text of a message number; "*number*" when the catalogue has none.
CString getMessageText(int number);
// Forgets the loaded catalogue (the plug-in's unload).
void releaseMessageText();

}  // namespace lanes
