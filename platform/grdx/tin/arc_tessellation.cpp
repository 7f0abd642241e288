#include "grdx/tin/arc_tessellation.h"

#include <algorithm>
#include <cmath>

namespace grdx::tin {
namespace {

// Bulges smaller than this are straight segments (dimensionless).
constexpr double kStraightBulge = 1e-12;
// Slack in the chord count, so an arc that needs exactly n chords does not get n + 1
// through rounding (in chords).
constexpr double kChordCountSlack = 1e-9;

void appendArc(const BulgeVertex& p, const BulgeVertex& q, double midOrdinate, std::vector<Point3>& out) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double chord = std::hypot(dx, dy);
  if (std::fabs(p.bulge) < kStraightBulge || chord == 0.0) {
    out.push_back({q.x, q.y, q.z});
    return;
  }
  const double angle = 4.0 * std::atan(p.bulge);  // included angle, signed
  const double radius = chord / (2.0 * std::sin(std::fabs(angle) / 2.0));
  // Centre: from the chord's midpoint along its left normal.
  const double offset = chord * (1.0 - p.bulge * p.bulge) / (4.0 * p.bulge);
  const double cx = (p.x + q.x) / 2.0 - dy / chord * offset;
  const double cy = (p.y + q.y) / 2.0 + dx / chord * offset;
  int chords = kMaxChordsPerArc;
  if (midOrdinate > 0.0 && midOrdinate < radius) {
    const double step = 2.0 * std::acos(1.0 - midOrdinate / radius);
    chords = static_cast<int>(std::ceil(std::fabs(angle) / step - kChordCountSlack));
    chords = std::clamp(chords, 1, kMaxChordsPerArc);
  } else if (midOrdinate >= radius) {
    chords = 1;
  }
  const double start = std::atan2(p.y - cy, p.x - cx);
  for (int k = 1; k < chords; ++k) {
    const double f = static_cast<double>(k) / chords;
    const double a = start + angle * f;
    out.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), p.z + f * (q.z - p.z)});
  }
  out.push_back({q.x, q.y, q.z});
}

}  // namespace

std::vector<Point3> tessellateBulgedPolyline(const std::vector<BulgeVertex>& vertices, bool closed,
                                             double midOrdinate) {
  std::vector<Point3> out;
  if (vertices.empty()) return out;
  out.push_back({vertices[0].x, vertices[0].y, vertices[0].z});
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) appendArc(vertices[i], vertices[i + 1], midOrdinate, out);
  if (closed && vertices.size() > 1) appendArc(vertices.back(), vertices.front(), midOrdinate, out);
  return out;
}

}  // namespace grdx::tin
