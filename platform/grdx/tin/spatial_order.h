// An order of points along a space-filling curve, so that each point is inserted into
// a triangulation next to the one before it.
#pragma once

#include <cstdint>
#include <vector>

#include "grdx/tin/paged_vector.h"
#include "grdx/tin/tin_types.h"

namespace grdx::tin {

// Indices into `points` (from `first` on) ordered along a Hilbert curve over their plan
// extent. Points that share a cell of the curve's grid keep their input order.
PagedVector<std::int32_t> hilbertOrder(const std::vector<Point3>& points, std::size_t first = 0);

}  // namespace grdx::tin
