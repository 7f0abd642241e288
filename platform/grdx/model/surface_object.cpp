/*
 * Keeps a TIN surface as a definition plus the mesh built from it, and moves both to and from DXF.
 * setDefinition builds the mesh first and replaces the stored pair only when the build succeeds;
 * setBuilt and dxfInFields take a mesh that already exists. Each of these three ends in
 * meshChanged, once the new mesh is in place. Source entities sit in the definition as session
 * ids, so filing takes them out into reference lists and reading puts them back by position. Point
 * groups are kept as ids only; their points reach the mesh when a caller hands them to
 * setDefinition.
 */
#include "grdx/model/surface_object.h"

#include <algorithm>
#include <utility>

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/civil_object.h"
#include "grdx/model/tin_record_filing.h"
#include "mfc/cstring.h"
#include "pwsdk/db/dump.h"
#include "pwsdk/dxf/dxf_filer.h"
#include "pwsdk/db/plot_svg.h"

namespace {

PwRxObject* makeSurface() { return new GrdxDbTinSurface; }

// The record keeps drawing object ids only for this session: source entities are filed
// as references beside it.
PwDbObjectId idOf(std::int64_t oldId) {
  PwDbObjectId id;
  id.setFromOldId(oldId);
  return grdx::liveOrNull(id);
}

}  // namespace

PwRxClass* GrdxDbTinSurface::desc() {
  // The static is initialised on the first call, so later calls return the same class object.
  static PwRxClass* cls = newPwRxClass(L"GrdxDbTinSurface", L"PwDbEntity", 0, 0, 0, &makeSurface,
                                       L"GRDX_TIN_SURFACE", grdx::kCivilAppName);
  return cls;
}

GrdxDbTinSurface::GrdxDbTinSurface() = default;

// The record holds its text as UTF-8, so it is widened on each read.
std::wstring GrdxDbTinSurface::surfaceName() const { return Utf8ToWide(m_surface.name); }

Pwdb::Status GrdxDbTinSurface::setSurfaceName(const std::wstring& name) { return setRecordText(m_surface.name, name); }

std::wstring GrdxDbTinSurface::surfaceDescription() const { return Utf8ToWide(m_surface.description); }

Pwdb::Status GrdxDbTinSurface::setSurfaceDescription(const std::wstring& description) {
  return setRecordText(m_surface.description, description);
}

grdx::tin::TinStatus GrdxDbTinSurface::setDefinition(grdx::tin::TinDefinition definition,
                                                     const std::vector<grdx::tin::Point3>& groupPoints) {
  // Asked before the build so that no triangulation is done for a surface that cannot take the
  // result.
  if (!isWriteEnabled()) return grdx::tin::TinStatus::failure("the surface is not open for a change");
  grdx::tin::TinMesh mesh;
  grdx::tin::TinStatus status;
  if (groupPoints.empty()) {
    status = grdx::tin::buildTinMesh(definition, mesh);
  } else {
    // Group points go into a copy, never into the stored definition; otherwise each rebuild would
    // add them again. With 10 definition points and 5 group points the mesh is built from 15, and
    // the definition still holds 10 afterwards.
    grdx::tin::TinDefinition withGroups = definition;
    withGroups.points.insert(withGroups.points.end(), groupPoints.begin(), groupPoints.end());
    status = grdx::tin::buildTinMesh(withGroups, mesh);
  }
  if (!status) return status;
  // Reached only after a good build, so a failed one returns with definition and mesh as they
  // were.
  if (assertWriteEnabled() != Pwdb::eOk) return grdx::tin::TinStatus::failure("the surface is not open for a change");
  m_surface.definition = std::move(definition);
  m_surface.mesh = std::move(mesh);
  meshChanged();
  return status;
}

// Nothing here compares the two arguments, so the caller must pass a mesh built from this very
// definition. importLandXml does so, having built its meshes beforehand.
Pwdb::Status GrdxDbTinSurface::setBuilt(grdx::tin::TinDefinition definition, grdx::tin::TinMesh mesh) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_surface.definition = std::move(definition);
  m_surface.mesh = std::move(mesh);
  meshChanged();
  return es;
}

Pwdb::Status GrdxDbTinSurface::addPointGroup(PwDbObjectId group) {
  const Pwdb::Status es = assertWriteEnabled();
  // A group already listed is not added twice and still gives eOk. The mesh is not rebuilt here;
  // the caller has to have built it with the group's points.
  if (es == Pwdb::eOk && std::find(m_pointGroups.begin(), m_pointGroups.end(), group) == m_pointGroups.end())
    m_pointGroups.push_back(group);
  return es;
}

void GrdxDbTinSurface::plot(PwDbPlotContext& context) const {
  plotMesh(context);
  if (grdx::SurfacePlotHook hook = grdx::surfacePlotHook()) {
    // The hook may change weight and colour, so both are saved after the mesh is drawn and put
    // back for whatever plots next.
    const double weight = context.lineWeight();
    const int color = context.color();
    hook(objectId(), context);
    context.setLineWeight(weight);
    context.setColor(color);
  }
}

Pwdb::Status GrdxDbTinSurface::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbEntity::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbTinSurface");
  writeCommon(filer);
  grdx::writeIds(filer, 91, 340, grdx::liveIds(m_pointGroups));
  // Source entities travel as references; the record holds none.
  grdx::tin::TinSurface filed = m_surface;
  std::vector<PwDbObjectId> breaklineSources, boundarySources;
  for (grdx::tin::TinBreakline& b : filed.definition.breaklines) {
    // One slot for each polyline, padded with 0, so that the flat list lines up again on reading.
    // Breaklines of 2 and 1 polylines give three references: the first two belong to the first
    // breakline, the third to the second.
    b.sourceIds.resize(b.polylines.size(), 0);
    for (std::int64_t& source : b.sourceIds) {
      breaklineSources.push_back(idOf(source));
      source = 0;
    }
  }
  for (grdx::tin::TinBoundary& b : filed.definition.boundaries) {
    boundarySources.push_back(idOf(b.sourceId));
    b.sourceId = 0;
  }
  // The record comes before the two reference lists, and dxfInFields reads in this same order.
  grdx::writeTinRecord(filer, grdx::tin::packSurface(filed));
  grdx::writeIds(filer, 97, 340, breaklineSources);
  grdx::writeIds(filer, 98, 340, boundarySources);
  return filer->filerStatus();
}

Pwdb::Status GrdxDbTinSurface::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  std::vector<PwDbObjectId> groups, breaklineSources, boundarySources;
  grdx::tin::TinRecord record;
  if (!r.classStart(L"GrdxDbTinSurface") || !readCommon(r) || !r.ids(91, 340, &groups) ||
      !grdx::readTinRecord(filer, &record) || !r.ids(97, 340, &breaklineSources) || !r.ids(98, 340, &boundarySources))
    return Pwdb::eInvalidDxfCode;
  // Unpacked into a local, so a record or reference list that is refused leaves m_surface and
  // m_pointGroups untouched.
  grdx::tin::TinSurface surface;
  if (const grdx::tin::TinStatus st = grdx::tin::unpackSurface(record, surface); !st) {
    filer->setError(Pwdb::eInvalidDxfCode, L"TIN surface: " + Utf8ToWide(st.message));
    return Pwdb::eInvalidDxfCode;
  }
  std::size_t next = 0;
  // Hands the flat list out in the order it was written. Slots beyond its end get 0, while
  // references left over after the last slot are refused below. Boundaries have one source each,
  // so their count must match exactly.
  for (grdx::tin::TinBreakline& b : surface.definition.breaklines)
    for (std::int64_t& source : b.sourceIds) source = next < breaklineSources.size() ? breaklineSources[next++].asOldId() : 0;
  if (next != breaklineSources.size() || boundarySources.size() != surface.definition.boundaries.size()) {
    filer->setError(Pwdb::eInvalidDxfCode, L"TIN surface: the source entities do not match its breaklines and boundaries");
    return Pwdb::eInvalidDxfCode;
  }
  for (std::size_t i = 0; i < boundarySources.size(); ++i)
    surface.definition.boundaries[i].sourceId = boundarySources[i].asOldId();
  m_surface = std::move(surface);
  m_pointGroups = std::move(groups);
  meshChanged();
  return Pwdb::eOk;
}

void GrdxDbTinSurface::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"layer", layerName());
  dumpCommon(dumper);
  const grdx::tin::TinStatistics& s = statistics();
  dumper.field(L"points", static_cast<long long>(s.pointCount));
  dumper.field(L"triangles", static_cast<long long>(s.triangleCount));
  dumper.field(L"plan area", s.planArea);
  dumper.field(L"sloped area", s.slopedArea);
  dumper.field(L"minimum elevation", s.minElevation);
  dumper.field(L"maximum elevation", s.maxElevation);
  const grdx::tin::TinDefinition& d = m_surface.definition;
  dumper.field(L"definition points", static_cast<long long>(d.points.size()));
  for (const grdx::tin::TinPointFile& f : d.pointFiles)
    dumper.line(L"point file " + PwDbDumper::quote(Utf8ToWide(f.path)) + L" " + PwDbDumper::quote(Utf8ToWide(f.formatName)) +
                L" points " + std::to_wstring(f.points.size()));
  for (const grdx::tin::TinBreakline& b : d.breaklines) {
    std::wstring line = L"breakline " + PwDbDumper::quote(Utf8ToWide(b.description)) + L" polylines " +
                        std::to_wstring(b.polylines.size());
    // A source that idOf turns into null is left out, so a line can show fewer handles than
    // polylines.
    for (std::int64_t id : b.sourceIds)
      if (const PwDbObjectId source = idOf(id); !source.isNull()) line += L" " + source.handle().text();
    dumper.line(line);
  }
  for (const grdx::tin::TinBoundary& b : d.boundaries)
    dumper.line(L"boundary " + PwDbDumper::quote(Utf8ToWide(b.name)) + L" kind " +
                std::to_wstring(static_cast<int>(b.kind)) + (b.nonDestructive ? L" non-destructive" : L" destructive") +
                L" vertices " + std::to_wstring(b.vertices.size()));
  if (!d.fixedTriangles.empty()) dumper.field(L"file triangles", static_cast<long long>(d.fixedTriangles.size()));
  std::wstring options;
  // Names the switches that are on, parted by single spaces: with breaklines off and the others
  // on, the field reads "point-files boundaries".
  for (const auto& [on, name] : {std::pair{d.options.usePointFiles, L"point-files"},
                                 std::pair{d.options.useBreaklines, L"breaklines"},
                                 std::pair{d.options.useBoundaries, L"boundaries"}})
    if (on) options += (options.empty() ? L"" : L" ") + std::wstring(name);
  dumper.field(L"options", options);
  grdx::dumpIds(dumper, L"point groups", m_pointGroups);
}
