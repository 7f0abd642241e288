// The working set of one run of a volume procedure (REB 21.003, 21.013, 21.033) and
// the records it owns.
//
// Units: stations, offsets, elevations and lengths in metres, areas in m2, volumes in
// m3. Offsets are negative left of the axis. Radii are signed: positive for a curve
// turning left (counter-clockwise), negative for one turning right, 0 on straights.
//
// Section value list: (offset, elevation) pairs one after the other; a pair
// (kNoValue, kNoValue) ends a part, and a closed polygon repeats its first pair before
// it. A list that was never filled is empty; a freshly created one holds one 0.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mfc/cstring.h"

namespace vol {

// Procedure numbers that every shared routine takes.
enum Procedure : int { kReb21003 = 3, kReb21013 = 13, kReb21033 = 33 };

// The reader code of a combined control file for each procedure.
enum ControlFileCode : int { kControl21003 = 0, kControl21033 = 1, kControl21013 = 13 };

// Reserved values of a section value list: never coordinates.
constexpr double kNoValue = -9999999.0;
constexpr double kReservedValue2 = -8888888.0;
constexpr double kReservedValue3 = -7777777.0;
inline bool isReservedValue(double v) {
  return v == kNoValue || v == kReservedValue2 || v == kReservedValue3;
}

// Two stations read from files are the same station within this distance, m.
constexpr double kStationListTolerance = 0.000001;
// A section line's section belongs to a station record within this distance, m.
constexpr double kSectionMatchTolerance = 0.001;

using SectionValues = std::vector<double>;

struct tBound {
  CString line1;  // identifier of a section line, empty = none
  CString line2;
  double value = 0;  // vertical shift, or the offset of a vertical limit
};

// The state of one position at one station.
struct tProf {
  double station = 0;
  double radius = 0;
  int boundMode[2] = {0, 0};
  double kFactor = 0;
  double area = 0;  // 21.033: length of the section lines
  double ys = 0;
  double quantity = 0;  // 21.033: area
  double kQuantity = 0;
  double total = 0;
  SectionValues values;
  tBound bounds[4];  // upper, lower, left limit, right limit
};

struct tCorrShape {
  CString code;
};

struct tSurf {
  CString name;
  CString role;  // "1" upper, "0" lower, "2" left, "3" right; empty for 21.033
};

struct tPosition {
  CString name;
  CString text;
  double presetQuantity = 0;
  double thickness = 0;
  std::vector<std::unique_ptr<tCorrShape>> corrShapes;
  std::vector<std::unique_ptr<tSurf>> surfaces;
  std::vector<std::unique_ptr<tProf>> sections;  // in station order
};

struct tProfKZ {
  double station = 0;
  SectionValues values;
};

// One section line.
struct tKZ {
  CString number;  // identifier
  std::vector<std::unique_ptr<tProfKZ>> sections;
};

// What findPosition and findStation search instead of the lists. The readers append to
// the lists directly, so a search first takes in what was appended since, and starts
// over when a list was replaced.
struct VolumeLookup {
  std::unordered_map<std::wstring, std::vector<size_t>> positionByName;  // indices of a name
  size_t positionsSeen = 0;
  const void* lastPosition = nullptr;
  std::multimap<double, size_t> stationIndex;  // station to its index
  size_t stationsSeen = 0;
  double lastStation = 0;
};

struct tVolumeData {
  std::vector<CString> positionNames;
  double kwx = 0;
  double kwy = 0;
  double kwz = 0;
  double kwf = 0;
  double koay = 0;
  double koaz = 0;
  double koel = 0;
  double layerThickness = 0;
  int kwrw = 0;
  std::vector<double> stationList;
  std::vector<std::unique_ptr<tPosition>> positions;
  std::vector<std::unique_ptr<tKZ>> lines;
  mutable VolumeLookup lookup;
};

// One horizontal element of an axis: the fields of the shared element record, then
// its stations.
struct taxelREB {
  int type = -1;  // 0 line, 1 arc, 2 spiral sharp at its end, 3 sharp at its start, -1 discarded
  double x1 = 0, y1 = 0;
  double x2 = 0, y2 = 0;
  double dir1 = 0, dir2 = 0;  // radians counter-clockwise from +x
  double radius = 0;
  double length = 0;
  double radius2 = 0;  // a spiral's flat-end radius; 0 = none
  double startStation = 0;
  double endStation = 0;
};

struct thalignREB {
  CString name;
  double startStation = 0;
  std::vector<std::unique_ptr<taxelREB>> elements;
};

using AxisList = std::vector<std::unique_ptr<thalignREB>>;

// Frees every section line, position and axis and leaves the lists empty.
void releaseVolumeData(tVolumeData& data, AxisList& axes);

// Index of the position with exactly this name (case-sensitive), or -1.
int findPosition(const tVolumeData& data, const CString& name);
// Index of the station within kStationListTolerance in stationList, or -1.
int findStation(const tVolumeData& data, double station);
// Indices of every position with exactly this name, in list order.
const std::vector<size_t>& positionsNamed(const tVolumeData& data, const CString& name);
// The listed stations above low and below high by more than kStationListTolerance, in
// station order.
std::vector<double> stationsBetween(const tVolumeData& data, double low, double high);
// Adds a station to stationList unless it is there already.
void addStation(tVolumeData& data, double station);
// The position with this name; created at the end (and its name listed) when missing.
tPosition& positionNamed(tVolumeData& data, const CString& name);

}  // namespace vol
