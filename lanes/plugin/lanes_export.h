// The alignment's lanes as the export getLanes hands them out.
#pragma once

#include "com/safearray.h"

namespace lanes {

// A new two-dimensional array (lanes × 4) of VARIANTs, the caller's to destroy; 0
// without a current document (the pointer untouched).
int getLanesArray(const char* alignmentHandle, SAFEARRAY** lanes);

}  // namespace lanes
