// Measuring and reshaping edge polylines: distance <-> point <-> parameter, first
// derivative, closest point, reversal and restart. Parameter k + f lies on segment k at
// the fraction f of its length.
#pragma once

#include "hatchpoly/core/plane_geometry.h"

namespace hatchpoly {

double segmentLength(const Polyline& pl, int k);
double polylineLength(const Polyline& pl);
Pt pointAtDistance(const Polyline& pl, double d);
// Unit tangent in the polyline's direction at distance d; at a vertex, that of the
// segment ending there.
Pt tangentAtDistance(const Polyline& pl, double d);
double parameterAtDistance(const Polyline& pl, double d);
double distanceAtParameter(const Polyline& pl, double param);
// Distance along the polyline of its closest point to p (not extended).
double closestDistance(const Polyline& pl, const Pt& p);
// Distance of vertex k from the start.
double vertexDistance(const Polyline& pl, int k);

// Runs the polyline the other way: every bulge changes sign and moves to the segment
// it now belongs to. A closed polyline keeps its vertex 0 and walks the others backwards.
void reversePolyline(Polyline& pl);
Polyline reversedPolylineCopy(const Polyline& pl);
// A closed polyline starts again at its point at distance d; open ones stay as they are.
void restartClosedPolyline(Polyline& pl, double d);

}  // namespace hatchpoly
