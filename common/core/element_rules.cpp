/*
 * Works out the geometry of element and vertex records by plain arithmetic. Directions are radians
 * counted anticlockwise from the x axis, and a radius of 0 stands for none. The group rules look
 * at the last three records of the array, so they have to run right after a group is appended,
 * before anything follows it; they edit or delete those records in place. The vertical pass needs
 * the whole array, because grades come from neighbouring vertices and tangents from the grades.
 */
#include "common/core/element_rules.h"

#include <cmath>
#include <numbers>

namespace velmlib {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

double directionOf(double dx, double dy, double tolerance) {
  if (std::fabs(dx) < tolerance && std::fabs(dy) < tolerance) return 0.0;
  double d = 0.0;
  // A vertical vector has no quotient dy / dx. Otherwise atan covers only the right half plane, so
  // pi is added for negative dx, and the fourth quadrant is lifted by 2pi at the end: (-1, -1)
  // gives pi/4 + pi = 5pi/4, and (1, -1) gives -pi/4 + 2pi = 7pi/4.
  if (dx == 0.0) {
    d = dy > 0 ? kPi / 2 : 3 * kPi / 2;
  } else {
    d = std::atan(dy / dx);
    if (dx < 0) d += kPi;
  }
  if (d < 0) d += kTwoPi;
  return d;
}

double directionFromAzimuth(double azimuth) {
  // An azimuth of 3pi/2 (west) gives -pi, which becomes pi. One turn is enough for azimuths from 0
  // to 2pi.
  double d = kPi / 2 - azimuth;
  if (d < 0) d += kTwoPi;
  if (d > kTwoPi) d -= kTwoPi;
  return d;
}

double finiteRadius(double hostRadius) {
  return hostRadius > kHostInfinity || hostRadius < -kHostInfinity ? 0.0 : hostRadius;
}

int intersectLines(const double* line1, const double* line2, double* result) {
  return intersectLinesWithin(line1, line2, result, kIntersectionTolerance);
}

int intersectLinesWithin(const double* line1, const double* line2, double* result, double tolerance) {
  const double x1 = line1[0], y1 = line1[1], a1 = line1[2];
  const double x2 = line2[0], y2 = line2[1], a2 = line2[2];
  const double eps = tolerance;
  const double c1 = std::cos(a1), c2 = std::cos(a2);
  double x = 0, y = 0;
  bool meet = true;
  // Slopes are used only when neither line is near vertical, where the tangent grows without
  // bound. Lines through (0, 0) at pi/4 and (2, 0) at 3pi/4 have slopes 1 and -1 and intercepts 0
  // and 2, so they meet at x = 2 / 2 = 1, y = 1.
  if (std::fabs(c1) > eps && std::fabs(c2) > eps) {
    const double t1 = std::tan(a1), t2 = std::tan(a2);
    const double b1 = y1 - x1 * t1, b2 = y2 - x2 * t2;
    if (std::fabs(t1 - t2) > eps) {
      x = (b2 - b1) / (t1 - t2);
      // A near horizontal line gives its own y directly, which keeps the rounding of slope and
      // intercept out of the result.
      y = std::fabs(t1) <= eps ? y1 : std::fabs(t2) <= eps ? y2 : t1 * x + b1;
    } else if (std::fabs(b1 - b2) <= eps) {
      x = x1;
      y = y1;
    } else {
      meet = false;
    }
  } else if (std::fabs(c2) > eps) {
    // The first line is vertical here, so it fixes x and the second line is evaluated there. The
    // next branch mirrors this.
    const double t2 = std::tan(a2);
    x = x1;
    y = std::fabs(t2) <= eps ? y2 : y2 + t2 * (x1 - x2);
  } else if (std::fabs(c1) > eps) {
    const double t1 = std::tan(a1);
    x = x2;
    y = std::fabs(t1) <= eps ? y1 : y1 + t1 * (x2 - x1);
  } else if (std::fabs(x1 - x2) <= eps) {
    x = x1;
    y = y1;
  } else {
    meet = false;
  }
  if (result) {
    result[0] = meet ? x : 0.0;
    result[1] = meet ? y : 0.0;
    result[2] = meet ? 0.0 : -1.0;
  }
  return meet ? 1 : -1;
}

double arcBulge(double x1, double y1, double x2, double y2, double radius, double length) {
  const double r = std::fabs(radius);
  const double h = std::hypot(x2 - x1, y2 - y1) / 2.0;
  if (h <= 0.0 || r <= 0.0) return 0.0;
  // A half chord beyond the radius is rounding on an arc of (nearly) half a circle.
  const double s = std::sqrt(std::fmax(0.0, r * r - h * h));
  // length / r is the included angle. Past half a circle the arc bulges beyond the centre, so the
  // centre distance s is added. For radius 1 and a quarter circle, h and s are 0.7071, the sagitta
  // is 0.2929 and the bulge 0.4142, the tangent of pi/8.
  const double sagitta = length / r < kPi ? r - s : r + s;
  const double bulge = sagitta / h;
  return radius < 0 ? -bulge : bulge;
}

void applyTouchingSpirals(TaxelArray& elements) {
  const INT_PTR n = elements.GetSize();
  if (n <= 2) return;
  taxel* in = elements[n - 3];
  taxel* arc = elements[n - 2];
  taxel* out = elements[n - 1];
  if (in->kind != kElementSpiralIn || arc->kind != kElementArc || out->kind != kElementSpiralOut) return;
  if (std::fabs(in->x2 - out->x1) < kTouchTolerance && std::fabs(in->y2 - out->y1) < kTouchTolerance) {
    // The array holds plain pointers, so the record is deleted before its slot goes; the outgoing
    // spiral then moves up to n - 2.
    delete arc;
    elements.RemoveAt(n - 2);
  }
}

void applyRebuiltLine(TaxelArray& elements) {
  const INT_PTR n = elements.GetSize();
  if (n < 3) return;
  taxel* out = elements[n - 3];
  taxel* line = elements[n - 2];
  taxel* in = elements[n - 1];
  if (out->kind != kElementSpiralOut || line->kind != kElementLine || in->kind != kElementSpiralIn) return;
  if (std::fabs(out->x2 - in->x1) < kTouchTolerance && std::fabs(out->y2 - in->y1) < kTouchTolerance) {
    delete line;
    elements.RemoveAt(n - 2);
    return;
  }
  // The ends lie at least kTouchTolerance apart in x or y, far above the direction tolerance, so
  // directionOf gets a usable vector.
  line->x1 = out->x2;
  line->y1 = out->y2;
  line->x2 = in->x1;
  line->y2 = in->y1;
  const double dx = line->x2 - line->x1, dy = line->y2 - line->y1;
  line->length = std::hypot(dx, dy);
  line->dir1 = line->dir2 = directionOf(dx, dy);
}

void applyLastSpiral(taxel* lastRecord) {
  if (!lastRecord) return;
  // Radii of 0 and -300 become -300 and 0. The kind stays as it was.
  if (std::fabs(lastRecord->radius) < kDegenerateRadius && std::fabs(lastRecord->radius2) > kDegenerateRadius) {
    lastRecord->radius = lastRecord->radius2;
    lastRecord->radius2 = 0.0;
  }
}

void completeVerticalRecords(TvertArray& records, const std::vector<int>& notedKinds) {
  const INT_PTR n = records.GetSize();
  // Grades count along the direction of travel. When x falls from 100 to 50 while y rises from 10
  // to 11, d = -1 makes the run +50 and the grade +0.02.
  const double d = n >= 2 && records[1]->x < records[0]->x ? -1.0 : 1.0;
  for (INT_PTR i = 0; i < n; ++i) {
    tvert* v = records[i];
    v->curvekind = kCurveNone;
    if (i > 0) v->gradein = (v->y - records[i - 1]->y) / (d * (v->x - records[i - 1]->x));
    if (i < n - 1) v->gradeout = (records[i + 1]->y - v->y) / (d * (records[i + 1]->x - v->x));
  }
  // The first and last vertex have a grade on one side only, so they keep kCurveNone. The loop
  // above must be finished first, as both grades are needed here.
  for (INT_PTR i = 1; i < n - 1; ++i) {
    tvert* v = records[i];
    const int kind = static_cast<size_t>(i) < notedKinds.size() ? notedKinds[static_cast<size_t>(i)] : kCurveNone;
    if (kind == kCurveParabolic) {
      v->tangent = std::fabs((v->gradeout - v->gradein) * v->vradius / 2.0);
      v->curvekind = kCurveParabolic;
    } else if (kind == kCurveCircular) {
      // Grades of opposite sign add their angles, others subtract. The wrap by 2pi leaves the
      // tangent length unchanged, because the tangent of the half angle repeats every pi: grades
      // 0.02 and 0.05 with radius 1000 give about 14.98 either way.
      double deflection = v->gradein * v->gradeout < 0
                              ? std::atan(std::fabs(v->gradein)) + std::atan(std::fabs(v->gradeout))
                              : std::atan(std::fabs(v->gradein)) - std::atan(std::fabs(v->gradeout));
      if (deflection < 0) deflection += kTwoPi;
      if (deflection > kTwoPi) deflection -= kTwoPi;
      v->tangent = std::fabs(std::tan(deflection / 2.0) * v->vradius);
      v->curvekind = kCurveCircular;
    }
  }
}

}  // namespace velmlib
