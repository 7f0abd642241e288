// Picking a surface of the drawing for the REB commands' dialogs.
#pragma once

#include "common/core/surface_data.h"

namespace reb {

inline constexpr int kMsgSelectSurface = 155;
inline constexpr int kMsgNotASurface = 156;

// Asks for entities (message 155) until a TIN surface (or, with acceptVolume, a TIN
// volume surface) is picked or the picking ends; another entity gets message 156 and a
// new prompt. The picked surface's name (from the list, by object id) goes into name;
// name stays as it was otherwise. The current document is locked while the user picks.
void pickSurface(const TsurfaceArray& surfaces, bool acceptVolume, CString& name);

}  // namespace reb
