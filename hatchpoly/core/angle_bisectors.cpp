/*
 * Builds the guide lines that run from the corners of one edge of a hatch band across to the other
 * edge. Each inner corner between a and b gets a direction from the normals on its two sides,
 * turned to point into the band, and guide() ends the line on the second edge. A second pass joins
 * lines that cross, and closed edges get a final copy of the first line. The result depends on
 * that order, since later steps use the shortened ends.
 */
#include "hatchpoly/core/angle_bisectors.h"

#include <cmath>

#include "hatchpoly/core/box_tree.h"
#include "hatchpoly/core/edge_pairing.h"
#include "hatchpoly/core/edge_polyline.h"

namespace hatchpoly {

namespace {

constexpr double kFar = 100000.0;

Pt rotate(const Pt& v, double angle) {
  return {v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle), 0.0};
}

// Half-way from u towards w, turning the shorter way.
Pt halfway(const Pt& u, const Pt& w) {
  Pt uu = unit2(u), ww = unit2(w);
  double f = std::acos(std::fmax(-1.0, std::fmin(1.0, dot2(uu, ww))));
  Pt left = rotate(uu, f);
  // acos gives no sign, so a trial turn finds it. From (1,0) to (0,-1), f is 90 degrees; turning
  // left gives (0,1), which misses, so the result is turned by -45 degrees.
  return dot2(left, ww) > 1.0 - 1e-9 ? unit2(rotate(uu, f / 2)) : unit2(rotate(uu, -f / 2));
}

// The guide line from p in direction m, ended on the second edge where the line meets it.
AngleBisector guide(const Pt& p, const Pt& m, double d, const Polyline& second) {
  AngleBisector r;
  r.distance = d;
  r.start = p;
  // Stands when no hit is found in direction m, so the line always has an end.
  r.end = p + m;
  std::vector<Pt> hits;
  intersectSegmentPolyline(p - m * kFar, p + m * kFar, second, hits, true, 1e-6);
  r.offEdge = hits.empty();
  Pt x;
  double dist;
  if (!hits.empty() && nearestPointInDirection(p, hits, m, x, dist)) r.end = x;
  return r;
}

}  // namespace

std::vector<AngleBisector> createAngleBisectors(const Polyline& first, const Polyline& second, double a,
                                                double b) {
  std::vector<AngleBisector> out;
  if (first.segmentCount() == 0 || second.segmentCount() == 0) return out;
  const Polyline band = buildBandLoop(first, 0.0, first.segmentCount(), second, 0.0, second.segmentCount());
  const double len = polylineLength(first);
  const int n = static_cast<int>(first.vertices().size());
  for (int k = 0; k < n; ++k) {
    const double d = vertexDistance(first, k);
    // The lower limit a applies to open edges only; the upper limit b ends the loop for both
    // kinds.
    if (!first.closed() && d < a + 1e-6) continue;
    if (d >= b - 1e-6) break;
    if (!first.closed() && k == n - 1) break;
    const Pt p = first.vertices()[k];
    // The start of a closed edge has no stretch before it, so its incoming tangent is taken just
    // before the full length. With len 40, corner 0 looks at 40 - 1e-6 and at 1e-6.
    const double dd = d < 1e-6 ? len : d;
    if (!first.closed() && d < 1e-6) continue;
    const Pt nIn = perp2(tangentAtDistance(first, dd - 1e-6));
    const Pt nOut = perp2(tangentAtDistance(first, d + 1e-6));
    const Pt bis = halfway(nIn, nOut);
    const int s = isDirectionInside(p, bis, band) ? -1 : 1;
    const double bigO = first.bulge(k == 0 ? n - 1 : k - 1);
    const double o = first.bulge(k);
    const bool straightIn = std::fabs(bigO) < 1e-6, straightOut = std::fabs(o) < 1e-6;
    Pt m = bis;
    bool extra = false;
    if (straightIn && straightOut) {
      std::vector<Pt> hits;
      intersectSegmentPolyline(p - bis * kFar, p + bis * kFar, second, hits, true, 1e-6);
      if (hits.empty()) continue;
    } else if (straightIn) {
      // The arc's own normal is used if its bulge has the opposite sign to s. With s = -1 and o =
      // 0.5 the product is -0.5, so nOut is taken; with o = -0.5 the bisector stays.
      m = s * o < 0 ? nOut : bis;
    } else if (straightOut) {
      m = s * bigO < 0 ? nIn : bis;
    } else if ((bigO > 0) == (o > 0)) {
      m = s * bigO < 0 ? nOut : bis;
      // Two arcs bending the same way can need both normals: nIn goes out as an extra line before
      // nOut, from the same point and distance.
      extra = s * bigO < 0;
    } else {
      m = s * bigO < 0 ? nIn : nOut;
    }
    if (s == 1) m = m * -1.0;
    if (extra) out.push_back(guide(p, s == 1 ? nIn * -1.0 : nIn, d, second));
    out.push_back(guide(p, unit2(m), d, second));
  }
  // Guide lines that cross inside the band end at the crossing and go on together.
  // A crossing lies in both lines' boxes widened by the tolerance, and a line only gets
  // shorter here: the boxes the lines have now find every pair that can cross.
  std::vector<Box> boxes;
  for (const AngleBisector& g : out) boxes.push_back(boxOf(g.start.x, g.start.y, g.end.x, g.end.y).widened(1e-6));
  const BoxTree tree(boxes);
  std::vector<int> near;
  for (size_t j = 1; j < out.size(); ++j) {
    const Box around = boxes[j];
    tree.collect([&](const Box& b) { return b.overlaps(around); }, near, static_cast<int>(j));
    for (int kk : near) {
      const size_t k = static_cast<size_t>(kk);
      // Lines with equal distance come from one corner and share their start, which would
      // otherwise count as a crossing.
      if (std::fabs(out[j].distance - out[k].distance) < 1e-6) continue;
      Pt x;
      if (intersectSegments(out[j].start, out[j].end, out[k].start, out[k].end, x, 1e-6) != 1) continue;
      if (!isDirectionInside(x, {1, 1, 0}, band)) continue;
      // Later pairs are tested against these shortened ends. The ends now lie inside the band,
      // hence offEdge.
      out[j].end = out[k].end = x;
      out[j].offEdge = out[k].offEdge = true;
      // The directions back to both starts are halved and reversed to go onwards: with starts at
      // (-1,-1) and (1,-1) from x, halfway gives (0,-1) and u is (0,1).
      const Pt u = halfway(out[j].start - x, out[k].start - x) * -1.0;
      std::vector<Pt> hits;
      intersectSegmentPolyline(x - u * kFar, x + u * kFar, second, hits, true, 1e-6);
      Pt c;
      double dist;
      if (hits.empty() || !nearestPointInDirection(x, hits, {0, 0, 0}, c, dist)) continue;
      for (AngleBisector* r : {&out[j], &out[k]}) {
        r->hasContinuation = true;
        r->contStart = x;
        r->contEnd = c;
      }
    }
  }
  if (first.closed() && second.closed() && !out.empty()) {
    // Copied after the crossings are settled, so the closing line carries the same end and
    // continuation as the first, but sits at the full length.
    AngleBisector closing = out[0];
    closing.hit = true;
    closing.distance = len;
    out.push_back(closing);
  }
  return out;
}

}  // namespace hatchpoly
