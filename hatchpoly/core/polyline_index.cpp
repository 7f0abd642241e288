#include "hatchpoly/core/polyline_index.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "hatchpoly/core/edge_polyline.h"

namespace hatchpoly {

namespace {

// Bulges below this are straight segments to the measuring functions.
constexpr double kStraightBulge = 1e-6;
// Relative rounding of the coordinate arithmetic that the boxes allow for.
constexpr double kRelativeRounding = 1e-10;

// A box that holds the whole segment: its chord's for a straight one, widened by the
// arc's rise for an arc of up to half a circle, its circle's for a larger arc.
Box segmentBox(const Polyline& pl, int k) {
  const Pt& s = pl.vertices()[k];
  const Pt& e = pl.vertices()[(k + 1) % pl.vertices().size()];
  const double b = pl.bulge(k);
  const Box chord = boxOf(s.x, s.y, e.x, e.y);
  if (std::fabs(b) < kStraightBulge) return chord;
  if (std::fabs(b) <= 1.0) return chord.widened(std::fabs(b) * dist2(s, e) / 2.0);
  Pt c;
  const double r = std::fabs(arcCentreFromBulge(s, e, b, c));
  return unite(chord, {c.x - r, c.y - r, c.x + r, c.y + r});
}

std::shared_ptr<const PolylineIndex> build(const Polyline& pl) {
  auto ix = std::make_shared<PolylineIndex>();
  const int n = pl.segmentCount();
  ix->lengths.resize(n);
  ix->cumulative.assign(n + 1, 0.0);
  std::vector<Box> boxes(n);
  double extent = 0.0, magnitude = 0.0;
  for (const Pt& v : pl.vertices()) magnitude = std::max({magnitude, std::fabs(v.x), std::fabs(v.y)});
  for (int k = 0; k < n; ++k) {
    ix->lengths[k] = segmentLength(pl, k);
    ix->cumulative[k + 1] = ix->cumulative[k] + ix->lengths[k];
    boxes[k] = segmentBox(pl, k);
    extent = std::max({extent, boxes[k].maxX - boxes[k].minX, boxes[k].maxY - boxes[k].minY});
  }
  ix->rounding = kRelativeRounding * (1.0 + magnitude + extent);
  for (Box& b : boxes) b = b.widened(ix->rounding);
  ix->segments = BoxTree(std::move(boxes));
  ix->slackPerTolerance = 4.0 + extent + magnitude;
  return ix;
}

}  // namespace

const PolylineIndex& Polyline::index() const {
  if (!m_index) m_index = build(*this);
  return *m_index;
}

void segmentsNear(const Polyline& pl, const Pt& a, const Pt& b, double tol, std::vector<int>& out) {
  const PolylineIndex& ix = pl.index();
  // A point found lies in both segments' boxes widened by the tolerance.
  const Box around = boxOf(a.x, a.y, b.x, b.y).widened(2.0 * tol + ix.rounding);
  const Pt dir = b - a;
  const double length = length2(dir);
  // Near the axes the intersection takes a coordinate from one end instead of the
  // line: there the boxes alone decide.
  const bool vertical = std::fabs(dir.x) < tol;
  const bool level = !vertical && std::fabs(dir.y / dir.x) < tol;
  const double slack = tol * ix.slackPerTolerance + ix.rounding;
  const bool byLine = !vertical && !level && length > 0.0;
  ix.segments.collect(
      [&](const Box& box) {
        if (!box.overlaps(around)) return false;
        if (!byLine) return true;
        double lo = 0.0, hi = 0.0;
        bool first = true;
        for (const Pt& c : {Pt{box.minX, box.minY}, Pt{box.maxX, box.minY}, Pt{box.minX, box.maxY},
                            Pt{box.maxX, box.maxY}}) {
          const double side = cross2(dir, c - a) / length;
          lo = first ? side : std::min(lo, side);
          hi = first ? side : std::max(hi, side);
          first = false;
        }
        return lo <= slack && hi >= -slack;
      },
      out);
}

}  // namespace hatchpoly
