// The horizontal geometry of an alignment read through the civil automation: its
// entities in chain order, each by its type's table of pieces (lines, arcs, entry,
// exit and single spirals), into element records, and where asked into polyline
// vertices with bulges (spirals approximated in steps of about 5 m).
#pragma once

#include "grdx/automation/alignment_interfaces.h"
#include "common/core/civil_records.h"
#include "pwsdk/db/ge_array.h"

namespace velm {

// elements (emptied first, records deleted) and vertices (emptied first) may each be
// null. Returns the number of entities visited in chain order, also those of a type
// that gives no record; 0 without an alignment or entities. startStation, when given,
// receives the alignment's start station.
int readHorizontalElements(IGrdxAlignment* alignment, double* startStation, CPtrArray* elements,
                           PwGePoint3dArray* vertices);

}  // namespace velm
