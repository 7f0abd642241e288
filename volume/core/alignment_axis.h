// The axis of the volume procedures built from an alignment's elements.
#pragma once

#include "libs/civil/core/civil_records.h"
#include "volume/core/volume_records.h"

namespace vol {

// Appends one axis with an empty name: the elements in order, each with its start and
// end station counted from the alignment's start station.
void convertAlignmentElements(AxisList& axes, const TaxelArray& elements, double startStation);

}  // namespace vol
