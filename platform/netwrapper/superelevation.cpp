/*
 * Looks up an alignment by the handle text it was made with, afresh in the host's working drawing
 * at each call, and copies its superelevation rows into heap elements that then belong to the
 * caller.
 */
#include "netwrapper/superelevation.h"

#include <memory>
#include <vector>

#include "grdx/model/alignment_design.h"
#include "pwsdk/database.h"

CZRK_SuperElevation::CZRK_SuperElevation(const wchar_t* alignmentHandle)
    : m_handle(alignmentHandle ? alignmentHandle : L"") {}

int CZRK_SuperElevation::GetSuperElevations(ZrkSuperElevationDataElement*** elements) const {
  if (!elements) return 0;
  *elements = nullptr;
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  const PwDbHandle handle(m_handle.c_str());
  PwDbObjectId id;
  if (!db || m_handle.empty() || db->getPwDbObjectId(id, false, handle) != Pwdb::eOk) return 0;
  grdx::AlignmentDesign design;
  if (!grdx::readAlignmentDesign(id, &design) || design.superelevation.empty()) return 0;
  const std::size_t count = design.superelevation.size();
  auto array = std::make_unique<ZrkSuperElevationDataElement*[]>(count);
  // The vector and the array's smart pointer own the memory until every row is made, so an
  // allocation that throws midway leaks nothing; the releases in the second loop cannot throw.
  std::vector<std::unique_ptr<ZrkSuperElevationDataElement>> made;
  for (std::size_t k = 0; k < count; ++k) {
    const grdx::corridor::SuperelevationRow& r = design.superelevation[k];
    made.push_back(std::make_unique<ZrkSuperElevationDataElement>(
        ZrkSuperElevationDataElement{static_cast<long long>(k), r.station, r.left, r.right}));
  }
  for (std::size_t k = 0; k < count; ++k) array[k] = made[k].release();
  *elements = array.release();
  return static_cast<int>(count);
}
