#include "volume/core/material_areas.h"

#include <cmath>

namespace vol {

namespace {
const SectionValues* sectionAt(const tVolumeData& data, const CString& id, double station,
                               const SectionValues* found) {
  CString wanted(id);
  wanted.Trim();
  if (wanted.IsEmpty()) return found;
  for (const auto& line : data.lines) {
    CString number(line->number);
    number.Trim();
    if (number != wanted) continue;
    for (const auto& s : line->sections) {
      if (std::fabs(s->station - station) < kSectionMatchTolerance) found = &s->values;
    }
  }
  return found;
}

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

LineSlots findLineSlots(const tProf& record, const tVolumeData& data) {
  LineSlots s;
  s.slot[0] = sectionAt(data, record.bounds[0].line1, record.station, nullptr);
  s.slot[1] = sectionAt(data, record.bounds[0].line2, record.station, nullptr);
  s.slot[2] = sectionAt(data, record.bounds[1].line1, record.station, nullptr);
  s.slot[3] = sectionAt(data, record.bounds[1].line2, record.station, nullptr);
  s.slot[4] = sectionAt(data, record.bounds[2].line1, record.station, nullptr);
  s.slot[5] = sectionAt(data, record.bounds[3].line1, record.station, nullptr);
  return s;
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
  for (auto& record : position.sections) {
    SectionPolygons polygons;
    processSectionPolygons(fillSectionBounds(data.koel, *record, findLineSlots(*record, data)), polygons);
    SectionValues values;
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
    if (values.empty()) values.push_back(0.0);
    record->values = std::move(values);
  }
  return 1;
}

}  // namespace vol
