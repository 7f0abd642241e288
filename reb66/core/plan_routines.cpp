#include "reb66/core/plan_routines.h"

#include <cmath>
#include <utility>

namespace reb66 {
namespace {

constexpr double kSamePointTolerance = 0.001;  // m
constexpr double kCrossingTolerance = 1e-6;    // m

bool within(double v, double a, double b, double tolerance) {
  return v >= std::min(a, b) - tolerance && v <= std::max(a, b) + tolerance;
}

}  // namespace

const wchar_t* SideOfLine(const tpoint3& a, const tpoint3& b, const tpoint3& p) {
  return (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) > 0 ? L"L" : L"R";
}

int IntersectSegments2d(tpoint3 p1, tpoint3 p2, tpoint3 q1, tpoint3 q2, tpoint3& crossing, double tolerance) {
  if (p1.x > p2.x) std::swap(p1, p2);
  if (q1.x > q2.x) std::swap(q1, q2);
  const bool pVertical = std::fabs(p2.x - p1.x) < tolerance;
  const bool qVertical = std::fabs(q2.x - q1.x) < tolerance;
  bool found = false;
  tpoint3 c{0, 0, 0};
  if (!pVertical && !qVertical) {
    const double m1 = (p2.y - p1.y) / (p2.x - p1.x), b1 = p1.y - m1 * p1.x;
    const double m2 = (q2.y - q1.y) / (q2.x - q1.x), b2 = q1.y - m2 * q1.x;
    if (std::fabs(m1 - m2) >= tolerance) {
      c.x = (b2 - b1) / (m1 - m2);
      c.y = std::fabs(m1) < tolerance ? p1.y : std::fabs(m2) < tolerance ? q1.y : m1 * c.x + b1;
      found = true;
    } else if (std::fabs(b1 - b2) <= tolerance) {
      if (within(q1.x, p1.x, p2.x, 0)) {
        c = {q1.x, q1.y, 0};
        found = true;
      } else if (within(p1.x, q1.x, q2.x, 0)) {
        c = {p1.x, p1.y, 0};
        found = true;
      }
    }
  } else if (pVertical != qVertical) {
    const tpoint3& v = pVertical ? p1 : q1;
    const tpoint3& a = pVertical ? q1 : p1;
    const tpoint3& b = pVertical ? q2 : p2;
    c.x = v.x;
    c.y = a.y + (b.y - a.y) * (c.x - a.x) / (b.x - a.x);
    found = true;
  } else if (std::fabs(p1.x - q1.x) < tolerance) {
    if (within(q1.y, p1.y, p2.y, 0)) {
      c = {q1.x, q1.y, 0};
      found = true;
    } else if (within(p1.y, q1.y, q2.y, 0)) {
      c = {p1.x, p1.y, 0};
      found = true;
    }
  }
  if (found && within(c.x, p1.x, p2.x, tolerance) && within(c.x, q1.x, q2.x, tolerance) &&
      within(c.y, p1.y, p2.y, tolerance) && within(c.y, q1.y, q2.y, tolerance)) {
    crossing = {c.x, c.y, 0};
    return 1;
  }
  crossing = {0, 0, -1};
  return -1;
}

void CleanPolylinePoints(std::vector<tpoint3>& points) {
  std::vector<tpoint3> distinct;
  for (const tpoint3& p : points) {
    bool seen = false;
    for (const tpoint3& q : distinct)
      seen = seen || std::hypot(p.x - q.x, p.y - q.y, p.z - q.z) < kSamePointTolerance;
    if (!seen) distinct.push_back(p);
  }
  points = distinct;
  if (points.size() < 4) return;
  std::vector<tpoint3> result;
  size_t i = 0;
  while (i + 1 < points.size()) {
    result.push_back(points[i]);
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
