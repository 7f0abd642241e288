// A site: a name, a description, its alignments and its feature lines in the order they
// were added.
#pragma once

#include <string>
#include <vector>

#include "grdx/model/civil_object.h"
#include "pwsdk/db/db_object.h"

class GrdxDbSite : public grdx::NamedObject<PwDbObject> {
  PWRX_DECLARE_MEMBERS(GrdxDbSite)

 public:
  const std::vector<PwDbObjectId>& alignments() const { return m_alignments; }
  Pwdb::Status addAlignment(PwDbObjectId id);
  const std::vector<PwDbObjectId>& featureLines() const { return m_featureLines; }
  Pwdb::Status addFeatureLine(PwDbObjectId id);

  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  std::vector<PwDbObjectId> m_alignments;
  std::vector<PwDbObjectId> m_featureLines;
};
