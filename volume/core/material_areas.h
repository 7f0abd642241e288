// Cutting a position's section polygons out of the section lines that its boundaries
// name, station by station.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "volume/core/section_polygons.h"
#include "volume/core/volume_records.h"

namespace vol {

// The section values of the six lines a station record's boundaries name: upper
// lines 1 and 2, lower lines 1 and 2, left and right limit; null where none is named
// or found.
struct LineSlots {
  const SectionValues* slot[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};

// The sections of a run's section lines by line number (trimmed) and station, so that
// a station record finds its sections without going through every line. It points into
// the lines: they must outlive it and stay as they are.
class SectionIndex {
 public:
  explicit SectionIndex(const tVolumeData& data);
  // Of the sections of the lines numbered id (trimmed) within kSectionMatchTolerance of
  // the station, the last in line and section order; null when id is empty or none lies
  // there.
  const SectionValues* at(const CString& id, double station) const;

 private:
  struct Entry {
    double station;
    size_t order;  // place in line and section order
    const SectionValues* values;
  };
  std::unordered_map<std::wstring, std::vector<Entry>> m_byNumber;  // each by station, then order
};

// Finds the slots of a station record: a bound's identifier (trimmed) names every
// section line with that number; the section within kSectionMatchTolerance of the
// station counts, and a later match replaces an earlier one.
LineSlots findLineSlots(const tProf& record, const SectionIndex& sections);
LineSlots findLineSlots(const tProf& record, const tVolumeData& data);

// The geometry input of one station record. Pairs holding a reserved value are no
// points and are left out, as is a lone value at the end of a list.
tSectionBounds fillSectionBounds(double koel, const tProf& record, const LineSlots& slots);

// Replaces every station record's values by its polygons, each closed by its first
// point and ended by the no-value pair; (0) when there is none. Returns 1.
int buildMaterialAreas(tPosition& position, const tVolumeData& data, const SectionIndex& sections);
int buildMaterialAreas(tPosition& position, const tVolumeData& data);

}  // namespace vol
