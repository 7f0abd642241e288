// DA068: the positions of REB 21.013, one line per position and run of stations with
// the same boundaries.
//
// columns  content
// 1-2      "68"
// 3-9      position name, right-aligned
// 10-18    first station of the run, %9.0f of station x 1000
// 19-20    combination mode of the upper boundary (%2d, blanks for 0)
// 21       combination mode of the lower boundary (%1d, blank for 0)
// 22-30    last station of the run, %9.0f
// 31-40    |preset quantity|, %10.0f of value x 1000
// 41-50    upper boundary: line 1 and line 2 (two columns each, blanks when none) and
//          the shift (%6.0f of value x 1000, blanks for 0)
// 51-60    lower boundary, laid out likewise
// 61-70    left limit: line, (second line not read), value
// 71-80    right limit, likewise
// Reading makes a station record at the run's first station, at every station read
// from DA066 strictly between, and at its last station.
#include <algorithm>
#include <cmath>

#include "volume/core/creb_file.h"
#include "volume/core/material_areas.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_readers.h"

namespace vol {

namespace {
constexpr int kBoundFirstColumn = 41;
constexpr int kBoundColumns = 10;

constexpr reb::Field kFirstStation{L"first station", 10, 18, 3};
constexpr reb::Field kModes[] = {{L"upper mode", 19, 20, 0, 0, 0, true}, {L"lower mode", 21, 21, 0, 0, 0, true}};
constexpr reb::Field kLastStation{L"last station", 22, 30, 3};
constexpr reb::Field kPreset{L"preset quantity", 31, 40, 3};

// The fields of bound k (upper, lower, left, right).
constexpr reb::Field boundLine1(int k) {
  const int c = kBoundFirstColumn + k * kBoundColumns;
  return {L"line", c, c + 1};
}
constexpr reb::Field boundLine2(int k) {
  const int c = kBoundFirstColumn + k * kBoundColumns + 2;
  return {L"line", c, c + 1};
}
constexpr reb::Field boundValue(int k) {
  const int c = kBoundFirstColumn + k * kBoundColumns + 4;
  return {L"bound value", c, c + 5, 3, 0, 0, true};
}
// Bound values equal within this are one run, m.
constexpr double kBoundValueTolerance = 0.000001;

struct Range {
  int mode[2] = {0, 0};
  tBound bounds[4];
};

void completePosition(std::unique_ptr<tPosition>& position, double preset, tVolumeData& data) {
  position->presetQuantity = preset;
  buildMaterialAreas(*position, data);
  if (std::find(data.positionNames.begin(), data.positionNames.end(), position->name) ==
      data.positionNames.end()) {
    data.positionNames.push_back(position->name);
  }
  data.positions.push_back(std::move(position));
}

void addRecord(tPosition& position, double station, const Range& range) {
  auto prof = std::make_unique<tProf>();
  prof->station = station;
  prof->boundMode[0] = range.mode[0];
  prof->boundMode[1] = range.mode[1];
  for (int k = 0; k < 4; ++k) prof->bounds[k] = range.bounds[k];
  position.sections.push_back(std::move(prof));
}

bool sameRange(const tProf& a, const tProf& b) {
  if (a.boundMode[0] != b.boundMode[0] || a.boundMode[1] != b.boundMode[1]) return false;
  for (int k = 0; k < 4; ++k) {
    if (a.bounds[k].line1 != b.bounds[k].line1 || a.bounds[k].line2 != b.bounds[k].line2 ||
        std::fabs(a.bounds[k].value - b.bounds[k].value) >= kBoundValueTolerance) {
      return false;
    }
  }
  return true;
}
}  // namespace

reb::LineNumber readDA068(LineSource& lines, tVolumeData& data) {
  auto current = std::make_unique<tPosition>();
  bool started = false;
  double preset = 0;
  CString name;
  double first = 0, last = 0;
  bool haveName = false, haveFirst = false, haveLast = false;
  const reb::LineNumber count = readRecords(lines, 68, [&](std::wstring_view line) {
    if (reb::readToken(line, kNameField, name)) haveName = true;
    if (reb::readNumber(line, kFirstStation, first)) haveFirst = true;
    if (reb::readNumber(line, kLastStation, last)) haveLast = true;
    Range range;
    for (int m = 0; m < 2; ++m) {
      if (!readInteger(line, kModes[m], range.mode[m])) range.mode[m] = 0;
    }
    for (int k = 0; k < 4; ++k) {
      CString token;
      if (reb::readToken(line, boundLine1(k), token)) range.bounds[k].line1 = token;
      if (k < 2 && reb::readToken(line, boundLine2(k), token)) range.bounds[k].line2 = token;
      range.bounds[k].value = reb::readNumberOr0(line, boundValue(k));
    }
    // A line before the first name and stations belongs to no position.
    if (!haveName || !haveFirst || !haveLast) return;
    if (!started) {
      current->name = name;
      started = true;
    } else if (name != current->name) {
      completePosition(current, preset, data);
      current = std::make_unique<tPosition>();
      current->name = name;
      preset = 0;
    }
    double value = 0;
    if (reb::readNumber(line, kPreset, value)) preset = value;
    addRecord(*current, first, range);
    if (first < last) {
      // The stations between, in station order whatever order the files gave them.
      for (double s : stationsBetween(data, first, last)) addRecord(*current, s, range);
      addRecord(*current, last, range);
    }
  });
  if (started) completePosition(current, preset, data);
  return count;
}

reb::LineNumber readDA068(const CString& fileName, tVolumeData& data) {
  return readFile(fileName, [&](LineSource& s) { return readDA068(s, data); });
}

bool CRebFile::formatDA068(const tVolumeData& data, std::vector<CString>& lines) {
  reb::RecordLine line;
  const reb::ShortNames forms = positionForms(data);
  const reb::ShortNames ids = lineForms(data);
  for (const auto& p : data.positions) {
    const auto& records = p->sections;
    for (size_t start = 0; start < records.size();) {
      size_t end = start;
      while (end + 1 < records.size() && sameRange(*records[end], *records[end + 1])) ++end;
      const tProf& a = *records[start];
      const tProf& b = *records[end];
      const CString context = recordContext(kMsgContextPosition, p->name, a.station);
      if (!putHead(line, L"68", forms.formOf(p->name))) return false;
      const double values[] = {a.station, static_cast<double>(b.boundMode[0]), static_cast<double>(b.boundMode[1]),
                               b.station, std::fabs(p->presetQuantity)};
      const reb::Field* fields[] = {&kFirstStation, &kModes[0], &kModes[1], &kLastStation, &kPreset};
      for (size_t i = 0; i < std::size(fields); ++i) {
        if (!line.number(*fields[i], values[i])) return refuseField(line, context);
      }
      for (int k = 0; k < 4; ++k) {
        const tBound& bound = b.bounds[k];
        const reb::Field fields[] = {boundLine1(k), boundLine2(k)};
        const CString texts[] = {bound.line1, bound.line2};
        for (int i = 0; i < 2; ++i) {
          CString id = texts[i];
          id.Trim();
          if (!line.text(fields[i], ids.formOf(id).view()))
            return refuse(formatMessage(kMsgIdentifierTooLong, {m_fileName, id}));
        }
        if (!line.number(boundValue(k), bound.value)) return refuseField(line, context);
      }
      lines.emplace_back(line.line());
      start = end + 1;
    }
  }
  return true;
}

bool CRebFile::writeDA068(RebFileMode mode, const tVolumeData* data) {
  startWrite();
  std::vector<CString> lines;
  if (!data) {
    writeLines(mode, lines);
    return false;
  }
  return formatDA068(*data, lines) && writeLines(mode, lines);
}

}  // namespace vol
