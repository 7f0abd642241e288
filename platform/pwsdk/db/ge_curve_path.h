// The plan path of a curve entity: straight and circular pieces one after the other,
// with the curve's own parameter on each piece. The curve interface of lines, arcs,
// circles and polylines (points at distances and parameters, derivatives, closest
// points) and the intersections between curves are worked out on this one form.
//
// Parameters: a piece runs over [paramStart, paramStart + paramSpan] of its curve's
// parameter, linearly in the piece's own fraction t from 0 to 1. A line's parameter is
// the distance from its start, an arc's and circle's the angle in radians, a polyline's
// the vertex index plus the fraction of the segment.
//
// Arcs are in the plan at the height of their centre; lines may climb (3D polylines).
// Lengths are 3D lengths.
#pragma once

#include <optional>
#include <vector>

#include "pwsdk/db/ge_types.h"

namespace pwge {

// Distance within which a point counts as lying on a curve, in drawing units.
inline constexpr double kOnCurveTolerance = 1e-6;

struct CurvePiece {
  bool isArc = false;
  PwGePoint3d start, end;  // both kinds
  PwGePoint3d center;      // arcs
  double radius = 0.0;
  double startAngle = 0.0;  // arcs: angle of the start point
  double sweep = 0.0;       // arcs: signed, counter-clockwise positive
  double paramStart = 0.0;
  double paramSpan = 1.0;

  double length() const;
  PwGePoint3d pointAt(double t) const;
  // Derivative of the point by the fraction t.
  PwGeVector3d derivAt(double t) const;
  // The fraction of the point of the piece nearest to p; with unbounded, a line counts
  // as the whole line and an arc as its whole circle (then t may lie outside [0, 1]).
  double closestFraction(const PwGePoint3d& p, bool unbounded) const;
};

// Straight piece; a bulge gives the circular piece between the two points (the tangent
// of a quarter of the included angle, positive counter-clockwise).
CurvePiece linePiece(const PwGePoint3d& a, const PwGePoint3d& b);
CurvePiece bulgePiece(const PwGePoint3d& a, const PwGePoint3d& b, double bulge);
CurvePiece arcPiece(const PwGePoint3d& center, double radius, double startAngle, double sweep);

struct CurvePath;
// The path of a polyline: segment i from vertex i to i + 1 (to vertex 0 for the
// closing one) with bulge i, over the parameters [i, i + 1].
CurvePath vertexPath(const std::vector<PwGePoint3d>& points, const std::vector<double>& bulges, bool closed);

struct CurvePath {
  std::vector<CurvePiece> pieces;
  bool closed = false;

  bool empty() const { return pieces.empty(); }
  double startParam() const;
  double endParam() const;
  double length() const;
  // Piece index and fraction of a parameter; nullopt outside [startParam, endParam].
  std::optional<std::pair<size_t, double>> locate(double param) const;
  std::optional<PwGePoint3d> pointAtParam(double param) const;
  std::optional<PwGeVector3d> derivAtParam(double param) const;
  std::optional<double> distAtParam(double param) const;
  std::optional<double> paramAtDist(double dist) const;
  // The parameter of the nearest point, and that point; extend lets an open path run on
  // beyond its ends (its first and last pieces unbounded outwards).
  double closestParam(const PwGePoint3d& p, bool extend, PwGePoint3d& nearest) const;
};

// Where the plans of two paths cross (and touch), each point once, in the order of
// the first path. extendFirst / extendSecond let a path run on beyond its ends.
std::vector<PwGePoint3d> intersectPaths(const CurvePath& a, const CurvePath& b, bool extendFirst,
                                        bool extendSecond);

}  // namespace pwge
