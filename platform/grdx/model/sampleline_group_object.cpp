/*
 * Holds a sample-line group's alignment, layer, style names and ordered list of sample lines, and
 * saves, loads and dumps them. Changes go through a write check first. The stored list keeps ids
 * as they were added, while the live lookups answer from an index brought up to date from that
 * list on each call.
 */
#include "grdx/model/sampleline_group_object.h"

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/group_reader.h"
#include "grdx/model/sampleline_object.h"
#include "pwsdk/db/dump.h"
#include "pwsdk/dxf/dxf_filer.h"

namespace {

PwRxObject* makeGroup() { return new GrdxDbSampleLineGroup; }

}  // namespace

PwRxClass* GrdxDbSampleLineGroup::desc() {
  // The class is registered on the first call; later calls return the same pointer.
  static PwRxClass* cls = newPwRxClass(L"GrdxDbSampleLineGroup", L"PwDbObject", 0, 0, 0, &makeGroup,
                                       L"GRDX_SAMPLE_LINE_GROUP", grdx::kCivilAppName);
  return cls;
}

GrdxDbSampleLineGroup::GrdxDbSampleLineGroup() = default;

Pwdb::Status GrdxDbSampleLineGroup::setAlignmentId(PwDbObjectId id) {
  return grdx::setChecked(*this, m_alignment, id);
}

Pwdb::Status GrdxDbSampleLineGroup::setLayerAndStyles(const std::wstring& layer, const std::wstring& sampleLineStyle,
                                                      const std::wstring& labelStyle, const std::wstring& sectionStyle) {
  // One check covers all four texts, so they change together or not at all.
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_layer = layer;
  m_lineStyle = sampleLineStyle;
  m_labelStyle = labelStyle;
  m_sectionStyle = sectionStyle;
  return es;
}

Pwdb::Status GrdxDbSampleLineGroup::addSampleLine(PwDbObjectId id) {
  const Pwdb::Status es = assertWriteEnabled();
  // Appended as given, without a search for duplicates; the position records the order of adding.
  if (es == Pwdb::eOk) m_lines.push_back(id);
  return es;
}

const std::vector<PwDbObjectId>& GrdxDbSampleLineGroup::liveSampleLines() const {
  // The index gets the current list before each answer, since addSampleLine changes only m_lines.
  m_lineIndex.update(database(), m_lines);
  return m_lineIndex.live();
}

PwDbObjectId GrdxDbSampleLineGroup::liveSampleLineNamed(const std::wstring& name) const {
  m_lineIndex.update(database(), m_lines);
  return m_lineIndex.named(name);
}

Pwdb::Status GrdxDbSampleLineGroup::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbObject::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbSampleLineGroup");
  m_named.write(filer);
  filer->writeObjectId(340, grdx::liveOrNull(m_alignment));
  filer->writeString(302, m_layer);
  filer->writeString(303, m_lineStyle);
  filer->writeString(304, m_labelStyle);
  filer->writeString(305, m_sectionStyle);
  // Code 340 also carries the alignment, so the two are told apart by position: the alignment
  // comes before the texts, the lines after their count. Filtering happens on the way out only,
  // and m_lines itself is untouched.
  grdx::writeIds(filer, 90, 340, grdx::liveIds(m_lines));
  return filer->filerStatus();
}

Pwdb::Status GrdxDbSampleLineGroup::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  grdx::NameAndDescription named;
  std::wstring layer, lineStyle, labelStyle, sectionStyle;
  PwDbObjectId alignment;
  std::vector<PwDbObjectId> lines;
  // The chain stops at the first field that does not fit, and members are assigned only after all
  // of them have been read.
  if (!r.classStart(L"GrdxDbSampleLineGroup") || !named.read(r) || !r.id(340, &alignment) || !r.text(302, &layer) ||
      !r.text(303, &lineStyle) || !r.text(304, &labelStyle) || !r.text(305, &sectionStyle) || !r.ids(90, 340, &lines))
    return Pwdb::eInvalidDxfCode;
  m_named = std::move(named);
  m_alignment = alignment;
  m_layer = layer;
  m_lineStyle = lineStyle;
  m_labelStyle = labelStyle;
  m_sectionStyle = sectionStyle;
  m_lines = std::move(lines);
  // The old index was built from the list just replaced, so it is dropped with it.
  m_lineIndex.clear();
  return Pwdb::eOk;
}

void GrdxDbSampleLineGroup::dumpFields(PwDbDumper& dumper) const {
  m_named.dump(dumper);
  grdx::dumpIds(dumper, L"alignment", {m_alignment});
  grdx::dumpText(dumper, L"layer", m_layer);
  grdx::dumpText(dumper, L"sample line style", m_lineStyle);
  grdx::dumpText(dumper, L"label style", m_labelStyle);
  grdx::dumpText(dumper, L"section style", m_sectionStyle);
  grdx::dumpIds(dumper, L"sample lines", m_lines);
}
