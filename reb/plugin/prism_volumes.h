// The prism-volume commands of REB 22.013: GWX_VOLUMES1 between two horizons of the
// drawing (TIN surfaces or planes) and GWX_VOLUMES2 from REB files.
#pragma once

#include "pwsdk/rx_entry.h"

PWRX_EXPORT void zarn_gwx_prismvol1();
PWRX_EXPORT void zarn_gwx_prismvol2();

namespace reb {
inline constexpr int kMsgSurfacesDiffer = 235;
inline constexpr int kMsgReportNotWritten = 283;
}  // namespace reb
