/*
 * Holds one static definition that keeps its state between calls, and reloads it to regenerate a
 * hatch.
 */
#include "hatchpoly/plugin/hatch_instance.h"

namespace hatchpoly {

CHatchPoly& hatchPolyInstance() {
  static CHatchPoly instance(kHatchPolyKey);
  return instance;
}

int remakeHatchPolyFromWorkingRecord() {
  CHatchPoly& hatch = hatchPolyInstance();
  // The mode is not part of any record, so loading leaves it alone and it is still 2 on the shared
  // object afterwards.
  hatch.mode = 2;
  hatch.copyFromDCT_LDD();
  return hatch.createHatchPoly();
}

}  // namespace hatchpoly
