// An alignment's superelevation: rows of station and the cross falls of the left and the
// right side in percent (negative where the pavement falls towards its outer edge), in
// ascending station order.
#pragma once

#include <string>
#include <vector>

#include "grdx/corridor/section.h"

namespace grdx::corridor {

struct SuperelevationRow {
  double station = 0.0;
  double left = 0.0;
  double right = 0.0;
  friend bool operator==(const SuperelevationRow&, const SuperelevationRow&) = default;
};

// Cross falls at a station: linear between rows, the first row's before it, the last
// row's beyond it. False without rows.
bool crossFallsAt(const std::vector<SuperelevationRow>& rows, double station, CrossFalls* falls);

// Why rows cannot be kept (stations out of order or repeated, a value that is no
// number), or empty.
std::wstring checkSuperelevation(const std::vector<SuperelevationRow>& rows);

}  // namespace grdx::corridor
