// A point: a drawing entity in model space ("GRDX_COGO_POINT") with the number the
// civil model gave it, a name, a description, its location and its two styles.
#pragma once

#include <string>

#include "grdx/civil_object.h"
#include "pwsdk/db_entity.h"

class GrdxDbCogoPoint : public grdx::NamedObject<PwDbEntity> {
  PWRX_DECLARE_MEMBERS(GrdxDbCogoPoint)

 public:
  GrdxDbCogoPoint();

  int number() const { return m_number; }
  Pwdb::Status setNumber(int number);
  PwGePoint3d location() const { return m_location; }
  // eInvalidInput for a coordinate that is no finite number.
  Pwdb::Status setLocation(const PwGePoint3d& location);
  const std::wstring& styleName() const { return m_style; }
  Pwdb::Status setStyleName(const std::wstring& style);
  const std::wstring& labelStyleName() const { return m_labelStyle; }
  Pwdb::Status setLabelStyleName(const std::wstring& style);

  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  int m_number = 0;
  PwGePoint3d m_location;
  std::wstring m_style = L"Standard";
  std::wstring m_labelStyle = L"Standard";
};
