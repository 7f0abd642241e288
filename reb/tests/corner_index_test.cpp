// Points found by place within a tolerance, against a plain search of every point.
#include "reb/core/corner_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

struct Place {
  double x, y, z;
};

int plainFind(const std::vector<Place>& added, const Place& p, double tolerance) {
  for (size_t i = 0; i < added.size(); ++i)
    if (std::fabs(added[i].x - p.x) < tolerance && std::fabs(added[i].y - p.y) < tolerance &&
        std::fabs(added[i].z - p.z) < tolerance)
      return static_cast<int>(i);
  return -1;
}

TEST(CornerIndex, FindsWhatAPlainSearchFindsAtSurveyCoordinates) {
  // Round figures (on cell centres), values next to a cell border, neighbours a little
  // less and a little more than the tolerance away, far east coordinates.
  const double tolerance = 1e-9;
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> pick(0, 5);
  std::vector<Place> places;
  for (double base : {0.0, 2.0, 4500000.123, 5600000.0005, -33.5000005}) {
    for (int i = 0; i < 40; ++i) {
      const double x = base + (i % 7) * 0.25, y = base / 2 + (i / 7) * 0.25, z = 100 + i % 3;
      places.push_back({x, y, z});
      const double near = 0.6 * tolerance, far = 1.5 * tolerance;
      places.push_back({x + (pick(random) < 3 ? near : far), y, z});
      places.push_back({x, y - (pick(random) < 3 ? near : far), z});
      places.push_back({x, y, z + (pick(random) < 3 ? near : far)});
      places.push_back({std::nextafter(x, 1e300), std::nextafter(y, -1e300), z});
    }
  }
  std::shuffle(places.begin(), places.end(), random);
  reb::CornerIndex index(tolerance);
  std::vector<Place> added;
  for (const Place& p : places) {
    SCOPED_TRACE(testing::Message() << p.x << " " << p.y << " " << p.z);
    const int expected = plainFind(added, p, tolerance);
    ASSERT_EQ(index.find(p.x, p.y, p.z), expected);
    if (expected < 0) {
      index.add(p.x, p.y, p.z, static_cast<int>(added.size()));
      added.push_back(p);
    }
  }
  EXPECT_GT(added.size(), 200u);
  EXPECT_LT(added.size(), places.size());
}

TEST(CornerIndex, LowestIndexWinsAndPlacesNotFiniteAreNeverFound) {
  reb::CornerIndex index(1e-3);
  index.add(1, 1, 1, 5);
  index.add(1.0005, 1, 1, 2);  // same place within the tolerance, lower index
  index.add(1.0015, 1, 1, 9);
  EXPECT_EQ(index.find(1.0004, 1, 1), 2);
  EXPECT_EQ(index.find(1.0012, 1, 1), 2);
  EXPECT_EQ(index.find(1.0021, 1, 1), 9);
  EXPECT_EQ(index.find(1.003, 1, 1), -1);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  index.add(nan, 0, 0, 0);
  index.add(inf, 0, 0, 1);
  EXPECT_EQ(index.find(nan, 0, 0), -1);
  EXPECT_EQ(index.find(inf, 0, 0), -1);
  // Beyond any survey: still found, only in a crowded cell.
  index.add(1e30, -1e30, 0, 3);
  EXPECT_EQ(index.find(1e30, -1e30, 0), 3);
}

}  // namespace
