// The model object of a drawing's civil model: the style collections, the creation
// settings, the alignments that belong to no site and the numbering of sites. It lives
// under the civil model's root (civil_root.h); the sites live in a dictionary beside
// it, under keys that keep them in the order they were added.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "grdx/model/grdx_types.h"
#include "pwsdk/db/db_object.h"

class GrdxDbModel : public PwDbObject {
  PWRX_DECLARE_MEMBERS(GrdxDbModel)

 public:
  static constexpr const wchar_t* kStandardStyle = L"Standard";

  GrdxDbModel();

  const std::vector<std::wstring>& styles(GrdxStyleKind kind) const;
  // Appends a style (write open); eDuplicateKey when the collection has the name.
  Pwdb::Status addStyle(GrdxStyleKind kind, const std::wstring& name);

  const std::wstring& defaultValue(GrdxDefault which) const;
  Pwdb::Status setDefault(GrdxDefault which, const std::wstring& value);

  const std::vector<PwDbObjectId>& sitelessAlignments() const { return m_siteless; }
  Pwdb::Status addSitelessAlignment(PwDbObjectId id);

  // The key of the next site (write open): numbers that sort in the order of adding.
  Pwdb::Status takeSiteKey(std::wstring* key);

  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  std::array<std::vector<std::wstring>, kGrdxStyleKindCount> m_styles;
  std::array<std::wstring, kGrdxDefaultCount> m_defaults;
  std::vector<PwDbObjectId> m_siteless;
  int m_nextSite = 1;
};
