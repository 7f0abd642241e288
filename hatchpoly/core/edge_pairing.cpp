/*
 * Puts two edges into a common run and reads stations and an outline off them. matchEdgePair goes
 * first: it finds the common start and may restart or turn the polylines it is given, so the
 * distances in its range hold for the edges as it leaves them. sampleStationPairs then projects
 * the first edge's vertices on to the second, which needs both to run the same way. buildBandLoop
 * joins a stretch of one edge to the reversed stretch of the other.
 */
#include "hatchpoly/core/edge_pairing.h"

#include <cmath>

#include "hatchpoly/core/edge_polyline.h"

namespace hatchpoly {

namespace {

constexpr double kProbe = 100000.0;

// A probe across the first edge at distance d: the hit on the second edge in direction m
// that does not cross the first edge again on the way.
bool probe(const Polyline& first, const Polyline& second, double d, Pt& hit) {
  Pt p = pointAtDistance(first, d);
  Pt n = perp2(tangentAtDistance(first, d));
  std::vector<Pt> h;
  intersectSegmentPolyline(p + n * kProbe, p - n * kProbe, second, h, true, 1e-6);
  bool ok = false;
  for (Pt m : {n, n * -1.0}) {
    Pt r;
    double dist;
    if (!nearestPointInDirection(p, h, m, r, dist)) continue;
    std::vector<Pt> back;
    intersectSegmentPolyline(p, r, first, back, true, 1e-6);
    // The one hit allowed is p itself, which lies on the first edge; a second means the edge comes
    // between p and r.
    if (back.size() == 1) {
      hit = r;
      ok = true;
    }
    if (ok) break;
  }
  return ok;
}

}  // namespace

bool matchEdgePair(bool perpendicular, Polyline& first, Polyline& second, MatchedRange& out) {
  const double len = polylineLength(first);
  // The length stands for no start found; the comparison with len further down turns it into
  // false.
  out.a = len;
  out.p1 = missingPoint();
  if (first.segmentCount() == 0 || second.segmentCount() == 0) return false;
  if (!perpendicular) {
    Pt v = first.vertices()[0];
    out.p1 = pointAtDistance(second, closestDistance(second, v));
    out.a = first.closed() ? 0.0 : closestDistance(first, out.p1);
  } else {
    bool found = false;
    for (size_t k = 0; k < first.vertices().size() && !found; ++k) {
      double d = vertexDistance(first, static_cast<int>(k));
      if (!first.closed() && k + 1 == first.vertices().size()) d = len;
      Pt r;
      if (probe(first, second, d, r)) {
        out.p1 = pointAtDistance(second, closestDistance(second, r));
        if (first.closed()) {
          restartClosedPolyline(first, d);
          out.a = 0.0;
        } else {
          out.a = d;
        }
        found = true;
      }
    }
    // Looks for an earlier start opposite a vertex of the second edge. With a start at 5 and
    // vertices projecting to 3 and then 2, a becomes 3 and then 2 if both probes hit.
    for (int k = static_cast<int>(second.vertices().size()) - 1; k >= 0; --k) {
      double d = closestDistance(first, second.vertices()[k]);
      if (d >= out.a) continue;
      Pt r;
      if (probe(first, second, d, r)) {
        out.p1 = pointAtDistance(second, closestDistance(second, r));
        if (first.closed()) {
          restartClosedPolyline(first, d);
          out.a = 0.0;
          break;
        }
        out.a = d;
      }
    }
  }
  if (std::fabs(out.a - len) < 0.001) return false;
  // Restarting comes before the turn: a reversed loop keeps vertex 0, so p1 stays the start either
  // way.
  if (second.closed()) restartClosedPolyline(second, closestDistance(second, out.p1));
  Pt t1 = tangentAtDistance(first, out.a);
  Pt t2 = tangentAtDistance(second, closestDistance(second, out.p1));
  // The smaller angle to t2 than to -t2 means a positive dot product.
  if (dot2(t1, t2) < 0.0) reversePolyline(second);
  if (first.closed()) {
    out.b = len;
  } else {
    double e1 = closestDistance(first, second.vertices().front());
    double e2 = closestDistance(first, second.closed() ? second.vertices().front() : second.vertices().back());
    out.b = std::max(e1, e2);
  }
  if (first.closed() && second.closed()) out.p2 = out.p1;
  else out.p2 = second.closed() ? second.vertices().front() : second.vertices().back();
  return true;
}

std::vector<StationPair> sampleStationPairs(const Polyline& first, const Polyline& second,
                                            double a, double& b) {
  std::vector<StationPair> pairs;
  auto proj = [&](double x) { return closestDistance(second, pointAtDistance(first, x)); };
  pairs.push_back({a, proj(a)});
  // Keeps both stations rising. After the pair (4, 3), a vertex at 6 that projects to 2.5 adds no
  // pair but moves the last one to (6, 3), so the second edge is not walked backwards.
  auto add = [&](double d, double second) {
    StationPair& last = pairs.back();
    if (d <= last.first + 1e-6) return;
    if (second >= last.second + 1e-6) pairs.push_back({d, second});
    else last.first = d;
  };
  for (size_t k = 0; k < first.vertices().size(); ++k) {
    double d = vertexDistance(first, static_cast<int>(k));
    if (d <= a + 1e-6) continue;
    if (d >= b - 1e-6) break;
    add(d, proj(d));
  }
  double endSecond;
  if (first.closed()) {
    b = polylineLength(first);
    // The end of a loop is also its start, where a projection could give 0, so the full length is
    // taken instead.
    endSecond = polylineLength(second);
  } else {
    endSecond = proj(b);
  }
  if (b > pairs.back().first + 1e-6) add(b, endSecond);
  return pairs;
}

namespace {

// Appends the stretch of pl from distance da to db (da < db) to the loop.
void appendStretch(const Polyline& pl, double da, double db, Polyline& loop) {
  double pa = parameterAtDistance(pl, da);
  double pb = parameterAtDistance(pl, db);
  int ka = std::min(static_cast<int>(pa), pl.segmentCount() - 1);
  int kb = std::min(static_cast<int>(pb), pl.segmentCount() - 1);
  // An end right on a vertex belongs to the segment before it: pb = 3 gives kb = 2, read up to
  // fraction 1.
  if (pb - kb < 1e-12 && kb > ka) {
    kb -= 1;
  }
  for (int k = ka; k <= kb; ++k) {
    double fs = k == ka ? pa - ka : 0.0;
    double fe = k == kb ? pb - kb : 1.0;
    if (fe - fs < 1e-12) continue;
    Pt s = k == ka ? pointAtDistance(pl, da) : pl.vertices()[k];
    double b = pl.bulge(k);
    double theta = 4.0 * std::atan(b);
    // A bulge is the tangent of a quarter of the arc's angle, so the angle is scaled and not the
    // bulge: half of a semicircle with bulge 1 gets tan(pi / 8), about 0.414.
    loop.append(s, std::fabs(b) < 1e-6 ? 0.0 : std::tan(theta * (fe - fs) / 4.0));
  }
  loop.append(pointAtDistance(pl, db), 0.0);
}

}  // namespace

Polyline buildBandLoop(const Polyline& first, double pa, double pb, const Polyline& second,
                       double qa, double qb) {
  Polyline loop;
  loop.setClosed(true);
  double da = distanceAtParameter(first, pa), db = distanceAtParameter(first, pb);
  appendStretch(first, da, db, loop);
  Polyline w = reversedPolylineCopy(second);
  double lw = polylineLength(w);
  // Distances count from the other end on the reversed copy: with length 10, stations 2 to 7
  // become 3 to 8.
  double sa = lw - distanceAtParameter(second, qb);
  double sb = lw - distanceAtParameter(second, qa);
  if (sb - sa > 1e-9) appendStretch(w, sa, sb, loop);
  // The loop closes by itself; drop a last vertex that repeats the first.
  if (loop.vertices().size() > 1 && dist2(loop.vertices().back(), loop.vertices().front()) < 1e-9) {
    loop.removeLast();
  }
  return loop;
}

}  // namespace hatchpoly
