/*
 * Holds a profile: its texts, a type, the id of its alignment and a vertical geometry made of
 * PVIs. Simple values change through a write-checked helper. Edits of the geometry are tried on a
 * copy and moved in only when they succeed. DXF filing puts the geometry last, after the plain
 * groups, and reading follows the same order.
 */
#include "grdx/profile_object.h"

#include "grdx/civil_classes.h"
#include "grdx/civil_dump.h"
#include "grdx/geometry_filing.h"
#include "pwsdk/dxf_filer.h"

namespace {

PwRxObject* makeProfile() { return new GrdxDbProfile; }

// Suited to values that need no validation; the PVI edits below take a longer path because the
// geometry itself can refuse them.
template <typename T>
Pwdb::Status setChecked(PwDbObject& object, T& member, const T& value) {
  const Pwdb::Status es = object.assertWriteEnabled();
  if (es == Pwdb::eOk) member = value;
  return es;
}

}  // namespace

PwRxClass* GrdxDbProfile::desc() {
  static PwRxClass* cls = newPwRxClass(L"GrdxDbProfile", L"PwDbEntity", 0, 0, 0, &makeProfile, L"GRDX_PROFILE",
                                       grdx::kCivilAppName);
  return cls;
}

GrdxDbProfile::GrdxDbProfile() = default;

Pwdb::Status GrdxDbProfile::setName(const std::wstring& name) { return setChecked(*this, m_name, name); }
Pwdb::Status GrdxDbProfile::setDescription(const std::wstring& d) { return setChecked(*this, m_description, d); }
Pwdb::Status GrdxDbProfile::setStyleName(const std::wstring& style) { return setChecked(*this, m_style, style); }
Pwdb::Status GrdxDbProfile::setType(int type) { return setChecked(*this, m_type, type); }
Pwdb::Status GrdxDbProfile::setAlignmentId(PwDbObjectId id) { return setChecked(*this, m_alignment, id); }

// The index pointer may be null. Otherwise it receives -1 at once and the new position only on
// success, so a failed call does not leave a stale index behind.
Pwdb::Status GrdxDbProfile::addPvi(const grdx::geom::Pvi& pvi, int* index) {
  if (index) *index = -1;
  // Write access is queried first, which saves copying the geometry when the object is not open
  // for write.
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  // The addition is tried on a copy, so a PVI that the geometry refuses leaves the profile as it
  // was.
  grdx::geom::VerticalProfile trial = m_geometry;
  const int at = trial.add(pvi);
  if (at < 0) return Pwdb::eInvalidInput;
  // Called only once the edit is known to be valid, so a rejected PVI returns without reaching
  // assertWriteEnabled().
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_geometry = std::move(trial);
  if (index) *index = at;
  return Pwdb::eOk;
}

// Follows the same steps as addPvi: an index the geometry does not accept gives eInvalidInput and
// changes nothing.
Pwdb::Status GrdxDbProfile::removePvi(int index) {
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  grdx::geom::VerticalProfile trial = m_geometry;
  if (!trial.remove(index)) return Pwdb::eInvalidInput;
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_geometry = std::move(trial);
  return es;
}

Pwdb::Status GrdxDbProfile::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbEntity::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  filer->writeSubclassMarker(L"GrdxDbProfile");
  filer->writeInt16(70, grdx::kFilingVersion);
  filer->writeString(300, m_name);
  filer->writeString(301, m_description);
  filer->writeString(302, m_style);
  filer->writeInt16(71, m_type);
  filer->writeObjectId(340, m_alignment);
  grdx::writeVertical(filer, m_geometry);
  return filer->filerStatus();
}

Pwdb::Status GrdxDbProfile::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  if (!filer->atSubclassData(L"GrdxDbProfile")) return Pwdb::eInvalidDxfCode;
  grdx::GroupReader r(filer);
  int version = 0, type = 0;
  std::wstring name, description, style;
  PwDbObjectId alignment;
  grdx::geom::VerticalProfile geometry;
  // The geometry reader goes last and continues from the same GroupReader, so the plain groups
  // must already have been consumed when it starts.
  if (!r.integer(70, &version) || version < 1 || !r.text(300, &name) || !r.text(301, &description) ||
      !r.text(302, &style) || !r.integer(71, &type) || !r.id(340, &alignment) || !grdx::readVertical(r, &geometry))
    return Pwdb::eInvalidDxfCode;
  m_name = name;
  m_description = description;
  m_style = style;
  m_type = type;
  m_alignment = alignment;
  // The geometry is moved, since the local copy is not needed again.
  m_geometry = std::move(geometry);
  return Pwdb::eOk;
}

void GrdxDbProfile::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"layer", layerName());
  grdx::dumpText(dumper, L"name", m_name);
  grdx::dumpText(dumper, L"description", m_description);
  grdx::dumpText(dumper, L"style", m_style);
  dumper.field(L"type", m_type);
  // dumpIds takes a list, so the single alignment id is wrapped in braces.
  grdx::dumpIds(dumper, L"alignment", {m_alignment});
  grdx::dumpVertical(dumper, m_geometry);
}
