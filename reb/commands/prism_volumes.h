// The prism-volume commands of REB 22.013: GWX_VOLUMES1 between two horizons of the
// drawing (TIN surfaces or planes) and GWX_VOLUMES2 from REB files.
#pragma once

namespace reb {

// The command bodies; the module exports them as zarn_gwx_prismvol1 and
// zarn_gwx_prismvol2.
void prismVolumes1Command();
void prismVolumes2Command();

inline constexpr int kMsgSurfacesDiffer = 235;
inline constexpr int kMsgReportNotWritten = 283;
}  // namespace reb
