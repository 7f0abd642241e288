/*
 * Supplies the steps from which the section polygons are put together: crossings of two lines, the
 * choice among them, the vertices between two points, and the direction of a line at a crossing.
 * The crossing functions clear their output first, while the two appendBetween functions add to it
 * and leave out both end points, which the caller adds itself. The sweep, the selection by offset
 * and the direction functions rely on vertices running left to right; crossing all pairs and
 * measuring along a line do not.
 */
#include "volume/core/section_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "common/core/segment_intersection.h"

namespace vol {

namespace {
constexpr double kEps = kSectionEpsilon;

// A crossing found twice (at a vertex shared by two segments) is kept once.
void addCrossing(SectionLine& out, const SectionPoint& p) {
  // Only the last kept point is compared, so this catches repeats that follow each other directly.
  if (!out.empty() && std::fabs(out.back().y - p.y) < kEps && std::fabs(out.back().z - p.z) < kEps) return;
  out.push_back(p);
}

// The key picks the coordinate used to skip distant pairs; it has no part in the intersection
// itself. Crossings come out in the order of a's segments, and within one of them in the order of
// b's.
template <typename Key>
bool crossAll(const SectionLine& a, const SectionLine& b, Key key, SectionLine& out) {
  out.clear();
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    const double lo = std::min(key(a[i]), key(a[i + 1]));
    const double hi = std::max(key(a[i]), key(a[i + 1]));
    for (size_t k = 0; k + 1 < b.size(); ++k) {
      const double b0 = key(b[k]), b1 = key(b[k + 1]);
      // Segments that merely touch in the key are still tested: with a from 0 to 10, b from 10 to
      // 20 is not skipped, so a crossing at a shared end is found.
      if ((b0 >= hi + kEps && b1 >= hi + kEps) || (b0 <= lo - kEps && b1 <= lo - kEps)) continue;
      SectionPoint p;
      if (intersectSegments(a[i], a[i + 1], b[k], b[k + 1], p) == 1) addCrossing(out, p);
    }
  }
  return !out.empty();
}
}  // namespace

int intersectSegments(const SectionPoint& p1, const SectionPoint& p2, const SectionPoint& p3,
                      const SectionPoint& p4, SectionPoint& out) {
  velm::PlanePoint p;
  if (velm::intersectSegments({p1.y, p1.z}, {p2.y, p2.z}, {p3.y, p3.z}, {p4.y, p4.z}, p, kEps) != 1) return -1;
  out = SectionPoint{p1.x, p.u, p.v};
  return 1;
}

bool sweepIntersections(const SectionLine& a, const SectionLine& b, SectionLine& out) {
  out.clear();
  size_t from = 0;
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    // The example a = 0, 10, 20 and b = 0, 15, 20 shows the walk: 0-10 meets 0-15 and stops there,
    // then 10-20 starts again at 0-15 and goes on to 15-20.
    const double aStart = a[i].y, aEnd = a[i + 1].y;
    size_t k = from;
    while (k + 1 < b.size()) {
      const double bStart = b[k].y, bEnd = b[k + 1].y;
      if (aEnd <= bStart - kEps) break;
      if (aStart >= bEnd + kEps) {
        ++k;
        continue;
      }
      SectionPoint p;
      if (intersectSegments(a[i], a[i + 1], b[k], b[k + 1], p) == 1) addCrossing(out, p);
      // A second segment reaching beyond the first one is met again by the next one.
      if (aEnd <= bEnd - kEps) break;
      ++k;
    }
    // Segments of b already passed lie left of the rest of a, so the next segment of a starts
    // where this one stopped.
    from = k;
  }
  return !out.empty();
}

bool crossIntersections(const SectionLine& a, const SectionLine& b, SectionLine& out) {
  return crossAll(a, b, [](const SectionPoint& p) { return p.y; }, out);
}

bool crossIntersectionsByElevation(const SectionLine& a, const SectionLine& b, SectionLine& out) {
  return crossAll(a, b, [](const SectionPoint& p) { return p.z; }, out);
}

std::optional<SectionPoint> innermostIntersection(const SectionLine& points, int direction) {
  if (points.empty()) return std::nullopt;
  SectionPoint current = points.front();
  for (size_t i = 1; i < points.size(); ++i) {
    const SectionPoint& p = points[i];
    // Offsets 2, 5, 3 give 5 for direction -1 and 2 for +1. The tolerance lets a later point at
    // practically the same offset replace the current one in both directions.
    if ((direction < 0 && p.y > current.y - kEps) || (direction > 0 && p.y < current.y + kEps)) current = p;
  }
  return current;
}

void appendBetweenByOffset(const SectionLine& line, const SectionPoint& s, const SectionPoint& e,
                           SectionLine& out) {
  const size_t n = line.size();
  // With vertices at 0, 2, 4, 6, going from 1 to 5 adds 2, 4 and going from 5 to 1 adds 4, 2.
  // Equal offsets take the second branch and add nothing on a left-to-right line.
  if (s.y < e.y) {
    size_t i = 0;
    while (i < n && line[i].y < s.y + kEps) ++i;
    for (; i < n; ++i) {
      if (line[i].y <= e.y - kEps) out.push_back(line[i]);
    }
  } else {
    size_t i = n;
    while (i > 0 && line[i - 1].y > s.y - kEps) --i;
    for (; i > 0; --i) {
      if (line[i - 1].y >= e.y + kEps) out.push_back(line[i - 1]);
    }
  }
}

double distanceAlong(const SectionLine& line, const SectionPoint& p) {
  double best = std::numeric_limits<double>::infinity();
  double along = 0, start = 0;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const double dy = line[i + 1].y - line[i].y, dz = line[i + 1].z - line[i].z;
    const double len2 = dy * dy + dz * dz;
    double t = 0;
    // The projection is clamped to the segment, so a point beyond its end is measured to that end;
    // a segment without length keeps t at 0.
    if (len2 > 0) t = std::clamp(((p.y - line[i].y) * dy + (p.z - line[i].z) * dz) / len2, 0.0, 1.0);
    const double qy = line[i].y + t * dy - p.y, qz = line[i].z + t * dz - p.z;
    const double d = std::hypot(qy, qz);
    const double len = std::sqrt(len2);
    // For the line (0,0), (3,4), (3,10) and the point (3,6), the first segment is 2 away and the
    // second 0, so the result is 5 + 2 = 7. On a tie the earlier segment stays.
    if (d < best) {
      best = d;
      along = start + t * len;
    }
    start += len;
  }
  return along;
}

void appendBetweenByLength(const SectionLine& line, const SectionPoint& s, const SectionPoint& e,
                           SectionLine& out) {
  const size_t n = line.size();
  if (n == 0) return;
  const double ds = distanceAlong(line, s), de = distanceAlong(line, e);
  std::vector<double> d(n, 0.0);
  for (size_t i = 1; i < n; ++i) {
    d[i] = d[i - 1] + std::hypot(line[i].y - line[i - 1].y, line[i].z - line[i - 1].z);
  }
  if (de > ds) {
    for (size_t i = 0; i < n; ++i) {
      // The distances never decrease, so the walk can end at the first vertex that reaches E.
      if (d[i] >= de - kEps) break;
      if (d[i] >= ds + kEps) out.push_back(line[i]);
    }
  } else {
    for (size_t i = n; i > 0; --i) {
      if (d[i - 1] > ds - kEps) continue;
      if (d[i - 1] < de + kEps) break;
      out.push_back(line[i - 1]);
    }
  }
}

// Slopes are compared after turning both vectors right: (2,1) has 0.5 and (-4,-1) becomes (4,1)
// with 0.25, so the first is steeper. Vertical vectors are handled apart, because their slope
// would divide by zero.
bool isSteeper(SectionVector u, SectionVector v) {
  if (u.y < 0) u = {-u.y, -u.z};
  if (v.y < 0) v = {-v.y, -v.z};
  if (u.y != 0 && v.y != 0) return u.z / u.y > v.z / v.y;
  if (u.y != 0) return v.z <= 0;  // only v is vertical
  // An upward vertical counts as steeper whatever v is, even when v is vertical too.
  return u.z > 0;                 // u is vertical
}

std::optional<SectionVector> departingDirection(const SectionLine& line, const SectionPoint& c) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i].y >= c.y + kEps) {
      const size_t k = (i == 0 && line.size() > 1) ? 1 : i;
      return SectionVector{line[k].y - c.y, line[k].z - c.z};
    }
  }
  return std::nullopt;
}

std::optional<SectionVector> arrivingDirection(const SectionLine& line, const SectionPoint& c) {
  // The search runs from the right end, so it finds the nearest vertex left of c. The vector goes
  // from that vertex to c and therefore points right.
  for (size_t i = line.size(); i > 0; --i) {
    if (line[i - 1].y <= c.y - kEps) return SectionVector{c.y - line[i - 1].y, c.z - line[i - 1].z};
  }
  return std::nullopt;
}

bool extendLine(SectionLine& line, double length) {
  // Written this way, the test also refuses a length that is not a number.
  if (line.size() < 2 || !(length > 0)) return false;
  // Copies are needed, since push_back and insert may move the vertices. For (0,0), (3,4) and
  // length 10 the segment length is 5, so (9,12) is added at the end and (-6,-8) at the front.
  const SectionPoint first = line[0], second = line[1];
  const SectionPoint last = line[line.size() - 1], beforeLast = line[line.size() - 2];
  const double n1 = std::hypot(first.y - second.y, first.z - second.z);
  const double n2 = std::hypot(last.y - beforeLast.y, last.z - beforeLast.z);
  // A zero-length end segment has no direction to extend along.
  if (n2 > 0) {
    line.push_back({last.x, last.y + length * (last.y - beforeLast.y) / n2,
                    last.z + length * (last.z - beforeLast.z) / n2});
  }
  if (n1 > 0) {
    line.insert(line.begin(), {first.x, first.y + length * (first.y - second.y) / n1,
                               first.z + length * (first.z - second.z) / n1});
  }
  return true;
}

}  // namespace vol
