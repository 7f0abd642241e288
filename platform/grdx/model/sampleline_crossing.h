// Where a sample line's course first crosses its alignment.
#pragma once

#include <optional>
#include <vector>

#include "grdx/geom/horizontal_alignment.h"
#include "pwsdk/db/ge_types.h"

namespace grdx {

struct LineCrossing {
  double along = 0.0;    // m along the line from its first vertex
  double station = 0.0;  // of the alignment there
  // True when the line comes from the left of the alignment (negative offsets first).
  bool fromLeft = true;
};

// The first place along the polyline where its offset from the alignment changes sign
// (or is 0); none when it never meets the alignment within the alignment's stations.
std::optional<LineCrossing> firstCrossing(const geom::HorizontalAlignment& alignment,
                                          const std::vector<PwGePoint2d>& vertices);

}  // namespace grdx
