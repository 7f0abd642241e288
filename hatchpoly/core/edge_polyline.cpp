/*
 * Turns distances, parameters and points of an edge into one another and rewrites whole polylines.
 * Lookups by distance go through the polyline's index to a segment and a fraction of it, from
 * which evalSegment makes a point and a tangent. closestDistance runs the other way, from a point
 * to a distance. The reshaping functions build new vertex and bulge lists and assign a fresh
 * Polyline at the end, so distances and vertex numbers taken earlier may no longer fit.
 */
#include "hatchpoly/core/edge_polyline.h"

#include <algorithm>
#include <cmath>

#include "hatchpoly/core/polyline_index.h"

namespace hatchpoly {

namespace {

double bulgeOf(const Polyline& pl, int k) { return pl.bulge(k); }

const Pt& segEnd(const Polyline& pl, int k) {
  return pl.vertices()[(k + 1) % pl.vertices().size()];
}

// Point and tangent at fraction f of segment k.
void evalSegment(const Polyline& pl, int k, double f, Pt& p, Pt& t) {
  const Pt& s = pl.vertices()[k];
  const Pt& e = segEnd(pl, k);
  double b = bulgeOf(pl, k);
  if (std::fabs(b) < 1e-6) {
    p = s + (e - s) * f;
    t = unit2(e - s);
    return;
  }
  // The start angle is turned by the part f of the arc's signed angle. On the quarter circle from
  // (1, 0) to (0, 1) about the origin, f = 0.5 gives 45 degrees and the point (0.707, 0.707).
  Pt c;
  arcCentreFromBulge(s, e, b, c);
  double theta = 4.0 * std::atan(b);
  double a = std::atan2(s.y - c.y, s.x - c.x) + theta * f;
  double r = dist2(s, c);
  p = {c.x + r * std::cos(a), c.y + r * std::sin(a), s.z + (e.z - s.z) * f};
  Pt radial{std::cos(a), std::sin(a), 0.0};
  t = b > 0 ? perp2(radial) : perp2(radial) * -1.0;
}

// Fraction of segment k closest to p.
double closestFraction(const Polyline& pl, int k, const Pt& p) {
  const Pt& s = pl.vertices()[k];
  const Pt& e = segEnd(pl, k);
  double b = bulgeOf(pl, k);
  if (std::fabs(b) < 1e-6) {
    Pt d = e - s;
    double l2 = dot2(d, d);
    if (l2 <= 0.0) return 0.0;
    return std::clamp(dot2(p - s, d) / l2, 0.0, 1.0);
  }
  Pt c;
  arcCentreFromBulge(s, e, b, c);
  double theta = 4.0 * std::atan(b);
  double a0 = std::atan2(s.y - c.y, s.x - c.x);
  double ap = std::atan2(p.y - c.y, p.x - c.x);
  // The turn from the start to p is brought into the arc's own sense, so f is not negative and a
  // value above 1 means that p lies outside the arc's angle. On a quarter circle a turn of 270
  // degrees gives f = 3, and the nearer end is taken.
  double sweep = ap - a0;
  constexpr double kTwoPi = 6.283185307179586;
  if (theta > 0) {
    while (sweep < 0) sweep += kTwoPi;
    while (sweep >= kTwoPi) sweep -= kTwoPi;
  } else {
    while (sweep > 0) sweep -= kTwoPi;
    while (sweep <= -kTwoPi) sweep += kTwoPi;
  }
  double f = sweep / theta;
  if (f >= 0.0 && f <= 1.0) return f;
  return dist2(p, s) <= dist2(p, e) ? 0.0 : 1.0;
}

}  // namespace

double segmentLength(const Polyline& pl, int k) {
  const Pt& s = pl.vertices()[k];
  const Pt& e = segEnd(pl, k);
  double b = bulgeOf(pl, k);
  double c = dist2(s, e);
  if (std::fabs(b) < 1e-6) return c;
  double theta = 4.0 * std::atan(std::fabs(b));
  // Radius from chord and angle: a chord of 2 with bulge 1 has the angle pi, so r = 1 and the
  // length is pi.
  double r = c / (2.0 * std::sin(theta / 2.0));
  return r * theta;
}

double polylineLength(const Polyline& pl) { return pl.index().cumulative.back(); }

double vertexDistance(const Polyline& pl, int k) {
  const std::vector<double>& cumulative = pl.index().cumulative;
  return cumulative[std::clamp(k, 0, static_cast<int>(cumulative.size()) - 1)];
}

double parameterAtDistance(const Polyline& pl, double d) {
  int n = pl.segmentCount();
  if (n == 0) return 0.0;
  const PolylineIndex& ix = pl.index();
  // The first segment that ends at or beyond d; the last one for distances past the end.
  const auto ends = ix.cumulative.begin() + 1;
  int k = static_cast<int>(std::lower_bound(ends, ix.cumulative.end(), d) - ends);
  k = std::min(k, n - 1);
  // With segments of 2 and 3, distance 2 gives parameter 1 by way of the end of segment 0, 3.5
  // gives 1.5, and 9 is held at 2.
  double l = ix.lengths[k];
  double f = l > 0.0 ? (d - ix.cumulative[k]) / l : 0.0;
  return k + std::clamp(f, 0.0, 1.0);
}

double distanceAtParameter(const Polyline& pl, double param) {
  int n = pl.segmentCount();
  if (n == 0) return 0.0;
  param = std::clamp(param, 0.0, static_cast<double>(n));
  int k = std::min(static_cast<int>(param), n - 1);
  const PolylineIndex& ix = pl.index();
  return ix.cumulative[k] + (param - k) * ix.lengths[k];
}

Pt pointAtDistance(const Polyline& pl, double d) {
  if (pl.vertices().empty()) return missingPoint();
  if (pl.segmentCount() == 0) return pl.vertices()[0];
  double param = parameterAtDistance(pl, d);
  int k = std::min(static_cast<int>(param), pl.segmentCount() - 1);
  Pt p, t;
  evalSegment(pl, k, param - k, p, t);
  return p;
}

Pt tangentAtDistance(const Polyline& pl, double d) {
  if (pl.segmentCount() == 0) return {0.0, 0.0, 0.0};
  double param = parameterAtDistance(pl, d);
  // At a vertex the segment that ends there decides: a line drawn at a bend stays
  // square to the stretch before it, and the fan after it covers the rest.
  int k = param > 0.0 && param == std::floor(param) ? static_cast<int>(param) - 1
                                                     : std::min(static_cast<int>(param), pl.segmentCount() - 1);
  Pt p, t;
  // After a step back param - k is 1, the end of the segment before. Distance 0 is answered by
  // segment 0, on a loop too.
  evalSegment(pl, k, param - k, p, t);
  return t;
}

double closestDistance(const Polyline& pl, const Pt& p) {
  int n = pl.segmentCount();
  if (n == 0) return 0.0;
  const PolylineIndex& ix = pl.index();
  // Of segments equally near within this, the first along the polyline gives the point.
  constexpr double kTie = 1e-12;
  struct Candidate {
    int k;
    double gap, along;
  };
  std::vector<Candidate> seen;
  // The slack keeps segments tied with the best from being pruned, which would leave the choice
  // below to the order of the tree's visits. At the start of a loop, segment 0 and the last
  // segment tie, and the lower index gives 0 instead of the full length.
  ix.segments.nearest(p.x, p.y, kTie, [&](int k) {
    double f = closestFraction(pl, k, p);
    Pt q, t;
    evalSegment(pl, k, f, q, t);
    seen.push_back({k, dist2(p, q), ix.cumulative[k] + f * ix.lengths[k]});
    return seen.back().gap;
  });
  double least = seen.front().gap;
  for (const Candidate& c : seen) least = std::min(least, c.gap);
  const Candidate* chosen = nullptr;
  for (const Candidate& c : seen)
    if (c.gap <= least + kTie && (chosen == nullptr || c.k < chosen->k)) chosen = &c;
  return chosen->along;
}

void reversePolyline(Polyline& pl) {
  const std::vector<Pt>& old = pl.vertices();
  int n = static_cast<int>(old.size());
  if (n < 2) return;
  std::vector<Pt> v(n);
  std::vector<double> b(n, 0.0);
  if (pl.closed()) {
    // A loop keeps its start: pairing restarts a closed edge at the matched point before
    // it turns it, and the point must stay vertex 0. Segment k of the reversed loop runs
    // from old vertex n-k back to old n-k-1, which was old segment n-1-k.
    v[0] = old[0];
    for (int k = 1; k < n; ++k) v[k] = old[n - k];
    for (int k = 0; k < n; ++k) b[k] = -pl.bulge(n - 1 - k);
  } else {
    for (int k = 0; k < n; ++k) v[k] = old[n - 1 - k];
    // The last vertex of an open polyline starts no segment, so its bulge stays 0. With 4
    // vertices, new segment 0 is old segment 2.
    for (int k = 0; k + 1 < n; ++k) b[k] = -pl.bulge(n - 2 - k);
  }
  pl = Polyline(std::move(v), std::move(b), pl.closed());
}

Polyline reversedPolylineCopy(const Polyline& pl) {
  Polyline c = pl;
  reversePolyline(c);
  return c;
}

void restartClosedPolyline(Polyline& pl, double d) {
  if (!pl.closed() || pl.segmentCount() == 0) return;
  const std::vector<Pt>& old = pl.vertices();
  int n = static_cast<int>(old.size());
  double param = parameterAtDistance(pl, d);
  int k = std::min(static_cast<int>(param), n - 1);
  double f = param - k;
  Pt q = pointAtDistance(pl, d);
  std::vector<Pt> v;
  std::vector<double> b;
  const Pt& segS = old[k];
  const Pt& segE = old[(k + 1) % n];
  double bk = pl.bulge(k);
  bool atStart = f < 1e-9 || dist2(q, segS) < 1e-9;
  bool atEnd = f > 1.0 - 1e-9 || dist2(q, segE) < 1e-9;
  // A point on an existing vertex reuses it, since a split there would leave a segment of almost
  // no length.
  int first = atEnd ? (k + 1) % n : (atStart ? k : -1);
  if (first >= 0) {
    for (int i = 0; i < n; ++i) {
      v.push_back(old[(first + i) % n]);
      b.push_back(pl.bulge((first + i) % n));
    }
  } else {
    double theta = 4.0 * std::atan(bk);
    v.push_back(q);
    b.push_back(std::fabs(bk) < 1e-6 ? 0.0 : std::tan(theta * (1 - f) / 4.0));
    for (int i = 1; i <= n; ++i) {
      int idx = (k + i) % n;
      v.push_back(old[idx]);
      b.push_back(pl.bulge(idx));
    }
    // The first part of the split segment now closes the loop. A semicircle with bulge 1 split at
    // f = 0.25 leaves tan(3 pi / 16), about 0.668, at the start and tan(pi / 16), about 0.199,
    // here.
    b.back() = std::fabs(bk) < 1e-6 ? 0.0 : std::tan(theta * f / 4.0);
  }
  pl = Polyline(std::move(v), std::move(b), true);
}

}  // namespace hatchpoly
