/*
 * Stores a sample line as a name, its group, a station and plan vertices, and draws it as one
 * polyline. setGeometry guards what code may set, while DXF input is read field by field into
 * locals and taken over only when complete. The station is kept as given and is not worked out
 * from the vertices.
 */
#include "grdx/model/sampleline_object.h"

#include <cmath>

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/civil_object.h"
#include "grdx/model/group_reader.h"
#include "pwsdk/db/dump.h"
#include "pwsdk/dxf/dxf_filer.h"
#include "pwsdk/db/plot_svg.h"

namespace {

PwRxObject* makeLine() { return new GrdxDbSampleLine; }

// False for infinities and NaN.
bool isNumber(double v) { return std::isfinite(v); }

}  // namespace

PwRxClass* GrdxDbSampleLine::desc() {
  static PwRxClass* cls = newPwRxClass(L"GrdxDbSampleLine", L"PwDbEntity", 0, 0, 0, &makeLine, L"GRDX_SAMPLE_LINE",
                                       grdx::kCivilAppName);
  return cls;
}

GrdxDbSampleLine::GrdxDbSampleLine() = default;

Pwdb::Status GrdxDbSampleLine::setName(const std::wstring& name) { return grdx::setChecked(*this, m_name, name); }
Pwdb::Status GrdxDbSampleLine::setGroupId(PwDbObjectId id) { return grdx::setChecked(*this, m_group, id); }

Pwdb::Status GrdxDbSampleLine::setGeometry(double station, std::vector<PwGePoint2d> vertices) {
  // Input is judged before write access, so bad geometry gives eInvalidInput even on an object not
  // open for writing. Two vertices are the fewest that make a line.
  if (!isNumber(station) || vertices.size() < 2) return Pwdb::eInvalidInput;
  for (const PwGePoint2d& p : vertices)
    if (!isNumber(p.x) || !isNumber(p.y)) return Pwdb::eInvalidInput;
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  // Station and vertices are replaced together, after every check, so a refused call leaves the
  // old pair intact.
  m_station = station;
  m_vertices = std::move(vertices);
  return es;
}

void GrdxDbSampleLine::plot(PwDbPlotContext& context) const {
  // dxfInFields sets no minimum of two as setGeometry does, so the size is tested again here.
  if (m_vertices.size() >= 2) context.polyline(m_vertices);
}

Pwdb::Status GrdxDbSampleLine::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbEntity::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbSampleLine");
  filer->writeString(300, m_name);
  filer->writeObjectId(340, grdx::liveOrNull(m_group));
  filer->writeDouble(40, m_station);
  // The count goes ahead of the points because dxfInFields uses it to know how many to read.
  filer->writeInt32(90, static_cast<int>(m_vertices.size()));
  for (const PwGePoint2d& p : m_vertices) filer->writePoint2d(10, p);
  return filer->filerStatus();
}

Pwdb::Status GrdxDbSampleLine::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  int count = 0;
  std::wstring name;
  PwDbObjectId group;
  double station = 0;
  if (!r.classStart(L"GrdxDbSampleLine") || !r.text(300, &name) || !r.id(340, &group) || !r.real(40, &station) ||
      !r.count(90, &count))
    return Pwdb::eInvalidDxfCode;
  std::vector<PwGePoint2d> vertices;
  for (int i = 0; i < count; ++i) {
    PwGePoint2d p;
    // A record with fewer points than its count fails here, before any of this class's members has
    // changed.
    if (!r.point(10, &p.x, &p.y)) return Pwdb::eInvalidDxfCode;
    vertices.push_back(p);
  }
  m_name = name;
  m_group = group;
  m_station = station;
  m_vertices = std::move(vertices);
  return Pwdb::eOk;
}

void GrdxDbSampleLine::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"layer", layerName());
  grdx::dumpText(dumper, L"name", m_name);
  grdx::dumpIds(dumper, L"group", {m_group});
  dumper.field(L"station", m_station);
  for (const PwGePoint2d& p : m_vertices)
    dumper.line(L"vertex " + PwDbDumper::formatReal(p.x) + L" " + PwDbDumper::formatReal(p.y));
}
