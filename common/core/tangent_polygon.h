// The tangent polygon of an alignment's element records: the chain of PIs where its
// straight tangents meet, each PI with the curve group that rounds it.
#pragma once

#include <vector>

#include "common/core/civil_records.h"
#include "common/core/element_rules.h"

namespace velmlib {

// Two shares on one tangent that add up to at least this use it up completely.
constexpr double kShareLimit = 0.999999;
// A radius below this counts as none.
constexpr double kRadiusPresence = 1e-9;

// The PI records of elements in chain order (kinds 0 to 3): the start point, one record
// per curve group or free-standing tangent point, the end point (none at all for no
// elements). Fields of a PI: x, y, r2in, lin, radius, lout, r2out, fracin, fracout and
// bigturn; endflag -1 at the two ends, every other field 0.
//
// Shares are measured along the side from the PI: a group that turns by more than pi
// touches its tangents beyond its PI and takes no share of them.
//
// A group that turns one way and then the other (a reverse curve without a tangent
// between) has no single PI: it is split where its turn changes sense, and each part
// gets its own. A group whose two tangents do not meet (it turns by exactly pi) is cut
// where it has turned half its turn when that lies inside an arc, else between two of
// its curves nearest to that; a lone spiral whose tangents do not meet gives no PI. No
// PI is ever made where two tangents do not meet.
//
// spiralSetsMissingRadius: a spiral of a group without an arc gives the PI its sharp-end
// radius (a spiral-spiral group is then asked for with that radius); otherwise a spiral
// only replaces a radius an arc set before it. groupsWithoutPi, when given, receives the
// number of groups left without a PI (a lone spiral whose tangents do not meet).
// intersect finds where a group's tangents meet.
std::vector<tvert> tangentPolygon(const std::vector<taxel>& elements, bool spiralSetsMissingRadius = false,
                                  int* groupsWithoutPi = nullptr, LineIntersection intersect = intersectLines);

// The turn of a spiral element, rad (positive).
double spiralDeflection(const taxel& spiral);

}  // namespace velmlib
