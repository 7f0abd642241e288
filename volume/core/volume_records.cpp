#include "volume/core/volume_records.h"

#include <cmath>

namespace vol {

void releaseVolumeData(tVolumeData& data, AxisList& axes) {
  data.lines.clear();
  data.positions.clear();
  axes.clear();
}

int findPosition(const tVolumeData& data, const CString& name) {
  for (size_t i = 0; i < data.positions.size(); ++i) {
    if (data.positions[i]->name == name) return static_cast<int>(i);
  }
  return -1;
}

int findStation(const tVolumeData& data, double station) {
  for (size_t i = 0; i < data.stationList.size(); ++i) {
    if (std::fabs(data.stationList[i] - station) < kStationListTolerance) return static_cast<int>(i);
  }
  return -1;
}

void addStation(tVolumeData& data, double station) {
  if (findStation(data, station) < 0) data.stationList.push_back(station);
}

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
