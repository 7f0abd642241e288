#include "lanes/core/element_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lanes {
namespace {

std::vector<taxel> lengths(std::initializer_list<double> ls) {
  std::vector<taxel> out;
  for (double l : ls) {
    taxel e;
    e.length = l;
    out.push_back(e);
  }
  return out;
}

TEST(ElementPositions, BoundariesBelongToTheEarlierElementAndTheEndsHaveSlack) {
  const auto e = lengths({10, 20});
  const struct {
    double distance;
    int index;
  } cases[] = {{10, 0}, {10.0000001, 1}, {30.0000005, 1}, {30.00001, -1}, {-0.0000005, 0}, {-0.01, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(elementIndexAtDistance(e, c.distance), c.index);
  }
  EXPECT_EQ(elementIndexAtDistance({}, 0), -1);
}

TEST(ElementPositions, LengthOfFirstElementsStopsAtTheCount) {
  const auto e = lengths({10, 20});
  EXPECT_DOUBLE_EQ(lengthOfFirstElements(e, 0), 0);
  EXPECT_DOUBLE_EQ(lengthOfFirstElements(e, -2), 0);
  EXPECT_DOUBLE_EQ(lengthOfFirstElements(e, 1), 10);
  EXPECT_DOUBLE_EQ(lengthOfFirstElements(e, 7), 30);
}

TEST(ElementPositions, SummedStartsFindWhatTheWalkFinds) {
  // Lengths 10, 0, 20: the empty element lies at 10, which belongs to the first.
  const auto e = lengths({10, 0, 20});
  const ElementDistances d(e);
  const struct {
    double distance;
    int index;
  } cases[] = {{-0.01, -1}, {-0.0000005, 0}, {0, 0},        {5, 0},         {10, 0},   {10.0000001, 2},
               {25, 2},     {30, 2},         {30.0000005, 2}, {30.00001, -1}, {1e9, -1}, {std::nan(""), -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(d.indexAt(c.distance), c.index);
    EXPECT_EQ(elementIndexAtDistance(e, c.distance), c.index);
  }
  const double starts[] = {0, 10, 10, 30, 30};
  for (int n = -1; n <= 4; ++n) EXPECT_EQ(d.start(n), starts[std::max(n, 0)]) << n;
  // A length below 0 walks back: the walk's first holding element still counts.
  // Elements span 0..10, 10..4 (holds nothing) and 4..24: 6 lies in the first and the
  // last, 12 only in the last.
  const auto back = lengths({10, -6, 20});
  const ElementDistances b(back);
  EXPECT_EQ(b.indexAt(6), 0);
  EXPECT_EQ(b.indexAt(12), 2);
  EXPECT_EQ(b.indexAt(24.0000005), 2);
  EXPECT_EQ(ElementDistances({}).indexAt(0), -1);
}

}  // namespace
}  // namespace lanes
