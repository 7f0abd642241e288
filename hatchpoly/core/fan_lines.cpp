/*
 * Fills the gap at a bend where hatch lines square to the two stretches spread apart. The lines
 * pass through evenly stepped points on the guide line: first along the incoming normal, outwards
 * from the vertex, then along the outgoing normal, back towards it. Two limit lines, one for long
 * and one for short lines, bound their length. The long/short flag belongs to the caller's loop
 * and is carried through both fans.
 */
#include "hatchpoly/core/fan_lines.h"

#include <cmath>

#include "hatchpoly/core/edge_polyline.h"

namespace hatchpoly {

namespace {

constexpr double kFar = 100000.0;

struct Segment {
  Pt a, b;
};

// Where the line through p in direction dir meets the line through seg (both unbounded).
bool lineLine(const Pt& p, const Pt& dir, const Segment& seg, Pt& out) {
  const Pt e = seg.b - seg.a;
  const double den = cross2(dir, e);
  if (std::fabs(den) < 1e-12) return false;
  const double t = cross2(seg.a - p, e) / den;
  out = p + dir * t;
  out.z = 0.0;
  return true;
}

// The second edge's point on the unbounded line through p nearest to p in direction dir.
bool edgeHit(const Pt& p, const Pt& dir, const Polyline& second, Pt& out) {
  std::vector<Pt> hits;
  intersectSegmentPolyline(p - dir * kFar, p + dir * kFar, second, hits, true, 1e-6);
  double dist;
  return nearestPointInDirection(p, hits, dir, out, dist);
}

struct Limits {
  Segment longLine, shortLine;
};

void limitEnds(const Pt& p, const Pt& t, const Pt& longPt, const Pt& shortPt, const Polyline& second,
               const FanInput& in, Limits& lim) {
  Pt x;
  const Pt dir = t * static_cast<double>(in.side);
  if (edgeHit(p, dir, second, x)) {
    // Uncut lengths count from p, cut ones from the second edge back. Without a hit the limit runs
    // through the guide line's point parallel to the tangent.
    lim.longLine.b = in.cut ? x + (p - x) * in.longScale : p + (x - p) * in.longScale;
    lim.shortLine.b = in.cut ? x + (p - x) * in.shortScale : p + (x - p) * in.shortScale;
  } else {
    lim.longLine.b = longPt + dir;
    lim.shortLine.b = shortPt + dir;
  }
}

}  // namespace

bool createFanLines(const Polyline& first, const Polyline& second, const FanInput& in, bool& isLong,
                    AngleBisector& bisector, std::vector<HatchLine>& lines) {
  const double len0 = polylineLength(first);
  if (bisector.distance - 1e-6 < 0.0 || bisector.distance + 1e-6 > len0) return false;
  const Pt p1 = pointAtDistance(first, bisector.distance - 1e-6);
  const Pt t1 = tangentAtDistance(first, bisector.distance - 1e-6);
  const Pt p2 = pointAtDistance(first, bisector.distance + 1e-6);
  const Pt t2 = tangentAtDistance(first, bisector.distance + 1e-6);
  if (length2(t1) == 0.0 || length2(t2) == 0.0) return false;
  // For unit tangents this is the sine of the turn: a bend the other way, or one under about 0.6
  // degrees, gets no fan.
  if (cross2(t1, t2) * in.side <= 0.01) return false;
  const double sd = in.side;
  const Pt n1 = Pt{t1.y, -t1.x, 0.0} * sd;
  const Pt n2 = Pt{t2.y, -t2.x, 0.0} * sd;
  const Pt v0 = bisector.start, v1 = bisector.end;
  const double len = dist2(v0, v1);
  if (!(len > 1e-9)) return false;
  const Pt u = unit2(v1 - v0);
  const double alpha = in.side > 0 ? sweepAngle(n1, u, true) : sweepAngle(u, n1, true);
  const double sigma = std::sin(alpha);
  // Without a positive step along the guide line the fan would never end.
  if (!(sigma > 1e-9) || !(in.s > 0.0)) return false;
  // The step along the guide line that leaves the lines s apart: spacing 2 at 30 degrees gives 2 /
  // 0.5 = 4.
  const double delta = in.s / sigma;
  const double L = in.longScale, S = in.shortScale;
  const Pt longPt = in.cut ? v0 + u * ((1 - L) * len) : v0 + u * (L * len);
  const Pt shortPt = in.cut ? v0 + u * ((1 - S) * len) : v0 + u * (S * len);
  Limits lim{{longPt, longPt}, {shortPt, shortPt}};
  limitEnds(p1, t1, longPt, shortPt, second, in, lim);
  // The flag still names the kind of the line just drawn, so the fan begins with the other kind.
  isLong = !isLong;

  auto fanLine = [&](double t, const Pt& n, bool& kindChanges, bool& skipOne, bool outgoing) {
    const Pt q = v0 + u * t;
    kindChanges = false;
    skipOne = false;
    if (in.cut) {
      Pt e;
      if (!edgeHit(q, n, second, e)) return;
      Pt endPt = q;
      if (t < (1 - S) * len) {
        const Segment* limit = !isLong ? &lim.shortLine : (t < (1 - L) * len ? &lim.longLine : nullptr);
        if (limit) {
          Pt x;
          const Pt dir = q - e;
          double best = dist2(e, q);
          if (lineLine(e, dir, *limit, x) && dot2(x - e, dir) > 0 && dist2(e, x) < best) endPt = x;
        }
        kindChanges = true;
      }
      lines.push_back({e, {endPt.x, endPt.y, 0.0}, isLong});
      return;
    }
    const bool madeLong = isLong;
    bool useEdge;
    const Segment* limit;
    if (t < S * len) {
      limit = !isLong ? &lim.shortLine : (L < 1 - 1e-6 ? &lim.longLine : nullptr);
      kindChanges = true;
      skipOne = !outgoing && madeLong && t + delta > S * len;
    } else {
      limit = L < 1 - 1e-6 ? &lim.longLine : nullptr;
      skipOne = true;
    }
    useEdge = limit == nullptr;
    Pt endPt;
    bool found = false;
    if (useEdge) {
      found = edgeHit(q, n, second, endPt);
    } else if (lineLine(q, n, *limit, endPt)) {
      found = dot2(endPt - q, n) > -1e-9;
    }
    if (found) lines.push_back({q, {endPt.x, endPt.y, 0.0}, madeLong});
  };

  // Incoming fan, from the vertex outwards.
  for (double t = (in.d + in.s - bisector.distance) / sigma; t < len; t += delta) {
    // The first t is where the next station would fall: with d = 9, s = 2, the vertex at 10 and
    // sigma 0.5, t is 2, and 6 follows for a delta of 4.
    bool change, skip;
    fanLine(t, n1, change, skip, false);
    if (change) isLong = !isLong;
    if (skip) t += delta;
  }
  bisector.hit = true;

  limitEnds(p2, t2 * -1.0, longPt, shortPt, second, in, lim);
  // Places the lines so that the one nearest the vertex is offset from it by as much as station d.
  // With len 11, d = 9, the vertex at 10, sigma 0.5 and delta 4, x is 9, r is 1 and t runs 10, 6,
  // 2; the last gives 2 * 0.5 = 1, the distance from d to the vertex.
  const double x = len - (bisector.distance - in.d) / sigma;
  const double r = x - std::floor(x / delta) * delta;
  isLong = true;
  for (double t = len - r; t >= 0.0; t -= delta) {
    bool change, skip;
    if (!in.cut && t >= S * len) {
      fanLine(t, n2, change, skip, true);
      // Beyond the reach of short lines the long ones stand two steps apart, until the next step
      // lands where a short one fits.
      if (t - delta < S * len) isLong = false;
      else t -= delta;
      continue;
    }
    fanLine(t, n2, change, skip, true);
    if (change) isLong = !isLong;
  }
  // Flipped ahead, since the caller's loop flips the flag again before its next station.
  isLong = !isLong;
  return true;
}

}  // namespace hatchpoly
