// The prism method of REB 22.013: each triangle of a horizon is a vertical prism
// between a horizontal reference plane and the triangle. Also the copies of surface
// data that the prism commands hand around, the split of a mass into fill and cut, and
// the zero line between two horizons.
#pragma once

#include <cmath>
#include <vector>

#include "common/core/surface_data.h"

namespace reb {

// The height that copySurfaceData reads as "keep the heights".
inline constexpr double kKeepHeights = -9999999.0;

// For each triangle whose code equals kz exactly: centroid, mean height, horizontal
// base area, sloped top area and the signed prism volume above referenceHeight. Other
// triangles keep their values. Returns the number of triangles written. A corner index
// outside the point list is not provided for (the readers never make one).
int computePrisms(tsurfacedata& data, const CString& kz, double referenceHeight);

// The length in space of the side from a to b, as the reports and tables print it.
struct SpacePoint {
  double Y, X, Z;
};
inline double sideLength(const SpacePoint& a, const SpacePoint& b) {
  const double dy = b.Y - a.Y, dx = b.X - a.X, dz = b.Z - a.Z;
  return std::sqrt(dy * dy + dx * dx + dz * dz);
}
inline double sideLength(const tpoint& a, const tpoint& b) {
  return sideLength(SpacePoint{a.Y, a.X, a.Z}, SpacePoint{b.Y, b.X, b.Z});
}

// Appends copies of the source's points and triangles (computed values included) to
// the destination, which must be empty; then, unless height is kKeepHeights, sets every
// copied point's height to it.
void copySurfaceData(const tsurfacedata& from, tsurfacedata& to, double height);

// The host's volume surface apportions the run into a cut and a fill figure; the prism
// mass (positive where the upper horizon lies above the lower one) is the exact net.
// The difference between the two nets is shared half and half, so that cut minus fill
// is the mass and cut plus fill stays what the host measured; where that would make one
// of them negative (no figures at all), the mass goes to one side whole.
struct CutAndFill {
  double fill = 0;
  double cut = 0;
};
CutAndFill balanceCutAndFill(double mass, double cutFigure, double fillFigure);

// One triangle of a volume surface: plan corners and the height difference at each.
struct DifferenceTriangle {
  double x[3] = {};
  double y[3] = {};
  double d[3] = {};
};
struct ZeroLine {
  double x1 = 0, y1 = 0, z1 = 0;
  double x2 = 0, y2 = 0, z2 = 0;
};
// Where the difference is zero: edges lying on zero and one crossing line per
// triangle that changes sign, each line once (in either direction), none of zero
// length. Triangles are taken counter-clockwise in plan.
std::vector<ZeroLine> buildZeroContourLines(std::vector<DifferenceTriangle> triangles);

// The rotation of a side label (radians) for a side running dx, dy in plan: along the
// side, turned so that the text never reads upside down; 0 for a side without plan length.
double sideLabelAngle(double dx, double dy);

}  // namespace reb
