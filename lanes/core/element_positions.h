// Distances along an alignment measured by its horizontal elements.
#pragma once

#include <vector>

#include "common/core/civil_records.h"

namespace lanes {

// Sum of the lengths of elements 0 to n - 1 (all of them when n exceeds the count);
// 0 when n <= 0. m.
double lengthOfFirstElements(const std::vector<taxel>& elements, int n);

// Index of the element that holds the distance from the alignment's start, -1 when
// none does. A distance on the boundary of two elements belongs to the earlier one;
// the alignment's start and end take 1e-6 m of slack.
int elementIndexAtDistance(const std::vector<taxel>& elements, double distance);

}  // namespace lanes
