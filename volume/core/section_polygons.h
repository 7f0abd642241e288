// Cutting the closed polygons of a position out of its boundary lines at one station:
// an upper and a lower boundary, each made of up to two section lines, and optional
// left and right limits, each a section line or a vertical at a fixed offset.
#pragma once

#include <optional>
#include <vector>

#include "volume/core/section_geometry.h"

namespace vol {

// Elevations of a vertical limit built from a value, m.
constexpr double kVerticalLimitLow = -1000000000.0;
constexpr double kVerticalLimitHigh = 1000000000.0;

struct tSectionBounds {
  double koel = 0;  // extension of every boundary and limit line at both ends, m
  int upperMode = 0;
  SectionLine upperLine1, upperLine2;
  double upperShift = 0;  // added to upper line 1 when two lines are combined
  int lowerMode = 0;
  SectionLine lowerLine1, lowerLine2;
  double lowerShift = 0;
  SectionLine leftLine;
  double leftValue = 0;
  SectionLine rightLine;
  double rightValue = 0;
};

// Each polygon without its closing point.
using SectionPolygons = std::vector<SectionLine>;

// The boundary of one group. Mode 1, or 0 without shift: the two lines joined at their
// crossings; mode 2, or 0 with a shift: their upper envelope. One line alone is the
// boundary as it is. False when there is none.
bool combineBoundaryLines(int mode, const SectionLine& line1, const SectionLine& line2, double shift,
                          SectionLine& out);

// A limit: the line raised by the value, or without a line a vertical at the offset
// value (none for 0).
SectionLine buildLimit(const SectionLine& line, double value);

// The polygons between consecutive crossings where the upper line runs above the
// lower one; pairs at or left of lowerBound and at or right of upperBound are left out.
void buildLensPolygons(const SectionLine& crossings, const SectionLine& upper, const SectionLine& lower,
                       std::optional<double> lowerBound, std::optional<double> upperBound,
                       SectionPolygons& out);

// The position's polygons at this station; true when there is at least one.
bool processSectionPolygons(const tSectionBounds& bounds, SectionPolygons& out);

}  // namespace vol
