// An assembly: the cross-section template a corridor applies along its baseline, made of
// subassemblies, each a small drawing of points, links and shapes that carry codes.
//
// A subassembly lies on one side of the baseline. Its points are given as an outward
// distance and a height above its attachment point: the baseline (offset 0, elevation 0)
// or the last point carrying the attachment code in an earlier subassembly on the same
// side. A lane subassembly is given level and follows the cross fall of its side: each of
// its points rises by the cross fall times its outward distance, a shear that keeps the
// area of every shape.
#pragma once

#include <string>
#include <vector>

namespace grdx::corridor {

using Codes = std::vector<std::wstring>;

enum class Side { Left = -1, Right = 1 };

struct TemplatePoint {
  double outward = 0.0;    // m from the attachment point, away from the baseline
  double elevation = 0.0;  // m above the attachment point
  Codes codes;
};

struct TemplateLink {
  int from = 0;  // point indices of the subassembly
  int to = 0;
  Codes codes;
};

// A closed area: its points in order round the ring.
struct TemplateShape {
  std::vector<int> ring;
  Codes codes;
};

struct Subassembly {
  std::wstring name;
  Side side = Side::Right;
  bool lane = false;
  double crossFall = -2.5;  // %, where the alignment has no superelevation; negative falls outward
  std::wstring attachCode;  // empty: the baseline
  std::vector<TemplatePoint> points;
  std::vector<TemplateLink> links;
  std::vector<TemplateShape> shapes;
};

struct Assembly {
  std::wstring name;
  std::vector<Subassembly> subassemblies;
};

// Why an assembly cannot be applied (an index out of range, a ring of fewer than three
// points, an attachment code no earlier subassembly of the side carries), or empty.
std::wstring checkAssembly(const Assembly& assembly);

// Area of a template shape, m2 (positive).
double templateShapeArea(const Subassembly& subassembly, const TemplateShape& shape);

}  // namespace grdx::corridor
