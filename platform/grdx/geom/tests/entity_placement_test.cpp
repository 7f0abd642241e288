/*
 * Checks how new plan entities are built from a pose and fitted into a corner between two fixed
 * lines. Floating entities are compared with their expected length and end curvatures, and values
 * that describe no entity must give an empty optional. Free groups of arcs and spirals are placed
 * in an alignment made afresh for the test or case, then read back through its entities and chain
 * to see that the group is tangent and the lines were cut or lengthened to meet it. Refused
 * placements must leave the number of entities and their successor links as they were.
 */
#include "grdx/geom/entity_placement.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace grdx::geom;

namespace {

constexpr double kLengthTolerance = 1e-9;  // m
// For directions that should come through a construction almost unchanged; expectPose allows the
// wider 1e-9.
constexpr double kAngleTolerance = 1e-12;  // rad

// Two fixed lines that meet at a PI: the polygon a free group is placed in.
struct Corner {
  // The second line starts where the first ends, so add links the two without being given a
  // previousId. Both adds must succeed, since a refused one gives 0, which names no entity.
  HorizontalAlignment alignment;
  int first = 0, second = 0;
  Corner(Point2 a, Point2 pi, Point2 b) {
    AlignmentEntity line;
    line.pieces = {Piece{Element::line(a, pi), 0}};
    first = alignment.add(line);
    line.pieces = {Piece{Element::line(pi, b), 0}};
    second = alignment.add(line);
  }
  // The identifier must exist, as the entity pointer is used unchecked. The reference points into
  // the alignment's own entities, so take it anew after each placement.
  const Element& piece(int id, int k = 0) const { return alignment.entity(id)->pieces[static_cast<size_t>(k)].element; }
};

// Directions are compared through signedAngle, so two that differ by a full turn count as equal.
void expectPose(const Pose& actual, const Pose& expected) {
  EXPECT_NEAR(actual.point.x, expected.point.x, kLengthTolerance);
  EXPECT_NEAR(actual.point.y, expected.point.y, kLengthTolerance);
  EXPECT_NEAR(signedAngle(actual.direction - expected.direction), 0.0, 1e-9);
}

}  // namespace

TEST(FloatingEntities, StartOnThePoseTheyFollowAndTurnAsTheirValuesSay) {
  const Pose start{{10, 20}, kPi / 3};
  const double r = 50;
  // Curvature is positive to the left, so the clockwise cases expect negative values. The first
  // flag of floatingSpiral puts the straight end at the start, the second makes it clockwise. A
  // chord equal to the radius spans 60 degrees, hence the length r * pi / 3.
  struct Case {
    const char* name;
    std::optional<AlignmentEntity> entity;
    EntityType type;
    double length, k0, k1;
  } cases[] = {
      {"line", floatingLine(start, 25), EntityType::Line, 25, 0, 0},
      {"arc by length, clockwise", floatingArc(start, r, true, ArcValue::Length, 30), EntityType::Arc, 30, -1 / r,
       -1 / r},
      {"arc by angle", floatingArc(start, r, false, ArcValue::Angle, kPi / 2), EntityType::Arc, r * kPi / 2, 1 / r,
       1 / r},
      {"arc by chord", floatingArc(start, r, false, ArcValue::Chord, r), EntityType::Arc, r * kPi / 3, 1 / r, 1 / r},
      {"spiral from straight", floatingSpiral(start, r, 40, true, false), EntityType::Spiral, 40, 0, 1 / r},
      {"spiral to straight", floatingSpiral(start, r, 40, false, true), EntityType::Spiral, 40, -1 / r, 0},
      {"spiral between radii", floatingCompoundSpiral(start, 600, 300, 40, false), EntityType::Spiral, 40, 1 / 600.0,
       1 / 300.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.entity);
    EXPECT_EQ(c.entity->type, c.type);
    EXPECT_EQ(c.entity->constraint, Constraint::Floating);
    const Element& e = c.entity->pieces.front().element;
    // Exact on purpose: the start point is handed over, not computed. The curvatures below are
    // compared exactly too.
    EXPECT_EQ(e.start().point, start.point);
    EXPECT_NEAR(e.start().direction, start.direction, kAngleTolerance);
    EXPECT_NEAR(e.length(), c.length, kLengthTolerance);
    EXPECT_EQ(e.startCurvature(), c.k0);
    EXPECT_EQ(e.endCurvature(), c.k1);
  }
  // The chord of an arc is the distance its end lies from its start.
  const Pose end = floatingArc(start, r, false, ArcValue::Chord, 70)->end();
  // On radius 50 this arc is 100 * asin(0.7), about 77.54 long, so a chord mistaken for a length
  // would show here.
  EXPECT_NEAR(distance(end.point, start.point), 70, kLengthTolerance);
}

TEST(FloatingEntities, ValuesThatMakeNoEntityGiveNone) {
  const Pose start{{0, 0}, 0};
  EXPECT_FALSE(floatingLine(start, 0));
  EXPECT_FALSE(floatingLine(start, -1));
  // NaN compares false with everything, so a plain test for length <= 0 would let it through.
  EXPECT_FALSE(floatingLine(start, std::nan("")));
  EXPECT_FALSE(floatingArc(start, 0, false, ArcValue::Length, 10));
  EXPECT_FALSE(floatingArc(start, 10, false, ArcValue::Chord, 20.001)) << "beyond the diameter";
  // A full turn is already too much: the arc would end where it starts.
  EXPECT_FALSE(floatingArc(start, 10, false, ArcValue::Angle, 2 * kPi));
  EXPECT_FALSE(floatingSpiral(start, 100, 0, true, false));
  EXPECT_FALSE(floatingCompoundSpiral(start, 300, 300, 40, false)) << "equal radii make no spiral";
}

TEST(FreeGroups, ArcBetweenTwoLinesTrimsThemAtItsTangentPoints) {
  Corner c({0, 0}, {100, 0}, {100, 100});
  int id = 0;
  // The group reads spiral in, radius, spiral out, long way round. At a 90 degree corner the
  // tangent is 30 * tan(45 degrees) = 30, so the arc runs from (70, 0) to (100, 30).
  ASSERT_EQ(placeFreeGroup(c.alignment, c.first, c.second, {0, 30, 0, false}, &id), FreeResult::Placed);
  const AlignmentEntity* arc = c.alignment.entity(id);
  ASSERT_TRUE(arc);
  EXPECT_EQ(arc->type, EntityType::Arc);
  EXPECT_EQ(arc->constraint, Constraint::Free);
  // The arc is created after both lines but must stand between them in station order.
  EXPECT_EQ(c.alignment.chain(), (std::vector<int>{c.first, id, c.second}));
  expectPose(arc->start(), {{70, 0}, 0});
  expectPose(arc->end(), {{100, 30}, kPi / 2});
  EXPECT_NEAR(c.piece(c.first).length(), 70, kLengthTolerance);
  EXPECT_NEAR(c.piece(c.second).length(), 70, kLengthTolerance);
  expectPose(c.piece(c.second).start(), {{100, 30}, kPi / 2});
  // Only the end at the corner is trimmed; the far end stays put.
  expectPose(c.piece(c.second).end(), {{100, 100}, kPi / 2});
  // Two lines of 70 and a quarter circle of 30 * pi / 2.
  EXPECT_NEAR(c.alignment.length(), 140 + 15 * kPi, kLengthTolerance);
}

TEST(FreeGroups, SpiralsAndArcTurnExactlyFromOneLineToTheOther) {
  struct Case {
    const char* name;
    FreeGroup group;
    EntityType type;
    Point2 b;  // the end of the line after (the PI is at 200, 0)
  } cases[] = {
      {"spiral, arc, spiral", {40, 150, 40, false}, EntityType::SpiralArcSpiral, {300, 120}},
      {"spirals that meet", {40, 0, 60, false}, EntityType::SpiralSpiral, {300, -80}},
      {"arc and spiral out", {0, 200, 50, false}, EntityType::ArcSpiral, {350, 150}},
      {"spiral in and arc", {50, 200, 0, false}, EntityType::SpiralArc, {250, -250}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new corner for each case, because a placement trims the lines.
    Corner c({0, 0}, {200, 0}, k.b);
    int id = 0;
    ASSERT_EQ(placeFreeGroup(c.alignment, c.first, c.second, k.group, &id), FreeResult::Placed);
    const AlignmentEntity& g = *c.alignment.entity(id);
    EXPECT_EQ(g.type, k.type);
    // Curvature runs without a jump from the straight through the group to the straight.
    EXPECT_EQ(g.pieces.front().element.startCurvature(),
              k.group.spiralIn > 0 ? 0.0 : g.pieces.front().element.endCurvature());
    for (size_t i = 1; i < g.pieces.size(); ++i)
      EXPECT_EQ(g.pieces[i].element.startCurvature(), g.pieces[i - 1].element.endCurvature());
    // Tangent to both lines, which now end and start where the group does.
    expectPose(g.start(), c.piece(c.first).end());
    expectPose(g.end(), c.piece(c.second).start());
    // The first line runs along +x, so the direction of the second is also the signed turn at the
    // corner.
    const double after = std::atan2(k.b.y, k.b.x - 200);
    EXPECT_NEAR(signedAngle(g.end().direction - after), 0.0, 1e-9);
    // The right direction alone would allow a parallel shift; the cross product with the unit
    // direction is the distance off the line.
    const Point2 offLine = g.end().point - Point2{200, 0};
    EXPECT_NEAR(cross(unit(after), offLine), 0.0, 1e-9) << "the group ends on the line after";
    if (k.group.radius == 0.0) {
      // Spirals that meet share the radius at which they turn through the corner.
      const double turn = std::fabs(after);
      // A spiral from a straight turns by L / (2R), so lengths 40 and 60 give turn = 100 / (2R).
      // Here the turn is atan(0.8), about 0.675, and the radius about 74.1.
      EXPECT_NEAR(1 / std::fabs(g.pieces[0].element.endCurvature()), 100 / (2 * turn), 1e-9);
    }
  }
}

TEST(FreeGroups, TheLongWayRoundLengthensTheLines) {
  // East to the PI, then north; the long way round turns right through 270 degrees.
  Corner c({0, 0}, {100, 0}, {100, 100});
  int id = 0;
  // The circle has its centre at (130, -30): it is entered heading east at (130, 0), 30 past the
  // PI, and left heading north at (100, -30), 30 before it.
  ASSERT_EQ(placeFreeGroup(c.alignment, c.first, c.second, {0, 30, 0, true}, &id), FreeResult::Placed);
  const AlignmentEntity& arc = *c.alignment.entity(id);
  EXPECT_NEAR(arc.length(), 30 * 1.5 * kPi, kLengthTolerance);
  EXPECT_LT(arc.pieces[0].element.startCurvature(), 0) << "clockwise";
  expectPose(arc.start(), {{130, 0}, 0});
  expectPose(arc.end(), {{100, -30}, kPi / 2});
  EXPECT_NEAR(c.piece(c.first).length(), 130, kLengthTolerance);
  EXPECT_NEAR(c.piece(c.second).length(), 130, kLengthTolerance);
}

TEST(FreeGroups, RefusesWhatDoesNotFitAndLeavesTheAlignmentAsItWas) {
  Corner c({0, 0}, {100, 0}, {100, 100});
  Corner next({0, 0}, {100, 0}, {200, 100});  // a third line follows below
  AlignmentEntity third;
  third.pieces = {Piece{Element::line({200, 100}, {200, 300}), 0}};
  const int last = next.alignment.add(third);
  int id = 0;
  // Radius 101 needs a tangent of 101 on a line of 100. Spirals of 80 at radius 30 turn 80 / 60 =
  // 1.33 rad each, 2.67 together, more than the 1.57 of the corner.
  struct Case {
    const char* name;
    HorizontalAlignment* alignment;
    int before, after;
    FreeGroup group;
    FreeResult expected;
  } cases[] = {
      {"tangent longer than the line before", &c.alignment, c.first, c.second, {0, 101, 0, false}, FreeResult::NoFit},
      {"spirals longer than the turn allows", &c.alignment, c.first, c.second, {80, 30, 80, false}, FreeResult::NoFit},
      {"lines in the wrong order", &c.alignment, c.second, c.first, {0, 30, 0, false}, FreeResult::NotTwoLines},
      {"lines that do not follow each other",
       &next.alignment,
       next.first,
       last,
       {0, 10, 0, false},
       FreeResult::NotTwoLines},
      {"an entity that is not there", &c.alignment, c.first, 99, {0, 30, 0, false}, FreeResult::NotTwoLines},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A copy, since entities() gives a reference to the live collection.
    const std::vector<AlignmentEntity> before = k.alignment->entities();
    EXPECT_EQ(placeFreeGroup(*k.alignment, k.before, k.after, k.group, &id), k.expected);
    // The cases share id, so an identifier handed out by a refused placement would show.
    EXPECT_EQ(id, 0);
    ASSERT_EQ(k.alignment->entities().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(k.alignment->entities()[i].after, before[i].after);
  }
  // Collinear lines meet nowhere.
  Corner straight({0, 0}, {100, 0}, {200, 0});
  EXPECT_EQ(placeFreeGroup(straight.alignment, straight.first, straight.second, {0, 30, 0, false}, &id),
            FreeResult::NoFit);
}

TEST(FreeGroups, ASecondGroupFitsOnlyInWhatTheFirstLeftOfTheirCommonLine) {
  // Polygon (0,0) - (100,0) - (100,100) - (200,100): both corners turn by 90 degrees.
  Corner c({0, 0}, {100, 0}, {100, 100});
  AlignmentEntity line;
  line.pieces = {Piece{Element::line({100, 100}, {200, 100}), 0}};
  const int third = c.alignment.add(line);
  int first = 0, second = 0;
  ASSERT_EQ(placeFreeGroup(c.alignment, c.first, c.second, {0, 60, 0, false}, &first), FreeResult::Placed);
  // The first arc takes 60 of the common line and leaves 40, so a tangent of 40.001 is refused
  // while exactly 40 still fits. The refusal must leave the alignment fit for the next call.
  EXPECT_EQ(placeFreeGroup(c.alignment, c.second, third, {0, 40.001, 0, false}, &second), FreeResult::NoFit);
  ASSERT_EQ(placeFreeGroup(c.alignment, c.second, third, {0, 40, 0, false}, &second), FreeResult::Placed);
  EXPECT_NEAR(c.piece(c.second).length(), 0.0, kLengthTolerance) << "the arcs touch; the line keeps its direction";
  EXPECT_NEAR(c.piece(c.second).start().direction, kPi / 2, kAngleTolerance);
  // The common line, now of no length, keeps its place in the chain between the two arcs.
  EXPECT_EQ(c.alignment.chain(), (std::vector<int>{c.first, first, c.second, second, third}));
}
