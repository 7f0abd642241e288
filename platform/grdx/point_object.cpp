/*
 * Holds a numbered survey point with its texts, location and two style names, and draws it as a
 * small cross. The setters pass through one write-checked helper, and the location is also tested
 * for finite coordinates. DXF reading collects the groups into locals in the order dxfOutFields
 * writes them, then assigns them together.
 */
#include "grdx/point_object.h"

#include <cmath>

#include "grdx/civil_classes.h"
#include "grdx/civil_dump.h"
#include "grdx/group_reader.h"
#include "pwsdk/dump.h"
#include "pwsdk/dxf_filer.h"
#include "pwsdk/plot_svg.h"

namespace {

PwRxObject* makePoint() { return new GrdxDbCogoPoint; }

// Half the arms of the cross a point is plotted as, drawing units.
constexpr double kPlotCrossHalf = 0.25;

// T is deduced from both the member and the value, so the two must have exactly the same type; a
// string literal, for example, has to become a std::wstring first.
template <typename T>
Pwdb::Status setChecked(PwDbObject& object, T& member, const T& value) {
  const Pwdb::Status es = object.assertWriteEnabled();
  if (es == Pwdb::eOk) member = value;
  return es;
}

}  // namespace

PwRxClass* GrdxDbCogoPoint::desc() {
  static PwRxClass* cls = newPwRxClass(L"GrdxDbCogoPoint", L"PwDbEntity", 0, 0, 0, &makePoint, L"GRDX_COGO_POINT",
                                       grdx::kCivilAppName);
  return cls;
}

GrdxDbCogoPoint::GrdxDbCogoPoint() = default;

// Changes the number on this point alone. GrdxDbTerrain keeps its own copy in its PointEntry,
// which this call does not update.
Pwdb::Status GrdxDbCogoPoint::setNumber(int number) { return setChecked(*this, m_number, number); }
Pwdb::Status GrdxDbCogoPoint::setName(const std::wstring& name) { return setChecked(*this, m_name, name); }
Pwdb::Status GrdxDbCogoPoint::setDescription(const std::wstring& d) { return setChecked(*this, m_description, d); }
Pwdb::Status GrdxDbCogoPoint::setStyleName(const std::wstring& style) { return setChecked(*this, m_style, style); }
Pwdb::Status GrdxDbCogoPoint::setLabelStyleName(const std::wstring& style) {
  return setChecked(*this, m_labelStyle, style);
}

// NaN or infinity in one coordinate rejects the whole location. The test precedes the write check,
// so such input gives eInvalidInput whether or not the object is open for write.
Pwdb::Status GrdxDbCogoPoint::setLocation(const PwGePoint3d& location) {
  if (!std::isfinite(location.x) || !std::isfinite(location.y) || !std::isfinite(location.z))
    return Pwdb::eInvalidInput;
  return setChecked(*this, m_location, location);
}

// The cross lies in plan and ignores z. A point at (10, 5) gets a line from 9.75 to 10.25 along x
// and one from 4.75 to 5.25 along y. The style names play no part, which fits plotsOwnDataOnly()
// returning true.
void GrdxDbCogoPoint::plot(PwDbPlotContext& context) const {
  const double x = m_location.x, y = m_location.y;
  context.line({x - kPlotCrossHalf, y}, {x + kPlotCrossHalf, y});
  context.line({x, y - kPlotCrossHalf}, {x, y + kPlotCrossHalf});
}

Pwdb::Status GrdxDbCogoPoint::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbEntity::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  // The marker separates these groups from those the base class has just written; dxfInFields
  // looks for the same name before reading on.
  filer->writeSubclassMarker(L"GrdxDbCogoPoint");
  filer->writeInt16(70, grdx::kFilingVersion);
  filer->writeInt32(90, m_number);
  filer->writeString(300, m_name);
  filer->writeString(301, m_description);
  filer->writePoint3d(10, m_location);
  filer->writeString(302, m_style);
  filer->writeString(303, m_labelStyle);
  return filer->filerStatus();
}

Pwdb::Status GrdxDbCogoPoint::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  if (!filer->atSubclassData(L"GrdxDbCogoPoint")) return Pwdb::eInvalidDxfCode;
  grdx::GroupReader r(filer);
  int version = 0, number = 0;
  std::wstring name, description, style, labelStyle;
  PwGePoint3d at;
  // Each read depends on the one before it, so a group added to dxfOutFields must be added here at
  // the same place. Group 10 fills all three coordinates at once.
  if (!r.integer(70, &version) || version < 1 || !r.integer(90, &number) || !r.text(300, &name) ||
      !r.text(301, &description) || !r.point(10, &at.x, &at.y, &at.z) || !r.text(302, &style) ||
      !r.text(303, &labelStyle))
    return Pwdb::eInvalidDxfCode;
  // Reached only when the whole chain succeeded; until then the point keeps its former values.
  m_number = number;
  m_name = name;
  m_description = description;
  m_location = at;
  m_style = style;
  m_labelStyle = labelStyle;
  return Pwdb::eOk;
}

void GrdxDbCogoPoint::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"layer", layerName());
  dumper.field(L"number", m_number);
  grdx::dumpText(dumper, L"name", m_name);
  grdx::dumpText(dumper, L"description", m_description);
  // The coordinates go out as one line, formatted one by one and separated by spaces.
  dumper.line(L"location " + PwDbDumper::formatReal(m_location.x) + L" " + PwDbDumper::formatReal(m_location.y) + L" " +
              PwDbDumper::formatReal(m_location.z));
  grdx::dumpText(dumper, L"style", m_style);
  grdx::dumpText(dumper, L"label style", m_labelStyle);
}
