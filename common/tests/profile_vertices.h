// Profile vertices for the tests, made in one line each.
#pragma once

#include "common/core/civil_records.h"

namespace velm::testing {

// A vertex of a vertical alignment at the station and elevation (m), with the radius of
// its vertical curve (0: none).
inline tvert pvi(double station, double elevation, double radius = 0) {
  tvert v;
  v.x = station;
  v.y = elevation;
  v.vradius = radius;
  return v;
}

}  // namespace velm::testing
