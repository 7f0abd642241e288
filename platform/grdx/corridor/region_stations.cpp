/*
 * Gathers the stations at which a region gets sections: regular steps, key stations and added
 * stations are pooled, sorted and thinned by one tolerance. regionStations relies on a region that
 * checkRegion accepts, since that check bounds the number of steps and puts the end beyond the
 * start. keyStationsWithin cuts a sorted key list down to one region beforehand and leaves
 * duplicates for regionStations to merge.
 */
#include "grdx/corridor/region_stations.h"

#include <algorithm>
#include <cmath>

namespace grdx::corridor {
namespace {

// More regular sections than this make no road; the region is taken as damaged.
constexpr double kMaxSections = 1e6;

}  // namespace

std::wstring checkRegion(const RegionDefinition& region) {
  if (!std::isfinite(region.start) || !std::isfinite(region.end) || !std::isfinite(region.frequency))
    return L"a region value is no number";
  if (region.end <= region.start) return L"the region does not end beyond its start";
  if (region.frequency < 0) return L"the frequency is negative";
  if (region.frequency > 0 && (region.end - region.start) / region.frequency > kMaxSections)
    return L"the frequency is too small for the region's length";
  return {};
}

std::vector<double> regionStations(const RegionDefinition& region, const std::vector<double>& keyStations) {
  std::vector<double> all{region.start, region.end};
  const auto inside = [&](double s) {
    return s >= region.start - kStationMatch && s <= region.end + kStationMatch;
  };
  if (region.frequency > 0) {
    // A region from 100 to 145 at 20 gives floor(2.25) = 2 steps, 120 and 140; the end is already
    // in the list.
    const auto steps = static_cast<long long>(std::floor((region.end - region.start) / region.frequency));
    for (long long k = 1; k <= steps; ++k) all.push_back(region.start + static_cast<double>(k) * region.frequency);
  }
  for (double s : keyStations)
    if (inside(s)) all.push_back(s);
  for (const AddedStation& a : region.added)
    if (inside(a.station)) all.push_back(a.station);
  std::sort(all.begin(), all.end());
  std::vector<double> kept;
  // Each value is compared with the last one kept, so the first of a close group survives: 120
  // stays and 120.0000004 goes.
  for (double s : all)
    if (kept.empty() || s - kept.back() >= kStationMatch) kept.push_back(s);
  // The region's own end stays exact, whatever regular step lies just before it.
  if (kept.size() > 1 && std::fabs(kept.back() - region.end) < kStationMatch) kept.back() = region.end;
  return kept;
}

std::vector<double> keyStationsWithin(const RegionDefinition& region, const std::vector<double>& sortedKeys) {
  const auto from = std::lower_bound(sortedKeys.begin(), sortedKeys.end(), region.start - kStationMatch);
  const auto to = std::upper_bound(from, sortedKeys.end(), region.end + kStationMatch);
  return {from, to};
}

}  // namespace grdx::corridor
