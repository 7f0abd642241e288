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
