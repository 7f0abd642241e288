// Plane geometry of a cross section: points are (station, offset, elevation), and
// every test works in the plane of offset (y) and elevation (z), with one tolerance.
#pragma once

#include <optional>
#include <vector>

namespace vol {

// Tolerance of every comparison of the section geometry, m.
constexpr double kSectionEpsilon = 0.000001;

struct SectionPoint {
  double x = 0;  // station
  double y = 0;  // offset, negative left of the axis
  double z = 0;  // elevation
};

using SectionLine = std::vector<SectionPoint>;

struct SectionVector {
  double y = 0;
  double z = 0;
};

// The point where segments P1P2 and P3P4 meet in the plane of offset and elevation:
// 1 and the point (station of P1), or -1 (velm::intersectSegments, with the section
// tolerance). Collinear overlapping segments meet in one point only (P3, else P1).
int intersectSegments(const SectionPoint& p1, const SectionPoint& p2, const SectionPoint& p3,
                      const SectionPoint& p4, SectionPoint& out);

// Crossings of two lines that both run left to right, walked as a sweep; in sweep order.
bool sweepIntersections(const SectionLine& a, const SectionLine& b, SectionLine& out);
// Crossings of every pair of segments, pairs apart in offset skipped.
bool crossIntersections(const SectionLine& a, const SectionLine& b, SectionLine& out);
// The same, pairs apart in elevation skipped (between two limit lines).
bool crossIntersectionsByElevation(const SectionLine& a, const SectionLine& b, SectionLine& out);

// The innermost of the points: direction -1 gives the rightmost (a later point within
// the tolerance wins), +1 the leftmost. None for an empty list.
std::optional<SectionPoint> innermostIntersection(const SectionLine& points, int direction);

// The line's vertices strictly between S and E by offset, walked from S to E.
void appendBetweenByOffset(const SectionLine& line, const SectionPoint& s, const SectionPoint& e,
                           SectionLine& out);
// The same by the distance along the line, for limit lines that may run up and down.
void appendBetweenByLength(const SectionLine& line, const SectionPoint& s, const SectionPoint& e,
                           SectionLine& out);

// Whether direction u rises more steeply than v (both turned to point right).
bool isSteeper(SectionVector u, SectionVector v);

// The direction in which a line leaves a crossing to the right: to its first vertex at
// least the tolerance right of it (the second vertex when that is the first); none
// when no vertex lies right of it.
std::optional<SectionVector> departingDirection(const SectionLine& line, const SectionPoint& c);
// The direction in which a line arrives at a point from the left: from its last vertex
// at least the tolerance left of it.
std::optional<SectionVector> arrivingDirection(const SectionLine& line, const SectionPoint& c);

// Lengthens both ends of a line of at least two points along its end segments, m.
bool extendLine(SectionLine& line, double length);

// Distance along the line from its first vertex to the point nearest to p on it, m.
double distanceAlong(const SectionLine& line, const SectionPoint& p);

}  // namespace vol
