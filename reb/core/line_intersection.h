// GWX_REB's intersection of two lines, each given as three doubles: a point (x, y) and
// a direction in radians from the x axis towards the y axis. It compares exactly where
// the civil library's intersection (velmlib::intersectLines) allows a tolerance; the
// axis import finds its PIs with it.
#pragma once

namespace reb {

// The lines in slope-intercept form (slope tan of the direction). Slopes exactly equal:
// 1 with line a's point when the intercepts are equal too, else -1. Otherwise 1 with
// the point, whose y is a's own y when a's slope is exactly 0, b's when b's is. result,
// when given, receives (x, y, 0) for 1 and (0, 0, -1) for -1. A direction that is
// vertical in real numbers has a large but finite slope as a double and is met like
// any other.
int intersectLines(const double* a, const double* b, double* result);

}  // namespace reb
