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

TEST(HorizontalAlignment, StationsAtEntityAndPieceBordersBelongToThePieceThatStartsThere) {
  // Line 100 m, then spiral 40 m, arc 30 m, spiral 40 m as one entity, then line 50 m;
  // start station 200.
  HorizontalAlignment a;
  a.setStartStation(200.0);
  const double r = 150.0;
  const int line1 = a.add(entityOf(EntityType::Line, layOut({{0, 0}, 0}, {{100, 0, 0}})));
  ASSERT_NE(line1, 0);
  const int curve = a.add(entityOf(EntityType::SpiralArcSpiral,
                                   layOut(a.entity(line1)->end(), {{40, 0, 1 / r}, {30, 1 / r, 1 / r}, {40, 1 / r, 0}})));
  ASSERT_NE(curve, 0);
  const int line2 = a.add(entityOf(EntityType::Line, layOut(a.entity(curve)->end(), {{50, 0, 0}})));
  ASSERT_NE(line2, 0);
  ASSERT_EQ(a.chain(), (std::vector<int>{line1, curve, line2}));
  EXPECT_NEAR(a.endStation(), 460.0, kLengthTolerance);

  struct Case {
    double station;
    int entityIndex, pieceIndex;
    double s, pieceStart;
  };
  const double tol = kStationTolerance / 2;
  const Case cases[] = {
      {200.0 - tol, 0, 0, 0.0, 200.0},   // just before the start: the start
      {200.0, 0, 0, 0.0, 200.0},
      {299.999, 0, 0, 99.999, 200.0},
      {300.0, 1, 0, 0.0, 300.0},          // the line's end is the spiral's start
      {340.0, 1, 1, 0.0, 340.0},          // spiral to arc inside one entity
      {355.0, 1, 1, 15.0, 340.0},
      {370.0, 1, 2, 0.0, 370.0},
      {410.0, 2, 0, 0.0, 410.0},          // the entity's end is the next one's start
      {460.0, 2, 0, 50.0, 410.0},         // the end belongs to the last piece
      {460.0 + tol, 2, 0, 50.0, 410.0},  // beyond the end within the tolerance: the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.station);
    StationLocation where;
    ASSERT_TRUE(a.locate(c.station, &where));
    EXPECT_EQ(where.entityIndex, c.entityIndex);
    EXPECT_EQ(where.pieceIndex, c.pieceIndex);
    EXPECT_NEAR(where.s, c.s, 1e-9);
    EXPECT_NEAR(where.pieceStartStation, c.pieceStart, 1e-9);
  }
  for (double outside : {200.0 - 2 * kStationTolerance, 460.0 + 2 * kStationTolerance, std::nan("")}) {
    SCOPED_TRACE(outside);
    EXPECT_FALSE(a.locate(outside, nullptr));
  }
  const std::pair<int, double> starts[] = {{line1, 200.0}, {curve, 300.0}, {line2, 410.0}};
  for (const auto& [id, expected] : starts) {
    double station = 0;
    ASSERT_TRUE(a.entityStation(id, &station)) << id;
    EXPECT_NEAR(station, expected, 1e-9) << id;
  }
  EXPECT_FALSE(a.entityStation(99, nullptr));
}

TEST(HorizontalAlignment, AnEditAfterALookupGivesTheNewGeometry) {
  HorizontalAlignment a;
  const int first = a.add(entityOf(EntityType::Line, layOut({{0, 0}, 0}, {{100, 0, 0}})));
  Pose p;
  ASSERT_TRUE(a.pointAt(50.0, 0.0, &p));
  EXPECT_FALSE(a.pointAt(150.0, 0.0, &p));
  const HorizontalAlignment before = a;

  // A second line north from the first one's end: the alignment is now 200 m long.
  ASSERT_NE(a.add(entityOf(EntityType::Line, layOut({{100, 0}, kPi / 2}, {{100, 0, 0}})), first), 0);
  ASSERT_TRUE(a.pointAt(150.0, 0.0, &p));
  EXPECT_NEAR(p.point.x, 100.0, kLengthTolerance);
  EXPECT_NEAR(p.point.y, 50.0, kLengthTolerance);
  EXPECT_NEAR(a.length(), 200.0, kLengthTolerance);
  // The copy taken before the edit keeps its own geometry.
  EXPECT_FALSE(before.pointAt(150.0, 0.0, &p));
  EXPECT_NEAR(before.length(), 100.0, kLengthTolerance);

  // Moved 10 m east by putting back moved entities.
  std::vector<AlignmentEntity> moved = a.entities();
  for (AlignmentEntity& e : moved)
    for (Piece& piece : e.pieces) {
      const Pose s = piece.element.start();
      piece.element = Element::line(s.point + Point2{10, 0}, piece.element.end().point + Point2{10, 0});
    }
  a.restore(std::move(moved), a.nextId());
  ASSERT_TRUE(a.pointAt(150.0, 0.0, &p));
  EXPECT_NEAR(p.point.x, 110.0, kLengthTolerance);
  double s = 0, o = 0;
  ASSERT_TRUE(a.stationOffset({105.0, 30.0}, &s, &o));
  EXPECT_NEAR(s, 130.0, kLengthTolerance);
  EXPECT_NEAR(o, -5.0, kLengthTolerance);

  // A new start station moves every station.
  a.setStartStation(1000.0);
  EXPECT_FALSE(a.pointAt(150.0, 0.0, &p));
  ASSERT_TRUE(a.pointAt(1150.0, 0.0, &p));
  EXPECT_NEAR(p.point.y, 50.0, kLengthTolerance);
  ASSERT_TRUE(a.stationOffset({105.0, 30.0}, &s, &o));
  EXPECT_NEAR(s, 1130.0, kLengthTolerance);
}

TEST(HorizontalAlignment, DamagedEntitiesGiveNoChainAndLookupsFail) {
  // Two good lines chained 1 -> 2, then damaged one way or another.
  const auto good = [] {
    std::vector<AlignmentEntity> e = {entityOf(EntityType::Line, layOut({{0, 0}, 0}, {{100, 0, 0}})),
                                      entityOf(EntityType::Line, layOut({{100, 0}, 0}, {{50, 0, 0}}))};
    e[0].id = 1;
    e[0].after = 2;
    e[1].id = 2;
    e[1].before = 1;
    return e;
  };
  struct Case {
    const char* what;
    void (*damage)(std::vector<AlignmentEntity>&);
  };
  const Case cases[] = {
      {"identifier 0", [](std::vector<AlignmentEntity>& e) { e[0].id = 0; }},
      {"identifier 0 on both sides of a link",
       [](std::vector<AlignmentEntity>& e) {
         e[0].id = 0;
         e[1].before = 0;
       }},
      {"negative identifier", [](std::vector<AlignmentEntity>& e) { e[1].id = -2; }},
      {"identifier twice", [](std::vector<AlignmentEntity>& e) { e[1].id = 1; }},
      {"successor missing", [](std::vector<AlignmentEntity>& e) { e[0].after = 7; }},
      {"predecessor missing", [](std::vector<AlignmentEntity>& e) { e[1].before = 7; }},
      {"successor does not link back", [](std::vector<AlignmentEntity>& e) { e[1].before = 0; }},
      {"link to itself", [](std::vector<AlignmentEntity>& e) { e[1].after = 2; }},
      {"no pieces", [](std::vector<AlignmentEntity>& e) { e[1].pieces.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<AlignmentEntity> entities = good();
    c.damage(entities);
    HorizontalAlignment a;
    a.restore(std::move(entities), 3);
    EXPECT_TRUE(a.damaged());
    EXPECT_TRUE(a.chain().empty());
    EXPECT_EQ(a.length(), 0.0);
    Pose p;
    EXPECT_FALSE(a.pointAt(10.0, 0.0, &p));
    EXPECT_FALSE(a.locate(0.0, nullptr));
    double s = 0, o = 0;
    EXPECT_FALSE(a.stationOffset({50, 1}, &s, &o));
    EXPECT_FALSE(a.entityStation(2, &s));
    // Nothing is attached to damaged entities.
    EXPECT_EQ(a.add(entityOf(EntityType::Line, layOut({{150, 0}, 0}, {{10, 0, 0}}))), 0);
    EXPECT_EQ(a.entities().size(), 2u);
  }
  HorizontalAlignment sound;
  sound.restore(good(), 3);
  EXPECT_FALSE(sound.damaged());
  EXPECT_NEAR(sound.length(), 150.0, kLengthTolerance);
}

TEST(HorizontalAlignment, AClosedLoopHasNoChainAndTakesNoJoin) {
  // Four lines round a square, each linked to the next: no entity starts the chain.
  std::vector<AlignmentEntity> square;
  const Point2 corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (int i = 0; i < 4; ++i) {
    AlignmentEntity e = entityOf(EntityType::Line, {Piece{Element::line(corners[i], corners[(i + 1) % 4])}});
    e.id = i + 1;
    e.before = (i + 3) % 4 + 1;
    e.after = (i + 1) % 4 + 1;
    square.push_back(std::move(e));
  }
  HorizontalAlignment a;
  a.restore(std::move(square), 5);
  EXPECT_FALSE(a.damaged());
  EXPECT_TRUE(a.chain().empty());
  EXPECT_FALSE(a.pointAt(0.0, 0.0, nullptr));
  // A line from a corner finds no chain end to join, and adding it ends.
  const int added = a.add(entityOf(EntityType::Line, {Piece{Element::line({0, 100}, {-50, 100})}}));
  EXPECT_NE(added, 0);
  EXPECT_EQ(a.entity(added)->before, 0);
}

// Entities added one by one with lookups between them (the kept stations are extended at
// the chain's end, worked out afresh otherwise): every lookup sees the chain as it stands.
TEST(HorizontalAlignment, LookupsBetweenAddsFollowTheGrowingChain) {
  HorizontalAlignment a;
  a.setStartStation(1000.0);
  const auto line = [](Point2 from, double direction, double length) {
    return entityOf(EntityType::Line, layOut({from, direction}, {{length, 0, 0}}));
  };
  struct Lookup {
    double station;
    double x, y;
    int entityIndex;  // of the piece the station lies on
  };
  const auto check = [&](const char* step, double length, const std::vector<Lookup>& lookups) {
    SCOPED_TRACE(step);
    EXPECT_NEAR(a.length(), length, kLengthTolerance);
    for (const Lookup& l : lookups) {
      SCOPED_TRACE(l.station);
      Pose p;
      StationLocation where;
      ASSERT_TRUE(a.pointAt(l.station, 0.0, &p));
      ASSERT_TRUE(a.locate(l.station, &where));
      EXPECT_NEAR(p.point.x, l.x, kLengthTolerance);
      EXPECT_NEAR(p.point.y, l.y, kLengthTolerance);
      EXPECT_EQ(where.entityIndex, l.entityIndex);
    }
    Pose p;
    EXPECT_FALSE(a.pointAt(1000.0 + length + 0.01, 0.0, &p));
  };

  // 100 m east from the origin.
  const int first = a.add(line({0, 0}, 0.0, 100));
  ASSERT_NE(first, 0);
  check("one line", 100, {{1000, 0, 0, 0}, {1050, 50, 0, 0}, {1100, 100, 0, 0}});
  // 100 m north after it: a joint station belongs to the entity that starts there.
  const int second = a.add(line({100, 0}, kPi / 2, 100), first);
  ASSERT_NE(second, 0);
  check("attached after the first", 200, {{1099.5, 99.5, 0, 0}, {1100, 100, 0, 1}, {1150, 100, 50, 1}, {1200, 100, 100, 1}});
  // 50 m on north, joining the chain's end by its own start point.
  const int third = a.add(line({100, 100}, kPi / 2, 50));
  ASSERT_NE(third, 0);
  check("joined at the end", 250, {{1200, 100, 100, 2}, {1250, 100, 150, 2}});
  double at = 0;
  ASSERT_TRUE(a.entityStation(third, &at));
  EXPECT_NEAR(at, 1200.0, kLengthTolerance);
  // 30 m east ending at the origin: joined before the chain's start, every station moves on.
  const int before = a.add(line({-30, 0}, 0.0, 30));
  ASSERT_NE(before, 0);
  check("joined at the start", 280, {{1000, -30, 0, 3}, {1015, -15, 0, 3}, {1030, 0, 0, 0}, {1280, 100, 150, 2}});
  EXPECT_EQ(a.chain(), (std::vector<int>{before, first, second, third}));
  ASSERT_TRUE(a.entityStation(third, &at));
  EXPECT_NEAR(at, 1230.0, kLengthTolerance);
  // Refused (its previous entity has a successor already): nothing changes.
  EXPECT_EQ(a.add(line({100, 100}, 0.0, 10), second), 0);
  check("after a refusal", 280, {{1280, 100, 150, 2}});
  EXPECT_EQ(a.entities().size(), 4u);
}
