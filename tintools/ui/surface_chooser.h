// Choosing one TIN surface: a pick in the drawing, or Enter for a list of the
// drawing's TIN surfaces.
#pragma once

#include "pwsdk/db/db_id.h"

namespace tintools {

// Null when nothing was chosen (cancel, or a dialog left without a row).
PwDbObjectId chooseTinSurface(const wchar_t* selectPrompt, const wchar_t* removePrompt);

}  // namespace tintools
