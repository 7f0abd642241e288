/*
 * Implements the feature line entity: vertices with elevation and bulge, open or closed, with a
 * name, a description, a style and at most one site. The setters ask for write access before they
 * touch a member. dxfOutFields and dxfInFields are a pair that must agree on group codes and their
 * order, so a change to one needs the same change in the other. Vertices from a caller and from a
 * file pass the same test, usable.
 */
#include "grdx/featureline_object.h"

#include <cmath>

#include "grdx/civil_classes.h"
#include "grdx/civil_dump.h"
#include "grdx/group_reader.h"
#include "pwsdk/dxf_filer.h"
#include "pwsdk/plot_svg.h"

namespace {

PwRxObject* makeFeatureLine() { return new GrdxDbFeatureLine; }

// Beyond this many vertices a filed feature line is taken as damaged.
constexpr int kMaxVertices = 10000000;

// On a refused write the member keeps its value and the caller gets the status, so setters can
// return this result directly.
template <typename T>
Pwdb::Status setChecked(PwDbObject& object, T& member, const T& value) {
  const Pwdb::Status es = object.assertWriteEnabled();
  if (es == Pwdb::eOk) member = value;
  return es;
}

// One vertex makes no segment, hence the minimum of two. A single NaN or infinity in a coordinate
// or bulge rejects the whole list.
bool usable(const std::vector<GrdxDbFeatureLine::Vertex>& vertices) {
  if (vertices.size() < 2) return false;
  for (const auto& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.bulge)) return false;
  return true;
}

}  // namespace

PwRxClass* GrdxDbFeatureLine::desc() {
  // The static makes the class once, on the first call; later calls return the same pointer.
  static PwRxClass* cls = newPwRxClass(L"GrdxDbFeatureLine", L"PwDbEntity", 0, 0, 0, &makeFeatureLine,
                                       L"GRDX_FEATURE_LINE", grdx::kCivilAppName);
  return cls;
}

GrdxDbFeatureLine::GrdxDbFeatureLine() = default;

Pwdb::Status GrdxDbFeatureLine::setName(const std::wstring& name) { return setChecked(*this, m_name, name); }
Pwdb::Status GrdxDbFeatureLine::setDescription(const std::wstring& d) { return setChecked(*this, m_description, d); }
Pwdb::Status GrdxDbFeatureLine::setStyleName(const std::wstring& style) { return setChecked(*this, m_style, style); }
Pwdb::Status GrdxDbFeatureLine::setSiteId(PwDbObjectId site) { return setChecked(*this, m_site, site); }

Pwdb::Status GrdxDbFeatureLine::setVertices(std::vector<Vertex> vertices, bool closed) {
  // The input is judged before write access is asked for, so unusable vertices leave the line as
  // it was.
  if (!usable(vertices)) return Pwdb::eInvalidInput;
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_vertices = std::move(vertices);
  m_closed = closed;
  return es;
}

// Draws the line in plan: elevations are dropped, and points and bulges stay parallel, one bulge
// for each point. A line that has not been given vertices yet draws nothing.
void GrdxDbFeatureLine::plot(PwDbPlotContext& context) const {
  std::vector<PwGePoint2d> points;
  std::vector<double> bulges;
  for (const Vertex& v : m_vertices) {
    points.emplace_back(v.x, v.y);
    bulges.push_back(v.bulge);
  }
  if (points.size() >= 2) context.bulgePolyline(points, bulges, m_closed);
}

Pwdb::Status GrdxDbFeatureLine::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbEntity::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  filer->writeSubclassMarker(L"GrdxDbFeatureLine");
  filer->writeInt16(70, grdx::kFilingVersion);
  filer->writeString(300, m_name);
  filer->writeString(301, m_description);
  filer->writeString(302, m_style);
  std::vector<PwDbObjectId> site;
  // An erased or null site is filed as an empty list, which dxfInFields turns back into a null id.
  if (m_site.isValid() && !m_site.isErased()) site.push_back(m_site);
  grdx::writeIds(filer, 90, 340, site);
  filer->writeInt16(71, m_closed ? 1 : 0);
  // The count goes before the vertices because the reader sizes its list from it.
  filer->writeInt32(91, static_cast<int>(m_vertices.size()));
  for (const Vertex& v : m_vertices) {
    filer->writePoint3d(10, PwGePoint3d(v.x, v.y, v.z));
    filer->writeDouble(42, v.bulge);
  }
  return filer->filerStatus();
}

Pwdb::Status GrdxDbFeatureLine::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  if (!filer->atSubclassData(L"GrdxDbFeatureLine")) return Pwdb::eInvalidDxfCode;
  grdx::GroupReader r(filer);
  int version = 0, closed = 0, count = 0;
  std::wstring name, description, style;
  std::vector<PwDbObjectId> site;
  // The conditions run left to right and stop at the first failure, so their order is the reading
  // order of the groups. The count is limited here, before memory is taken for it.
  if (!r.integer(70, &version) || version < 1 || !r.text(300, &name) || !r.text(301, &description) ||
      !r.text(302, &style) || !r.ids(90, 340, &site) || site.size() > 1 || !r.integer(71, &closed) ||
      !r.integer(91, &count) || count < 0 || count > kMaxVertices)
    return Pwdb::eInvalidDxfCode;
  std::vector<Vertex> vertices(static_cast<size_t>(count));
  for (Vertex& v : vertices)
    if (!r.point(10, &v.x, &v.y, &v.z) || !r.real(42, &v.bulge)) return Pwdb::eInvalidDxfCode;
  // A count of 0 or 1 passes the limits above and is refused here.
  if (!usable(vertices)) return Pwdb::eInvalidDxfCode;
  // Members are set only once everything has been read and checked, so a failed read leaves this
  // class's own fields unchanged. The base class has read its fields by then.
  m_name = name;
  m_description = description;
  m_style = style;
  m_site = site.empty() ? PwDbObjectId() : site.front();
  m_vertices = std::move(vertices);
  m_closed = closed != 0;
  return Pwdb::eOk;
}

void GrdxDbFeatureLine::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"layer", layerName());
  grdx::dumpText(dumper, L"name", m_name);
  grdx::dumpText(dumper, L"description", m_description);
  grdx::dumpText(dumper, L"style", m_style);
  grdx::dumpIds(dumper, L"site", {m_site});
  dumper.field(L"closed", m_closed ? L"yes" : L"no");
  for (const Vertex& v : m_vertices)
    dumper.line(L"vertex " + PwDbDumper::formatReal(v.x) + L"," + PwDbDumper::formatReal(v.y) + L"," +
                PwDbDumper::formatReal(v.z) + L" bulge " + PwDbDumper::formatReal(v.bulge));
}
