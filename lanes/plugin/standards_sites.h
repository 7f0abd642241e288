// The site tree of the standards check: what the category dialogs offer, and the
// records they changed stored back.
#pragma once

#include "mfc/coll.h"

namespace lanes {

// Profiles the check cannot use and sites left without alignments leave the tree.
void filterSiteTree(CPtrArray& sites);

// Stores the record of every alignment the dialogs changed (marked 1): its design speed
// on the alignment, the other fields in its record set.
void storeChangedRecords(CPtrArray& sites);

}  // namespace lanes
