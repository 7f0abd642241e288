// The axis of the volume procedures built from an alignment's elements.
#pragma once

#include <memory>

#include "common/core/civil_records.h"
#include "volume/core/volume_records.h"

namespace vol {

// The plug-in's element record for an element with its stations.
std::unique_ptr<taxelREB> axisElement(const taxel& t, double startStation, double endStation);

// Appends one axis with an empty name: the elements in order, each with its start and
// end station counted from the alignment's start station.
void convertAlignmentElements(AxisList& axes, const TaxelArray& elements, double startStation);

}  // namespace vol
