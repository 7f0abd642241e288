// The dialog templates that the plug-in carries among its own resources: the point and
// surface exchange dialogs (211, 212, 213) and the DA011 dialog (240).
#pragma once

#include "win/resources.h"

namespace reb {
void addSurfaceExchangeTemplates(pwin::ResourceDirectory& directory);
}  // namespace reb
