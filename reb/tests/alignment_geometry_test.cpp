// The check of an alignment's spirals before they are written to an axis file.
#include "reb/plugin/alignment_geometry.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// The length is the same 10 m for all, so the cases differ only in kind, radius and directions.
taxel element(std::int32_t kind, double radius, double dir1, double dir2) {
  taxel e;
  e.kind = kind;
  e.radius = radius;
  e.dir1 = dir1;
  e.dir2 = dir2;
  e.length = 10;
  return e;
}

// Directions wrap at a full circle: from 6.2830 to 0.0001 the turn is about 0.0003, though the
// plain difference is nearly 6.283.
TEST(DegenerateSpiral, SharpRadiusOrTurnBelowAThousandthAcrossDirectionZero) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  struct Case {
    const char* name;
    taxel third;
    // Zero-based place in the array, or -1 when no spiral is degenerate.
    int expected;
  } const cases[] = {
      {"a sound spiral", element(kElementSpiralIn, 200, 0.1, 0.2), -1},
      {"a sharp radius below 1 mm", element(kElementSpiralIn, 0.0005, 0.1, 0.2), 2},
      {"a turn below a thousandth", element(kElementSpiralOut, 200, 0.1, 0.1005), 2},
      {"a turn over direction zero", element(kElementSpiralOut, -200, 6.2830, 0.0001), 2},
      {"a real turn over direction zero", element(kElementSpiralIn, 200, kTwoPi - 0.01, 0.01), -1},
      {"an arc is no spiral", element(kElementArc, 0.0001, 0.1, 0.1), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaxelArray records;
    records.Add(new taxel(element(kElementLine, 0, 0.1, 0.1)));
    // A sound spiral comes first, so the expected 2 counts all records, not just spirals.
    records.Add(new taxel(element(kElementSpiralIn, 300, 0.1, 0.2)));
    records.Add(new taxel(c.third));
    EXPECT_EQ(reb::firstDegenerateSpiral(records), c.expected);
    deleteRecords<taxel>(records);
  }
}

}  // namespace
