#include "common/core/segment_intersection.h"

#include <cmath>
#include <utility>

namespace velm {

namespace {

// Strictly inside [lo, hi] widened by tol on both sides, whichever way round lo and hi are.
bool inside(double x, double lo, double hi, double tol) {
  if (lo > hi) std::swap(lo, hi);
  return x > lo - tol && x < hi + tol;
}

// Of two collinear segments, each ordered along the axis `along` reads: b's first end
// when it lies on a, else a's first end when it lies on b.
template <class Along>
bool overlapStart(const PlanePoint& a1, const PlanePoint& a2, const PlanePoint& b1, const PlanePoint& b2,
                  Along along, bool endsCount, PlanePoint& p) {
  const auto within = [&](double x, double from, double to) {
    return endsCount ? from <= x && x <= to : from < x && x < to;
  };
  if (within(along(b1), along(a1), along(a2))) {
    p = b1;
    return true;
  }
  if (within(along(a1), along(b1), along(b2))) {
    p = a1;
    return true;
  }
  return false;
}

}  // namespace

int intersectSegments(PlanePoint a1, PlanePoint a2, PlanePoint b1, PlanePoint b2, PlanePoint& out, double tol) {
  if (a1.u > a2.u) std::swap(a1, a2);
  if (b1.u > b2.u) std::swap(b1, b2);
  const bool aVertical = std::fabs(a2.u - a1.u) < tol;
  const bool bVertical = std::fabs(b2.u - b1.u) < tol;
  PlanePoint p;
  if (!aVertical && !bVertical) {
    const double t = (a2.v - a1.v) / (a2.u - a1.u);
    const double s = (b2.v - b1.v) / (b2.u - b1.u);
    const double ia = a1.v - t * a1.u;
    const double ib = b1.v - s * b1.u;
    if (std::fabs(t - s) >= tol) {
      p.u = (ib - ia) / (t - s);
      p.v = std::fabs(t) < tol ? a1.v : std::fabs(s) < tol ? b1.v : t * p.u + ia;
    } else if (std::fabs(ia - ib) >= tol ||
               !overlapStart(a1, a2, b1, b2, [](const PlanePoint& q) { return q.u; }, true, p)) {
      return -1;
    }
  } else if (aVertical && !bVertical) {
    const double s = (b2.v - b1.v) / (b2.u - b1.u);
    p.u = a1.u;
    p.v = std::fabs(s) < tol ? b1.v : b1.v + s * (p.u - b1.u);
  } else if (!aVertical && bVertical) {
    const double t = (a2.v - a1.v) / (a2.u - a1.u);
    p.u = b1.u;
    p.v = std::fabs(t) < tol ? a1.v : a1.v + t * (p.u - a1.u);
  } else {
    if (std::fabs(a1.u - b1.u) >= tol) return -1;
    // Vertical segments on one line meet only where a start lies strictly inside the
    // other: segments that merely touch end to end, or lie on each other whole, do not.
    if (a1.v > a2.v) std::swap(a1, a2);
    if (b1.v > b2.v) std::swap(b1, b2);
    if (!overlapStart(a1, a2, b1, b2, [](const PlanePoint& q) { return q.v; }, false, p)) return -1;
  }
  if (!inside(p.u, a1.u, a2.u, tol) || !inside(p.u, b1.u, b2.u, tol) || !inside(p.v, a1.v, a2.v, tol) ||
      !inside(p.v, b1.v, b2.v, tol))
    return -1;
  out = p;
  return 1;
}

}  // namespace velm
