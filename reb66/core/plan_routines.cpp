/*
 * Answers plan questions about points and segments and tidies point lists. CleanPolylinePoints
 * finds its loops with IntersectSegments2d, which ignores heights, and works out the height of a
 * crossing itself.
 */
#include "reb66/core/plan_routines.h"

#include <cmath>

#include "common/core/segment_intersection.h"

namespace reb66 {
namespace {

constexpr double kSamePointTolerance = 0.001;  // m
constexpr double kCrossingTolerance = 1e-6;    // m

}  // namespace

const wchar_t* SideOfLine(const tpoint3& a, const tpoint3& b, const tpoint3& p) {
  // For a (0, 0), b (1, 0) and p (0, 1) the cross product is 1, hence "L"; a point on the line
  // gives 0 and counts as "R".
  return (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) > 0 ? L"L" : L"R";
}

int IntersectSegments2d(tpoint3 p1, tpoint3 p2, tpoint3 q1, tpoint3 q2, tpoint3& crossing, double tolerance) {
  velm::PlanePoint c;
  if (velm::intersectSegments({p1.x, p1.y}, {p2.x, p2.y}, {q1.x, q1.y}, {q2.x, q2.y}, c, tolerance) != 1) {
    crossing = {0, 0, -1};
    return -1;
  }
  crossing = {c.u, c.v, 0};
  return 1;
}

void CleanPolylinePoints(std::vector<tpoint3>& points) {
  std::vector<tpoint3> distinct;
  for (const tpoint3& p : points) {
    bool seen = false;
    for (const tpoint3& q : distinct)
      seen = seen || std::hypot(p.x - q.x, p.y - q.y, p.z - q.z) < kSamePointTolerance;
    // This also removes the closing point of a closed line.
    if (!seen) distinct.push_back(p);
  }
  points = distinct;
  if (points.size() < 4) return;
  std::vector<tpoint3> result;
  size_t i = 0;
  while (i + 1 < points.size()) {
    result.push_back(points[i]);
    // Later segments are tried from the last one back, so the longest loop is cut. If segment 1
    // crosses segment 5, point 1 and the crossing stay and the line goes on at point 6.
    size_t next = i + 1;
    // Neighbouring segments share an end point, which is no loop.
    for (size_t j = points.size() - 2; j >= i + 2 && j < points.size(); --j) {
      tpoint3 c;
      if (IntersectSegments2d(points[i], points[i + 1], points[j], points[j + 1], c, kCrossingTolerance) == 1) {
        const double run = std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y);
        const double t = run > 0 ? std::hypot(c.x - points[i].x, c.y - points[i].y) / run : 0;
        c.z = points[i].z + t * (points[i + 1].z - points[i].z);
        result.push_back(c);
        next = j + 1;
        break;
      }
    }
    i = next;
  }
  result.push_back(points.back());
  points = result;
}

}  // namespace reb66
