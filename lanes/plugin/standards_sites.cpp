/*
 * Works on the site tree before and after the category dialogs. filterSiteTree prunes it in place
 * and deletes what it removes; storeChangedRecords only reads it and writes the marked alignments
 * back to the drawing.
 */
#include "lanes/plugin/standards_sites.h"

#include "com/comptr.h"
#include "lanes/plugin/alignment_store.h"
#include "lanes/plugin/lane_helpers.h"
#include "lanes/plugin/standard_report.h"
#include "libs/civil/gwx_velmlib.h"

namespace lanes {

void filterSiteTree(CPtrArray& sites) {
  for (INT_PTR s = sites.GetSize() - 1; s >= 0; --s) {
    tsite* site = static_cast<tsite*>(sites[s]);
    for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a) {
      talignment* alignment = site->alignments[a];
      // Counting down keeps the indices still to come valid after RemoveAt. With kinds 0, 1, 0 the
      // entries 2 and 0 go and 1 stays.
      for (INT_PTR p = alignment->profiles.GetSize() - 1; p >= 0; --p) {
        if (alignment->profiles[p]->kind != 0) continue;
        delete alignment->profiles[p];
        alignment->profiles.RemoveAt(p);
      }
    }
    if (site->alignments.IsEmpty()) {
      delete site;
      sites.RemoveAt(s);
    }
  }
}

void storeChangedRecords(CPtrArray& sites) {
  for (INT_PTR s = 0; s < sites.GetSize(); ++s) {
    const tsite* site = static_cast<tsite*>(sites[s]);
    for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a) {
      const talignment* alignment = site->alignments[a];
      if (alignment->mark != 1) continue;
      IGrdxDocument* document = nullptr;
      if (zarn_gwx_getGrdxObject(&document, nullptr) > 0) {
        CComPtr<IGrdxAlignment> object = alignmentFromHandle(alignment->handle);
        if (object) setAlignmentDesignSpeed(object, recordNumber(alignment->standard[kDesignSpeed]));
        // The reference is dropped before the connection it came from is released; left to the
        // destructor, it would go only afterwards. Without a connection the design speed is
        // skipped, but the record below is still written.
        object.Release();
        zarn_gwx_releaseGrdxObject();
      }
      writeAlignmentStandard(alignment->handle, alignment->standard);
    }
  }
}

}  // namespace lanes
