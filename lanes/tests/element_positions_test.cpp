#include "lanes/core/element_positions.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lanes
