// A site: a name, a description, its alignments and its feature lines in the order they
// were added.
#pragma once

#include <string>
#include <vector>

#include "pwsdk/db_object.h"

// Refers to its alignments and feature lines by id and does not own them, so a listed object may
// have been erased since; check each id before use.
class GrdxDbSite : public PwDbObject {
  PWRX_DECLARE_MEMBERS(GrdxDbSite)

 public:
  const std::wstring& name() const { return m_name; }
  Pwdb::Status setName(const std::wstring& name);
  const std::wstring& description() const { return m_description; }
  Pwdb::Status setDescription(const std::wstring& description);

  // Refers to the member itself, so adding an alignment while looping over the list can invalidate
  // the loop's iterators.
  const std::vector<PwDbObjectId>& alignments() const { return m_alignments; }
  Pwdb::Status addAlignment(PwDbObjectId id);
  const std::vector<PwDbObjectId>& featureLines() const { return m_featureLines; }
  Pwdb::Status addFeatureLine(PwDbObjectId id);

  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  std::wstring m_name;
  std::wstring m_description;
  std::vector<PwDbObjectId> m_alignments;
  std::vector<PwDbObjectId> m_featureLines;
};
