// The dialog templates of the prism-volume commands, carried by the REB resource
// libraries (German and English): 214 (volumes between surfaces), 215 (volumes from
// REB files) and 216 (label settings).
#pragma once

#include "win/resources.h"

namespace reb {

inline constexpr unsigned kVolumeDlg1Template = 214;
inline constexpr unsigned kVolumeDlg2Template = 215;
inline constexpr unsigned kVolumeLabelsDlgTemplate = 216;

void addPrismDialogTemplates(pwin::ResourceDirectory& directory);

}  // namespace reb
