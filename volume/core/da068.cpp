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

#include "common/core/reb_fields.h"
#include "volume/core/creb_file.h"
#include "volume/core/material_areas.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_readers.h"

namespace vol {

namespace {
constexpr int kIdentifierWidth = 2;
constexpr int kBoundFirstColumn = 41;
constexpr int kBoundColumns = 10;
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

int readDA068(LineSource& lines, tVolumeData& data) {
  int count = 0;
  auto current = std::make_unique<tPosition>();
  bool started = false;
  double preset = 0;
  CString name;
  double first = 0, last = 0;
  bool haveName = false, haveFirst = false, haveLast = false;
  for (CString line; lines.next(line);) {
    if (isBlankLine(line) || lineType(line) != 68) continue;
    ++count;
    if (readNameField(line, name)) haveName = true;
    if (readVolumeNumber(line, 10, 18, first)) haveFirst = true;
    if (readVolumeNumber(line, 22, 30, last)) haveLast = true;
    Range range;
    if (!readVolumeInteger(line, 19, 20, range.mode[0])) range.mode[0] = 0;
    if (!readVolumeInteger(line, 21, 21, range.mode[1])) range.mode[1] = 0;
    for (int k = 0; k < 4; ++k) {
      const int c = kBoundFirstColumn + k * kBoundColumns;
      CString token;
      if (reb::readTokenField(line, c, c + 1, token)) range.bounds[k].line1 = token;
      if (k < 2 && reb::readTokenField(line, c + 2, c + 3, token)) range.bounds[k].line2 = token;
      range.bounds[k].value = readVolumeNumberOr0(line, c + 4, c + 9);
    }
    // A line before the first name and stations belongs to no position.
    if (!haveName || !haveFirst || !haveLast) continue;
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
    if (readVolumeNumber(line, 31, 40, value)) preset = value;
    addRecord(*current, first, range);
    if (first < last) {
      // The stations between, in station order whatever order the files gave them.
      std::vector<double> between;
      for (double s : data.stationList) {
        if (s > first + kStationListTolerance && s < last - kStationListTolerance) between.push_back(s);
      }
      std::sort(between.begin(), between.end());
      for (double s : between) addRecord(*current, s, range);
      addRecord(*current, last, range);
    }
  }
  if (started) completePosition(current, preset, data);
  return count;
}

int readDA068(const CString& fileName, tVolumeData& data) {
  FileLineSource source(fileName);
  return source.isOpen() ? readDA068(source, data) : 0;
}

bool CRebFile::formatDA068(const tVolumeData& data, std::vector<CString>& lines) {
  for (const auto& p : data.positions) {
    const auto& records = p->sections;
    for (size_t start = 0; start < records.size();) {
      size_t end = start;
      while (end + 1 < records.size() && sameRange(*records[end], *records[end + 1])) ++end;
      const tProf& a = *records[start];
      const tProf& b = *records[end];
      const CString context = recordContext(kMsgContextPosition, p->name, a.station);
      CString line = L"68";
      if (!putName(line, p->name) || !putNumber(line, a.station, 9, false, context)) return false;
      if (b.boundMode[0] < -9 || b.boundMode[0] > 99 || b.boundMode[1] < 0 || b.boundMode[1] > 9) {
        CString modes;
        modes.Format(L"%d %d", b.boundMode[0], b.boundMode[1]);
        return refuse(formatMessage(kMsgValueDoesNotFit, {m_fileName, modes, L"19-21", context}));
      }
      CString modes;
      if (b.boundMode[0] != 0) modes.Format(L"%2d", b.boundMode[0]); else modes = L"  ";
      if (b.boundMode[1] != 0) modes.AppendFormat(L"%d", b.boundMode[1]); else modes += L' ';
      line += modes;
      if (!putNumber(line, b.station, 9, false, context) ||
          !putNumber(line, std::fabs(p->presetQuantity), 10, false, context)) {
        return false;
      }
      for (const tBound& bound : b.bounds) {
        for (CString id : {bound.line1, bound.line2}) {
          id.Trim();
          CString field;
          if (!reb::padField(id, kIdentifierWidth, true, field)) {
            return refuse(formatMessage(kMsgIdentifierTooLong, {m_fileName, id}));
          }
          line += field;
        }
        if (!putNumber(line, bound.value, 6, true, context)) return false;
      }
      lines.push_back(line);
      start = end + 1;
    }
  }
  return true;
}

bool CRebFile::writeDA068(RebFileMode mode, const tVolumeData* data) {
  m_error.Empty();
  std::vector<CString> lines;
  if (!data) {
    writeLines(mode, lines);
    return false;
  }
  return formatDA068(*data, lines) && writeLines(mode, lines);
}

}  // namespace vol
