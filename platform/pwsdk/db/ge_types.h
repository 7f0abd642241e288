// Small geometry value types of the host SDK: points and vectors in two and three
// dimensions. Plain values, copied freely; angles in radians, lengths in drawing units.
#pragma once

#include <cmath>

// Default tolerance of isEqualTo comparisons, in drawing units.
inline constexpr double kPwGeEqualTolerance = 1e-10;

// Points and vectors are kept as separate types so that the operators follow geometry: point minus
// point gives a vector, point plus vector gives a point, and two points cannot be added. The
// coordinates are public and nothing derived from them is stored, so length, angle and normal are
// worked out afresh at every call and stay right after a coordinate is changed directly.
class PwGeVector2d {
 public:
  constexpr PwGeVector2d() = default;
  constexpr PwGeVector2d(double xx, double yy) : x(xx), y(yy) {}
  // Only declared here: a constexpr member of the class's own type needs the complete class, so
  // the values follow at the end of the header.
  static const PwGeVector2d kXAxis;
  static const PwGeVector2d kYAxis;

  // hypot avoids the overflow or underflow that squaring very large or very small coordinates
  // could cause.
  double length() const { return std::hypot(x, y); }
  // The result lies between -pi and pi, not 0 and 2 pi: (0, -1) gives -pi/2.
  double angle() const { return std::atan2(y, x); }  // from +x, counter-clockwise
  // A vector of no length comes back as the zero vector instead of dividing by zero, so a caller
  // that needs a direction must check for that.
  PwGeVector2d normal() const {
    const double l = length();
    return l > 0.0 ? PwGeVector2d(x / l, y / l) : PwGeVector2d();
  }
  double dotProduct(const PwGeVector2d& v) const { return x * v.x + y * v.y; }
  PwGeVector2d operator+(const PwGeVector2d& v) const { return {x + v.x, y + v.y}; }
  PwGeVector2d operator-(const PwGeVector2d& v) const { return {x - v.x, y - v.y}; }
  PwGeVector2d operator*(double s) const { return {x * s, y * s}; }
  PwGeVector2d operator-() const { return {-x, -y}; }
  // Exact comparison: 0.1 + 0.2 and 0.3 differ here but count as the same in isEqualTo.
  bool operator==(const PwGeVector2d& v) const { return x == v.x && y == v.y; }
  // The tolerance is absolute and bounds the length of the difference, not each coordinate apart;
  // a difference of exactly tol still counts as equal.
  bool isEqualTo(const PwGeVector2d& v, double tol = kPwGeEqualTolerance) const {
    return std::hypot(x - v.x, y - v.y) <= tol;
  }

  double x = 0.0;
  double y = 0.0;
};

class PwGePoint2d {
 public:
  constexpr PwGePoint2d() = default;
  constexpr PwGePoint2d(double xx, double yy) : x(xx), y(yy) {}
  static const PwGePoint2d kOrigin;

  double distanceTo(const PwGePoint2d& p) const { return std::hypot(x - p.x, y - p.y); }
  PwGeVector2d asVector() const { return {x, y}; }
  PwGePoint2d operator+(const PwGeVector2d& v) const { return {x + v.x, y + v.y}; }
  PwGePoint2d operator-(const PwGeVector2d& v) const { return {x - v.x, y - v.y}; }
  PwGeVector2d operator-(const PwGePoint2d& p) const { return {x - p.x, y - p.y}; }
  bool operator==(const PwGePoint2d& p) const { return x == p.x && y == p.y; }
  bool operator!=(const PwGePoint2d& p) const { return !(*this == p); }
  bool isEqualTo(const PwGePoint2d& p, double tol = kPwGeEqualTolerance) const {
    return distanceTo(p) <= tol;
  }

  double x = 0.0;
  double y = 0.0;
};

class PwGeVector3d {
 public:
  constexpr PwGeVector3d() = default;
  constexpr PwGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  static const PwGeVector3d kXAxis;
  static const PwGeVector3d kYAxis;
  static const PwGeVector3d kZAxis;

  double length() const { return std::sqrt(x * x + y * y + z * z); }
  PwGeVector3d normal() const {
    const double l = length();
    return l > 0.0 ? PwGeVector3d(x / l, y / l, z / l) : PwGeVector3d();
  }
  double dotProduct(const PwGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  // Right-handed: kXAxis with kYAxis gives z = 1 * 1 - 0 * 0 = 1, which is kZAxis. Swapping the
  // operands flips the sign, and parallel vectors give the zero vector.
  PwGeVector3d crossProduct(const PwGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  PwGeVector3d operator+(const PwGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  PwGeVector3d operator-(const PwGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  PwGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  PwGeVector3d operator-() const { return {-x, -y, -z}; }
  bool operator==(const PwGeVector3d& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const PwGeVector3d& v) const { return !(*this == v); }
  bool isEqualTo(const PwGeVector3d& v, double tol = kPwGeEqualTolerance) const {
    return (*this - v).length() <= tol;
  }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

class PwGePoint3d {
 public:
  constexpr PwGePoint3d() = default;
  constexpr PwGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  static const PwGePoint3d kOrigin;

  double distanceTo(const PwGePoint3d& p) const { return (*this - p).length(); }
  PwGeVector3d asVector() const { return {x, y, z}; }
  // Drops z, which projects the point straight down onto the xy plane.
  PwGePoint2d convert2d() const { return {x, y}; }
  PwGePoint3d operator+(const PwGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  PwGePoint3d operator-(const PwGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  PwGeVector3d operator-(const PwGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  bool operator==(const PwGePoint3d& p) const { return x == p.x && y == p.y && z == p.z; }
  bool operator!=(const PwGePoint3d& p) const { return !(*this == p); }
  bool isEqualTo(const PwGePoint3d& p, double tol = kPwGeEqualTolerance) const {
    return distanceTo(p) <= tol;
  }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Defined after the classes are complete; inline gives one shared object however many sources
// include the header, and constexpr sets the values before any code runs.
inline constexpr PwGeVector2d PwGeVector2d::kXAxis{1.0, 0.0};
inline constexpr PwGeVector2d PwGeVector2d::kYAxis{0.0, 1.0};
inline constexpr PwGePoint2d PwGePoint2d::kOrigin{0.0, 0.0};
inline constexpr PwGeVector3d PwGeVector3d::kXAxis{1.0, 0.0, 0.0};
inline constexpr PwGeVector3d PwGeVector3d::kYAxis{0.0, 1.0, 0.0};
inline constexpr PwGeVector3d PwGeVector3d::kZAxis{0.0, 0.0, 1.0};
inline constexpr PwGePoint3d PwGePoint3d::kOrigin{0.0, 0.0, 0.0};
