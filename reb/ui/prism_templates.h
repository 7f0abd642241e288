// The dialog templates of the prism-volume commands, carried by the REB resource
// libraries (German and English): 214 (volumes between surfaces) and 215 (volumes from
// REB files).
#pragma once

#include "win/resources.h"

namespace reb {

inline constexpr unsigned kVolumeDlg1Template = 214;
inline constexpr unsigned kVolumeDlg2Template = 215;

void addPrismDialogTemplates(pwin::ResourceDirectory& directory);

}  // namespace reb
