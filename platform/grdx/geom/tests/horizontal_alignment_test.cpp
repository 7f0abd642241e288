#include "grdx/geom/horizontal_alignment.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace grdx::geom;

namespace {

constexpr double kLengthTolerance = 1e-9;  // m
constexpr double kAngleTolerance = 1e-12;  // rad

AlignmentEntity entityOf(EntityType type, std::vector<Piece> pieces) {
  AlignmentEntity e;
  e.type = type;
  e.pieces = std::move(pieces);
  return e;
}

// Line 100 m at 30 degrees, spiral 60 m to R 250 (left), arc 80 m, spiral 60 m back to
// the straight, line 120 m: the classic transition curve.
struct Classic {
  static constexpr double kStart = 1000.0;
  static constexpr double kR = 250.0;
  static constexpr double kLine1 = 100, kSpiral = 60, kArc = 80, kLine2 = 120;
  Pose origin{{2500.0, 5200.0}, kPi / 6};
  HorizontalAlignment alignment;
  std::vector<AlignmentEntity> parts;

  Classic() {
    alignment.setStartStation(kStart);
    Pose at = origin;
    const std::vector<std::pair<EntityType, PieceShape>> shapes = {
        {EntityType::Line, {kLine1, 0, 0}},
        {EntityType::Spiral, {kSpiral, 0, 1 / kR}},
        {EntityType::Arc, {kArc, 1 / kR, 1 / kR}},
        {EntityType::Spiral, {kSpiral, 1 / kR, 0}},
        {EntityType::Line, {kLine2, 0, 0}},
    };
    for (const auto& [type, shape] : shapes) {
      parts.push_back(entityOf(type, layOut(at, {shape})));
      at = parts.back().end();
    }
  }
};

}  // namespace

TEST(HorizontalAlignment, StationsPointsAndBearingsFollowFromTheElementLengths) {
  Classic c;
  for (const AlignmentEntity& e : c.parts) ASSERT_NE(c.alignment.add(e), 0);
  ASSERT_EQ(c.alignment.chain(), (std::vector<int>{1, 2, 3, 4, 5}));
  const double lengths[] = {Classic::kLine1, Classic::kSpiral, Classic::kArc, Classic::kSpiral, Classic::kLine2};
  // Direction after each element: a spiral from the straight turns through L/(2R), the arc L/R.
  const double turns[] = {0, Classic::kSpiral / (2 * Classic::kR), Classic::kArc / Classic::kR,
                          Classic::kSpiral / (2 * Classic::kR), 0};
  double station = Classic::kStart, direction = c.origin.direction;
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    station += lengths[i];
    direction += turns[i];
    Pose p;
    ASSERT_TRUE(c.alignment.pointAt(station, 0.0, &p));
    EXPECT_NEAR(p.point.x, c.parts[i].end().point.x, kLengthTolerance);
    EXPECT_NEAR(p.point.y, c.parts[i].end().point.y, kLengthTolerance);
    EXPECT_NEAR(signedAngle(p.direction - direction), 0.0, kAngleTolerance);
  }
  EXPECT_NEAR(c.alignment.endStation(), station, kLengthTolerance);
  EXPECT_NEAR(c.alignment.length(), station - Classic::kStart, kLengthTolerance);

  // The spiral's own end, by the clothoid's series (A^2 = R*L), in the frame of its start.
  const double theta = Classic::kSpiral / (2 * Classic::kR);
  const double x = Classic::kSpiral * (1 - theta * theta / 10 + std::pow(theta, 4) / 216 - std::pow(theta, 6) / 9360);
  const double y = Classic::kSpiral * (theta / 3 - std::pow(theta, 3) / 42 + std::pow(theta, 5) / 1320 -
                                       std::pow(theta, 7) / 75600);
  const Pose s0 = c.parts[1].start();
  const Point2 local = c.parts[1].end().point - s0.point;
  EXPECT_NEAR(dot(local, unit(s0.direction)), x, kLengthTolerance);
  EXPECT_NEAR(-dot(local, rightOf(s0.direction)), y, kLengthTolerance);

  // Offsets lie on the normal, to the right of travel.
  Pose onLine;
  ASSERT_TRUE(c.alignment.pointAt(Classic::kStart + 50, 3.0, &onLine));
  const Point2 expected = c.origin.point + 50.0 * unit(c.origin.direction) + 3.0 * rightOf(c.origin.direction);
  EXPECT_NEAR(onLine.point.x, expected.x, kLengthTolerance);
  EXPECT_NEAR(onLine.point.y, expected.y, kLengthTolerance);
  EXPECT_NEAR(azimuthOf(onLine.direction), kPi / 3, kAngleTolerance) << "30 degrees from east is 60 from north";
}

TEST(HorizontalAlignment, EntitiesAddedInAnyOrderChainByTheirEnds) {
  Classic c;
  for (int i : {4, 0, 2, 1, 3}) ASSERT_NE(c.alignment.add(c.parts[static_cast<size_t>(i)]), 0);
  // Identifiers follow the order of adding; the chain follows the geometry.
  const std::vector<int> chain = c.alignment.chain();
  ASSERT_EQ(chain.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const AlignmentEntity* e = c.alignment.entity(chain[i]);
    EXPECT_NEAR(distance(e->start().point, c.parts[i].start().point), 0.0, kLengthTolerance) << i;
  }
  EXPECT_EQ(c.alignment.entity(chain.front())->before, 0);
  EXPECT_EQ(c.alignment.entity(chain.back())->after, 0);
}

TEST(HorizontalAlignment, StationAndOffsetOfAPointInvertPointAtStationAndOffset) {
  Classic c;
  for (const AlignmentEntity& e : c.parts) c.alignment.add(e);
  const double end = c.alignment.endStation();
  for (double station : {Classic::kStart, 1030.0, 1100.0, 1129.99, 1160.0, 1200.0, 1240.0, 1279.5, 1300.0, end}) {
    for (double offset : {0.0, 4.5, -4.5, 22.0, -31.0}) {
      SCOPED_TRACE(testing::Message() << station << " / " << offset);
      Pose p;
      ASSERT_TRUE(c.alignment.pointAt(station, offset, &p));
      double s = 0, o = 0;
      ASSERT_TRUE(c.alignment.stationOffset(p.point, &s, &o));
      EXPECT_NEAR(s, station, 1e-8);
      EXPECT_NEAR(o, offset, 1e-8);
    }
  }
}

TEST(HorizontalAlignment, PointsOffTheEndsHaveNoStationAndAKinkOwnsItsWedge) {
  HorizontalAlignment a;
  a.add(entityOf(EntityType::Line, {Piece{Element::line({0, 0}, {100, 0})}}));
  a.add(entityOf(EntityType::Line, {Piece{Element::line({100, 0}, {100, 100})}}));
  ASSERT_EQ(a.chain().size(), 2u);
  double s = 0, o = 0;
  EXPECT_FALSE(a.stationOffset({-1, -3}, &s, &o));
  EXPECT_FALSE(a.stationOffset({105, 101}, &s, &o));
  // Far to the side, a point can still lie on the normal of a distant piece.
  ASSERT_TRUE(a.stationOffset({-1, 3}, &s, &o));
  EXPECT_NEAR(s, 103.0, kLengthTolerance);
  EXPECT_NEAR(o, -101.0, kLengthTolerance);
  // Outside the corner, right of travel: the joint is the nearest place.
  ASSERT_TRUE(a.stationOffset({103, -4}, &s, &o));
  EXPECT_NEAR(s, 100.0, kLengthTolerance);
  EXPECT_NEAR(o, 5.0, kLengthTolerance);
  Pose p;
  EXPECT_FALSE(a.pointAt(-0.01, 0, &p));
  EXPECT_FALSE(a.pointAt(200.01, 0, &p));
  EXPECT_TRUE(a.pointAt(200.0, 0, &p));
  EXPECT_NEAR(p.point.y, 100.0, kLengthTolerance);
}

TEST(HorizontalAlignment, RefusesPiecesThatDoNotMatchTheirTypeOrAttachment) {
  HorizontalAlignment a;
  const Pose start{{0, 0}, 0};
  // Type 4 is spiral, arc, spiral: two pieces are not enough.
  EXPECT_EQ(a.add(entityOf(EntityType::SpiralArcSpiral, layOut(start, {{30, 0, 0.01}, {20, 0.01, 0.01}}))), 0);
  const int first = a.add(entityOf(EntityType::Line, layOut(start, {{50, 0, 0}})));
  ASSERT_NE(first, 0);
  const int second = a.add(entityOf(EntityType::Arc, layOut({{50, 0}, 0}, {{20, 0.01, 0.01}})), first);
  ASSERT_NE(second, 0);
  // The first entity already has a successor.
  EXPECT_EQ(a.add(entityOf(EntityType::Line, layOut({{50, 0}, 0}, {{10, 0, 0}})), first), 0);
  // Attached after an entity it does not touch.
  EXPECT_EQ(a.add(entityOf(EntityType::Line, layOut({{500, 0}, 0}, {{10, 0, 0}})), second), 0);
  EXPECT_EQ(a.entities().size(), 2u);
}
