#include "common/core/tangent_polygon.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "common/core/element_rules.h"

namespace velmlib {
namespace {

constexpr double kPi = std::numbers::pi;

struct Point {
  double x = 0.0;
  double y = 0.0;
};

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The share of a side (from its corner to its other end, d long) that a curve takes
// whose tangent point on it is t: measured along the side from the corner. A curve
// that turns by more than pi touches its tangents beyond its PI: it takes no share.
double share(Point t, Point corner, Point other, double d) {
  const double along = ((t.x - corner.x) * (other.x - corner.x) + (t.y - corner.y) * (other.y - corner.y)) / (d * d);
  return along > 0.0 ? along : 0.0;
}

// Whether the next element joins the group after the element just taken.
bool joins(std::int32_t current, std::int32_t next) {
  switch (current) {
    case kElementLine:
      return next == kElementArc || next == kElementSpiralIn || next == kElementSpiralOut;
    case kElementArc:
      return next == kElementSpiralOut;
    case kElementSpiralIn:
      return next == kElementArc || next == kElementSpiralOut;
    default:
      return false;
  }
}

bool curved(const taxel& e) { return e.kind != kElementLine && e.radius != 0.0; }

double turnOf(const taxel& e) {
  if (e.kind == kElementArc) return e.length / std::fabs(e.radius);
  if (e.kind == kElementSpiralIn || e.kind == kElementSpiralOut) return spiralDeflection(e);
  return 0.0;
}

// An arc cut in two after a length along it.
std::pair<taxel, taxel> cutArc(const taxel& arc, double length) {
  const double r = std::fabs(arc.radius), sign = arc.radius < 0 ? -1.0 : 1.0;
  const double sweep = length / r;
  const double chordDirection = arc.dir1 + sign * sweep / 2.0;
  const double chord = 2.0 * r * std::sin(sweep / 2.0);
  taxel a = arc, b = arc;
  a.length = length;
  b.length = arc.length - length;
  a.x2 = b.x1 = arc.x1 + chord * std::cos(chordDirection);
  a.y2 = b.y1 = arc.y1 + chord * std::sin(chordDirection);
  a.dir2 = b.dir1 = directionOf(std::cos(arc.dir1 + sign * sweep), std::sin(arc.dir1 + sign * sweep));
  return {a, b};
}

class Builder {
 public:
  Builder(std::vector<tvert>& out, bool spiralSetsMissingRadius, int* groupsWithoutPi, LineIntersection intersect)
      : m_out(out),
        m_spiralSetsMissingRadius(spiralSetsMissingRadius),
        m_groupsWithoutPi(groupsWithoutPi),
        m_intersect(intersect) {}

  // Makes the PI record(s) of one group of elements.
  void close(const std::vector<taxel>& group) {
    if (const std::optional<size_t> at = inflection(group)) {
      close({group.begin(), group.begin() + static_cast<long>(*at)});
      close({group.begin() + static_cast<long>(*at), group.end()});
      return;
    }
    const taxel& first = group.front();
    const taxel& last = group.back();
    Point pi{last.x2, last.y2};
    if (last.kind != kElementLine) {
      const double entry[3] = {first.x1, first.y1, first.dir1};
      const double exit[3] = {last.x2, last.y2, last.dir2 - kPi};
      double meet[3] = {};
      if (m_intersect(entry, exit, meet) != 1) {
        splitParallel(group);
        return;
      }
      pi = {meet[0], meet[1]};
    }
    tvert v;
    v.x = pi.x;
    v.y = pi.y;
    std::optional<Point> curveStart, curveEnd;
    double deflection = 0.0;
    for (const taxel& e : group) {
      if (e.kind == kElementArc) {
        v.radius = std::fabs(e.radius);
        if (!curveStart) curveStart = Point{e.x1, e.y1};
        if (!curveEnd) curveEnd = Point{e.x2, e.y2};
      } else if (e.kind == kElementSpiralIn || e.kind == kElementSpiralOut) {
        if ((v.radius >= kRadiusPresence) != m_spiralSetsMissingRadius) v.radius = std::fabs(e.radius);
        if (e.kind == kElementSpiralIn) {
          v.lin = e.length;
          v.r2in = std::fabs(e.radius2);
          curveStart = Point{e.x1, e.y1};
        } else {
          v.lout = e.length;
          v.r2out = std::fabs(e.radius2);
          curveEnd = Point{e.x2, e.y2};
        }
      }
      deflection += turnOf(e);
    }
    tvert& previous = m_out.back();
    const Point before{previous.x, previous.y};
    const double d = distance(before, pi);
    if (d > 0) {
      if (curveStart) v.fracin = share(*curveStart, pi, before, d);
      if (m_curveEnd) previous.fracout = share(*m_curveEnd, before, pi, d);
    }
    v.bigturn = deflection > kPi ? 1.0 : 0.0;
    m_curveEnd = curveEnd;
    m_out.push_back(v);
  }

  // The end record; the last group's curve end gives the share of the last tangent.
  void finish(Point end) {
    tvert last;
    last.endflag = -1;
    last.x = end.x;
    last.y = end.y;
    tvert& previous = m_out.back();
    const Point before{previous.x, previous.y};
    const double d = distance(before, end);
    if (m_curveEnd && d > 0) previous.fracout = share(*m_curveEnd, before, end, d);
    m_out.push_back(last);
  }

 private:
  // Where the turn of a group changes sense: the position of the first curved element
  // that turns the other way than the curved element before it.
  static std::optional<size_t> inflection(const std::vector<taxel>& group) {
    const taxel* before = nullptr;
    for (size_t i = 0; i < group.size(); ++i) {
      if (!curved(group[i])) continue;
      if (before && (before->radius < 0) != (group[i].radius < 0)) return i;
      before = &group[i];
    }
    return std::nullopt;
  }

  // A group turning by exactly pi: two parts that each have a PI, cut where it has
  // turned half its turn when that lies inside an arc, else between two of its curves.
  void splitParallel(const std::vector<taxel>& group) {
    std::vector<size_t> curves;
    double total = 0.0;
    for (size_t i = 0; i < group.size(); ++i) {
      if (!curved(group[i])) continue;
      curves.push_back(i);
      total += turnOf(group[i]);
    }
    const auto part = [&](size_t from, size_t to) {
      return std::vector<taxel>(group.begin() + static_cast<long>(from), group.begin() + static_cast<long>(to));
    };
    double turned = 0.0;
    for (size_t i : curves) {
      const double turn = turnOf(group[i]), rest = total / 2.0 - turned;
      if (group[i].kind == kElementArc && rest > 0.0 && rest < turn) {
        const auto [a, b] = cutArc(group[i], group[i].length * rest / turn);
        std::vector<taxel> first = part(0, i), second = part(i + 1, group.size());
        first.push_back(a);
        second.insert(second.begin(), b);
        close(first);
        close(second);
        return;
      }
      turned += turn;
    }
    if (curves.size() >= 2) {
      size_t best = curves[1];
      double nearest = -1.0;
      turned = 0.0;
      for (size_t k = 0; k + 1 < curves.size(); ++k) {
        turned += turnOf(group[curves[k]]);
        const double off = std::fabs(turned - total / 2.0);
        if (nearest < 0.0 || off < nearest) {
          nearest = off;
          best = curves[k + 1];
        }
      }
      close(part(0, best));
      close(part(best, group.size()));
      return;
    }
    // A lone spiral turning by pi: no PI; its curve ends nowhere on the polygon.
    m_curveEnd.reset();
    if (m_groupsWithoutPi) ++*m_groupsWithoutPi;
  }

  std::vector<tvert>& m_out;
  bool m_spiralSetsMissingRadius;
  int* m_groupsWithoutPi;
  LineIntersection m_intersect;
  std::optional<Point> m_curveEnd;  // of the group before
};

}  // namespace

double spiralDeflection(const taxel& e) {
  const double r = std::fabs(e.radius), r2 = std::fabs(e.radius2), l = e.length;
  if (r <= 0.0) return 0.0;
  double v = 0.0, w = 0.0;
  if (r2 >= kRadiusPresence && r2 > r) {
    v = r * l / (r2 - r);
    w = v / r2;
  }
  return ((l + v) / r - w) / 2.0;
}

std::vector<tvert> tangentPolygon(const std::vector<taxel>& elements, bool spiralSetsMissingRadius,
                                  int* groupsWithoutPi, LineIntersection intersect) {
  if (groupsWithoutPi) *groupsWithoutPi = 0;
  std::vector<tvert> out;
  if (elements.empty()) return out;
  tvert start;
  start.endflag = -1;
  start.x = elements.front().x1;
  start.y = elements.front().y1;
  out.push_back(start);

  Builder builder(out, spiralSetsMissingRadius, groupsWithoutPi, intersect);
  const size_t n = elements.size();
  for (size_t i = 0; i < n;) {
    // A line at the very end only leads to the end point.
    if (i + 1 == n && elements[i].kind == kElementLine) break;
    std::vector<taxel> group{elements[i]};
    size_t next = i + 1;
    while (next < n && joins(elements[next - 1].kind, elements[next].kind)) group.push_back(elements[next++]);
    builder.close(group);
    i = next;
  }
  builder.finish({elements.back().x2, elements.back().y2});

  // Shares remain only on tangents that the curves at both ends use up completely.
  for (size_t k = 0; k + 1 < out.size(); ++k) {
    if (out[k].fracout + out[k + 1].fracin < kShareLimit) {
      out[k].fracout = 0.0;
      out[k + 1].fracin = 0.0;
    }
  }
  return out;
}

}  // namespace velmlib
