/*
 * Works out points, distances, parameters and crossings on a path of straight and circular pieces.
 * Queries on a path first find the piece and the fraction t on it, let the piece compute, and then
 * map t back through paramStart and paramSpan. Intersection works pair by pair: it crosses the
 * unbounded line or circle under each piece, then keeps the points whose fractions fall within the
 * range each piece may take. Crossings are found in plan, while lengths and closest points also
 * use z.
 */
#include "pwsdk/db/ge_curve_path.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pwge {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();

double planAngle(const PwGePoint3d& center, const PwGePoint3d& p) { return std::atan2(p.y - center.y, p.x - center.x); }

// The fraction of an angle on an arc piece: the first turn from its start in the sweep's
// direction, or just before the start when that is nearer.
double arcFraction(const CurvePiece& piece, double angle) {
  double delta = angle - piece.startAngle;
  if (piece.sweep >= 0.0) {
    delta = std::fmod(delta, kTwoPi);
    if (delta < 0.0) delta += kTwoPi;
  } else {
    delta = std::fmod(delta, kTwoPi);
    if (delta > 0.0) delta -= kTwoPi;
  }
  if (piece.sweep == 0.0) return 0.0;
  const double t = delta / piece.sweep;
  // A point a hair before the start reads as a full turn: take it as the start.
  const double before = (delta - std::copysign(kTwoPi, piece.sweep)) / piece.sweep;
  // A quarter arc from angle 0 with radius 1, asked for angle -1e-9, has delta just under a full
  // turn and t near 4. Measured backwards the point is 1e-9 from the start along the arc, within
  // tolerance, so the tiny negative fraction is returned.
  if (t > 1.0 && std::fabs(before) * std::fabs(piece.sweep) * piece.radius < kOnCurveTolerance) return before;
  return t;
}

// Limits of a piece's fraction t. An infinite limit leaves that side open, and on an arc an
// infinite lo is what intersectPaths tests to accept the whole circle.
struct Range {
  double lo = 0.0, hi = 1.0;
};

// The fractions a piece may take: an open path extended runs on beyond its ends.
Range pieceRange(const CurvePath& path, size_t index, bool extend) {
  Range r;
  // A closed path has no ends to run on from, so its pieces keep [0, 1].
  if (!extend || path.closed) return r;
  const CurvePiece& piece = path.pieces[index];
  if (piece.isArc) {
    // An arc extended becomes its whole circle.
    if (index == 0 || index + 1 == path.pieces.size()) r = {-kInf, kInf};
    return r;
  }
  // Two separate tests, because a path of one line is open on both sides.
  if (index == 0) r.lo = -kInf;
  if (index + 1 == path.pieces.size()) r.hi = kInf;
  return r;
}

// Candidate crossing points of the carriers (whole line or whole circle) in plan.
std::vector<PwGePoint2d> carrierCrossings(const CurvePiece& a, const CurvePiece& b) {
  std::vector<PwGePoint2d> out;
  if (!a.isArc && !b.isArc) {
    const double dx1 = a.end.x - a.start.x, dy1 = a.end.y - a.start.y;
    const double dx2 = b.end.x - b.start.x, dy2 = b.end.y - b.start.y;
    // The cross product of the directions equals both lengths times the sine of the angle between
    // them. Comparing it with scale therefore tests the angle alone, whatever the lengths.
    const double den = dx1 * dy2 - dy1 * dx2;
    const double scale = std::hypot(dx1, dy1) * std::hypot(dx2, dy2);
    if (scale == 0.0 || std::fabs(den) <= 1e-12 * scale) return out;  // parallel
    // For a from (0, 0) to (4, 0) and b from (1, -1) to (1, 1), den is 8 and s is 2 / 8 = 0.25,
    // which gives the point (1, 0).
    const double s = ((b.start.x - a.start.x) * dy2 - (b.start.y - a.start.y) * dx2) / den;
    out.emplace_back(a.start.x + s * dx1, a.start.y + s * dy1);
    return out;
  }
  if (a.isArc != b.isArc) {
    const CurvePiece& line = a.isArc ? b : a;
    const CurvePiece& arc = a.isArc ? a : b;
    const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
    const double len = std::hypot(dx, dy);
    if (len == 0.0) return out;
    const double ux = dx / len, uy = dy / len;
    // Foot of the centre on the line, and the distance from it.
    const double along = (arc.center.x - line.start.x) * ux + (arc.center.y - line.start.y) * uy;
    const double fx = line.start.x + along * ux, fy = line.start.y + along * uy;
    const double dist = std::hypot(arc.center.x - fx, arc.center.y - fy);
    if (dist > arc.radius + kOnCurveTolerance) return out;
    // Half the chord cut from the circle: radius 5 at distance 3 gives 4. A line that misses by
    // less than the tolerance counts as touching, and the zero here keeps the root from a negative
    // number.
    const double half = dist >= arc.radius ? 0.0 : std::sqrt(arc.radius * arc.radius - dist * dist);
    out.emplace_back(fx - half * ux, fy - half * uy);
    if (half > kOnCurveTolerance) out.emplace_back(fx + half * ux, fy + half * uy);
    return out;
  }
  const double dx = b.center.x - a.center.x, dy = b.center.y - a.center.y;
  const double d = std::hypot(dx, dy);
  if (d == 0.0) return out;  // concentric: no single points
  // The circles lie too far apart, or one lies inside the other without touching it.
  if (d > a.radius + b.radius + kOnCurveTolerance || d < std::fabs(a.radius - b.radius) - kOnCurveTolerance)
    return out;
  // Distance from a's centre, towards b's, to the chord through both crossings; h is half that
  // chord. Two circles of radius 5 with centres 6 apart give along = 36 / 12 = 3 and h = 4.
  const double along = (d * d + a.radius * a.radius - b.radius * b.radius) / (2.0 * d);
  const double h2 = a.radius * a.radius - along * along;
  // Rounding can make h2 slightly negative where circles just touch; that counts as one point.
  const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
  const double mx = a.center.x + along * dx / d, my = a.center.y + along * dy / d;
  out.emplace_back(mx - h * dy / d, my + h * dx / d);
  if (h > kOnCurveTolerance) out.emplace_back(mx + h * dy / d, my - h * dx / d);
  return out;
}

// The fraction of a plan point on a piece's carrier.
double carrierFraction(const CurvePiece& piece, const PwGePoint2d& p) {
  if (piece.isArc) return arcFraction(piece, std::atan2(p.y - piece.center.y, p.x - piece.center.x));
  const double dx = piece.end.x - piece.start.x, dy = piece.end.y - piece.start.y;
  const double len2 = dx * dx + dy * dy;
  // Projects the point onto the line; a piece of no length in plan gives 0 instead of dividing by
  // zero.
  return len2 > 0.0 ? ((p.x - piece.start.x) * dx + (p.y - piece.start.y) * dy) / len2 : 0.0;
}

bool withinRange(const CurvePiece& piece, const Range& range, double t) {
  const double len = piece.length();
  // Turns the tolerance from drawing units into a fraction: on a piece 10 long it is 1e-7.
  const double eps = len > 0.0 ? kOnCurveTolerance / len : 0.0;
  return t >= range.lo - eps && t <= range.hi + eps;
}

}  // namespace

double CurvePiece::length() const {
  if (isArc) return std::fabs(sweep) * radius;
  return start.distanceTo(end);
}

PwGePoint3d CurvePiece::pointAt(double t) const {
  if (isArc) {
    const double a = startAngle + t * sweep;
    return {center.x + radius * std::cos(a), center.y + radius * std::sin(a), center.z};
  }
  return start + (end - start) * t;
}

PwGeVector3d CurvePiece::derivAt(double t) const {
  if (isArc) {
    const double a = startAngle + t * sweep;
    return {-radius * sweep * std::sin(a), radius * sweep * std::cos(a), 0.0};
  }
  return end - start;
}

double CurvePiece::closestFraction(const PwGePoint3d& p, bool unbounded) const {
  if (isArc) {
    // Seen from the centre, all points of the arc are equally near and the angle is undefined, so
    // the start is taken.
    if (p.x == center.x && p.y == center.y) return 0.0;
    const double t = arcFraction(*this, planAngle(center, p));
    if (unbounded || (t >= 0.0 && t <= 1.0)) return t;
    return p.distanceTo(pointAt(0.0)) <= p.distanceTo(pointAt(1.0)) ? 0.0 : 1.0;
  }
  const PwGeVector3d d = end - start;
  const double len2 = d.dotProduct(d);
  if (len2 == 0.0) return 0.0;
  const double t = (p - start).dotProduct(d) / len2;
  return unbounded ? t : std::clamp(t, 0.0, 1.0);
}

CurvePiece linePiece(const PwGePoint3d& a, const PwGePoint3d& b) {
  CurvePiece piece;
  piece.start = a;
  piece.end = b;
  return piece;
}

CurvePiece arcPiece(const PwGePoint3d& center, double radius, double startAngle, double sweep) {
  CurvePiece piece;
  piece.isArc = true;
  piece.center = center;
  piece.radius = radius;
  piece.startAngle = startAngle;
  piece.sweep = sweep;
  // pointAt reads the centre, radius and angles, so these must be set before the end points are
  // derived.
  piece.start = piece.pointAt(0.0);
  piece.end = piece.pointAt(1.0);
  return piece;
}

CurvePiece bulgePiece(const PwGePoint3d& a, const PwGePoint3d& b, double bulge) {
  const double chord = std::hypot(b.x - a.x, b.y - a.y);
  // A zero bulge would divide by the sine of 0 below, and a zero chord would give an arc of no
  // radius.
  if (bulge == 0.0 || chord == 0.0) return linePiece(a, b);
  // The bulge is the tangent of a quarter of the sweep. From (0, 0) to (2, 0) with bulge 1 the
  // sweep is pi, the radius 1 and the centre (1, 0), and the arc passes through (1, -1).
  const double sweep = 4.0 * std::atan(bulge);
  const double radius = chord / (2.0 * std::fabs(std::sin(sweep / 2.0)));
  // The centre lies on the chord's perpendicular bisector, to the left of a->b for a
  // counter-clockwise arc of less than half a turn.
  const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
  const double nx = -(b.y - a.y) / chord, ny = (b.x - a.x) / chord;
  // The sign does the choosing: it turns negative for a clockwise arc under half a turn or a
  // counter-clockwise one over it, which moves the centre to the right of a->b.
  const double offset = chord / (2.0 * std::tan(sweep / 2.0));
  const PwGePoint3d center(mx + nx * offset, my + ny * offset, a.z);
  CurvePiece piece = arcPiece(center, radius, std::atan2(a.y - center.y, a.x - center.x), sweep);
  // Keep the given end points exactly.
  piece.start = a;
  // An arc lies flat at the height of a, so b's own z is dropped; a straight piece keeps it.
  piece.end = PwGePoint3d(b.x, b.y, a.z);
  return piece;
}

// A polyline's path: segment i runs over the parameters [i, i + 1].
CurvePath vertexPath(const std::vector<PwGePoint3d>& points, const std::vector<double>& bulges, bool closed) {
  CurvePath path;
  path.closed = closed;
  if (points.empty()) return path;
  // A lone vertex becomes a piece of no length and no span, so that parameter 0 still finds a
  // point.
  if (points.size() == 1) {
    CurvePiece piece = linePiece(points[0], points[0]);
    piece.paramStart = 0.0;
    piece.paramSpan = 0.0;
    path.pieces.push_back(piece);
    return path;
  }
  // Closing adds a segment from the last vertex back to the first: three points give three
  // segments and parameters from 0 to 3.
  const size_t segments = closed ? points.size() : points.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    // Segments beyond the end of the bulge list are straight.
    const double bulge = i < bulges.size() ? bulges[i] : 0.0;
    CurvePiece piece = bulgePiece(points[i], points[(i + 1) % points.size()], bulge);
    piece.paramStart = static_cast<double>(i);
    piece.paramSpan = 1.0;
    path.pieces.push_back(piece);
  }
  return path;
}

double CurvePath::startParam() const { return pieces.empty() ? 0.0 : pieces.front().paramStart; }

double CurvePath::endParam() const {
  return pieces.empty() ? 0.0 : pieces.back().paramStart + pieces.back().paramSpan;
}

double CurvePath::length() const {
  double sum = 0.0;
  for (const CurvePiece& piece : pieces) sum += piece.length();
  return sum;
}

std::optional<std::pair<size_t, double>> CurvePath::locate(double param) const {
  if (pieces.empty()) return std::nullopt;
  // Ordered by min and max, so the test also holds when the parameter falls along the path.
  const double lo = std::min(startParam(), endParam()), hi = std::max(startParam(), endParam());
  const double eps = 1e-12 * std::max(1.0, std::fabs(hi));
  if (param < lo - eps || param > hi + eps) return std::nullopt;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const CurvePiece& piece = pieces[i];
    const double t = piece.paramSpan != 0.0 ? (param - piece.paramStart) / piece.paramSpan : 0.0;
    // The first piece whose end is not passed wins, so a vertex belongs to the piece that ends
    // there: parameter 1 of a polyline is piece 0 at t = 1, and derivAtParam gives the incoming
    // direction. The clamp absorbs the small overshoot allowed above.
    if (t <= 1.0 + 1e-12 || i + 1 == pieces.size()) return std::make_pair(i, std::clamp(t, 0.0, 1.0));
  }
  return std::nullopt;
}

std::optional<PwGePoint3d> CurvePath::pointAtParam(double param) const {
  const auto at = locate(param);
  if (!at) return std::nullopt;
  return pieces[at->first].pointAt(at->second);
}

std::optional<PwGeVector3d> CurvePath::derivAtParam(double param) const {
  const auto at = locate(param);
  if (!at) return std::nullopt;
  const CurvePiece& piece = pieces[at->first];
  const PwGeVector3d d = piece.derivAt(at->second);
  // derivAt differentiates by t, so dividing by the span gives the derivative by the curve's
  // parameter.
  return piece.paramSpan != 0.0 ? d * (1.0 / piece.paramSpan) : d;
}

std::optional<double> CurvePath::distAtParam(double param) const {
  const auto at = locate(param);
  if (!at) return std::nullopt;
  double dist = 0.0;
  for (size_t i = 0; i < at->first; ++i) dist += pieces[i].length();
  // Both lines and arcs are run through evenly in t, so the fraction of the piece is also the
  // fraction of its length.
  return dist + pieces[at->first].length() * at->second;
}

std::optional<double> CurvePath::paramAtDist(double dist) const {
  const double total = length();
  const double eps = kOnCurveTolerance;
  if (pieces.empty() || dist < -eps || dist > total + eps) return std::nullopt;
  double walked = 0.0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const double len = pieces[i].length();
    // With pieces 3 and 4 long, distance 5 falls in the second at t = 2 / 4; on a polyline that is
    // parameter 1.5. The last piece also takes a distance just past the total.
    if (dist <= walked + len || i + 1 == pieces.size()) {
      const double t = len > 0.0 ? std::clamp((dist - walked) / len, 0.0, 1.0) : 0.0;
      return pieces[i].paramStart + t * pieces[i].paramSpan;
    }
    walked += len;
  }
  return std::nullopt;
}

double CurvePath::closestParam(const PwGePoint3d& p, bool extend, PwGePoint3d& nearest) const {
  // A path without pieces returns this start value, 0, and leaves nearest untouched.
  double bestDist = kInf, bestParam = startParam();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const CurvePiece& piece = pieces[i];
    const Range range = pieceRange(*this, i, extend);
    double t = piece.closestFraction(p, true);
    if (!piece.isArc) {
      // Distance only grows away from the foot of the perpendicular, so the limit closest to it is
      // the nearest point allowed.
      t = std::clamp(t, range.lo, range.hi);
    } else if (range.lo == 0.0 && (t < 0.0 || t > 1.0)) {
      t = p.distanceTo(piece.pointAt(0.0)) <= p.distanceTo(piece.pointAt(1.0)) ? 0.0 : 1.0;
    }
    const PwGePoint3d q = piece.pointAt(t);
    const double d = p.distanceTo(q);
    // On a tie the earlier piece is kept.
    if (d < bestDist) {
      bestDist = d;
      bestParam = piece.paramStart + t * piece.paramSpan;
      nearest = q;
    }
  }
  return bestParam;
}

std::vector<PwGePoint3d> intersectPaths(const CurvePath& a, const CurvePath& b, bool extendFirst,
                                        bool extendSecond) {
  // A crossing with its parameter on the first path, which serves only to sort the results.
  struct Hit {
    double param;
    PwGePoint3d point;
  };
  std::vector<Hit> hits;
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    const CurvePiece& pa = a.pieces[i];
    const Range ra = pieceRange(a, i, extendFirst);
    for (size_t j = 0; j < b.pieces.size(); ++j) {
      const CurvePiece& pb = b.pieces[j];
      const Range rb = pieceRange(b, j, extendSecond);
      for (const PwGePoint2d& q : carrierCrossings(pa, pb)) {
        double ta = carrierFraction(pa, q);
        const double tb = carrierFraction(pb, q);
        // An arc extended to its circle takes any angle.
        if (pa.isArc && ra.lo == -kInf) {
          // The fraction can be a hair below 0 for a point just before the start, which is moved
          // to 0. The upper limit is one full turn in fractions, 4 for a quarter arc.
          if (!(ta >= 0.0 && ta <= 1.0)) ta = std::clamp(ta, 0.0, kTwoPi / std::fabs(pa.sweep));
        } else if (!withinRange(pa, ra, ta)) {
          continue;
        }
        if (!(pb.isArc && rb.lo == -kInf) && !withinRange(pb, rb, tb)) continue;
        // Taken from the first path for its height; x and y are then replaced by the crossing
        // itself. The second path's z plays no part.
        PwGePoint3d point = pa.pointAt(ta);
        point.x = q.x;
        point.y = q.y;
        bool seen = false;
        // A crossing at a vertex turns up once for each piece that meets there, so points that
        // agree in plan within the tolerance are kept once.
        for (const Hit& h : hits) seen = seen || h.point.convert2d().isEqualTo(point.convert2d(), kOnCurveTolerance);
        if (!seen) hits.push_back({pa.paramStart + ta * pa.paramSpan, point});
      }
    }
  }
  // Hits were gathered pair by pair, and several on one piece of a may be out of order along it.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.param < y.param; });
  std::vector<PwGePoint3d> out;
  for (const Hit& h : hits) out.push_back(h.point);
  return out;
}

}  // namespace pwge
