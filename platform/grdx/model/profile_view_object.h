// A profile view: a drawing entity in model space placed at an origin, showing the
// profiles of one alignment. It keeps, for each profile, whether it draws it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grdx/model/civil_object.h"
#include "pwsdk/db/db_entity.h"

class GrdxDbProfileView : public grdx::NamedObject<PwDbEntity> {
  PWRX_DECLARE_MEMBERS(GrdxDbProfileView)

 public:
  GrdxDbProfileView();

  const std::wstring& styleName() const { return m_style; }
  const std::wstring& bandSetName() const { return m_bandSet; }
  Pwdb::Status setStyles(const std::wstring& style, const std::wstring& bandSet);
  PwGePoint3d origin() const { return m_origin; }
  Pwdb::Status setOrigin(const PwGePoint3d& origin);
  PwDbObjectId alignmentId() const { return m_alignment; }
  Pwdb::Status setAlignmentId(PwDbObjectId id);

  // Whether the view draws a profile (false for a profile it was never told of).
  bool displays(PwDbObjectId profile) const;
  Pwdb::Status setDisplay(PwDbObjectId profile, bool display);

  void plot(PwDbPlotContext& context) const override;
  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  std::wstring m_style;
  std::wstring m_bandSet;
  PwGePoint3d m_origin;
  PwDbObjectId m_alignment;
  std::vector<std::pair<PwDbObjectId, bool>> m_display;
};
