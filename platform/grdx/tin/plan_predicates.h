// Orientation and in-circle tests in plan for the triangulation. A floating-point filter
// answers nearly every call; only when its error bound cannot decide the sign is the
// test redone exactly, so every answer is the exact sign for the given coordinates.
#pragma once

#include <algorithm>
#include <cmath>

#include "grdx/tin/tin_types.h"

namespace grdx::tin {

// A position in plan. The predicates below take it or a Point3 (its height unused).
struct PlanPoint {
  double x = 0.0;
  double y = 0.0;
};

namespace detail {
int exactOrientation(double ax, double ay, double bx, double by, double cx, double cy);
int exactInCircle(const double (&xy)[8]);
}  // namespace detail

// +1 when a, b, c turn counter-clockwise in plan, -1 clockwise, 0 on one line.
template <class P>
inline int orientation(const P& a, const P& b, const P& c) {
  const double left = (a.x - c.x) * (b.y - c.y);
  const double right = (a.y - c.y) * (b.x - c.x);
  const double det = left - right;
  // Error bound of the expression above with its rounded differences: (3 + 16e)e.
  constexpr double kBound = 3.3306690738754716e-16;
  const double bound = kBound * (std::fabs(left) + std::fabs(right));
  if (det > bound) return 1;
  if (-det > bound) return -1;
  return detail::exactOrientation(a.x, a.y, b.x, b.y, c.x, c.y);
}

// +1 when d lies inside the circle through a, b, c (counter-clockwise), -1 outside,
// 0 on it.
template <class P>
inline int inCircle(const P& a, const P& b, const P& c, const P& d) {
  const double adx = a.x - d.x, ady = a.y - d.y;
  const double bdx = b.x - d.x, bdy = b.y - d.y;
  const double cdx = c.x - d.x, cdy = c.y - d.y;
  const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
  const double cdxady = cdx * ady, adxcdy = adx * cdy;
  const double adxbdy = adx * bdy, bdxady = bdx * ady;
  const double alift = adx * adx + ady * ady;
  const double blift = bdx * bdx + bdy * bdy;
  const double clift = cdx * cdx + cdy * cdy;
  const double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
  const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                           (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                           (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
  // Error bound of the expression above with its rounded differences: (10 + 96e)e.
  constexpr double kBound = 1.1102230246251577e-15;
  const double bound = kBound * permanent;
  if (det > bound) return 1;
  if (-det > bound) return -1;
  return detail::exactInCircle({a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y});
}

// Lexicographic order in plan: x, then y.
template <class P>
bool lessInPlan(const P& a, const P& b) {
  return a.x < b.x || (a.x == b.x && a.y < b.y);
}

namespace detail {
// The sign of a tie under the perturbation described at perturbedInCircle().
template <class P>
int perturbedTie(const P& a, const P& b, const P& c, const P& d) {
  // Lift each point by a tiny amount that falls with its lexicographic rank: the sign
  // then comes from the highest-ranked point whose minor of the determinant is not 0.
  const P* sorted[4] = {&a, &b, &c, &d};
  std::sort(sorted, sorted + 4, [](const P* p, const P* q) { return lessInPlan(*p, *q); });
  for (int i = 3; i > 0; --i) {
    const P* p = sorted[i];
    if (p == &d) return -1;
    int o = 0;
    if (p == &c && (o = orientation(a, b, d)) != 0) return o;
    if (p == &b && (o = orientation(a, d, c)) != 0) return o;
    if (p == &a && (o = orientation(d, b, c)) != 0) return o;
  }
  return -1;
}
}  // namespace detail

// inCircle with ties broken by a symbolic perturbation of the points in lexicographic
// order, so that a triangulation of cocircular points is one and the same whatever
// the order of insertion. a, b, c must turn counter-clockwise; never 0.
template <class P>
inline int perturbedInCircle(const P& a, const P& b, const P& c, const P& d) {
  const int side = inCircle(a, b, c, d);
  return side != 0 ? side : detail::perturbedTie(a, b, c, d);
}

// Where segments a-b and c-d cross in plan, with the mean of the two segments' heights
// there; a point within a few units in the last place of an end point is that end
// point. False when they do not meet in one point.
bool segmentCrossing(const Point3& a, const Point3& b, const Point3& c, const Point3& d, Point3& out);

}  // namespace grdx::tin
