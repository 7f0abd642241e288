// An assembly applied at one station: its points with signed offsets (negative left of
// the baseline) and elevations relative to the baseline's profile, its links and its
// shapes, each knowing the subassembly it came from.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grdx/corridor/assembly.h"

namespace grdx::corridor {

struct SectionPoint {
  double offset = 0.0;
  double elevation = 0.0;
  Codes codes;
  int subassembly = 0;
};

// Points are indices into the section's points, in the link's direction.
struct SectionLink {
  std::vector<int> points;
  Codes codes;
  int subassembly = 0;
};

// A shape's links run round its ring, each from one ring point to the next; a link takes
// the codes of the subassembly link between the same two points.
struct SectionShape {
  std::vector<int> ring;
  std::vector<SectionLink> links;
  Codes codes;
  int subassembly = 0;
};

struct Section {
  std::vector<SectionPoint> points;
  std::vector<SectionLink> links;
  std::vector<SectionShape> shapes;
};

// Cross falls of the two sides, %.
struct CrossFalls {
  double left = 0.0;
  double right = 0.0;
};

// Applies a checked assembly (checkAssembly gives no reason) with the given cross falls;
// null falls: each lane keeps its own.
Section applyAssembly(const Assembly& assembly, const CrossFalls* falls);

// Area of a shape in the section's offset-elevation plane, m2 (positive).
double shapeArea(const Section& section, const SectionShape& shape);
// Area of a closed ring of (offset, elevation) points, m2 (positive).
double ringArea(const std::vector<std::pair<double, double>>& ring);

bool hasCode(const Codes& codes, const std::wstring& code);

}  // namespace grdx::corridor
