// A point group ("GRDX_POINT_GROUP"): a name, a description, the include-numbers text
// that says which points it holds (see point_number_query.h), and the styles it shows
// its points with while its overrides are on. Point groups live in a dictionary of the
// civil model's root (civil_root.h) under keys that keep them in the order they were
// added.
#pragma once

#include <string>

#include "grdx/model/civil_object.h"
#include "pwsdk/db/db_object.h"

class GrdxDbPointGroup : public grdx::NamedObject<PwDbObject> {
  PWRX_DECLARE_MEMBERS(GrdxDbPointGroup)

 public:
  GrdxDbPointGroup();

  const std::wstring& includeNumbers() const { return m_include; }
  // eInvalidInput, changing nothing, for text that is no list of numbers and ranges.
  Pwdb::Status setIncludeNumbers(const std::wstring& numbers);
  bool overridePointStyle() const { return m_overrideStyle; }
  bool overrideLabelStyle() const { return m_overrideLabelStyle; }
  Pwdb::Status setOverrides(bool pointStyle, bool labelStyle);
  const std::wstring& pointStyleName() const { return m_style; }
  Pwdb::Status setPointStyleName(const std::wstring& style);
  const std::wstring& labelStyleName() const { return m_labelStyle; }
  Pwdb::Status setLabelStyleName(const std::wstring& style);

  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  std::wstring m_include;
  bool m_overrideStyle = false;
  bool m_overrideLabelStyle = false;
  std::wstring m_style = L"Standard";
  std::wstring m_labelStyle = L"Standard";
};
