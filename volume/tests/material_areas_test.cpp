#include <cmath>
#include <limits>

#include "test_support.h"
#include "volume/core/material_areas.h"

using namespace vol;

namespace {

// Section lines by hand; each section's single value is its own number, so a match
// names the section it found.
tVolumeData sectionLines() {
  struct Section {
    const wchar_t* line;
    double station;
  };
  const Section sections[] = {
      {L" 7", 0.001},     // 0
      {L" 7", 5.0},       // 1
      {L" 7", 5.0},       // 2: the same station again
      {L"8", 5.0},        // 3
      {L"7 ", 5.0005},    // 4: another line of the same number, within the tolerance of 5
      {L"   ", 5.0},      // 5: a line without a number
      {L"9", std::numeric_limits<double>::quiet_NaN()},  // 6
      {L"9", 100.0},      // 7
  };
  tVolumeData data;
  int n = 0;
  for (const Section& s : sections) {
    if (data.lines.empty() || data.lines.back()->number != s.line) {
      data.lines.push_back(std::make_unique<tKZ>());
      data.lines.back()->number = s.line;
    }
    auto section = std::make_unique<tProfKZ>();
    section->station = s.station;
    section->values = {static_cast<double>(n++)};
    data.lines.back()->sections.push_back(std::move(section));
  }
  return data;
}

int found(const SectionValues* values) { return values ? static_cast<int>(values->front()) : -1; }

}  // namespace

TEST(SectionIndex, FindsTheLastSectionWithinTheToleranceOfTheNumberedLines) {
  const tVolumeData data = sectionLines();
  const SectionIndex index(data);
  struct Case {
    const wchar_t* id;
    double station;
    int expected;  // -1: none
  } cases[] = {
      {L"7", 0.001, 0},
      {L"7", 0.0019, 0},   // 0.0009 away
      {L"7", 0.002, -1},   // 0.001 away: not within
      {L"7", 0.0, -1},
      {L"7", 4.9992, 2},   // of two at one station the later; 5.0005 is 0.0013 away
      {L"7", 5.0, 4},      // the later line's section, 0.0005 away, beats both at 5
      {L" 8 ", 5.0, 3},    // the identifier is trimmed
      {L"", 5.0, -1},      // no identifier names no line
      {L"  ", 5.0, -1},
      {L"9", std::numeric_limits<double>::quiet_NaN(), -1},
      {L"9", 100.0, 7},
      {L"10", 5.0, -1},
      {L"7", 50.0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(found(index.at(c.id, c.station)), c.expected) << c.id << " at " << c.station;
}

TEST(SectionIndex, FillsTheSlotsOfAStationRecordInBoundOrder) {
  const tVolumeData data = sectionLines();
  tProf record;
  record.station = 5.0;
  record.bounds[0].line1 = L"7";
  record.bounds[0].line2 = L"8";
  record.bounds[1].line1 = L"9";
  record.bounds[1].line2 = L"";
  record.bounds[2].line1 = L"8";
  record.bounds[3].line1 = L"7";
  const int expected[6] = {4, 3, -1, -1, 3, 4};
  const LineSlots slots = findLineSlots(record, data);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(found(slots.slot[k]), expected[k]) << "slot " << k;
}
