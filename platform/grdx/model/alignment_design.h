// What an alignment carries for road design beside its plan geometry: its superelevation
// rows and its design speeds. They live in the alignment's extension dictionary under
// "GRDX_DESIGN", as an object of the class "GRDX_ALIGNMENT_DESIGN", so they go with the
// alignment into the drawing file and are erased with it.
#pragma once

#include <vector>

#include "grdx/corridor/superelevation.h"
#include "pwsdk/db/db_object.h"

namespace grdx {

// A design speed, km/h, that holds from its station on.
struct DesignSpeed {
  double station = 0.0;
  double speed = 0.0;
  friend bool operator==(const DesignSpeed&, const DesignSpeed&) = default;
};

struct AlignmentDesign {
  std::vector<corridor::SuperelevationRow> superelevation;
  std::vector<DesignSpeed> designSpeeds;  // ascending by station
};

// The design of an alignment (empty when none was set). False when the id names no
// alignment that can be opened.
bool readAlignmentDesign(PwDbObjectId alignment, AlignmentDesign* design);
// Replaces it. eInvalidInput for rows that checkSuperelevation refuses or speeds that are
// no number; nothing changes then.
Pwdb::Status writeAlignmentDesign(PwDbObjectId alignment, const AlignmentDesign& design);

}  // namespace grdx

class GrdxDbAlignmentDesign : public PwDbObject {
  PWRX_DECLARE_MEMBERS(GrdxDbAlignmentDesign)

 public:
  static constexpr const wchar_t* kKey = L"GRDX_DESIGN";

  GrdxDbAlignmentDesign();
  const grdx::AlignmentDesign& design() const { return m_design; }
  Pwdb::Status setDesign(const grdx::AlignmentDesign& design);

  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  grdx::AlignmentDesign m_design;
};
