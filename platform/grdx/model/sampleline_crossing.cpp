/*
 * Walks the line's segments in order, cuts each into short pieces and compares the alignment
 * offsets at the piece ends. The first zero offset or change of sign ends the search, and a change
 * of sign is narrowed down by halving.
 */
#include "grdx/model/sampleline_crossing.h"

#include <algorithm>
#include <cmath>

namespace grdx {
namespace {

// Pieces a segment is looked at in: short enough that an alignment curve cannot turn
// between their ends and hide a crossing.
constexpr double kProbeStep = 2.0;   // m
// Segments beyond 8192 m get pieces longer than 2 m.
constexpr int kMaxProbes = 4096;
constexpr int kBisections = 60;

struct Probe {
  bool ok = false;
  double station = 0.0;
  double offset = 0.0;
};

Probe probe(const geom::HorizontalAlignment& a, const PwGePoint2d& p) {
  Probe r;
  r.ok = a.stationOffset({p.x, p.y}, &r.station, &r.offset);
  return r;
}

PwGePoint2d lerp(const PwGePoint2d& p, const PwGePoint2d& q, double t) {
  return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
}

}  // namespace

std::optional<LineCrossing> firstCrossing(const geom::HorizontalAlignment& alignment,
                                          const std::vector<PwGePoint2d>& vertices) {
  double along = 0.0;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const PwGePoint2d p = vertices[i], q = vertices[i + 1];
    const double length = p.distanceTo(q);
    const int pieces = geom::boundedCount(length / kProbeStep, 1, kMaxProbes);
    Probe before = probe(alignment, p);
    for (int k = 1; k <= pieces; ++k) {
      const double t0 = static_cast<double>(k - 1) / pieces, t1 = static_cast<double>(k) / pieces;
      const Probe after = probe(alignment, lerp(p, q, t1));
      // The piece starts on the alignment, so the side is judged from where it goes next.
      if (before.ok && before.offset == 0.0)
        return LineCrossing{along + length * t0, before.station, after.ok ? after.offset > 0.0 : true};
      if (before.ok && after.ok && (before.offset < 0.0) != (after.offset < 0.0)) {
        double lo = t0, hi = t1;
        // Holds the last midpoint that could be read; if the first one fails, the piece's start
        // supplies the station.
        Probe at = before;
        for (int n = 0; n < kBisections; ++n) {
          const double mid = (lo + hi) / 2.0;
          const Probe m = probe(alignment, lerp(p, q, mid));
          if (!m.ok) break;
          at = m;
          // Keeps the half whose ends still differ in sign.
          if ((m.offset < 0.0) == (before.offset < 0.0))
            lo = mid;
          else
            hi = mid;
        }
        return LineCrossing{along + length * (lo + hi) / 2.0, at.station, before.offset < 0.0};
      }
      before = after;
    }
    along += length;
  }
  if (!vertices.empty()) {
    // A line ending exactly on the alignment has no later piece starting there, so its last vertex
    // is tested separately.
    const Probe last = probe(alignment, vertices.back());
    if (last.ok && last.offset == 0.0) return LineCrossing{along, last.station, true};
  }
  return std::nullopt;
}

}  // namespace grdx
