/*
 * Keeps a site as a database object holding ids of its alignments and feature lines, and files it
 * to DXF and back. Changes go through a write check, and a refused one leaves the site as it was.
 * The writer and the reader must agree on the order of the groups, with the feature lines last.
 */
#include "grdx/site_object.h"

#include "grdx/civil_classes.h"
#include "grdx/civil_dump.h"
#include "grdx/group_reader.h"
#include "pwsdk/dxf_filer.h"

namespace {
PwRxObject* makeSite() { return new GrdxDbSite; }
}  // namespace

PwRxClass* GrdxDbSite::desc() {
  static PwRxClass* cls =
      newPwRxClass(L"GrdxDbSite", L"PwDbObject", 0, 0, 0, &makeSite, L"GRDX_SITE", grdx::kCivilAppName);
  return cls;
}

Pwdb::Status GrdxDbSite::setName(const std::wstring& name) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_name = name;
  return es;
}

Pwdb::Status GrdxDbSite::setDescription(const std::wstring& description) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_description = description;
  return es;
}

Pwdb::Status GrdxDbSite::addAlignment(PwDbObjectId id) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_alignments.push_back(id);
  return es;
}

Pwdb::Status GrdxDbSite::addFeatureLine(PwDbObjectId id) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_featureLines.push_back(id);
  return es;
}

Pwdb::Status GrdxDbSite::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbObject::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  filer->writeSubclassMarker(L"GrdxDbSite");
  filer->writeInt16(70, grdx::kFilingVersion);
  filer->writeString(300, m_name);
  filer->writeString(301, m_description);
  std::vector<PwDbObjectId> live;
  // Null and erased ids stay in the member and are only left out of the record.
  for (PwDbObjectId id : m_alignments)
    if (id.isValid() && !id.isErased()) live.push_back(id);
  grdx::writeIds(filer, 90, 340, live);
  // Without this the alignments would be filed a second time among the feature lines.
  live.clear();
  for (PwDbObjectId id : m_featureLines)
    if (id.isValid() && !id.isErased()) live.push_back(id);
  grdx::writeIds(filer, 91, 340, live);
  return filer->filerStatus();
}

Pwdb::Status GrdxDbSite::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  if (!filer->atSubclassData(L"GrdxDbSite")) return Pwdb::eInvalidDxfCode;
  grdx::GroupReader r(filer);
  int version = 0;
  std::wstring name, description;
  std::vector<PwDbObjectId> alignments, featureLines;
  // The feature lines may be missing: a record that ends after the alignments is accepted and
  // gives a site without any. If something does follow, it must be the 91 list. The members are
  // set only after the whole record has been read, so a refused one changes nothing.
  if (!r.integer(70, &version) || version < 1 || !r.text(300, &name) || !r.text(301, &description) ||
      !r.ids(90, 340, &alignments) || (!r.atEnd() && !r.ids(91, 340, &featureLines)))
    return Pwdb::eInvalidDxfCode;
  m_name = name;
  m_description = description;
  m_alignments = std::move(alignments);
  m_featureLines = std::move(featureLines);
  return Pwdb::eOk;
}

void GrdxDbSite::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"name", m_name);
  grdx::dumpText(dumper, L"description", m_description);
  grdx::dumpIds(dumper, L"alignments", m_alignments);
  // A site without feature lines gets no such entry in the dump, while the alignments are passed
  // on even when there are none.
  if (!m_featureLines.empty()) grdx::dumpIds(dumper, L"feature lines", m_featureLines);
}
