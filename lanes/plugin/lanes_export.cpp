#include "lanes/plugin/lanes_export.h"

#include <algorithm>

#include "lanes/plugin/alignment_store.h"
#include "pwsdk/ed/docman.h"

namespace lanes {

int getLanesArray(const char* alignmentHandle, SAFEARRAY** lanes) {
  PwApDocManager* manager = pwDocManagerPtr();
  PwApDocument* document = manager ? manager->curDocument() : nullptr;
  if (document == nullptr || lanes == nullptr) return 0;
  manager->lockDocument(document, PwAp::kWrite, nullptr, nullptr, false);
  CString handle;
  for (const char* c = alignmentHandle; c && *c; ++c) handle += wchar_t(static_cast<unsigned char>(*c));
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
    SafeArrayCopy(array, lanes);
    SafeArrayDestroy(array);
  }
  manager->unlockDocument(document);
  return read == kLanesMalformed ? int(list.count()) : std::max(read, 0);
}

}  // namespace lanes
