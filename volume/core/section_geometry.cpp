#include "volume/core/section_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vol {

namespace {
constexpr double kEps = kSectionEpsilon;

bool strictlyWithin(double v, double a, double b) {
  return v > std::min(a, b) - kEps && v < std::max(a, b) + kEps;
}

// A crossing found twice (at a vertex shared by two segments) is kept once.
void addCrossing(SectionLine& out, const SectionPoint& p) {
  if (!out.empty() && std::fabs(out.back().y - p.y) < kEps && std::fabs(out.back().z - p.z) < kEps) return;
  out.push_back(p);
}

template <typename Key>
bool crossAll(const SectionLine& a, const SectionLine& b, Key key, SectionLine& out) {
  out.clear();
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    const double lo = std::min(key(a[i]), key(a[i + 1]));
    const double hi = std::max(key(a[i]), key(a[i + 1]));
    for (size_t k = 0; k + 1 < b.size(); ++k) {
      const double b0 = key(b[k]), b1 = key(b[k + 1]);
      if ((b0 >= hi + kEps && b1 >= hi + kEps) || (b0 <= lo - kEps && b1 <= lo - kEps)) continue;
      SectionPoint p;
      if (intersectSegments(a[i], a[i + 1], b[k], b[k + 1], p) == 1) addCrossing(out, p);
    }
  }
  return !out.empty();
}
}  // namespace

int intersectSegments(const SectionPoint& p1in, const SectionPoint& p2in, const SectionPoint& p3in,
                      const SectionPoint& p4in, SectionPoint& out) {
  SectionPoint p1 = p1in, p2 = p2in, p3 = p3in, p4 = p4in;
  if (p2.y < p1.y) std::swap(p1, p2);
  if (p4.y < p3.y) std::swap(p3, p4);
  const bool vertical1 = p2.y - p1.y < kEps;
  const bool vertical2 = p4.y - p3.y < kEps;
  double y = 0, z = 0;
  if (!vertical1 && !vertical2) {
    const double m1 = (p2.z - p1.z) / (p2.y - p1.y);
    const double m2 = (p4.z - p3.z) / (p4.y - p3.y);
    const double b1 = p1.z - p1.y * m1;
    const double b2 = p3.z - p3.y * m2;
    if (std::fabs(m1 - m2) >= kEps) {
      y = (b2 - b1) / (m1 - m2);
      z = std::fabs(m1) < kEps ? p1.z : std::fabs(m2) < kEps ? p3.z : m1 * y + b1;
    } else if (std::fabs(b1 - b2) >= kEps) {
      return -1;
    } else if (p1.y <= p3.y && p3.y <= p2.y) {
      y = p3.y, z = p3.z;
    } else if (p3.y <= p1.y && p1.y <= p4.y) {
      y = p1.y, z = p1.z;
    } else {
      return -1;
    }
  } else if (vertical1 && !vertical2) {
    const double m2 = (p4.z - p3.z) / (p4.y - p3.y);
    y = p1.y;
    z = std::fabs(m2) < kEps ? p3.z : p3.z + (p1.y - p3.y) * m2;
  } else if (!vertical1 && vertical2) {
    const double m1 = (p2.z - p1.z) / (p2.y - p1.y);
    y = p3.y;
    z = std::fabs(m1) < kEps ? p1.z : p1.z + (p3.y - p1.y) * m1;
  } else {
    if (std::fabs(p1.y - p3.y) >= kEps) return -1;
    if (p2.z < p1.z) std::swap(p1, p2);
    if (p4.z < p3.z) std::swap(p3, p4);
    if (p1.z < p3.z && p3.z < p2.z) {
      y = p3.y, z = p3.z;
    } else if (p3.z < p1.z && p1.z < p4.z) {
      y = p1.y, z = p1.z;
    } else {
      return -1;
    }
  }
  if (!strictlyWithin(y, p1.y, p2.y) || !strictlyWithin(y, p3.y, p4.y) || !strictlyWithin(z, p1.z, p2.z) ||
      !strictlyWithin(z, p3.z, p4.z)) {
    return -1;
  }
  out = SectionPoint{p1in.x, y, z};
  return 1;
}

bool sweepIntersections(const SectionLine& a, const SectionLine& b, SectionLine& out) {
  out.clear();
  size_t from = 0;
  for (size_t i = 0; i + 1 < a.size(); ++i) {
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
    if ((direction < 0 && p.y > current.y - kEps) || (direction > 0 && p.y < current.y + kEps)) current = p;
  }
  return current;
}

void appendBetweenByOffset(const SectionLine& line, const SectionPoint& s, const SectionPoint& e,
                           SectionLine& out) {
  const size_t n = line.size();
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
    if (len2 > 0) t = std::clamp(((p.y - line[i].y) * dy + (p.z - line[i].z) * dz) / len2, 0.0, 1.0);
    const double qy = line[i].y + t * dy - p.y, qz = line[i].z + t * dz - p.z;
    const double d = std::hypot(qy, qz);
    const double len = std::sqrt(len2);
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

bool isSteeper(SectionVector u, SectionVector v) {
  if (u.y < 0) u = {-u.y, -u.z};
  if (v.y < 0) v = {-v.y, -v.z};
  if (u.y != 0 && v.y != 0) return u.z / u.y > v.z / v.y;
  if (u.y != 0) return v.z <= 0;  // only v is vertical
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
  for (size_t i = line.size(); i > 0; --i) {
    if (line[i - 1].y <= c.y - kEps) return SectionVector{c.y - line[i - 1].y, c.z - line[i - 1].z};
  }
  return std::nullopt;
}

bool extendLine(SectionLine& line, double length) {
  if (line.size() < 2 || !(length > 0)) return false;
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
