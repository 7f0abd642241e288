/*
 * Checks that an assembly can be applied and measures its template shapes. checkAssembly() walks
 * the subassemblies in order and returns a text for the first fault, or an empty one.
 * templateShapeArea() indexes points without a check, so the assembly must have passed
 * checkAssembly() first.
 */
#include "grdx/corridor/assembly.h"

#include <cmath>

#include "grdx/corridor/section.h"

namespace grdx::corridor {
namespace {

bool inRange(int index, const Subassembly& s) { return index >= 0 && index < static_cast<int>(s.points.size()); }

bool carries(const Subassembly& s, const std::wstring& code) {
  for (const TemplatePoint& p : s.points)
    if (hasCode(p.codes, code)) return true;
  return false;
}

}  // namespace

// Point values are tested before links and shapes, whose indices count from 0 within their own
// subassembly.
std::wstring checkAssembly(const Assembly& assembly) {
  if (assembly.subassemblies.empty()) return L"assembly " + assembly.name + L" has no subassembly";
  for (std::size_t i = 0; i < assembly.subassemblies.size(); ++i) {
    const Subassembly& s = assembly.subassemblies[i];
    const std::wstring where = L"subassembly " + s.name + L": ";
    if (s.points.empty()) return where + L"no point";
    for (const TemplatePoint& p : s.points)
      if (!std::isfinite(p.outward) || !std::isfinite(p.elevation)) return where + L"a point is no number";
    if (!std::isfinite(s.crossFall)) return where + L"the cross fall is no number";
    for (const TemplateLink& l : s.links)
      if (!inRange(l.from, s) || !inRange(l.to, s) || l.from == l.to) return where + L"a link names no two points";
    for (const TemplateShape& sh : s.shapes) {
      if (sh.ring.size() < 3) return where + L"a shape has fewer than three points";
      for (int k : sh.ring)
        if (!inRange(k, s)) return where + L"a shape names a point it does not have";
    }
    if (!s.attachCode.empty()) {
      bool found = false;
      // Looking only at entries before i rules out attaching to itself or in a circle. The first
      // subassembly can therefore only attach to the baseline, and a code carried on the left does
      // not serve one on the right.
      for (std::size_t j = 0; j < i && !found; ++j)
        found = assembly.subassemblies[j].side == s.side && carries(assembly.subassemblies[j], s.attachCode);
      if (!found) return where + L"no earlier subassembly on its side has a point " + s.attachCode;
    }
  }
  return {};
}

double templateShapeArea(const Subassembly& subassembly, const TemplateShape& shape) {
  std::vector<std::pair<double, double>> ring;
  for (int k : shape.ring) {
    const TemplatePoint& p = subassembly.points[static_cast<std::size_t>(k)];
    ring.emplace_back(p.outward, p.elevation);
  }
  return ringArea(ring);
}

}  // namespace grdx::corridor
