#include "grdx/corridor/region_stations.h"

#include <gtest/gtest.h>

using namespace grdx::corridor;

TEST(RegionStations, RegularKeyAndAddedStationsInsideTheRegionOnce) {
  RegionDefinition r;
  r.start = 100;
  r.end = 145;
  r.frequency = 20;
  r.added = {{133.3, L"Brücke"}, {120.0000004, L"near a regular one"}, {500, L"outside"}};
  const std::vector<double> keys{50, 110, 145.0000005};
  EXPECT_EQ(regionStations(r, keys), (std::vector<double>{100, 110, 120, 133.3, 140, 145}));
}

TEST(RegionStations, WithoutFrequencyOnlyEndsKeysAndAdded) {
  RegionDefinition r;
  r.start = 0;
  r.end = 10;
  r.added = {{5, L""}};
  EXPECT_EQ(regionStations(r, {}), (std::vector<double>{0, 5, 10}));
}

TEST(RegionStations, CheckRefusesBrokenRegions) {
  const RegionDefinition cases[] = {{10, 10, 5, {}}, {10, 5, 5, {}}, {0, 10, -1, {}}, {0, 1e9, 1e-6, {}}};
  for (const RegionDefinition& r : cases) {
    SCOPED_TRACE(r.end);
    EXPECT_NE(checkRegion(r), L"");
  }
  EXPECT_EQ(checkRegion({0, 10, 5, {}}), L"");
}

// The key stations of a region from sorted keys: those no further than kStationMatch
// outside its ends, hand-picked.
TEST(RegionStations, KeyStationsWithinTakeTheKeysAtTheRegionsEnds) {
  const std::vector<double> keys{50, 99.999998, 100 - kStationMatch, 100, 150, 150, 200, 200 + kStationMatch, 200.000002, 250};
  struct Case {
    double start, end;
    std::vector<double> within;
  };
  const Case cases[] = {
      {100, 200, {100 - kStationMatch, 100, 150, 150, 200, 200 + kStationMatch}},
      {150, 150.5, {150, 150}},  // two keys on one station both kept: regionStations merges them
      {150.5, 199, {}},           // between keys
      {0, 50, {50}},              // a key at the region's end
      {250, 300, {250}},          // at its start
      {260, 300, {}},             // beyond every key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    RegionDefinition r;
    r.start = c.start;
    r.end = c.end;
    EXPECT_EQ(keyStationsWithin(r, keys), c.within);
  }
}
