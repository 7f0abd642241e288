// A profile: a drawing entity in model space that holds the vertical geometry of one
// alignment (its PVIs), its name, description, type and style.
#pragma once

#include <string>

#include "grdx/model/civil_object.h"
#include "grdx/geom/vertical_profile.h"
#include "pwsdk/db/db_entity.h"

class GrdxDbProfile : public grdx::NamedObject<PwDbEntity> {
  PWRX_DECLARE_MEMBERS(GrdxDbProfile)

 public:
  GrdxDbProfile();

  const std::wstring& styleName() const { return m_style; }
  Pwdb::Status setStyleName(const std::wstring& style);
  int type() const { return m_type; }
  Pwdb::Status setType(int type);
  PwDbObjectId alignmentId() const { return m_alignment; }
  Pwdb::Status setAlignmentId(PwDbObjectId id);

  const grdx::geom::VerticalProfile& geometry() const { return m_geometry; }
  // Index of the new PVI; eInvalidInput (and -1) when it is refused.
  Pwdb::Status addPvi(const grdx::geom::Pvi& pvi, int* index);
  Pwdb::Status removePvi(int index);

  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  std::wstring m_style;
  int m_type = 1;
  PwDbObjectId m_alignment;
  grdx::geom::VerticalProfile m_geometry;
};
