// The run-time classes of the civil objects, registered with the host when the civil
// model is loaded (and on first use): "GRDX_MODEL", "GRDX_SITE", "GRDX_ALIGNMENT",
// "GRDX_PROFILE", "GRDX_PROFILE_VIEW", "GRDX_FEATURE_LINE", "GRDX_ALIGNMENT_DESIGN",
// "GRDX_ASSEMBLY", "GRDX_CORRIDOR".
#pragma once

namespace grdx {

inline constexpr wchar_t kCivilAppName[] = L"GrdxXUiLand";
// Filing version of every civil class; written first, so later versions can read older files.
inline constexpr int kFilingVersion = 1;

void registerClasses();

}  // namespace grdx
