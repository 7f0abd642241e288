/*
 * Keeps a profile's vertical geometry with its type, style and alignment id, and carries them
 * through DXF and the dump. PVIs change only through addPvi, which works on the geometry in place,
 * removePvi, which works on a copy, and dxfInFields, which replaces them as a whole. Reading must
 * follow the group order of writing.
 */
#include "grdx/model/profile_object.h"

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/geometry_filing.h"
#include "pwsdk/dxf/dxf_filer.h"

namespace {

PwRxObject* makeProfile() { return new GrdxDbProfile; }

}  // namespace

PwRxClass* GrdxDbProfile::desc() {
  static PwRxClass* cls = newPwRxClass(L"GrdxDbProfile", L"PwDbEntity", 0, 0, 0, &makeProfile, L"GRDX_PROFILE",
                                       grdx::kCivilAppName);
  return cls;
}

GrdxDbProfile::GrdxDbProfile() = default;

Pwdb::Status GrdxDbProfile::setStyleName(const std::wstring& style) { return grdx::setChecked(*this, m_style, style); }
Pwdb::Status GrdxDbProfile::setType(int type) { return grdx::setChecked(*this, m_type, type); }
Pwdb::Status GrdxDbProfile::setAlignmentId(PwDbObjectId id) { return grdx::setChecked(*this, m_alignment, id); }

Pwdb::Status GrdxDbProfile::addPvi(const grdx::geom::Pvi& pvi, int* index) {
  // Set before the first check, so that each early return leaves -1. The pointer may be null.
  if (index) *index = -1;
  // Has to come before add(), which changes m_geometry directly and would otherwise alter an
  // object that is not open for write.
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  // A refused PVI leaves the geometry as it was: no trial copy of every PVI at each add.
  const int at = m_geometry.add(pvi);
  if (at < 0) return Pwdb::eInvalidInput;
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  if (index) *index = at;
  return Pwdb::eOk;
}

Pwdb::Status GrdxDbProfile::removePvi(int index) {
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  // The removal is tried on a copy, so a refused index or a failed assertWriteEnabled() leaves
  // m_geometry as it was.
  grdx::geom::VerticalProfile trial = m_geometry;
  if (!trial.remove(index)) return Pwdb::eInvalidInput;
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_geometry = std::move(trial);
  return es;
}

Pwdb::Status GrdxDbProfile::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbEntity::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbProfile");
  m_named.write(filer);
  filer->writeString(302, m_style);
  filer->writeInt16(71, m_type);
  filer->writeObjectId(340, m_alignment);
  // The geometry comes last, after the alignment id, and readVertical takes it up at that point.
  grdx::writeVertical(filer, m_geometry);
  return filer->filerStatus();
}

Pwdb::Status GrdxDbProfile::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  grdx::NameAndDescription named;
  int type = 0;
  std::wstring style;
  PwDbObjectId alignment;
  grdx::geom::VerticalProfile geometry;
  // readVertical goes on with the same reader, so it starts at the group after 340.
  if (!r.classStart(L"GrdxDbProfile") || !named.read(r) || !r.text(302, &style) || !r.integer(71, &type) ||
      !r.id(340, &alignment) || !grdx::readVertical(r, &geometry))
    return Pwdb::eInvalidDxfCode;
  m_named = std::move(named);
  m_style = style;
  m_type = type;
  m_alignment = alignment;
  m_geometry = std::move(geometry);
  return Pwdb::eOk;
}

void GrdxDbProfile::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"layer", layerName());
  m_named.dump(dumper);
  grdx::dumpText(dumper, L"style", m_style);
  dumper.field(L"type", m_type);
  // The single id is wrapped in a list because dumpIds takes several.
  grdx::dumpIds(dumper, L"alignment", {m_alignment});
  grdx::dumpVertical(dumper, m_geometry);
}
