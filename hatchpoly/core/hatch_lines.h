// Hatch lines of one edge pair and of a four-point hatch, as plain segments. Every line
// starts on the upper edge; the first is long and the kinds alternate.
#pragma once

#include <vector>

#include "hatchpoly/core/angle_bisectors.h"
#include "hatchpoly/core/edge_pairing.h"
#include "hatchpoly/core/plane_geometry.h"

namespace hatchpoly {

struct HatchLine {
  Pt start;
  Pt end;
  bool longLine = true;
  bool guide = false;  // a guide line at a bend, drawn as it is
};

struct LineSettings {
  double spacing = 2.0;  // e
  double longScale = 1.0;   // L
  double shortScale = 0.5;  // S
  bool cut = false;
  bool perpendicular = false;
  bool variableDensity = false;
};

// Reads a number as the user typed it: leading number, 0 when there is none.
double parseNumber(const char* text);

// Lines between a matched pair. range.b comes back as the station of the last line and
// range.p1/p2 as the ends of the hatched stretch on the second edge. No line when the
// spacing is not positive. With bisectors (those of createAngleBisectors) perpendicular
// lines stop at the bends' guide lines and convex bends get fans; the guide lines used
// come first in the result and the continuations of crossing guide lines last.
std::vector<HatchLine> createLines(const Polyline& first, const Polyline& second,
                                   const LineSettings& s, MatchedRange& range,
                                   std::vector<AngleBisector>* bisectors = nullptr);

// Lines inside the quadrilateral 0-1-2-3 (0-1 the upper side, 2-3 the lower side).
std::vector<HatchLine> createFourPointLines(const Pt corners[4], const LineSettings& s);

}  // namespace hatchpoly
