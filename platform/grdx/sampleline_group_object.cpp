/*
 * Keeps a sample-line group as a database object that refers to its alignment and sample lines by
 * id, and files it to DXF and back. Setters ask for write access first and change nothing when it
 * is refused. The reader expects the groups in the order the writer puts them, so the two must be
 * changed together. Ids of erased objects may stay in memory; they are dropped when the group is
 * written.
 */
#include "grdx/sampleline_group_object.h"

#include "grdx/civil_classes.h"
#include "grdx/civil_dump.h"
#include "grdx/group_reader.h"
#include "pwsdk/dump.h"
#include "pwsdk/dxf_filer.h"

namespace {

PwRxObject* makeGroup() { return new GrdxDbSampleLineGroup; }

// Returns the status of the write check, so a caller learns of a refusal and the member keeps its
// old value. T is deduced from both the member and the value, so their types must be the same.
template <typename T>
Pwdb::Status setChecked(PwDbObject& object, T& member, const T& value) {
  const Pwdb::Status es = object.assertWriteEnabled();
  if (es == Pwdb::eOk) member = value;
  return es;
}

// Keeps the order: a list of A, an erased B and C gives A, C.
std::vector<PwDbObjectId> liveIds(const std::vector<PwDbObjectId>& ids) {
  std::vector<PwDbObjectId> live;
  for (PwDbObjectId id : ids)
    if (id.isValid() && !id.isErased()) live.push_back(id);
  return live;
}

}  // namespace

// The class record is made on the first call and the same pointer is returned from then on.
PwRxClass* GrdxDbSampleLineGroup::desc() {
  static PwRxClass* cls = newPwRxClass(L"GrdxDbSampleLineGroup", L"PwDbObject", 0, 0, 0, &makeGroup,
                                       L"GRDX_SAMPLE_LINE_GROUP", grdx::kCivilAppName);
  return cls;
}

GrdxDbSampleLineGroup::GrdxDbSampleLineGroup() = default;

Pwdb::Status GrdxDbSampleLineGroup::setName(const std::wstring& name) { return setChecked(*this, m_name, name); }
Pwdb::Status GrdxDbSampleLineGroup::setDescription(const std::wstring& d) { return setChecked(*this, m_description, d); }
Pwdb::Status GrdxDbSampleLineGroup::setAlignmentId(PwDbObjectId id) { return setChecked(*this, m_alignment, id); }

Pwdb::Status GrdxDbSampleLineGroup::setLayerAndStyles(const std::wstring& layer, const std::wstring& sampleLineStyle,
                                                      const std::wstring& labelStyle, const std::wstring& sectionStyle) {
  // One check covers all four texts, so either all of them change or none does.
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_layer = layer;
  m_lineStyle = sampleLineStyle;
  m_labelStyle = labelStyle;
  m_sectionStyle = sectionStyle;
  return es;
}

// Appends the id as given, without looking for duplicates; the order of the calls is the order
// filed.
Pwdb::Status GrdxDbSampleLineGroup::addSampleLine(PwDbObjectId id) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_lines.push_back(id);
  return es;
}

Pwdb::Status GrdxDbSampleLineGroup::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbObject::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  filer->writeSubclassMarker(L"GrdxDbSampleLineGroup");
  filer->writeInt16(70, grdx::kFilingVersion);
  filer->writeString(300, m_name);
  filer->writeString(301, m_description);
  // An alignment that is gone is written as a null id instead of being left out, because the
  // reader requires a 340 group at this place. The sample lines use code 340 too, so only the
  // position tells them apart.
  filer->writeObjectId(340, m_alignment.isValid() && !m_alignment.isErased() ? m_alignment : PwDbObjectId());
  filer->writeString(302, m_layer);
  filer->writeString(303, m_lineStyle);
  filer->writeString(304, m_labelStyle);
  filer->writeString(305, m_sectionStyle);
  grdx::writeIds(filer, 90, 340, liveIds(m_lines));
  return filer->filerStatus();
}

Pwdb::Status GrdxDbSampleLineGroup::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  if (!filer->atSubclassData(L"GrdxDbSampleLineGroup")) return Pwdb::eInvalidDxfCode;
  grdx::GroupReader r(filer);
  int version = 0;
  std::wstring name, description, layer, lineStyle, labelStyle, sectionStyle;
  PwDbObjectId alignment;
  std::vector<PwDbObjectId> lines;
  // Everything is read into locals and the first group that doesn't fit ends the reading, so a bad
  // record leaves the members below untouched. Versions above the current one are not refused,
  // only those below 1.
  if (!r.integer(70, &version) || version < 1 || !r.text(300, &name) || !r.text(301, &description) ||
      !r.id(340, &alignment) || !r.text(302, &layer) || !r.text(303, &lineStyle) || !r.text(304, &labelStyle) ||
      !r.text(305, &sectionStyle) || !r.ids(90, 340, &lines))
    return Pwdb::eInvalidDxfCode;
  m_name = name;
  m_description = description;
  m_alignment = alignment;
  m_layer = layer;
  m_lineStyle = lineStyle;
  m_labelStyle = labelStyle;
  m_sectionStyle = sectionStyle;
  m_lines = std::move(lines);
  return Pwdb::eOk;
}

void GrdxDbSampleLineGroup::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"name", m_name);
  grdx::dumpText(dumper, L"description", m_description);
  grdx::dumpIds(dumper, L"alignment", {m_alignment});
  grdx::dumpText(dumper, L"layer", m_layer);
  grdx::dumpText(dumper, L"sample line style", m_lineStyle);
  grdx::dumpText(dumper, L"label style", m_labelStyle);
  grdx::dumpText(dumper, L"section style", m_sectionStyle);
  grdx::dumpIds(dumper, L"sample lines", m_lines);
}
