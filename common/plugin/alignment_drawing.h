// Drawing an alignment's entities from element records or from a tangent polygon, on
// an alignment the caller made. Both the civil library and the REB plug-in draw axes
// this way.
#pragma once

#include <functional>
#include <vector>

#include "com/com.h"
#include "grdx/automation/alignment_interfaces.h"
#include "common/core/civil_records.h"
#include "common/core/element_rules.h"

namespace velm {

// The elements one by one: a line or arc that does not continue its predecessor
// tangentially (directions compared modulo 2 pi, within 0.0001 rad) is fixed by its
// points, everything else floats on the entity before it. A first spiral gets a lead-in
// 0.003 m long in front (a line from a straight, else an arc of the radius it leaves),
// and the alignment's start station moves back by it, so stations along the drawn
// alignment are the records' stations. A spiral whose tangents do not meet (it turns
// by half a circle) is given a PI on its start tangent. Drawing stops at the first
// entity the host refuses. Returns the number of records drawn; startStation is set on
// the alignment first. intersect finds a spiral's PI.
int drawElementsFloating(IGrdxAlignment* alignment, const std::vector<const taxel*>& records, double startStation,
                         velmlib::LineIntersection intersect = velmlib::intersectLines);

// The polygon's sides as fixed lines (each record's entityid: the id of the line that
// leaves it) and a free curve or spiral-curve-spiral group at every inner PI with a
// curve, shrunk while it overlaps its neighbours. A curve the host refuses in the end
// goes to refused(k) with the PI's position k. Returns the curve requests made.
int drawTangentPolygon(IGrdxAlignment* alignment, const std::vector<tvert*>& pis,
                       const std::function<void(size_t)>& refused = {});

// A point as the host takes one: an array of x, y and 0.
CComVariant hostPoint(double x, double y);

}  // namespace velm
