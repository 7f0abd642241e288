/*
 * Lays the subassemblies of an assembly out as one section, in list order. Each finds its
 * attachment among the points already made, so it must come after the one it hangs on, and then
 * appends its own points, links and shapes. Areas are taken afterwards from the finished section's
 * points.
 */
#include "grdx/corridor/section.h"

#include <cmath>

namespace grdx::corridor {
namespace {

// The attachment of a subassembly: the last point with its code among the points made
// so far on its side, else the baseline.
SectionPoint attachmentOf(const Section& section, const Assembly& assembly, const Subassembly& s) {
  SectionPoint at;
  if (s.attachCode.empty()) return at;
  for (const SectionPoint& p : section.points)
    if (assembly.subassemblies[static_cast<std::size_t>(p.subassembly)].side == s.side && hasCode(p.codes, s.attachCode))
      at = p;
  return at;
}

// Either direction matches, because a ring may run against its link. Null means that no link joins
// the two points.
const Codes* linkCodes(const Subassembly& s, int a, int b) {
  for (const TemplateLink& l : s.links)
    if ((l.from == a && l.to == b) || (l.from == b && l.to == a)) return &l.codes;
  return nullptr;
}

}  // namespace

bool hasCode(const Codes& codes, const std::wstring& code) {
  for (const std::wstring& c : codes)
    if (c == code) return true;
  return false;
}

Section applyAssembly(const Assembly& assembly, const CrossFalls* falls) {
  Section section;
  for (std::size_t i = 0; i < assembly.subassemblies.size(); ++i) {
    const Subassembly& s = assembly.subassemblies[i];
    const int index = static_cast<int>(i);
    const SectionPoint at = attachmentOf(section, assembly, s);
    const double sign = s.side == Side::Left ? -1.0 : 1.0;
    double fall = 0.0;
    // Only lanes are tilted; anything else keeps its template elevations. At -2.5 % a lane point
    // 3.5 m out drops by 0.0875 m.
    if (s.lane) fall = falls ? (s.side == Side::Left ? falls->left : falls->right) : s.crossFall;
    // Template indices count from 0 within a subassembly; adding first turns them into indices
    // into the section's points.
    const int first = static_cast<int>(section.points.size());
    for (const TemplatePoint& p : s.points) {
      SectionPoint q;
      // The sign mirrors the offset alone, so a negative fall lowers the outer edge on both sides.
      q.offset = at.offset + sign * p.outward;
      q.elevation = at.elevation + p.elevation + fall / 100.0 * p.outward;
      q.codes = p.codes;
      q.subassembly = index;
      section.points.push_back(std::move(q));
    }
    for (const TemplateLink& l : s.links) section.links.push_back({{first + l.from, first + l.to}, l.codes, index});
    for (const TemplateShape& sh : s.shapes) {
      SectionShape shape;
      shape.codes = sh.codes;
      shape.subassembly = index;
      for (std::size_t k = 0; k < sh.ring.size(); ++k) {
        // The modulo leads the last ring point back to the first, which gives the closing edge.
        const int a = sh.ring[k], b = sh.ring[(k + 1) % sh.ring.size()];
        shape.ring.push_back(first + a);
        const Codes* codes = linkCodes(s, a, b);
        shape.links.push_back({{first + a, first + b}, codes ? *codes : Codes{}, index});
      }
      section.shapes.push_back(std::move(shape));
    }
  }
  return section;
}

double ringArea(const std::vector<std::pair<double, double>>& ring) {
  double twice = 0.0;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const auto& [ao, ae] = ring[k];
    const auto& [bo, be] = ring[(k + 1) % ring.size()];
    twice += ao * be - bo * ae;
  }
  // The sum's sign depends on the winding, which mirroring reverses on the left side, so it is
  // dropped here.
  return std::fabs(twice) / 2.0;
}

double shapeArea(const Section& section, const SectionShape& shape) {
  std::vector<std::pair<double, double>> ring;
  for (int k : shape.ring) {
    const SectionPoint& p = section.points[static_cast<std::size_t>(k)];
    ring.emplace_back(p.offset, p.elevation);
  }
  return ringArea(ring);
}

}  // namespace grdx::corridor
