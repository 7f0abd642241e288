// The dialog templates of the point and surface exchange commands (211, 212, 213),
// which the plug-in carries among its own resources.
#pragma once

#include "win/resources.h"

namespace reb {
void addSurfaceExchangeTemplates(pwin::ResourceDirectory& directory);
}  // namespace reb
