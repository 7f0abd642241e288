#include "grdx/automation/civil_model.h"

#include "grdx/model/alignment_object.h"
#include "grdx/model/civil_access.h"

namespace grdx {

HRESULT addAlignmentEntity(IGrdxAlignment* alignment, const geom::AlignmentEntity& entity, LONG previousId, LONG* id) {
  if (!alignment) return E_POINTER;
  LONGLONG raw = 0;
  HRESULT hr = alignment->get_ObjectId(&raw);
  if (FAILED(hr)) return hr;
  PwDbObjectId objectId;
  objectId.setFromOldId(raw);
  int added = 0;
  hr = writeObject<GrdxDbAlignment>(objectId, [&](GrdxDbAlignment& a) {
    return a.addEntity(entity, static_cast<int>(previousId), &added) == Pwdb::eOk ? S_OK : E_INVALIDARG;
  });
  if (SUCCEEDED(hr) && id) *id = added;
  return hr;
}

}  // namespace grdx
