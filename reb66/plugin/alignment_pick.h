// The pick of an alignment in the drawing that the DA066 dialogs hand back to their
// commands.
#pragma once

#include "mfc/cstring.h"

namespace reb66 {

// Lets the user pick an alignment; its name and its site (message 9 for none) go into
// the names. Anything else picked is refused with message 310 and the pick asked again.
// False when the pick was ended without one (or no drawing is open).
bool pickAlignment(CString& siteName, CString& alignmentName);

}  // namespace reb66
