/*
 * Holds a feature line as vertices with x, y, z and the bulge of a segment, and plots, files and
 * dumps it. setVertices and dxfInFields both put new vertices through the same check before they
 * store them, and the plot and the curve path are built from the stored list. dxfOutFields writes
 * its groups in the order in which dxfInFields asks for them, so the two have to change together.
 */
#include "grdx/model/featureline_object.h"

#include <cmath>

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/group_reader.h"
#include "pwsdk/dxf/dxf_filer.h"
#include "pwsdk/db/plot_svg.h"

namespace {

PwRxObject* makeFeatureLine() { return new GrdxDbFeatureLine; }

// Beyond this many vertices a filed feature line is taken as damaged.
constexpr int kMaxVertices = 10000000;

// Asks for at least two vertices, enough for one segment, and for finite numbers throughout, since
// a single NaN would spread into whatever is computed from the line.
bool usable(const std::vector<GrdxDbFeatureLine::Vertex>& vertices) {
  if (vertices.size() < 2) return false;
  for (const auto& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.bulge)) return false;
  return true;
}

}  // namespace

PwRxClass* GrdxDbFeatureLine::desc() {
  // Made on the first call and kept in a static, so that later calls return the same class object.
  static PwRxClass* cls = newPwRxClass(L"GrdxDbFeatureLine", L"PwDbCurve", 0, 0, 0, &makeFeatureLine,
                                       L"GRDX_FEATURE_LINE", grdx::kCivilAppName);
  return cls;
}

GrdxDbFeatureLine::GrdxDbFeatureLine() = default;

Pwdb::Status GrdxDbFeatureLine::setStyleName(const std::wstring& style) {
  return grdx::setChecked(*this, m_style, style);
}
Pwdb::Status GrdxDbFeatureLine::setSiteId(PwDbObjectId site) { return grdx::setChecked(*this, m_site, site); }

Pwdb::Status GrdxDbFeatureLine::setVertices(std::vector<Vertex> vertices, bool closed) {
  // Checked before write access is asked for: a bad list gives eInvalidInput and the present
  // vertices stay.
  if (!usable(vertices)) return Pwdb::eInvalidInput;
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_vertices = std::move(vertices);
  m_closed = closed;
  return es;
}

void GrdxDbFeatureLine::plot(PwDbPlotContext& context) const {
  std::vector<PwGePoint2d> points;
  std::vector<double> bulges;
  for (const Vertex& v : m_vertices) {
    points.emplace_back(v.x, v.y);
    bulges.push_back(v.bulge);
  }
  // Fewer than two points make no segment, so nothing is drawn.
  if (points.size() >= 2) context.bulgePolyline(points, bulges, m_closed);
}

// Keeps z, which plot drops for its view in plan.
pwge::CurvePath GrdxDbFeatureLine::curvePath() const {
  std::vector<PwGePoint3d> points;
  std::vector<double> bulges;
  for (const Vertex& v : m_vertices) {
    points.emplace_back(v.x, v.y, v.z);
    bulges.push_back(v.bulge);
  }
  return pwge::vertexPath(points, bulges, m_closed);
}

Pwdb::Status GrdxDbFeatureLine::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbEntity::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbFeatureLine");
  m_named.write(filer);
  filer->writeString(302, m_style);
  grdx::writeIds(filer, 90, 340, grdx::liveIds({m_site}));
  filer->writeInt16(71, m_closed ? 1 : 0);
  // The count goes ahead of the vertices because the reader sizes its list from it.
  filer->writeInt32(91, static_cast<int>(m_vertices.size()));
  for (const Vertex& v : m_vertices) {
    filer->writePoint3d(10, PwGePoint3d(v.x, v.y, v.z));
    filer->writeDouble(42, v.bulge);
  }
  return filer->filerStatus();
}

// Reads into locals and assigns the members only after the last check, so a damaged record does
// not leave this class's fields half replaced.
Pwdb::Status GrdxDbFeatureLine::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  grdx::NameAndDescription named;
  int closed = 0, count = 0;
  std::wstring style;
  std::vector<PwDbObjectId> site;
  // The groups are read in this order and the first that fails ends the chain. At most one site is
  // accepted, and the count is held to its bound before any memory is taken for it.
  if (!r.classStart(L"GrdxDbFeatureLine") || !named.read(r) || !r.text(302, &style) || !r.ids(90, 340, &site) ||
      site.size() > 1 || !r.integer(71, &closed) || !r.count(91, &count) || count > kMaxVertices)
    return Pwdb::eInvalidDxfCode;
  std::vector<Vertex> vertices(static_cast<size_t>(count));
  for (Vertex& v : vertices)
    if (!r.point(10, &v.x, &v.y, &v.z) || !r.real(42, &v.bulge)) return Pwdb::eInvalidDxfCode;
  // A count of 0 or 1 reads without error but is refused here, as setVertices would refuse it.
  if (!usable(vertices)) return Pwdb::eInvalidDxfCode;
  m_named = std::move(named);
  m_style = style;
  // No site in the list becomes a null identifier.
  m_site = site.empty() ? PwDbObjectId() : site.front();
  m_vertices = std::move(vertices);
  m_closed = closed != 0;
  return Pwdb::eOk;
}

void GrdxDbFeatureLine::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"layer", layerName());
  m_named.dump(dumper);
  grdx::dumpText(dumper, L"style", m_style);
  grdx::dumpIds(dumper, L"site", {m_site});
  dumper.field(L"closed", m_closed ? L"yes" : L"no");
  for (const Vertex& v : m_vertices)
    dumper.line(L"vertex " + PwDbDumper::formatReal(v.x) + L"," + PwDbDumper::formatReal(v.y) + L"," +
                PwDbDumper::formatReal(v.z) + L" bulge " + PwDbDumper::formatReal(v.bulge));
}
