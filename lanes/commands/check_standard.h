// GWX_CHECKSTANDARD: the category dialog of the country standard, the chosen
// categories written into the drawing, and the standards report of one alignment.
#pragma once

#include "mfc/cstring.h"

namespace lanes {

inline constexpr wchar_t kCheckStandardCommand[] = L"GWX_CHECKSTANDARD";

// The command's body. countrySetting is the regional setting "Standard" (empty: "DEU").
void checkStandard(const CString& countrySetting);
// The command: the body with the regional settings' country.
void cmdCheckStandard();

}  // namespace lanes
