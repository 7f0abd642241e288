// The plain arithmetic of GWX_VELMLIB's element and vertex records: directions, line
// intersection, arc bulges, the group rules of the horizontal readers and the grades
// and tangents of the vertical readers. Nothing here talks to a host.
#pragma once

#include <vector>

#include "common/core/civil_records.h"

namespace velmlib {

// Tolerance of the line intersection on cosines, tangents and differences.
constexpr double kIntersectionTolerance = 1e-9;
// Below this in both coordinates a vector has no direction (direction 0).
constexpr double kDirectionTolerance = 1e-9;
// Pieces whose ends differ by less than this in x and in y touch, m.
constexpr double kTouchTolerance = 0.0005;
// A vertex closer than this to the last one is not added again, m.
constexpr double kVertexMergeDistance = 0.001;
// A sharp-end radius below this counts as degenerate (last-spiral rule), m.
constexpr double kDegenerateRadius = 0.001;
// Host radii beyond this magnitude are infinite.
constexpr double kHostInfinity = 1e308;

// Direction of (dx, dy) in [0, 2pi): 0 when both are below tolerance in magnitude.
double directionOf(double dx, double dy, double tolerance = kDirectionTolerance);
// The civil host's azimuth (clockwise from north) as a direction: pi/2 - a, brought
// once into [0, 2pi] (2pi added when negative, taken away when above).
double directionFromAzimuth(double azimuth);
// Infinite host radii become 0.
double finiteRadius(double hostRadius);

// Intersection of two lines given as (x, y, direction). 1 with the point (x, y, 0) when
// they meet (or coincide: the first line's point), -1 with (0, 0, -1) when parallel and
// distinct. result may be null. Cosines, tangents and intercepts closer than the
// tolerance count as equal (the library's kIntersectionTolerance).
int intersectLines(const double* line1, const double* line2, double* result);
// The same with another tolerance. With 0 every comparison is exact, and as no angle of
// a double has a cosine of exactly 0, the lines are always taken in slope-intercept form.
int intersectLinesWithin(const double* line1, const double* line2, double* result, double tolerance);
// An intersection of two such lines, for the routines that let their caller choose one.
using LineIntersection = int (*)(const double* line1, const double* line2, double* result);

// Bulge of an arc from start to end with a signed radius and its length: the tangent
// of a quarter of its included angle, negative for a clockwise arc. When rounding puts
// the half chord beyond the radius, the arc is taken as a half circle.
double arcBulge(double x1, double y1, double x2, double y2, double radius, double length);

// Group rules of the horizontal readers, applied to the records just appended.
// Spiral-arc-spiral: drops the arc between two spirals that touch.
void applyTouchingSpirals(TaxelArray& elements);
// Spiral-line-spiral: drops the line between touching spirals, or rebuilds it to join them.
void applyRebuiltLine(TaxelArray& elements);
// Spiral-arc-spiral-spiral-arc-spiral: a last spiral with a degenerate sharp end is
// flipped to start on a curve. lastRecord is that spiral's record, or null when the
// sixth piece made none.
void applyLastSpiral(taxel* lastRecord);

// The second pass of the vertical reader: with x, y and vradius filled and the curve
// kind noted per record (kCurveNone, kCurveCircular, kCurveParabolic), sets curvekind,
// gradein, gradeout and tangent.
void completeVerticalRecords(TvertArray& records, const std::vector<int>& notedKinds);

}  // namespace velmlib
