#include "grdx/geom/element.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "grdx/geom/fresnel.h"

namespace grdx::geom {
namespace {

// Samples on a spiral for bracketing the nearest point: at most this turn between two.
constexpr double kSpiralSampleTurn = 0.05;  // rad
constexpr int kMinSpiralSamples = 16;
// Samples stop here, at 1000 rad of turn: far beyond any road.
constexpr int kMaxSpiralSamples = 20000;
constexpr int kMaxNewtonSteps = 60;
// Distance along a piece at which the nearest-point search stops, m.
constexpr double kProjectionTolerance = 1e-12;

}  // namespace

Element::Element(Pose start, double length, double k0, double k1)
    : m_start{start.point, normalizeAngle(start.direction)}, m_length(length), m_k0(k0), m_k1(k1) {
  m_end = poseAt(length);
}

Element Element::line(Point2 start, Point2 end) {
  const Point2 d = end - start;
  const double direction = (std::fabs(d.x) < kPointTolerance && std::fabs(d.y) < kPointTolerance)
                               ? 0.0
                               : std::atan2(d.y, d.x);
  Element e(Pose{start, direction}, norm(d), 0.0, 0.0);
  e.m_end = Pose{end, e.m_start.direction};  // exact, not recomputed
  return e;
}

Element Element::laidOut(Pose start, double length, double k0, double k1) {
  return Element(start, length, k0, k1);
}

Element Element::restored(Pose start, Pose end, double length, double k0, double k1) {
  Element e;
  e.m_start = start;
  e.m_end = end;
  e.m_length = length;
  e.m_k0 = k0;
  e.m_k1 = k1;
  return e;
}

ElementKind Element::kind() const {
  if (m_k0 == m_k1) return m_k0 == 0.0 ? ElementKind::Line : ElementKind::Arc;
  return ElementKind::Spiral;
}

double Element::curvatureAt(double s) const {
  if (m_length <= 0.0) return m_k0;
  return m_k0 + (m_k1 - m_k0) * s / m_length;
}

Pose Element::poseAt(double s) const {
  const double theta0 = m_start.direction;
  Point2 chord;
  double direction = theta0;
  switch (kind()) {
    case ElementKind::Line:
      chord = s * unit(theta0);
      break;
    case ElementKind::Arc: {
      // Chord 2*sin(k*s/2)/k in the mean direction: exact, and stable for flat arcs.
      const double half = m_k0 * s / 2.0;
      const double len = std::fabs(half) < 1e-8 ? s * (1.0 - half * half / 6.0) : 2.0 * std::sin(half) / m_k0;
      chord = len * unit(theta0 + half);
      direction = theta0 + m_k0 * s;
      break;
    }
    case ElementKind::Spiral: {
      const double rate = (m_k1 - m_k0) / m_length;
      const std::complex<double> z = std::polar(1.0, theta0) * quadraticPhaseIntegral(m_k0, rate / 2.0, s);
      chord = {z.real(), z.imag()};
      direction = theta0 + m_k0 * s + rate * s * s / 2.0;
      break;
    }
  }
  return Pose{m_start.point + chord, normalizeAngle(direction)};
}

Point2 Element::pointAt(double s, double offset) const {
  const Pose p = poseAt(s);
  return p.point + offset * rightOf(p.direction);
}

Point2 Element::centre() const {
  if (m_k0 == 0.0) return m_start.point;
  const Point2 left{-std::sin(m_start.direction), std::cos(m_start.direction)};
  return m_start.point + (1.0 / m_k0) * left;
}

double Element::clothoidParameter() const {
  const double dk = std::fabs(m_k1 - m_k0);
  return dk > 0.0 ? std::sqrt(m_length / dk) : 0.0;
}

Projection Element::at(Point2 p, double s, bool inside) const {
  const Pose foot = poseAt(s);
  const Point2 d = p - foot.point;
  // A foot just beyond an end (by rounding) is still on the piece.
  if (!inside && std::fabs(dot(d, unit(foot.direction))) <= kStationTolerance) inside = true;
  Projection r;
  r.s = s;
  r.offset = dot(d, rightOf(foot.direction));
  // Off the end of a piece the offset is the whole distance, on the side it lies.
  r.distance = inside ? std::fabs(r.offset) : norm(d);
  if (!inside) r.offset = std::copysign(r.distance, r.offset);
  r.inside = inside;
  return r;
}

Projection Element::project(Point2 p) const {
  switch (kind()) {
    case ElementKind::Line: return projectOnLine(p);
    case ElementKind::Arc: return projectOnArc(p);
    case ElementKind::Spiral: return projectOnSpiral(p);
  }
  return {};
}

Projection Element::projectOnLine(Point2 p) const {
  const double t = dot(p - m_start.point, unit(m_start.direction));
  if (t < 0.0) return at(p, 0.0, false);
  if (t > m_length) return at(p, m_length, false);
  return at(p, t, true);
}

Projection Element::projectOnArc(Point2 p) const {
  const Point2 c = centre();
  const Point2 toStart = m_start.point - c;
  const Point2 toP = p - c;
  if (norm(toP) < kPointTolerance) return at(p, 0.0, false);
  // Angle from the start radius to p, measured in the sense the arc sweeps.
  double swept = std::atan2(cross(toStart, toP), dot(toStart, toP));
  if (m_k0 < 0) swept = -swept;
  swept = normalizeAngle(swept);
  const double radius = 1.0 / std::fabs(m_k0);
  const double s = swept * radius;
  if (s <= m_length) return at(p, s, true);
  // Beyond the end of the sweep: the nearer end.
  const Projection a = at(p, 0.0, false), b = at(p, m_length, false);
  return a.distance <= b.distance ? a : b;
}

Projection Element::projectOnSpiral(Point2 p) const {
  // f(s) = (p - C(s)) . T(s) is zero where the perpendicular from p meets the curve;
  // the distance has a minimum where f falls through zero. Bracket those places on
  // samples close enough that f changes sign at most once between two of them, then
  // refine each by Newton's method kept inside its bracket.
  const double turn = std::max(std::fabs(m_k0), std::fabs(m_k1)) * m_length;
  const int n = boundedCount(turn / kSpiralSampleTurn, kMinSpiralSamples, kMaxSpiralSamples);
  auto f = [&](double s, double* derivative) {
    const Pose c = poseAt(s);
    const Point2 d = p - c.point;
    const Point2 t = unit(c.direction);
    const Point2 left{-t.y, t.x};
    if (derivative) *derivative = -1.0 + curvatureAt(s) * dot(d, left);
    return dot(d, t);
  };
  Projection best = at(p, 0.0, false);
  const Projection endSide = at(p, m_length, false);
  if (endSide.distance < best.distance) best = endSide;

  std::vector<double> values(n + 1);
  for (int i = 0; i <= n; ++i) values[i] = f(m_length * i / n, nullptr);
  for (int i = 0; i < n; ++i) {
    double lo = m_length * i / n, hi = m_length * (i + 1) / n;
    double flo = values[i], fhi = values[i + 1];
    if (!(flo >= 0.0 && fhi <= 0.0) || (flo == 0.0 && i > 0)) continue;
    double s = flo == fhi ? lo : lo + (hi - lo) * flo / (flo - fhi);
    for (int k = 0; k < kMaxNewtonSteps; ++k) {
      double df = 0.0;
      const double fs = f(s, &df);
      if (fs > 0.0) lo = s; else hi = s;
      double next = df != 0.0 ? s - fs / df : (lo + hi) / 2.0;
      if (!(next > lo && next < hi)) next = (lo + hi) / 2.0;
      const bool done = std::fabs(next - s) < kProjectionTolerance || hi - lo < kProjectionTolerance;
      s = next;
      if (done) break;
    }
    const bool interior = s > 0.0 && s < m_length;
    const Projection candidate = at(p, std::clamp(s, 0.0, m_length), interior);
    if (candidate.distance < best.distance ||
        (candidate.inside && !best.inside && candidate.distance <= best.distance + kProjectionTolerance))
      best = candidate;
  }
  return best;
}

}  // namespace grdx::geom
