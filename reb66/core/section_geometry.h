// Plan geometry of the cross-section exchange: where an imported section's points go,
// the boundary around a surface's sections, and the tests a sample line must pass to be
// written as a section.
#pragma once

#include <vector>

#include "mfc/cstring.h"
#include "reb66/core/da66_records.h"

namespace reb66 {

// A section this close beyond the alignment's end (m) counts as lying at the end.
inline constexpr double kEndStationTolerance = 0.001;
// A sample line whose vertices' path is longer than the straight line between its ends
// by more than this (m) is bent.
inline constexpr double kStraightnessTolerance = 2e-7;
// A sample line's first vertex may lie this far (m) along the alignment from the
// perpendicular through the alignment point; the test compares ten times the distance
// with 0.03.
inline constexpr double kPerpendicularTolerance = 0.003;
// The alignment changes direction at a station when the angle between the directions
// 0.02 m back and ahead differs from a straight angle by more than 0.004 rad.
inline constexpr double kBendProbe = 0.02;  // m
inline constexpr double kStraightAngleLow = 3.137592653589793;
inline constexpr double kStraightAngleHigh = 3.145592653589793;

struct PlanPoint {
  double x = 0, y = 0;
};

// Where a section at this station is placed: -1 beyond the alignment's end (left out),
// otherwise the station to use (the end station for one within the tolerance).
bool stationOnAlignment(double station, double endStation, double& used);

// Left and right ends of a surface line whose x and y are filled: the points of the
// smallest and the largest offset (ties keep the first), elevations rounded to three
// decimals.
void fillLineEnds(tsurf& line);

// The closed boundary of one code: the left ends of its lines in section order, then
// their right ends backwards, then the first point again. With two sections or more it
// also passes through the points of the last section (left to right) and of the first
// (right to left), which lie on those two sides. Lines whose two ends share x and y add
// nothing. Empty when no line adds a point.
std::vector<tpoint3> boundaryPoints(const std::vector<const tsurf*>& linesInSectionOrder);

// The plane angle (radians from the x axis, counter-clockwise) of a host direction.
double planeAngle(double hostDirection);

// True when a sample line cannot be written as a section: its vertices do not lie on
// one straight line, or its first vertex lies more than 0.003 m along the alignment
// from the perpendicular through the alignment point (ax, ay) with the host direction
// there.
bool isSkewedSampleLine(const std::vector<PlanPoint>& vertices, PlanPoint alignmentPoint, double hostDirection);

// True when the angle at p between a and b is no straight angle (within the bounds).
bool bendsAt(PlanPoint p, PlanPoint a, PlanPoint b);

// Signed offset of a sampled point from the alignment point: its plan distance,
// negative when it lies left of the alignment's direction.
double signedOffset(PlanPoint alignmentPoint, double hostDirection, double x, double y);

// The point file of one code beside the DA066 file: folder + "DA66" + base + "SURF" +
// code + ".TXT", base being the file name without its extension.
CString pointFileName(const CString& da66File, const CString& code);
// One line of a point file: number, x, y, z, each followed by a blank, then CR LF.
CString pointFileLine(int number, double x, double y, double z);

}  // namespace reb66
