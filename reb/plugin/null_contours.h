// The step both prism commands share for each pair of horizons: the two horizons become
// temporary TIN surfaces, the civil host forms the volume surface between them, its cut
// and fill figures are read back, and on request the null contour (where the horizons
// meet) is drawn as lines. Only the temporary surfaces this step made are removed
// again; their names are chosen so that they cannot be a user's surfaces.
#pragma once

#include "common/core/surface_data.h"

struct tnullcontour {
  CString layer;
  CString upperKz;  // code of the upper triangles (the lower's for an upper plane)
  CString lowerKz;
  tsurfacedata upperData;  // empty for an upper plane
  tsurfacedata lowerData;
  double upperZ = 0;  // dZ added to the upper points, or the height of the upper plane
  double lowerZ = 0;
  double volumeFigure1 = 0;  // cut of the volume surface (upper above lower)
  double volumeFigure2 = 0;  // fill (upper below lower)
  int drawContours = 0;
  // The drawing's surfaces the two sides were read from, when they were: unshifted, the
  // volume surface is formed on them directly, without temporary copies.
  CString upperSurface;
  CString lowerSurface;
  // Set when both sides are those drawing surfaces, unshifted: upperData and lowerData
  // are then left empty, for they would not be used.
  bool onDrawingSurfaces = false;
};

namespace reb {

// Messages of the step: the volume surface's style (31), no surface styles (32), and
// the parts of the volume surface's description (19, 20).
inline constexpr int kMsgVolumeBetween = 19;
inline constexpr int kMsgVolumeAnd = 20;
inline constexpr int kMsgStandardStyle = 31;
inline constexpr int kMsgNoSurfaceStyles = 32;

// Needs an open land connection. Figures the step cannot read stay 0 (each call starts
// from zero). upperData and lowerData are emptied.
void drawNullContours(tnullcontour& contour);

}  // namespace reb
