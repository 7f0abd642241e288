// The stations at which a corridor region computes its sections.
#pragma once

#include <string>
#include <vector>

namespace grdx::corridor {

// Two stations closer than this are one section, m.
inline constexpr double kStationMatch = 1e-6;

struct AddedStation {
  double station = 0.0;
  std::wstring description;
};

struct RegionDefinition {
  double start = 0.0;
  double end = 0.0;
  double frequency = 0.0;  // m between regular sections; 0 for none
  std::vector<AddedStation> added;
};

// Why a region cannot be kept (no number, end not beyond start, negative frequency), or empty.
std::wstring checkRegion(const RegionDefinition& region);

// Ascending: the region's start and end, every frequency step from the start, the key
// stations (element and superelevation stations) and the added stations that lie inside
// it; stations within kStationMatch of one before them are left out.
std::vector<double> regionStations(const RegionDefinition& region, const std::vector<double>& keyStations);

// The key stations regionStations takes into a region (within kStationMatch of it), found
// by search in keys in ascending order: a road of many regions does not walk every key
// station for each.
std::vector<double> keyStationsWithin(const RegionDefinition& region, const std::vector<double>& sortedKeys);

}  // namespace grdx::corridor
