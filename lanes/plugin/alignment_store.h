// Per-alignment design data in the drawing: name and site, lanes, the lane build's
// settings, the design-standard fields. Each alignment's records lie in the dictionary
// "GWX_HALIGN_" + its handle text under the named-objects dictionary.
#pragma once

#include "lanes/core/widening.h"
#include "common/core/civil_records.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"

namespace lanes {

// Read codes of readAlignmentLanes.
enum LanesReadError : int {
  kLanesNoNamedObjects = -1,
  kLanesNoDictionary = -2,
  kLanesNoRecord = -3,
  kLanesNotReadable = -4,
  kLanesMalformed = -5,
};

// Adds the stored lanes to `lanes`, ordered by lane number (equal numbers in stored
// order). The number read, or a read code; with kLanesMalformed the complete lanes are
// in the list all the same.
int readAlignmentLanes(const CString& handle, LaneList& lanes);
// Stores the lanes in list order. The count written; 0 without the alignment's
// dictionary (not created here); -1 when the drawing refuses the record.
int writeAlignmentLanes(const CString& handle, const LaneList& lanes);

// Fields 0 to 8 of the design-standard record: the stored texts, and the alignment's
// design speed (field 8) through the cached civil connection.
void readAlignmentStandard(const CString& handle, CString (&record)[kStandardValueCount]);
// Stores the non-empty fields 0 to 7; field 8 becomes the alignment's design speed.
int writeAlignmentStandard(const CString& handle, const CString (&record)[kStandardValueCount]);

// The site tree with every alignment's stored data; the result of zarn_gwx_getsites.
int collectSitesAndAlignments(CPtrArray& sites);
// Keeps the record sets in step with the alignments of the tree: new ones get NAME and
// SITE, a set left under a vanished handle moves to the alignment of its name and site,
// sets of alignments that are gone are erased.
int syncAlignmentRecords(const CPtrArray& sites);

// Text forms shared by the store and the lane build.
std::wstring realText(double value);  // "%f"
LaneList laneListOf(const talignment& alignment);
void setLaneArrays(talignment& alignment, const LaneList& lanes);

}  // namespace lanes
