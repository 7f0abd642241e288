// Sample-line groups: none yet, so the collection is empty.
#include "grdx/civil_access.h"
#include "grdx/com_objects.h"

namespace grdx {
namespace {

class SampleLineGroups : public ComObject<IGrdxSampleLineGroups> {
 public:
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT Item(VARIANT, IGrdxSampleLineGroup** group) override {
    if (group) *group = nullptr;
    return E_INVALIDARG;
  }
};

}  // namespace

HRESULT makeSampleLineGroups(PwDbObjectId, IGrdxSampleLineGroups** out) {
  return handOut<IGrdxSampleLineGroups>(new SampleLineGroups, out);
}

}  // namespace grdx
