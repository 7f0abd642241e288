// The pictures of the info dialogs: slopes drawn by the hatch engine itself, white
// edges and red hatch lines on black, 360 x 233 pixels.
#pragma once

#include "win/resources.h"

namespace hatchpoly {

void addInfoPictures(pwin::ResourceDirectory& d);

}  // namespace hatchpoly
