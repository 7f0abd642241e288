/*
 * Replaces the values of each station record by the polygons cut from the section lines its bounds
 * name. An index over all sections comes first; each record then gets six slots from it,
 * fillSectionBounds turns these into lines, and processSectionPolygons cuts them. The slot order
 * ties findLineSlots to fillSectionBounds, so both must change together. The overloads without an
 * index build one per call, so several positions on the same data are better served by one shared
 * index.
 */
#include "volume/core/material_areas.h"

#include <algorithm>
#include <cmath>

namespace vol {

namespace {
std::wstring trimmed(const CString& text) {
  CString t(text);
  t.Trim();
  return t.str();
}

// The loop asks for a whole pair, so five values give at most two points. A null slot gives an
// empty line, which the polygon code takes as no line given.
SectionLine toLine(const SectionValues* values, double station) {
  SectionLine line;
  if (!values) return line;
  for (size_t i = 0; i + 1 < values->size(); i += 2) {
    const double y = (*values)[i], z = (*values)[i + 1];
    if (isReservedValue(y) || isReservedValue(z)) continue;
    line.push_back(SectionPoint{station, y, z});
  }
  return line;
}
}  // namespace

SectionIndex::SectionIndex(const tVolumeData& data) {
  size_t order = 0;
  for (const auto& line : data.lines) {
    const std::wstring number = trimmed(line->number);
    std::vector<Entry>* entries = number.empty() ? nullptr : &m_byNumber[number];
    for (const auto& s : line->sections) {
      // A station that is no number never lies within the tolerance of one.
      if (entries && std::isfinite(s->station)) entries->push_back(Entry{s->station, order, &s->values});
      // Sections that are not indexed are counted too, so the order stays the place in the whole
      // data and can settle which of two matches came later.
      ++order;
    }
  }
  // The binary search in at() depends on this order by station.
  for (auto& [number, entries] : m_byNumber)
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return a.station != b.station ? a.station < b.station : a.order < b.order;
    });
}

const SectionValues* SectionIndex::at(const CString& id, double station) const {
  const std::wstring wanted = trimmed(id);
  if (wanted.empty() || !std::isfinite(station)) return nullptr;
  const auto it = m_byNumber.find(wanted);
  if (it == m_byNumber.end()) return nullptr;
  const std::vector<Entry>& entries = it->second;
  // The window is wider than the tolerance, so that rounding never leaves a match out;
  // the test itself is the one on the difference.
  const double margin = 2 * kSectionMatchTolerance;
  auto e = std::lower_bound(entries.begin(), entries.end(), station - margin,
                            [](const Entry& a, double s) { return a.station < s; });
  const Entry* best = nullptr;
  // Entries run by station, so the last match met need not be the latest one: if order 7 lies just
  // before order 3 in the window, order 7 still wins.
  for (; e != entries.end() && e->station <= station + margin; ++e)
    if (std::fabs(e->station - station) < kSectionMatchTolerance && (!best || e->order > best->order)) best = &*e;
  return best ? best->values : nullptr;
}

LineSlots findLineSlots(const tProf& record, const SectionIndex& sections) {
  LineSlots s;
  s.slot[0] = sections.at(record.bounds[0].line1, record.station);
  s.slot[1] = sections.at(record.bounds[0].line2, record.station);
  s.slot[2] = sections.at(record.bounds[1].line1, record.station);
  s.slot[3] = sections.at(record.bounds[1].line2, record.station);
  // A limit is given by one line, so only line1 of bounds 2 and 3 is looked up.
  s.slot[4] = sections.at(record.bounds[2].line1, record.station);
  s.slot[5] = sections.at(record.bounds[3].line1, record.station);
  return s;
}

LineSlots findLineSlots(const tProf& record, const tVolumeData& data) {
  // The index is temporary, but the slots point into data and stay valid after it is gone.
  return findLineSlots(record, SectionIndex(data));
}

tSectionBounds fillSectionBounds(double koel, const tProf& record, const LineSlots& slots) {
  tSectionBounds b;
  b.koel = koel;
  b.upperMode = record.boundMode[0];
  b.upperLine1 = toLine(slots.slot[0], record.station);
  b.upperLine2 = toLine(slots.slot[1], record.station);
  b.upperShift = record.bounds[0].value;
  b.lowerMode = record.boundMode[1];
  b.lowerLine1 = toLine(slots.slot[2], record.station);
  b.lowerLine2 = toLine(slots.slot[3], record.station);
  b.lowerShift = record.bounds[1].value;
  b.leftLine = toLine(slots.slot[4], record.station);
  b.leftValue = record.bounds[2].value;
  b.rightLine = toLine(slots.slot[5], record.station);
  b.rightValue = record.bounds[3].value;
  return b;
}

int buildMaterialAreas(tPosition& position, const tVolumeData& data) {
  return buildMaterialAreas(position, data, SectionIndex(data));
}

int buildMaterialAreas(tPosition& position, const tVolumeData& data, const SectionIndex& sections) {
  for (auto& record : position.sections) {
    SectionPolygons polygons;
    processSectionPolygons(fillSectionBounds(data.koel, *record, findLineSlots(*record, sections)), polygons);
    SectionValues values;
    // Every polygon has at least its starting point, which front() needs. A triangle (0,0), (4,0),
    // (2,3) is stored as 0 0 4 0 2 3 0 0 and two no-values, ten numbers in all.
    for (const SectionLine& polygon : polygons) {
      for (const SectionPoint& p : polygon) {
        values.push_back(p.y);
        values.push_back(p.z);
      }
      values.push_back(polygon.front().y);
      values.push_back(polygon.front().z);
      values.push_back(kNoValue);
      values.push_back(kNoValue);
    }
    // A lone value forms no pair, so toLine would read no point from it.
    if (values.empty()) values.push_back(0.0);
    record->values = std::move(values);
  }
  return 1;
}

}  // namespace vol
