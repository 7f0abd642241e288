/*
 * Reads the stored lanes of one alignment under a quiet document lock and packs them into an array
 * of VARIANTs, one row per lane with its number, label, width and driving value as columns.
 */
#include "lanes/plugin/lanes_export.h"

#include <algorithm>

#include "common/plugin/entity_pick.h"
#include "lanes/plugin/alignment_store.h"
#include "text/encoding.h"

namespace lanes {

int getLanesArray(const char* alignmentHandle, SAFEARRAY** lanes) {
  if (lanes == nullptr) return 0;
  const reb::CurrentDocumentLock lock(reb::LockRefusal::kQuiet);
  if (!lock.locked()) return 0;
  const CString handle(AnsiToWide(alignmentHandle ? alignmentHandle : "").c_str());
  LaneList list;
  const int read = readAlignmentLanes(handle, list);
  const SAFEARRAYBOUND bounds[2] = {{ULONG(list.count()), 0}, {4, 0}};
  SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
  for (size_t i = 0; array && i < list.count(); ++i) {
    const CComVariant values[4] = {CComVariant(int(std::wcstol(list.numbers[i].c_str(), nullptr, 10))),
                                   CComVariant(list.labels[i].c_str()), CComVariant(parseDecimal(list.widths[i])),
                                   CComVariant(int(std::wcstol(list.driving[i].c_str(), nullptr, 10)))};
    for (LONG column = 0; column < 4; ++column) {
      const LONG at[2] = {LONG(i), column};
      SafeArrayPutElement(array, at, &values[column]);
    }
  }
  if (array) {
    // SafeArrayCopy allocates a separate array for the caller, so the local one is destroyed here.
    SafeArrayCopy(array, lanes);
    SafeArrayDestroy(array);
  }
  // A malformed list reports the lanes it did yield; other negative results become 0.
  return read == kLanesMalformed ? int(list.count()) : std::max(read, 0);
}

}  // namespace lanes
