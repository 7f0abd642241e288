/*
 * Supplies the style, layer, elevation bands, lookup caches and mesh drawing that both surface
 * classes use. The derived class provides the triangles and the write check; this code builds the
 * locator and statistics from those triangles when first asked and keeps them until meshChanged. A
 * hook for extra drawing and a cast from a plain object to its surface side complete it.
 */
#include "grdx/model/surface_entity.h"

#include <algorithm>
#include <utility>

#include "grdx/model/civil_dump.h"
#include "grdx/model/surface_object.h"
#include "grdx/model/volume_surface_object.h"
#include "mfc/cstring.h"
#include "pwsdk/db/dump.h"
#include "pwsdk/dxf/dxf_filer.h"
#include "pwsdk/db/plot_svg.h"

namespace grdx {
namespace {

// Larger surfaces plot their extent only: a plot is a picture, not a survey.
constexpr std::size_t kMaxPlottedTriangles = 50000;

}  // namespace

Pwdb::Status SurfaceEntity::setStyleName(const std::wstring& style) {
  // The entity's write check sits in the derived class, so each setter here asks it through
  // beginChange before touching a member.
  const Pwdb::Status es = beginChange();
  if (es == Pwdb::eOk) m_style = style;
  return es;
}

Pwdb::Status SurfaceEntity::setBaseLayer(const std::wstring& layer) {
  const Pwdb::Status es = beginChange();
  if (es == Pwdb::eOk) m_baseLayer = layer;
  return es;
}

// The member belongs to the derived class, which passes it in by reference; it stays unchanged
// when the write check fails.
Pwdb::Status SurfaceEntity::setRecordText(std::string& member, const std::wstring& text) {
  const Pwdb::Status es = beginChange();
  if (es == Pwdb::eOk) member = WideToUtf8(text);
  return es;
}

Pwdb::Status SurfaceEntity::setElevationRanges(std::vector<ElevationRange> ranges) {
  const Pwdb::Status es = beginChange();
  if (es == Pwdb::eOk) m_ranges = std::move(ranges);
  return es;
}

const tin::TinLocator& SurfaceEntity::locator() const {
  // Built once and then reused, so a mesh change without meshChanged would leave answers coming
  // from the old triangles.
  if (!m_locator) m_locator = std::make_unique<tin::TinLocator>(surfaceMesh());
  return *m_locator;
}

const tin::TinStatistics& SurfaceEntity::statistics() const {
  if (!m_statistics) m_statistics = tin::surfaceStatistics(surfaceMesh());
  return *m_statistics;
}

void SurfaceEntity::meshChanged() {
  // References handed out earlier by locator() and statistics() end here.
  m_locator.reset();
  m_statistics.reset();
}

void SurfaceEntity::writeCommon(PwDbDxfFiler* filer) const {
  filer->writeString(301, m_style);
  filer->writeString(302, m_baseLayer);
  filer->writeInt32(90, static_cast<int>(m_ranges.size()));
  for (const ElevationRange& r : m_ranges) {
    filer->writeDouble(41, r.minimum);
    filer->writeDouble(42, r.maximum);
    filer->writeInt16(71, r.colorIndex);
  }
}

bool SurfaceEntity::readCommon(GroupReader& reader) {
  std::wstring style, baseLayer;
  int count = 0;
  // Same order as writeCommon. Members are set only after every range has been read, so a false
  // return leaves them as they were.
  if (!reader.text(301, &style) || !reader.text(302, &baseLayer) || !reader.count(90, &count))
    return false;
  std::vector<ElevationRange> ranges;
  for (int i = 0; i < count; ++i) {
    ElevationRange r;
    if (!reader.real(41, &r.minimum) || !reader.real(42, &r.maximum) || !reader.integer(71, &r.colorIndex))
      return false;
    ranges.push_back(r);
  }
  m_style = std::move(style);
  m_baseLayer = std::move(baseLayer);
  m_ranges = std::move(ranges);
  meshChanged();
  return true;
}

void SurfaceEntity::dumpCommon(PwDbDumper& dumper) const {
  dumpText(dumper, L"name", surfaceName());
  dumpText(dumper, L"description", surfaceDescription());
  dumpText(dumper, L"style", m_style);
  dumpText(dumper, L"base layer", m_baseLayer);
  for (const ElevationRange& r : m_ranges)
    dumper.line(L"elevation range " + PwDbDumper::formatReal(r.minimum) + L" " + PwDbDumper::formatReal(r.maximum) +
                L" colour " + std::to_wstring(r.colorIndex));
}

void SurfaceEntity::plotMesh(PwDbPlotContext& context) const {
  const tin::TinMesh& mesh = surfaceMesh();
  if (mesh.triangles.empty()) return;
  // A thin mesh beneath the drawing, so the road on top of it stays readable.
  context.setLineWeight(kPwThinLineWeight);
  // Exactly 50000 triangles are still drawn edge by edge; one more and only the extent rectangle
  // appears.
  if (mesh.triangles.size() > kMaxPlottedTriangles) {
    const tin::Extent& e = statistics().extent;
    context.polyline({{e.minX, e.minY}, {e.maxX, e.minY}, {e.maxX, e.maxY}, {e.minX, e.maxY}}, true);
    return;
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> edges;
  edges.reserve(mesh.triangles.size() * 3);
  // Each edge is stored with its smaller vertex index first, so neighbours agree on a shared edge:
  // triangle 7, 2, 5 gives (2,7), (2,5) and (5,7), whichever way round it runs.
  for (const tin::TinTriangle& t : mesh.triangles)
    for (int k = 0; k < 3; ++k) edges.emplace_back(std::minmax(t[k], t[(k + 1) % 3]));
  // std::unique drops only equal neighbours, so the edges must be sorted first.
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  for (const auto& [a, b] : edges) {
    const tin::Point3& p = mesh.vertices[static_cast<std::size_t>(a)];
    const tin::Point3& q = mesh.vertices[static_cast<std::size_t>(b)];
    context.line({p.x, p.y}, {q.x, q.y});
  }
}

namespace {
SurfacePlotHook& plotHook() {
  // One hook for the whole program, null until it is set.
  static SurfacePlotHook hook = nullptr;
  return hook;
}
}  // namespace

void setSurfacePlotHook(SurfacePlotHook hook) { plotHook() = hook; }
SurfacePlotHook surfacePlotHook() { return plotHook(); }

SurfaceEntity* surfaceOf(PwDbObject* object) {
  // Each class joins the entity and surface sides itself, so the object is first cast to its
  // concrete class, from which the surface side can be reached.
  if (auto* tin = GrdxDbTinSurface::cast(object)) return tin;
  if (auto* volume = GrdxDbTinVolumeSurface::cast(object)) return volume;
  return nullptr;
}

}  // namespace grdx
