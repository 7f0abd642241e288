/*
 * Answers name and station searches on the working set from indexes kept beside its lists. Each
 * search first takes in entries appended since the last one, so code may append to the lists
 * directly. The add functions search before they append, which keeps them from creating a second
 * entry for one already found.
 */
#include "volume/core/volume_records.h"

#include <cmath>

namespace vol {

void releaseVolumeData(tVolumeData& data, AxisList& axes) {
  data.lines.clear();
  data.positions.clear();
  // Positions created later may reuse a freed address, which a kept lastPosition could mistake for
  // the old entry.
  data.lookup = VolumeLookup();
  axes.clear();
}

namespace {

void catchUpPositions(const tVolumeData& data) {
  VolumeLookup& l = data.lookup;
  // Appending leaves the last indexed entry in place, so a shorter list or another pointer there
  // means the list was replaced.
  if (l.positionsSeen > data.positions.size() ||
      (l.positionsSeen > 0 && data.positions[l.positionsSeen - 1].get() != l.lastPosition)) {
    l.positionByName.clear();
    l.positionsSeen = 0;
  }
  for (; l.positionsSeen < data.positions.size(); ++l.positionsSeen)
    l.positionByName[data.positions[l.positionsSeen]->name.GetString()].push_back(l.positionsSeen);
  l.lastPosition = l.positionsSeen > 0 ? data.positions[l.positionsSeen - 1].get() : nullptr;
}

void catchUpStations(const tVolumeData& data) {
  VolumeLookup& l = data.lookup;
  if (l.stationsSeen > data.stationList.size() ||
      (l.stationsSeen > 0 && data.stationList[l.stationsSeen - 1] != l.lastStation)) {
    l.stationIndex.clear();
    l.stationsSeen = 0;
  }
  for (; l.stationsSeen < data.stationList.size(); ++l.stationsSeen)
    l.stationIndex.emplace(data.stationList[l.stationsSeen], l.stationsSeen);
  l.lastStation = l.stationsSeen > 0 ? data.stationList[l.stationsSeen - 1] : 0.0;
}

}  // namespace

// The result refers into data.lookup: later searches may extend it, and a fresh indexing destroys
// it.
const std::vector<size_t>& positionsNamed(const tVolumeData& data, const CString& name) {
  static const std::vector<size_t> kNone;
  catchUpPositions(data);
  auto it = data.lookup.positionByName.find(name.GetString());
  if (it != data.lookup.positionByName.end() && !(data.positions[it->second.front()]->name == name)) {
    // A position renamed in place: index the list afresh.
    data.lookup = VolumeLookup();
    catchUpPositions(data);
    it = data.lookup.positionByName.find(name.GetString());
  }
  return it == data.lookup.positionByName.end() ? kNone : it->second;
}

int findPosition(const tVolumeData& data, const CString& name) {
  const auto& found = positionsNamed(data, name);
  return found.empty() ? -1 : static_cast<int>(found.front());
}

int findStation(const tVolumeData& data, double station) {
  catchUpStations(data);
  // The first listed of the stations within the tolerance, as a search of the list finds.
  int first = -1;
  const auto& index = data.lookup.stationIndex;
  // The doubled window only narrows the candidates; the fabs test decides. Since the map runs by
  // station, the lowest index must be picked out: with 19.9999995 at index 4 and 20.0000005 at
  // index 2, a search for 20 gives 2.
  for (auto it = index.lower_bound(station - 2 * kStationListTolerance);
       it != index.end() && it->first < station + 2 * kStationListTolerance; ++it) {
    if (std::fabs(it->first - station) < kStationListTolerance && (first < 0 || it->second < static_cast<size_t>(first)))
      first = static_cast<int>(it->second);
  }
  return first;
}

// Both ends are excluded: stations 0, 10 and 20 between 0 and 20 give only 10. Repeated stations
// stay repeated.
std::vector<double> stationsBetween(const tVolumeData& data, double low, double high) {
  catchUpStations(data);
  std::vector<double> out;
  const auto& index = data.lookup.stationIndex;
  for (auto it = index.upper_bound(low); it != index.end() && it->first < high; ++it) {
    if (it->first > low + kStationListTolerance && it->first < high - kStationListTolerance) out.push_back(it->first);
  }
  return out;
}

void addStation(tVolumeData& data, double station) {
  if (findStation(data, station) < 0) data.stationList.push_back(station);
}

// The reference stays valid while the list grows, because the list holds pointers to the
// positions.
tPosition& positionNamed(tVolumeData& data, const CString& name) {
  const int i = findPosition(data, name);
  if (i >= 0) return *data.positions[static_cast<size_t>(i)];
  auto p = std::make_unique<tPosition>();
  p->name = name;
  data.positions.push_back(std::move(p));
  data.positionNames.push_back(name);
  return *data.positions.back();
}

}  // namespace vol
