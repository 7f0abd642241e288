#include "grdx/tin/plan_predicates.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <CGAL/Segment_2.h>
#include <CGAL/intersections.h>

#include <algorithm>
#include <cmath>

namespace grdx::tin {

namespace {
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
Kernel::Point_2 plan(const Point3& p) { return {p.x, p.y}; }
}  // namespace

namespace detail {

int exactOrientation(double ax, double ay, double bx, double by, double cx, double cy) {
  return static_cast<int>(CGAL::orientation(Kernel::Point_2(ax, ay), Kernel::Point_2(bx, by), Kernel::Point_2(cx, cy)));
}

int exactInCircle(const double (&xy)[8]) {
  // The kernel's sign is taken as given: a, b, c counter-clockwise, inside positive.
  return static_cast<int>(CGAL::side_of_oriented_circle(Kernel::Point_2(xy[0], xy[1]), Kernel::Point_2(xy[2], xy[3]),
                                                        Kernel::Point_2(xy[4], xy[5]), Kernel::Point_2(xy[6], xy[7])));
}

}  // namespace detail

namespace {

// Height along segment a-b at a point on it, measured along its longer plan axis.
double heightAlong(const Point3& a, const Point3& b, double x, double y) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = std::fabs(dx) > std::fabs(dy) ? (x - a.x) / dx : (y - a.y) / dy;
  return a.z + t * (b.z - a.z);
}

// Whether p lies within `ulps` units in the last place of q in both plan coordinates.
bool nearInPlan(const Point3& p, const Point3& q, int ulps) {
  auto within = [ulps](double u, double v) {
    double lo = u, hi = u;
    for (int i = 0; i < ulps; ++i) {
      lo = std::nextafter(lo, -HUGE_VAL);
      hi = std::nextafter(hi, HUGE_VAL);
    }
    return v >= lo && v <= hi;
  };
  return within(p.x, q.x) && within(p.y, q.y);
}

}  // namespace

bool segmentCrossing(const Point3& a, const Point3& b, const Point3& c, const Point3& d, Point3& out) {
  const Kernel::Segment_2 ab(plan(a), plan(b)), cd(plan(c), plan(d));
  const auto hit = CGAL::intersection(ab, cd);
  if (!hit) return false;
  const Kernel::Point_2* p = boost::get<Kernel::Point_2>(&*hit);
  if (!p) return false;
  out = {p->x(), p->y(), 0.0};
  out.z = (heightAlong(a, b, out.x, out.y) + heightAlong(c, d, out.x, out.y)) / 2.0;
  // A crossing a rounding away from an end point is that end point: no sliver vertex.
  constexpr int kSnapUlps = 4;
  for (const Point3* end : {&a, &b, &c, &d})
    if (nearInPlan(out, *end, kSnapUlps)) out = *end;
  return true;
}

}  // namespace grdx::tin
