// The point where two straight segments of a plane meet, as the slope hatch, the cross
// sections of the volume procedures and the cross-section import find it. The plane's
// axes are u (across, the axis that decides what is vertical) and v; callers map their
// own coordinates onto them (plan x and y; offset and elevation).
#pragma once

namespace velm {

struct PlanePoint {
  double u = 0.0;
  double v = 0.0;
};

// 1 and the point where segments a1-a2 and b1-b2 meet, or -1 (out unchanged). tol is
// the one tolerance of every comparison: a segment whose u extent is below it is
// vertical, slopes and intercepts closer than it are equal, and the point found must lie
// strictly inside both segments' u and v ranges widened by it, so that segments sharing
// an end point meet there. Lines are taken in slope-intercept form; where a slope is
// below tol the level segment's own v is taken. Collinear overlapping segments meet in
// one point, b's first end when it lies on a, else a's (each segment ordered by u;
// touching ends count). Two vertical segments on one line meet at b's lower end when it
// lies strictly between a's ends, else at a's lower end when it lies strictly between
// b's; vertical segments that only touch, or coincide, do not meet.
int intersectSegments(PlanePoint a1, PlanePoint a2, PlanePoint b1, PlanePoint b2, PlanePoint& out, double tol);

}  // namespace velm
