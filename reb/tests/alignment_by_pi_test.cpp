// The tangent polygon of the axis import, which meets tangents exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "reb/plugin/alignment_creation.h"

namespace {
constexpr double kPi = std::numbers::pi;
}  // namespace

TEST(AlignmentByPi, TangentsAHairFromParallelMeetFarAway) {
  // A line, an arc of radius 10 turning by pi - 1e-10, a line: the tangents before and
  // after the arc are 1e-10 from parallel. They meet on the x axis at 20 / 1e-10 m
  // (the arc's end lies 20 m above the first tangent), where GWX_REB puts the one PI;
  // a tolerance of 1e-9 would take them as parallel and split the arc in two.
  const double turn = kPi - 1e-10, r = 10;
  const double ex = r * std::sin(turn), ey = r - r * std::cos(turn);
  TaxelArray elements;
  elements.Add(new taxel{kElementLine, 0, -10, 0, 0, 0, 0, 0, 0, 10, 0});
  elements.Add(new taxel{kElementArc, 0, 0, 0, ex, ey, 0, turn, r, r * turn, 0});
  elements.Add(new taxel{kElementLine, 0, ex, ey, ex + 10 * std::cos(turn), ey + 10 * std::sin(turn), turn, turn,
                         0, 10, 0});
  TvertRebArray pis;
  ASSERT_EQ(reb::buildTangentPolygon(elements, pis), 3);
  EXPECT_NEAR(pis[1]->x, 2e11, 2e11 * 1e-4);  // the direction's last digits count for 1e-4 of it
  EXPECT_NEAR(pis[1]->y, 0.0, 1e-3);
  EXPECT_EQ(pis[1]->radius, 10.0);
  deleteRecords<tvertREB>(pis);
  deleteRecords<taxel>(elements);
}
