/*
 * Keeps a numbered point with its location, name, description and two style names, plots it as a
 * cross and carries it through DXF and the dump. The setters go through grdx::setChecked. Reading
 * follows the group order of dxfOutFields and works on locals, so the members change only after
 * the last group is accepted.
 */
#include "grdx/model/point_object.h"

#include <cmath>

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/group_reader.h"
#include "pwsdk/db/dump.h"
#include "pwsdk/dxf/dxf_filer.h"
#include "pwsdk/db/plot_svg.h"

namespace {

PwRxObject* makePoint() { return new GrdxDbCogoPoint; }

// Half the arms of the cross a point is plotted as, drawing units.
constexpr double kPlotCrossHalf = 0.25;

}  // namespace

PwRxClass* GrdxDbCogoPoint::desc() {
  static PwRxClass* cls = newPwRxClass(L"GrdxDbCogoPoint", L"PwDbEntity", 0, 0, 0, &makePoint, L"GRDX_COGO_POINT",
                                       grdx::kCivilAppName);
  return cls;
}

GrdxDbCogoPoint::GrdxDbCogoPoint() = default;

// The number is passed on without a look at other points; a caller that needs unique numbers has
// to see to that.
Pwdb::Status GrdxDbCogoPoint::setNumber(int number) { return grdx::setChecked(*this, m_number, number); }
Pwdb::Status GrdxDbCogoPoint::setStyleName(const std::wstring& style) {
  return grdx::setChecked(*this, m_style, style);
}
Pwdb::Status GrdxDbCogoPoint::setLabelStyleName(const std::wstring& style) {
  return grdx::setChecked(*this, m_labelStyle, style);
}

Pwdb::Status GrdxDbCogoPoint::setLocation(const PwGePoint3d& location) {
  // One NaN or infinite coordinate, z included, refuses the whole location before m_location is
  // touched.
  if (!std::isfinite(location.x) || !std::isfinite(location.y) || !std::isfinite(location.z))
    return Pwdb::eInvalidInput;
  return grdx::setChecked(*this, m_location, location);
}

void GrdxDbCogoPoint::plot(PwDbPlotContext& context) const {
  // The plot is flat: z is dropped. A point at 10, 20 gives one line from x 9.75 to 10.25 and one
  // from y 19.75 to 20.25, whatever its style names say.
  const double x = m_location.x, y = m_location.y;
  context.line({x - kPlotCrossHalf, y}, {x + kPlotCrossHalf, y});
  context.line({x, y - kPlotCrossHalf}, {x, y + kPlotCrossHalf});
}

Pwdb::Status GrdxDbCogoPoint::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbEntity::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbCogoPoint");
  filer->writeInt32(90, m_number);
  // The name and description sit between groups 90 and 10; named.read has to keep the same place
  // in dxfInFields.
  m_named.write(filer);
  filer->writePoint3d(10, m_location);
  filer->writeString(302, m_style);
  filer->writeString(303, m_labelStyle);
  return filer->filerStatus();
}

Pwdb::Status GrdxDbCogoPoint::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  grdx::NameAndDescription named;
  int number = 0;
  std::wstring style, labelStyle;
  PwGePoint3d at;
  // The || chain stops at the first group that does not fit, before any member is assigned.
  if (!r.classStart(L"GrdxDbCogoPoint") || !r.integer(90, &number) || !named.read(r) ||
      !r.point(10, &at.x, &at.y, &at.z) || !r.text(302, &style) || !r.text(303, &labelStyle))
    return Pwdb::eInvalidDxfCode;
  m_number = number;
  m_named = std::move(named);
  m_location = at;
  m_style = style;
  m_labelStyle = labelStyle;
  return Pwdb::eOk;
}

void GrdxDbCogoPoint::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"layer", layerName());
  dumper.field(L"number", m_number);
  m_named.dump(dumper);
  // The three coordinates share one line, in the order x, y, z, separated by blanks.
  dumper.line(L"location " + PwDbDumper::formatReal(m_location.x) + L" " + PwDbDumper::formatReal(m_location.y) + L" " +
              PwDbDumper::formatReal(m_location.z));
  grdx::dumpText(dumper, L"style", m_style);
  grdx::dumpText(dumper, L"label style", m_labelStyle);
}
