/*
 * Turns plan geometry, profiles, texts and object ids into lines of the database dump. Enum values
 * become words through small helpers that answer "?" for a value they do not know, so odd data
 * still gives a readable dump. The functions only read their arguments; dumpHorizontal nests
 * pieces under their entity by indenting and undoes that before the next one.
 */
#include "grdx/model/civil_dump.h"

namespace grdx {
namespace {

const wchar_t* entityName(geom::EntityType type) {
  static const wchar_t* const names[] = {L"line",
                                         L"arc",
                                         L"spiral",
                                         L"spiral-arc-spiral",
                                         L"spiral-line-spiral",
                                         L"spiral-line",
                                         L"line-spiral",
                                         L"spiral-arc",
                                         L"arc-spiral",
                                         L"spiral-spiral-arc",
                                         L"arc-spiral-spiral",
                                         L"spiral-arc-spiral-arc-spiral",
                                         L"spiral-arc-spiral-spiral-arc-spiral",
                                         L"spiral-spiral"};
  // The type numbers start at 1 and the table at 0: type 1 gives "line", type 14 "spiral-spiral",
  // and 0 or 15 gives "?". The table must keep the order of the enum, and a new type needs both a
  // name and a higher bound.
  const int i = static_cast<int>(type) - 1;
  return i >= 0 && i < 14 ? names[i] : L"?";
}

const wchar_t* constraintName(geom::Constraint c) {
  switch (c) {
    case geom::Constraint::Fixed: return L"fixed";
    case geom::Constraint::Floating: return L"floating";
    case geom::Constraint::Free: return L"free";
  }
  // Reached only by a value outside the enumerators, such as a cast from a bad number.
  return L"?";
}

const wchar_t* pieceName(geom::ElementKind kind) {
  switch (kind) {
    case geom::ElementKind::Line: return L"line";
    case geom::ElementKind::Arc: return L"arc";
    case geom::ElementKind::Spiral: return L"spiral";
  }
  return L"?";
}

std::wstring real(double v) { return PwDbDumper::formatReal(v); }

}  // namespace

void dumpText(PwDbDumper& dumper, const wchar_t* name, const std::wstring& value) {
  dumper.field(name, PwDbDumper::quote(value));
}

void dumpIds(PwDbDumper& dumper, const wchar_t* name, const std::vector<PwDbObjectId>& ids) {
  std::wstring text;
  for (PwDbObjectId id : ids) {
    // Leaves out the same ids as liveIds does, so the dump lists what would be filed. With none
    // left the field is still written, empty.
    if (!id.isValid() || id.isErased()) continue;
    if (!text.empty()) text += L' ';
    text += id.handle().text();
  }
  dumper.field(name, text);
}

void dumpHorizontal(PwDbDumper& dumper, const geom::HorizontalAlignment& alignment) {
  dumper.field(L"start station", alignment.startStation());
  dumper.field(L"end station", alignment.endStation());
  // Only a note: the entities are still listed after it, so the break in the chain can be looked
  // up.
  if (alignment.damaged()) dumper.line(L"damaged: the entities do not chain");
  for (const geom::AlignmentEntity& e : alignment.entities()) {
    // Reads, for example, "entity 3 arc free before 2 after 4", where the numbers are entity ids.
    dumper.line(L"entity " + std::to_wstring(e.id) + L" " + entityName(e.type) + L" " + constraintName(e.constraint) +
                L" before " + std::to_wstring(e.before) + L" after " + std::to_wstring(e.after));
    dumper.indent();
    for (const geom::Piece& p : e.pieces) {
      const geom::Element& el = p.element;
      dumper.line(std::wstring(pieceName(el.kind())) + L" from " + real(el.start().point.x) + L"," +
                  real(el.start().point.y) + L" direction " + real(el.start().direction) + L" length " +
                  real(el.length()) + L" curvature " + real(el.startCurvature()) + L" to " + real(el.endCurvature()));
    }
    dumper.outdent();
  }
}

void dumpVertical(PwDbDumper& dumper, const geom::VerticalProfile& profile) {
  for (const geom::Pvi& p : profile.pvis()) {
    std::wstring text = L"pvi " + real(p.station) + L" " + real(p.elevation);
    // The parameter is a radius or a length depending on the curve; without a curve it has no
    // meaning and is left out.
    switch (p.curve) {
      case geom::VerticalCurve::None: break;
      case geom::VerticalCurve::Circular: text += L" circular radius " + real(p.parameter); break;
      case geom::VerticalCurve::Parabolic: text += L" parabolic length " + real(p.parameter); break;
    }
    dumper.line(text);
  }
}

}  // namespace grdx
