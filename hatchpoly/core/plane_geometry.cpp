/*
 * Stores bulged polylines and finds where segments, arcs and whole polylines meet in the plan. An
 * arc segment is turned into a centre and a signed radius, intersected as a full circle, and its
 * hits are kept only where they fall on the arc. The polyline queries first narrow the work to
 * nearby segments through the cached index, then gather hits in a list without near duplicates.
 * Angles run counter-clockwise from the x axis, from 0 up to 2 pi, and the arc tests rely on that
 * range.
 */
#include "hatchpoly/core/plane_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/core/segment_intersection.h"
#include "hatchpoly/core/edge_polyline.h"
#include "hatchpoly/core/polyline_index.h"

namespace hatchpoly {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Pt operator+(const Pt& a, const Pt& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Pt operator-(const Pt& a, const Pt& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Pt operator*(const Pt& a, double f) { return {a.x * f, a.y * f, a.z * f}; }
double dot2(const Pt& a, const Pt& b) { return a.x * b.x + a.y * b.y; }
double cross2(const Pt& a, const Pt& b) { return a.x * b.y - a.y * b.x; }
double length2(const Pt& a) { return std::hypot(a.x, a.y); }
double dist2(const Pt& a, const Pt& b) { return std::hypot(a.x - b.x, a.y - b.y); }
// The zero vector stays zero instead of causing a division by zero; z is dropped.
Pt unit2(const Pt& a) {
  double l = length2(a);
  return l > 0.0 ? Pt{a.x / l, a.y / l, 0.0} : Pt{0.0, 0.0, 0.0};
}
Pt perp2(const Pt& a) { return {-a.y, a.x, 0.0}; }

Polyline::Polyline(std::vector<Pt> vertices, std::vector<double> bulges, bool closed)
    : m_vertices(std::move(vertices)), m_bulges(std::move(bulges)), m_closed(closed) {}

double Polyline::bulge(int k) const {
  return k >= 0 && k < static_cast<int>(m_bulges.size()) ? m_bulges[k] : 0.0;
}

int Polyline::segmentCount() const {
  int n = static_cast<int>(m_vertices.size());
  if (n < 2) return 0;
  return m_closed ? n : n - 1;
}

void Polyline::append(const Pt& vertex, double bulge) {
  // Padding to the vertex count first puts the new bulge at its own vertex's index: with 3
  // vertices and 1 stored bulge the list grows to 3, then takes the new one.
  m_bulges.resize(m_vertices.size(), 0.0);
  m_vertices.push_back(vertex);
  m_bulges.push_back(bulge);
  // Only this polyline lets go of the index; copies sharing it keep theirs, which still fits their
  // vertices.
  m_index.reset();
}

void Polyline::removeLast() {
  if (m_vertices.empty()) return;
  m_vertices.pop_back();
  if (m_bulges.size() > m_vertices.size()) m_bulges.resize(m_vertices.size());
  m_index.reset();
}

void Polyline::setBulge(int k, double bulge) {
  if (k < 0) return;
  if (k >= static_cast<int>(m_bulges.size())) m_bulges.resize(k + 1, 0.0);
  m_bulges[k] = bulge;
  m_index.reset();
}

void Polyline::setClosed(bool closed) {
  m_closed = closed;
  m_index.reset();
}

// atan covers only the right half plane, so the lower right quarter gets a full turn added and the
// left half a half turn: (-1, -1) gives pi/4 + pi = 5 pi/4. The zero vector gives pi/2.
double directionAngle(const Pt& v) {
  if (v.x == 0.0) return v.y >= 0.0 ? kPi / 2 : 3 * kPi / 2;
  double t = std::atan(v.y / v.x);
  if (v.x >= 0.0) return v.y < 0.0 ? t + 2 * kPi : t;
  return t + kPi;
}

// Signed turn from u to w, 0 for equal directions. From 90 to 0 degrees it is 270
// counter-clockwise and -90 clockwise.
double sweepAngle(const Pt& u, const Pt& w, bool counterClockwise) {
  double a = directionAngle(u);
  double b = directionAngle(w);
  if (counterClockwise) return a <= b ? b - a : 2 * kPi - a + b;
  return a >= b ? b - a : b - a - 2 * kPi;
}

// The radius comes back positive for a counter-clockwise arc and negative for a clockwise one. The
// bulge is a divisor and must not be 0. Ends (0, 0) and (2, 0) with bulge 0.5 give r = 1.25, h =
// 0.75 and the centre (1, 0.75).
double arcCentreFromBulge(const Pt& p1, const Pt& p2, double bulge, Pt& centre) {
  double c = dist2(p1, p2);
  double r = (bulge * bulge + 1.0) * (c / 2.0) / (2.0 * bulge);
  double h = std::sqrt(std::max(0.0, r * r - (c / 2.0) * (c / 2.0)));
  Pt n = perp2(unit2(p2 - p1));
  Pt mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2};
  // The centre lies left of the chord for a counter-clockwise arc under half a circle or a
  // clockwise one over it, otherwise right. At bulge 1 or -1 h is 0 and the side does not matter.
  bool plus = (bulge > 0.0 && bulge < 1.0) || bulge < -1.0;
  Pt off = n * h;
  centre = plus ? Pt{mid.x + off.x, mid.y + off.y, mid.z} : Pt{mid.x - off.x, mid.y - off.y, mid.z};
  return r;
}

// Bulge of the piece from q to p1 when side is positive, else from p0 to q. The piece keeps the
// circle, so its bulge is its rise divided by half its own chord; q must therefore differ from the
// kept end.
double partialBulge(const Pt& p0, const Pt& p1, double bulge, const Pt& q, int side) {
  Pt s = side > 0 ? q : p0;
  Pt e = side > 0 ? p1 : q;
  double d = dist2(s, e);
  Pt c;
  double r = arcCentreFromBulge(p0, p1, bulge, c);
  double g = directionAngle(s - c);
  double h = directionAngle(e - c);
  double w;
  if (r > 0) w = h - g + (h <= g ? 2 * kPi : 0.0);
  else w = g - h + (g <= h ? 2 * kPi : 0.0);
  double m = std::sqrt(std::max(0.0, r * r - (d / 2) * (d / 2)));
  // Past half a circle the rise reaches beyond the centre, so the distance from centre to chord is
  // added, not subtracted.
  double v = w < kPi ? std::fabs(r) - m : std::fabs(r) + m;
  return v * (r < 0 ? -1.0 : 1.0) / (d / 2);
}

int intersectSegments(const Pt& a1, const Pt& a2, const Pt& b1, const Pt& b2, Pt& out, double tol) {
  velm::PlanePoint p;
  if (velm::intersectSegments({a1.x, a1.y}, {a2.x, a2.y}, {b1.x, b1.y}, {b2.x, b2.y}, p, tol) != 1) {
    out = missingPoint();
    return -1;
  }
  out = {p.u, p.v, 0.0};
  return 1;
}

// Solves for the whole line with the circle moved to the origin, then keeps the roots in the
// segment's box. Returns -1 when the line misses, leaving the outputs untouched; otherwise bit 1
// marks out1, bit 2 marks out2, and 0 means both lie off the segment.
int intersectSegmentCircle(const Pt& centre, double radius, const Pt& ain, const Pt& bin, Pt& out1,
                           Pt& out2, double tol) {
  Pt a = ain - centre, b = bin - centre;
  if (a.x > b.x) std::swap(a, b);
  double x1, y1, x2, y2;
  if (std::fabs(b.x - a.x) > tol) {
    double l = (b.y - a.y) / (b.x - a.x);
    double h = a.y - l * a.x;
    // Discriminant after putting y = l * x + h into the circle's equation. At 0 the line touches
    // and both roots are the same point.
    double d = 4 * l * l * h * h - 4 * (l * l + 1) * (h * h - radius * radius);
    if (d < 0) return -1;
    double s = std::sqrt(d);
    x1 = (s - 2 * l * h) / (2 * l * l + 2);
    x2 = (-2 * l * h - s) / (2 * l * l + 2);
    y1 = l * x1 + h;
    y2 = l * x2 + h;
  } else {
    double d = radius * radius - a.x * a.x;
    if (d < 0) return -1;
    x1 = x2 = a.x;
    y1 = std::sqrt(d);
    y2 = -y1;
  }
  auto inBox = [&](double x, double y) {
    return x >= std::min(a.x, b.x) - tol && x <= std::max(a.x, b.x) + tol &&
           y >= std::min(a.y, b.y) - tol && y <= std::max(a.y, b.y) + tol;
  };
  int bits = 0;
  out1 = missingPoint();
  out2 = missingPoint();
  if (inBox(x1, y1)) {
    bits |= 1;
    out1 = {x1 + centre.x, y1 + centre.y, 0.0};
  }
  if (inBox(x2, y2)) {
    bits |= 2;
    out2 = {x2 + centre.x, y2 + centre.y, 0.0};
  }
  return bits;
}

int intersectCircles(const Pt& c1in, const Pt& c2in, double r1in, double r2in, Pt& out1, Pt& out2) {
  Pt c1 = c1in, c2 = c2in;
  double r1 = r1in, r2 = r2in;
  // With the larger circle first, an inner touch lies from c1 towards c2, and circles with a
  // common centre never reach the acos, where h is a divisor.
  if (r1 < r2) {
    std::swap(c1, c2);
    std::swap(r1, r2);
  }
  out1 = missingPoint();
  out2 = missingPoint();
  double h = dist2(c1, c2);
  double t0 = h == 0.0 ? 0.0 : directionAngle(c2 - c1);
  constexpr double eps = 1e-9;
  if ((r1 < h && std::fabs(h - (r1 + r2)) < eps) || (r1 > h && std::fabs(r1 - (h + r2)) < eps)) {
    out1 = {c1.x + r1 * std::cos(t0), c1.y + r1 * std::sin(t0), 0.0};
    return 1;
  }
  // A circle through the other's centre (h = r1) crosses it too.
  if ((r1 <= h && h < r1 + r2) || (h < r1 && r1 < h + r2)) {
    // Law of cosines at c1. Centres (0, 0) and (6, 0) with both radii 5 give cos a = 36 / 60 = 0.6
    // and the points (3, 4) and (3, -4).
    double a = std::acos((h * h + r1 * r1 - r2 * r2) / (2 * h * r1));
    Pt q1{c1.x + r1 * std::cos(t0 + a), c1.y + r1 * std::sin(t0 + a), 0.0};
    Pt q2{c1.x + r1 * std::cos(t0 - a), c1.y + r1 * std::sin(t0 - a), 0.0};
    auto ok = [&](const Pt& q) {
      double d = dist2(q, c2);
      return std::fabs(d * d - r2 * r2) < 1e-4;
    };
    if (ok(q1) || ok(q2)) {
      out1 = q1;
      out2 = q2;
      return 3;
    }
  }
  return -1;
}

bool isPointOnArc(const Pt& p, const Pt& centre, const Pt& start, const Pt& end, int direction,
                  double tol) {
  double r = dist2(start, centre);
  if (std::fabs(dist2(p, centre) - r) > tol) return false;
  double as = directionAngle(start - centre);
  double ae = directionAngle(end - centre);
  double ap = directionAngle(p - centre);
  // A point at the arc's ends must count whatever rounding does to its angle.
  if (dist2(p, start) <= tol || dist2(p, end) <= tol) return true;
  // Counter-clockwise from 350 to 10 degrees the arc passes 0, so an angle counts up to 10 or from
  // 350 on. Equal end angles take in the whole circle.
  if (direction > 0) {
    if (as < ae) return as <= ap && ap <= ae;
    return ap <= ae || (as <= ap && ap < 2 * kPi);
  }
  if (as > ae) return ae <= ap && ap <= as;
  return ap <= as || (ae <= ap && ap < 2 * kPi);
}

// Returns the size of the whole list, so without clear earlier points count too. tol is also the
// bulge below which a segment is taken as straight.
int intersectSegmentPolyline(const Pt& a, const Pt& b, const Polyline& pl, std::vector<Pt>& out,
                             bool clear, double tol) {
  if (clear) out.clear();
  int n = static_cast<int>(pl.vertices().size());
  // Only the segments near the query can give a point; they come in the order of the
  // polyline, as the points are to.
  std::vector<int> near;
  segmentsNear(pl, a, b, tol, near);
  for (int k : near) {
    const Pt& s = pl.vertices()[k];
    const Pt& e = pl.vertices()[(k + 1) % n];
    double bulge = pl.bulge(k);
    if (std::fabs(bulge) < tol) {
      Pt p;
      if (intersectSegments(a, b, s, e, p, tol) == 1) addUniquePoint(p, out, tol);
    } else {
      Pt c;
      double r = arcCentreFromBulge(s, e, bulge, c);
      Pt p1, p2;
      int bits = intersectSegmentCircle(c, std::fabs(r), a, b, p1, p2, tol);
      if (bits < 0) continue;
      int dir = r > 0 ? 1 : -1;
      if ((bits & 1) && isPointOnArc(p1, c, s, e, dir, tol)) addUniquePoint(p1, out, tol);
      if ((bits & 2) && isPointOnArc(p2, c, s, e, dir, tol)) addUniquePoint(p2, out, tol);
    }
  }
  return static_cast<int>(out.size());
}

namespace {

// One segment of a polyline: its ends, and its circle when it is an arc.
struct Span {
  Pt s, e;
  bool arc = false;
  Pt centre;
  double radius = 0.0;  // signed: positive counter-clockwise
};

Span spanOf(const Polyline& pl, int k, double tol) {
  Span p;
  p.s = pl.vertices()[k];
  p.e = pl.vertices()[(k + 1) % pl.vertices().size()];
  const double bulge = pl.bulge(k);
  if (std::fabs(bulge) >= tol) {
    p.arc = true;
    p.radius = arcCentreFromBulge(p.s, p.e, bulge, p.centre);
  }
  return p;
}

bool onArc(const Pt& q, const Span& p, double tol) {
  return isPointOnArc(q, p.centre, p.s, p.e, p.radius > 0 ? 1 : -1, tol);
}

// Where a straight segment meets an arc.
void lineWithArc(const Span& line, const Span& arc, std::vector<Pt>& out, double tol) {
  Pt q1, q2;
  const int bits = intersectSegmentCircle(arc.centre, std::fabs(arc.radius), line.s, line.e, q1, q2, tol);
  if (bits < 0) return;
  if ((bits & 1) && onArc(q1, arc, tol)) addUniquePoint(q1, out, tol);
  if ((bits & 2) && onArc(q2, arc, tol)) addUniquePoint(q2, out, tol);
}

}  // namespace

int intersectPolylines(const Polyline& pl1, const Polyline& pl2, std::vector<Pt>& out, bool clear, double tol) {
  if (clear) out.clear();
  // This reference points into pl2's cached index, so pl2 must not change during the loop.
  const BoxTree& boxes2 = pl2.index().segments;
  std::vector<int> near;
  for (int i = 0; i < pl1.segmentCount(); ++i) {
    // Every point found lies in both segments' boxes widened by the tolerance.
    const Box around = pl1.index().segments.box(i).widened(2.0 * tol);
    boxes2.collect([&](const Box& b) { return b.overlaps(around); }, near);
    const Span a = spanOf(pl1, i, tol);
    for (int j : near) {
      const Span b = spanOf(pl2, j, tol);
      if (!a.arc && !b.arc) {
        Pt q;
        if (intersectSegments(a.s, a.e, b.s, b.e, q, tol) == 1) addUniquePoint(q, out, tol);
      } else if (!a.arc) {
        lineWithArc(a, b, out, tol);
      } else if (!b.arc) {
        lineWithArc(b, a, out, tol);
      } else {
        Pt q1, q2;
        const int found =
            intersectCircles(a.centre, b.centre, std::fabs(a.radius), std::fabs(b.radius), q1, q2);
        if (found < 0) continue;
        // A touch fills only q1; q2 is then the missing point with z -1 and is skipped.
        for (const Pt& q : {q1, q2})
          if (q.z == 0.0 && onArc(q, a, tol) && onArc(q, b, tol)) addUniquePoint(q, out, tol);
      }
    }
  }
  return static_cast<int>(out.size());
}

// The first point stays and later ones within tol are dropped, which absorbs the double hit of a
// tangent line.
bool addUniquePoint(const Pt& p, std::vector<Pt>& list, double tol) {
  for (const Pt& q : list)
    if (dist2(p, q) <= tol) return false;
  list.push_back(p);
  return true;
}

bool nearestPointInDirection(const Pt& from, const std::vector<Pt>& list, const Pt& direction,
                             Pt& out, double& distance) {
  out = missingPoint();
  distance = -1.0;
  bool zero = length2(direction) == 0.0;
  Pt du = unit2(direction);
  for (const Pt& p : list) {
    Pt v = p - from;
    double l = length2(v);
    // Points nearer than 0.001 pass without a direction test, and a zero direction turns the test
    // off for the whole list.
    if (!zero && l >= 0.001) {
      // Codirectional: same direction within a small angular tolerance.
      Pt vu = unit2(v);
      if (dot2(vu, du) <= 0.0 || std::fabs(cross2(vu, du)) > 1e-6) continue;
    }
    if (distance < 0.0 || l < distance) {
      out = p;
      distance = l;
    }
  }
  return distance >= -1e-6;
}

// Counts the hits of a long ray: odd means inside. When p lies on the boundary its own hit is
// among them, so the answer is flipped. From a square's side heading inward, p and the far side
// make 2, which is even, and the flip gives true.
bool isDirectionInside(const Pt& p, const Pt& d, const Polyline& region) {
  std::vector<Pt> hits;
  Pt far = p + unit2(d) * 1e9;
  int k = intersectSegmentPolyline(p, far, region, hits, true, 1e-6);
  double cd = closestDistance(region, p);
  Pt cp = pointAtDistance(region, cd);
  bool onIt = dist2(cp, p) < 1e-6;
  return ((k % 2) == 1) != onIt;
}

}  // namespace hatchpoly
