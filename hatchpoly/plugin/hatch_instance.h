// The one hatch definition the commands and the edge reactor work on.
#pragma once

#include "hatchpoly/plugin/hatch_poly.h"

namespace hatchpoly {

CHatchPoly& hatchPolyInstance();
// The hatch of the working record made again without a dialog (mode 2): 0 drawn and
// recorded, 1 nothing recorded.
int remakeHatchPolyFromWorkingRecord();

}  // namespace hatchpoly
