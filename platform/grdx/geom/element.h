// One piece of an alignment's plan geometry: a line, a circular arc or a clothoid
// spiral. Every piece is a curve whose curvature changes linearly with the distance s
// along it, from k0 at its start to k1 at its end (positive curvature turns left,
// counter-clockwise): a line has k0 = k1 = 0, an arc k0 = k1 != 0, a spiral k0 != k1.
// A piece is laid out from its start pose, so pieces placed end to end stay tangent.
#pragma once

#include "grdx/geom/plane.h"

namespace grdx::geom {

enum class ElementKind { Line, Arc, Spiral };

// Where a point lies relative to a piece.
struct Projection {
  double s = 0.0;         // distance along the piece of the nearest point, in [0, length]
  double offset = 0.0;    // signed distance, positive to the right
  double distance = 0.0;  // |offset| when inside, else the distance to the nearer end
  bool inside = false;    // the perpendicular foot lies on the piece (not only at an end)
};

class Element {
 public:
  Element() = default;
  // A line between two points.
  static Element line(Point2 start, Point2 end);
  // The general piece: from a start pose, length m, curvatures 1/m at both ends.
  static Element laidOut(Pose start, double length, double k0, double k1);
  // A piece as it was filed, ends given: restores it bit for bit.
  static Element restored(Pose start, Pose end, double length, double k0, double k1);

  ElementKind kind() const;
  double length() const { return m_length; }
  double startCurvature() const { return m_k0; }
  double endCurvature() const { return m_k1; }
  double curvatureAt(double s) const;
  // Signed radius at the ends; 0 stands for an infinite radius (a straight end).
  double startRadius() const { return m_k0 == 0.0 ? 0.0 : 1.0 / m_k0; }
  double endRadius() const { return m_k1 == 0.0 ? 0.0 : 1.0 / m_k1; }
  bool turnsLeft() const { return m_k0 + m_k1 > 0.0; }

  Pose start() const { return m_start; }
  Pose end() const { return m_end; }
  // Pose at distance s from the start (s outside [0, length] extends the curve).
  Pose poseAt(double s) const;
  Point2 pointAt(double s, double offset) const;
  // Direction turned through from start to end, rad (positive to the left).
  double deflection() const { return (m_k0 + m_k1) / 2.0 * m_length; }

  // Centre of an arc (or of the osculating circle at the start of any curved piece).
  Point2 centre() const;

  // The nearest point of the piece to p.
  Projection project(Point2 p) const;

  // Spirals only: the clothoid parameter A, with A^2 = length / |k1 - k0|.
  double clothoidParameter() const;

 private:
  Element(Pose start, double length, double k0, double k1);
  Projection projectOnLine(Point2 p) const;
  Projection projectOnArc(Point2 p) const;
  Projection projectOnSpiral(Point2 p) const;
  Projection at(Point2 p, double s, bool inside) const;

  Pose m_start;
  Pose m_end;
  double m_length = 0.0;
  double m_k0 = 0.0;
  double m_k1 = 0.0;
};

}  // namespace grdx::geom
