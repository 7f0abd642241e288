#include "reb/core/pi_placement.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace reb {
namespace {

constexpr double kPi = std::numbers::pi;
// A curve's start or end lies on a side when it is this close to it, m.
constexpr double kOnSide = 0.01;
// and runs along it within this, rad.
constexpr double kAlongSide = 1e-4;
// A PI is moved by this much at most, m.
constexpr double kLargestMove = 0.05;

struct Vec {
  double x = 0.0;
  double y = 0.0;
};

// Shift p and abscissa k of the circle of a clothoid from the straight to radius r.
void clothoidShift(double length, double r, double& p, double& k) {
  p = 0.0;
  k = 0.0;
  if (length <= 0.0 || r <= 0.0) return;
  const double t = length / (2.0 * r);
  const double t2 = t * t;
  const double x = length * (1.0 - t2 / 10.0 + t2 * t2 / 216.0 - t2 * t2 * t2 / 9360.0);
  const double y = length * (t / 3.0 - t * t2 / 42.0 + t * t2 * t2 / 1320.0 - t * t2 * t2 * t2 / 75600.0);
  p = y - r * (1.0 - std::cos(t));
  k = x - r * std::sin(t);
}

bool curved(const taxel& e) { return e.kind != kElementLine && e.kind >= 0; }

// The curved element whose start (or end) lies on the side from a to b and runs along
// it, the one nearest to the PI (pi is a or b).
std::optional<size_t> curveOnSide(const std::vector<taxel>& elements, Vec a, Vec b, Vec pi, bool atStart) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  if (len <= 0.0) return std::nullopt;
  const Vec u{(b.x - a.x) / len, (b.y - a.y) / len};
  const double direction = std::atan2(u.y, u.x);
  std::optional<size_t> best;
  double nearest = 0.0;
  for (size_t i = 0; i < elements.size(); ++i) {
    const taxel& e = elements[i];
    if (!curved(e)) continue;
    const double px = atStart ? e.x1 : e.x2, py = atStart ? e.y1 : e.y2;
    const double along = (px - a.x) * u.x + (py - a.y) * u.y;
    const double across = std::fabs((px - a.x) * u.y - (py - a.y) * u.x);
    const double turn = std::fabs(std::remainder((atStart ? e.dir1 : e.dir2) - direction, 2.0 * kPi));
    if (across > kOnSide || turn > kAlongSide || along < -kOnSide || along > len + kOnSide) continue;
    const double toPi = std::hypot(px - pi.x, py - pi.y);
    if (!best || toPi < nearest) {
      best = i;
      nearest = toPi;
    }
  }
  return best;
}

void aim(const tvert& from, tvert& to, double direction) {
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  to.x = from.x + length * std::cos(direction);
  to.y = from.y + length * std::sin(direction);
}

}  // namespace

double groupTangentLength(double lin, double r, double lout, double delta) {
  double p1 = 0.0, k1 = 0.0, p2 = 0.0, k2 = 0.0;
  clothoidShift(lin, r, p1, k1);
  clothoidShift(lout, r, p2, k2);
  return k1 + (r + p1) * std::tan(delta / 2.0) + (p2 - p1) / std::sin(delta);
}

void placePisOnFileValues(std::vector<tvert>& polygon, const std::vector<taxel>& elements) {
  if (polygon.size() < 3 || elements.empty()) return;
  for (size_t k = 1; k + 1 < polygon.size(); ++k) {
    tvert& v = polygon[k];
    if (v.radius <= 0.0 || v.r2in != 0.0 || v.r2out != 0.0 || v.bigturn != 0.0) continue;
    const Vec before{polygon[k - 1].x, polygon[k - 1].y}, at{v.x, v.y}, after{polygon[k + 1].x, polygon[k + 1].y};
    const std::optional<size_t> start = curveOnSide(elements, before, at, at, true);
    const std::optional<size_t> end = curveOnSide(elements, at, after, at, false);
    if (!start || !end || *end < *start) continue;
    const taxel& first = elements[*start];
    const double delta = std::fabs(std::remainder(elements[*end].dir2 - first.dir1, 2.0 * kPi));
    if (delta <= kAlongSide || delta >= kPi - kAlongSide) continue;
    const double t = groupTangentLength(v.lin, v.radius, v.lout, delta);
    const Vec moved{first.x1 + t * std::cos(first.dir1), first.y1 + t * std::sin(first.dir1)};
    if (std::hypot(moved.x - at.x, moved.y - at.y) > kLargestMove) continue;
    v.x = moved.x;
    v.y = moved.y;
  }
  if (elements.back().kind == kElementLine) aim(polygon[polygon.size() - 2], polygon.back(), elements.back().dir2);
  if (elements.front().kind == kElementLine) aim(polygon[1], polygon.front(), elements.front().dir1 + kPi);
}

}  // namespace reb
