// Small value types and angle rules of the civil model's plan geometry.
//
// Directions are radians counter-clockwise from +x (east). The civil host speaks in
// azimuths (bearings): radians clockwise from north. Offsets are positive to the right
// of the direction of travel.
#pragma once

#include <cmath>
#include <numbers>

namespace grdx::geom {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Two points closer than this are one point, m.
constexpr double kPointTolerance = 1e-9;
// Entities whose ends lie closer than this join into one chain, m.
constexpr double kJoinTolerance = 1e-3;
// A station this far outside the alignment still counts as on it, m.
constexpr double kStationTolerance = 1e-6;

struct Point2 {
  double x = 0.0;
  double y = 0.0;
  friend Point2 operator+(Point2 a, Point2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Point2 operator-(Point2 a, Point2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Point2 operator*(double k, Point2 a) { return {k * a.x, k * a.y}; }
  friend bool operator==(Point2, Point2) = default;
};

inline double dot(Point2 a, Point2 b) { return a.x * b.x + a.y * b.y; }
inline double cross(Point2 a, Point2 b) { return a.x * b.y - a.y * b.x; }
inline double norm(Point2 a) { return std::hypot(a.x, a.y); }
inline double distance(Point2 a, Point2 b) { return norm(b - a); }
inline Point2 unit(double direction) { return {std::cos(direction), std::sin(direction)}; }
// Unit normal to the right of a direction.
inline Point2 rightOf(double direction) { return {std::sin(direction), -std::cos(direction)}; }

// How many steps a real count asks for, rounded up and held within [least, most]; a
// count that is no number (of damaged geometry) gives least. Never converts a double
// outside the range of int.
inline int boundedCount(double wanted, int least, int most) {
  const double up = std::ceil(wanted);
  if (!(up >= least)) return least;
  return up >= most ? most : static_cast<int>(up);
}

// A point with the direction of travel there.
struct Pose {
  Point2 point;
  double direction = 0.0;
};

// Into [0, 2pi).
inline double normalizeAngle(double a) {
  double r = std::fmod(a, kTwoPi);
  if (r < 0) r += kTwoPi;
  if (r >= kTwoPi) r = 0.0;
  return r;
}

// Into (-pi, pi].
inline double signedAngle(double a) {
  double r = normalizeAngle(a);
  if (r > kPi) r -= kTwoPi;
  return r;
}

// Azimuth (clockwise from north) of a direction, in [0, 2pi), and back.
inline double azimuthOf(double direction) { return normalizeAngle(kPi / 2.0 - direction); }
inline double directionOf(double azimuth) { return normalizeAngle(kPi / 2.0 - azimuth); }

}  // namespace grdx::geom
