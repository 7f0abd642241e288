// Placing the PIs of an axis file's tangent polygon on the file's finer values. The
// points of an axis file are rounded to the millimetre, its lengths, radii and
// directions are not: a PI found where two rounded tangents meet can lie a millimetre or
// two off, and every curve built on it moves with it.
#pragma once

#include <vector>

#include "common/core/civil_records.h"

namespace reb {

// For every inner PI of a simple curve group (spirals from and to the straight, one
// radius, a turn below pi) whose curve starts and ends on the polygon's sides, the PI is
// put on the curve's start tangent at the group's tangent length from the curve's
// start point. The first and the last side are then laid along the directions the file
// gives them, at their lengths. PIs that do not fit these conditions stay where they
// are.
void placePisOnFileValues(std::vector<tvert>& polygon, const std::vector<taxel>& elements);

// The tangent length from the curve's start to the PI of a group of an entry spiral of
// length lin, an arc of radius r and an exit spiral of length lout (0: none) that turns
// by delta (rad, 0 < delta < pi) between straights.
double groupTangentLength(double lin, double r, double lout, double delta);

}  // namespace reb
