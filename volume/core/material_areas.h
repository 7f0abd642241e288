// Cutting a position's section polygons out of the section lines that its boundaries
// name, station by station.
#pragma once

#include "volume/core/section_polygons.h"
#include "volume/core/volume_records.h"

namespace vol {

// The section values of the six lines a station record's boundaries name: upper
// lines 1 and 2, lower lines 1 and 2, left and right limit; null where none is named
// or found.
struct LineSlots {
  const SectionValues* slot[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};

// Finds the slots of a station record: a bound's identifier (trimmed) names every
// section line with that number; the section within kSectionMatchTolerance of the
// station counts, and a later match replaces an earlier one.
LineSlots findLineSlots(const tProf& record, const tVolumeData& data);

// The geometry input of one station record. Pairs holding a reserved value are no
// points and are left out, as is a lone value at the end of a list.
tSectionBounds fillSectionBounds(double koel, const tProf& record, const LineSlots& slots);

// Replaces every station record's values by its polygons, each closed by its first
// point and ended by the no-value pair; (0) when there is none. Returns 1.
int buildMaterialAreas(tPosition& position, const tVolumeData& data);

}  // namespace vol
