/*
 * Keeps a site's alignments and feature lines as two separate id lists in order of adding, and
 * saves, loads and dumps them with its name and description. Adding needs write access and does
 * not look for duplicates.
 */
#include "grdx/model/site_object.h"

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/group_reader.h"
#include "pwsdk/dxf/dxf_filer.h"

namespace {
PwRxObject* makeSite() { return new GrdxDbSite; }
}  // namespace

PwRxClass* GrdxDbSite::desc() {
  static PwRxClass* cls =
      newPwRxClass(L"GrdxDbSite", L"PwDbObject", 0, 0, 0, &makeSite, L"GRDX_SITE", grdx::kCivilAppName);
  return cls;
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
  grdx::writeClassStart(filer, L"GrdxDbSite");
  m_named.write(filer);
  grdx::writeIds(filer, 90, 340, grdx::liveIds(m_alignments));
  // Both lists write their ids under code 340; the count codes, 90 and 91, and the order keep them
  // apart.
  grdx::writeIds(filer, 91, 340, grdx::liveIds(m_featureLines));
  return filer->filerStatus();
}

Pwdb::Status GrdxDbSite::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  grdx::NameAndDescription named;
  std::vector<PwDbObjectId> alignments, featureLines;
  // A record may end after the alignments. It then loads with no feature lines, but a second list
  // that is present must read correctly.
  if (!r.classStart(L"GrdxDbSite") || !named.read(r) || !r.ids(90, 340, &alignments) ||
      (!r.atEnd() && !r.ids(91, 340, &featureLines)))
    return Pwdb::eInvalidDxfCode;
  m_named = std::move(named);
  m_alignments = std::move(alignments);
  m_featureLines = std::move(featureLines);
  return Pwdb::eOk;
}

void GrdxDbSite::dumpFields(PwDbDumper& dumper) const {
  m_named.dump(dumper);
  grdx::dumpIds(dumper, L"alignments", m_alignments);
  // The heading appears only for a site that has feature lines.
  if (!m_featureLines.empty()) grdx::dumpIds(dumper, L"feature lines", m_featureLines);
}
