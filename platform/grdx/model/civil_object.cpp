/*
 * Filters object ids down to those that still name a live object and files, reads and dumps the
 * shared name and description.
 */
#include "grdx/model/civil_object.h"

#include "grdx/model/civil_dump.h"
#include "pwsdk/dxf/dxf_filer.h"

namespace grdx {

std::vector<PwDbObjectId> liveIds(const std::vector<PwDbObjectId>& ids) {
  std::vector<PwDbObjectId> live;
  for (PwDbObjectId id : ids)
    if (id.isValid() && !id.isErased()) live.push_back(id);
  return live;
}

PwDbObjectId liveOrNull(PwDbObjectId id) { return id.isValid() && !id.isErased() ? id : PwDbObjectId(); }

void NameAndDescription::write(PwDbDxfFiler* filer) const {
  filer->writeString(300, name);
  filer->writeString(301, description);
}

// Stops at the first failure, possibly with the name already replaced, so callers should read into
// a local copy.
bool NameAndDescription::read(GroupReader& reader) { return reader.text(300, &name) && reader.text(301, &description); }

void NameAndDescription::dump(PwDbDumper& dumper) const {
  dumpText(dumper, L"name", name);
  dumpText(dumper, L"description", description);
}

}  // namespace grdx
