// An assembly as a drawing object: a dictionary of the civil model's root
// (civil_root.h) holds one "GRDX_ASSEMBLY" object per assembly name; corridor regions
// name theirs by id.
#pragma once

#include "grdx/model/civil_object.h"
#include "grdx/corridor/assembly.h"
#include "pwsdk/db/db_object.h"

class GrdxDbAssembly : public grdx::NamedObject<PwDbObject> {
  PWRX_DECLARE_MEMBERS(GrdxDbAssembly)

 public:
  GrdxDbAssembly();
  const grdx::corridor::Assembly& assembly() const { return m_assembly; }
  // eInvalidInput for an assembly that checkAssembly refuses.
  Pwdb::Status setAssembly(const grdx::corridor::Assembly& assembly);

  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  grdx::corridor::Assembly m_assembly;
};
