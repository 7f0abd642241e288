/*
 * Stores the difference mesh of two surfaces together with references to both, and derives cut and
 * fill from the mesh on demand. Replacing the mesh, by setDifference or by reading from DXF, drops
 * the cached volumes and calls meshChanged(). Filing writes the common surface data, the two
 * references and the packed record, and reading takes them in the same order.
 */
#include "grdx/model/volume_surface_object.h"

#include <utility>

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/civil_object.h"
#include "grdx/model/tin_record_filing.h"
#include "mfc/cstring.h"
#include "pwsdk/db/dump.h"
#include "pwsdk/dxf/dxf_filer.h"

namespace {

PwRxObject* makeVolumeSurface() { return new GrdxDbTinVolumeSurface; }

}  // namespace

PwRxClass* GrdxDbTinVolumeSurface::desc() {
  static PwRxClass* cls = newPwRxClass(L"GrdxDbTinVolumeSurface", L"PwDbEntity", 0, 0, 0, &makeVolumeSurface,
                                       L"GRDX_TIN_VOLUME_SURFACE", grdx::kCivilAppName);
  return cls;
}

GrdxDbTinVolumeSurface::GrdxDbTinVolumeSurface() = default;

// Name and description are kept as UTF-8 inside the surface record and widened on the way out.
std::wstring GrdxDbTinVolumeSurface::surfaceName() const { return Utf8ToWide(m_surface.name); }

Pwdb::Status GrdxDbTinVolumeSurface::setSurfaceName(const std::wstring& name) {
  return setRecordText(m_surface.name, name);
}

std::wstring GrdxDbTinVolumeSurface::surfaceDescription() const { return Utf8ToWide(m_surface.description); }

Pwdb::Status GrdxDbTinVolumeSurface::setSurfaceDescription(const std::wstring& description) {
  return setRecordText(m_surface.description, description);
}

// Only the references change here. The mesh and its volumes stay as they are until setDifference
// is called with a new overlay.
Pwdb::Status GrdxDbTinVolumeSurface::setSurfaces(PwDbObjectId base, PwDbObjectId comparison) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_base = base;
  m_comparison = comparison;
  return es;
}

// The mesh is taken by value and moved in, so a caller that passes a temporary or uses std::move
// avoids a deep copy.
Pwdb::Status GrdxDbTinVolumeSurface::setDifference(grdx::tin::TinMesh difference) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_surface.mesh = std::move(difference);
  // The volumes were computed from the previous mesh and would otherwise still be returned by
  // volumes().
  m_volumes.reset();
  meshChanged();
  return es;
}

// The cache is mutable so that this const method can fill it. The returned reference refers into
// that cache, so do not hold it across setDifference or dxfInFields, which empty it.
const grdx::tin::VolumeStatistics& GrdxDbTinVolumeSurface::volumes() const {
  if (!m_volumes) m_volumes = grdx::tin::volumeStatistics(m_surface.mesh);
  return *m_volumes;
}

void GrdxDbTinVolumeSurface::plot(PwDbPlotContext& context) const { plotMesh(context); }

Pwdb::Status GrdxDbTinVolumeSurface::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbEntity::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbTinVolumeSurface");
  writeCommon(filer);
  // Both references use group 340 and are told apart by order alone: base first, comparison
  // second.
  filer->writeObjectId(340, grdx::liveOrNull(m_base));
  filer->writeObjectId(340, grdx::liveOrNull(m_comparison));
  // The two surfaces travel as references; the record holds no ids.
  grdx::tin::TinVolumeSurface filed = m_surface;
  // The ids are cleared on a copy because this method is const and the object's own record must
  // stay unchanged; the copy includes the whole mesh.
  filed.baseId = 0;
  filed.comparisonId = 0;
  grdx::writeTinRecord(filer, grdx::tin::packVolumeSurface(filed));
  return filer->filerStatus();
}

Pwdb::Status GrdxDbTinVolumeSurface::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  PwDbObjectId base, comparison;
  grdx::tin::TinRecord record;
  if (!r.classStart(L"GrdxDbTinVolumeSurface") || !readCommon(r) || !r.id(340, &base) || !r.id(340, &comparison) ||
      !grdx::readTinRecord(filer, &record))
    return Pwdb::eInvalidDxfCode;
  grdx::tin::TinVolumeSurface surface;
  // Groups that read well can still fail to unpack; the reason from the TIN code is then passed on
  // through the filer.
  if (const grdx::tin::TinStatus st = grdx::tin::unpackVolumeSurface(record, surface); !st) {
    filer->setError(Pwdb::eInvalidDxfCode, L"TIN volume surface: " + Utf8ToWide(st.message));
    return Pwdb::eInvalidDxfCode;
  }
  // Everything was read into locals, so a failure above leaves the surface's own members as they
  // were.
  m_surface = std::move(surface);
  m_base = base;
  m_comparison = comparison;
  m_volumes.reset();
  meshChanged();
  return Pwdb::eOk;
}

void GrdxDbTinVolumeSurface::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"layer", layerName());
  dumpCommon(dumper);
  grdx::dumpIds(dumper, L"base surface", {m_base});
  grdx::dumpIds(dumper, L"comparison surface", {m_comparison});
  const grdx::tin::TinStatistics& s = statistics();
  dumper.field(L"points", static_cast<long long>(s.pointCount));
  dumper.field(L"triangles", static_cast<long long>(s.triangleCount));
  // Dumping computes the volumes if nothing has asked for them since the mesh last changed.
  const grdx::tin::VolumeStatistics& v = volumes();
  dumper.field(L"plan area", v.planArea);
  dumper.field(L"cut", v.cut);
  dumper.field(L"fill", v.fill);
  dumper.field(L"net", v.net());
}
