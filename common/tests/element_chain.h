// Element records of an alignment laid out end to end, exactly as the civil model lays
// its pieces out: the records a reader would hand out for that alignment.
#pragma once

#include <vector>

#include "grdx/geom/element.h"
#include "common/core/civil_records.h"

namespace velmlib::testing {

class ElementChain {
 public:
  explicit ElementChain(grdx::geom::Pose start) : m_at(start) {}

  ElementChain& line(double length) { return add(kElementLine, length, 0.0, 0.0); }
  // Radii are signed: positive turns left (counter-clockwise).
  ElementChain& arc(double radius, double length) { return add(kElementArc, length, 1 / radius, 1 / radius); }
  // From its flat end (0: straight) to its sharp end.
  ElementChain& spiralIn(double radius, double length, double flatRadius = 0.0) {
    return add(kElementSpiralIn, length, flatRadius == 0.0 ? 0.0 : 1 / flatRadius, 1 / radius);
  }
  // From its sharp end to its flat end.
  ElementChain& spiralOut(double radius, double length, double flatRadius = 0.0) {
    return add(kElementSpiralOut, length, 1 / radius, flatRadius == 0.0 ? 0.0 : 1 / flatRadius);
  }

  // Turns the direction of travel on the spot: the next element does not join tangentially.
  ElementChain& kink(double angle) {
    m_at.direction += angle;
    return *this;
  }

  const std::vector<taxel>& records() const { return m_records; }
  grdx::geom::Pose end() const { return m_at; }

 private:
  ElementChain& add(std::int32_t kind, double length, double k0, double k1) {
    const grdx::geom::Element e = grdx::geom::Element::laidOut(m_at, length, k0, k1);
    taxel t;
    t.kind = kind;
    t.spiraldef = kind >= kElementSpiralIn ? 1 : 0;
    t.x1 = e.start().point.x;
    t.y1 = e.start().point.y;
    t.x2 = e.end().point.x;
    t.y2 = e.end().point.y;
    t.dir1 = e.start().direction;
    t.dir2 = e.end().direction;
    t.length = length;
    if (kind == kElementArc) t.radius = 1 / k0;
    if (kind == kElementSpiralIn) {
      t.radius = 1 / k1;
      t.radius2 = k0 == 0.0 ? 0.0 : 1 / k0;
    }
    if (kind == kElementSpiralOut) {
      t.radius = 1 / k0;
      t.radius2 = k1 == 0.0 ? 0.0 : 1 / k1;
    }
    m_records.push_back(t);
    m_at = e.end();
    return *this;
  }

  grdx::geom::Pose m_at;
  std::vector<taxel> m_records;
};

}  // namespace velmlib::testing
