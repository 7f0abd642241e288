/*
 * Builds alignment entities from radii, lengths and turns, and fits a curve group between two
 * lines. The floating builders check their values, turn them into lengths and signed curvatures,
 * and lay the pieces out from a start pose. For a free group, freeGroupShape shares the required
 * turn between spirals and arc. placeFreeGroup runs it twice, first at the intersection of the
 * lines and then at the start point found from that trial, before it shortens both lines and
 * relinks the chain.
 */
#include "grdx/geom/entity_placement.h"

#include <algorithm>
#include <cmath>

namespace grdx::geom {
namespace {

// NaN fails the comparison and infinity the finite test, so both are refused along with zero and
// negative values.
bool positive(double v) { return v > 0.0 && std::isfinite(v); }

// The id and both neighbour links stay 0 here; the entity is not yet part of a chain.
AlignmentEntity floating(EntityType type, Pose start, const std::vector<PieceShape>& shapes) {
  AlignmentEntity e;
  e.type = type;
  e.constraint = Constraint::Floating;
  e.pieces = layOut(start, shapes);
  return e;
}

// The type code of the pieces a free group is made of, in order.
std::optional<EntityType> groupType(bool in, bool arc, bool out) {
  // The order of the tests matters: the pair in and out is reached only when there is no arc, and
  // the single pieces only when no pair matched.
  if (in && arc && out) return EntityType::SpiralArcSpiral;
  if (in && out) return EntityType::SpiralSpiral;
  if (in && arc) return EntityType::SpiralArc;
  if (arc && out) return EntityType::ArcSpiral;
  if (arc) return EntityType::Arc;
  if (in || out) return EntityType::Spiral;
  return std::nullopt;
}

}  // namespace

std::optional<AlignmentEntity> floatingLine(Pose start, double length) {
  if (!positive(length)) return std::nullopt;
  return floating(EntityType::Line, start, {{length, 0.0, 0.0}});
}

std::optional<AlignmentEntity> floatingArc(Pose start, double radius, bool clockwise, ArcValue kind, double value) {
  if (!positive(radius) || !positive(value)) return std::nullopt;
  double length = 0.0;
  switch (kind) {
    case ArcValue::Angle:
      if (value >= kTwoPi) return std::nullopt;
      length = value * radius;
      break;
    case ArcValue::Length:
      length = value;
      break;
    case ArcValue::Chord:
      if (value > 2.0 * radius) return std::nullopt;
      // The arcsine is at most pi/2, which gives the shorter arc. Radius 100 and chord 100 give
      // 200 * asin(0.5), about 104.72.
      length = 2.0 * radius * std::asin(value / (2.0 * radius));
      break;
  }
  // The product or arcsine above can overflow or underflow even when both inputs passed, so the
  // length is tested again.
  if (!positive(length)) return std::nullopt;
  const double k = (clockwise ? -1.0 : 1.0) / radius;
  return floating(EntityType::Arc, start, {{length, k, k}});
}

std::optional<AlignmentEntity> floatingSpiral(Pose start, double radius, double length, bool sharpening,
                                              bool clockwise) {
  if (!positive(radius) || !positive(length)) return std::nullopt;
  const double k = (clockwise ? -1.0 : 1.0) / radius;
  return floating(EntityType::Spiral, start, {{length, sharpening ? 0.0 : k, sharpening ? k : 0.0}});
}

std::optional<AlignmentEntity> floatingCompoundSpiral(Pose start, double radiusIn, double radiusOut, double length,
                                                      bool clockwise) {
  if (!positive(radiusIn) || !positive(radiusOut) || !positive(length)) return std::nullopt;
  const double sign = clockwise ? -1.0 : 1.0;
  const double k0 = sign / radiusIn, k1 = sign / radiusOut;
  // Equal curvatures would make Element::kind report an arc under a Spiral type code.
  if (k0 == k1) return std::nullopt;
  return floating(EntityType::Spiral, start, {{length, k0, k1}});
}

double freeTurn(double before, double after, bool beyondHalfTurn) {
  // The short way round, or the long way round the other side.
  double turn = signedAngle(after - before);
  // The sine vanishes for opposite directions as well as equal ones, so a turn of pi is refused
  // too.
  if (std::fabs(std::sin(turn)) < kParallelTolerance) return std::nan("");
  // Takes a full circle off towards the other side: a turn of +pi/2 becomes -3pi/2.
  if (beyondHalfTurn) turn -= std::copysign(kTwoPi, turn);
  return turn;
}

std::optional<AlignmentEntity> freeGroupShape(Pose start, double after, const FreeGroup& g) {
  const double in = g.spiralIn, out = g.spiralOut;
  // The negated comparisons also refuse NaN, and the sum is not finite if one of the three is
  // infinite.
  if (!(in >= 0.0) || !(out >= 0.0) || !(g.radius >= 0.0) || !std::isfinite(in + out + g.radius)) return std::nullopt;
  const double turn = freeTurn(start.direction, after, g.beyondHalfTurn);
  if (std::isnan(turn)) return std::nullopt;
  const double sweep = std::fabs(turn);
  if (!(g.flatRadiusIn >= 0.0) || !(g.flatRadiusOut >= 0.0)) return std::nullopt;
  // A spiral turns through its length times the mean of its end curvatures.
  const double flatIn = g.flatRadiusIn > 0.0 && in > 0.0 ? 1.0 / g.flatRadiusIn : 0.0;
  const double flatOut = g.flatRadiusOut > 0.0 && out > 0.0 ? 1.0 / g.flatRadiusOut : 0.0;
  // The part of the turn owed to the flat ends alone. It does not depend on the group's radius, so
  // it can be subtracted before solving for the radius or the arc.
  const double flatTurn = (in * flatIn + out * flatOut) / 2.0;
  double radius = g.radius, arc = 0.0;
  if (radius == 0.0) {
    if (!(in + out > 0.0)) return std::nullopt;
    // Without an arc the spirals must make the whole turn. Two spirals of 50 from the straight and
    // a sweep of 0.5 give 2 * 0.5 / 100 = 0.01, a radius of 100.
    const double curvature = 2.0 * (sweep - flatTurn) / (in + out);
    if (!(curvature > 0.0)) return std::nullopt;
    radius = 1.0 / curvature;
  } else {
    // Each spiral takes half its length off the arc. Radius 100, sweep 1 and two spirals of 50
    // from the straight leave 100 - 50 = 50 of arc.
    arc = radius * (sweep - flatTurn) - (in + out) / 2.0;
    if (arc < -kFitTolerance) return std::nullopt;
    // A sliver of arc within the tolerance is dropped, so the group is typed and built without
    // one.
    if (arc < kFitTolerance) arc = 0.0;
  }
  const double k = std::copysign(1.0 / radius, turn);
  const double k0 = std::copysign(flatIn, turn), k1 = std::copysign(flatOut, turn);
  std::vector<PieceShape> shapes;
  if (in > 0.0) shapes.push_back({in, k0, k});
  if (arc > 0.0) shapes.push_back({arc, k, k});
  if (out > 0.0) shapes.push_back({out, k, k1});
  const std::optional<EntityType> type = groupType(in > 0.0, arc > 0.0, out > 0.0);
  if (!type) return std::nullopt;
  AlignmentEntity e;
  e.type = *type;
  e.constraint = Constraint::Free;
  e.pieces = layOut(start, shapes);
  return e;
}

FreeResult placeFreeGroup(HorizontalAlignment& alignment, int lineBefore, int lineAfter, const FreeGroup& group,
                          int* id) {
  if (id) *id = 0;
  const AlignmentEntity* before = alignment.entity(lineBefore);
  const AlignmentEntity* after = alignment.entity(lineAfter);
  if (!before || !after || before->type != EntityType::Line || after->type != EntityType::Line ||
      before->after != lineAfter || after->before != lineBefore)
    return FreeResult::NotTwoLines;

  // The outer ends of the two lines, which stay where they are; only the ends facing the group
  // move.
  const Pose from = before->start(), to = after->end();
  const Point2 u1 = unit(from.direction), u2 = unit(to.direction);
  const double sine = cross(u1, u2);
  if (std::fabs(sine) < kParallelTolerance) return FreeResult::NoFit;
  // The PI: where the two lines meet.
  const Point2 pi = from.point + (cross(to.point - from.point, u2) / sine) * u1;

  // Lay the group out from the PI, then slide it back along the line before until its
  // end lies on the line after.
  const std::optional<AlignmentEntity> trial = freeGroupShape({pi, from.direction}, to.direction, group);
  if (!trial) return FreeResult::NoFit;
  const Point2 chord = trial->end().point - pi;
  // Moving the start along u1 shifts the whole group unchanged, so one step is enough. For lines
  // along +x and then +y and an arc of radius 100, the chord is (100, 100), the cross product 100
  // and the sine 1: the group starts 100 before the PI and ends 100 beyond it.
  const Point2 curveStart = pi - (cross(chord, u2) / sine) * u1;
  std::optional<AlignmentEntity> curve = freeGroupShape({curveStart, from.direction}, to.direction, group);
  if (!curve) return FreeResult::NoFit;
  const Point2 curveEnd = curve->end().point;

  // What is left of the two lines; a group that reaches past them does not fit.
  const double left1 = dot(curveStart - from.point, u1);
  // Measured along the line's own direction, so it turns negative once the group ends beyond the
  // line's far end.
  const double left2 = dot(to.point - curveEnd, u2);
  if (left1 < -kFitTolerance || left2 < -kFitTolerance) return FreeResult::NoFit;

  // The edits go into a copy, and the alignment itself changes only at restore, after the last
  // possible refusal.
  std::vector<AlignmentEntity> entities = alignment.entities();
  const int newId = alignment.nextId();
  for (AlignmentEntity& e : entities) {
    if (e.id == lineBefore) {
      // Restoring instead of laying out keeps the outer end exactly and makes the inner end the
      // same point the group starts from. An overshoot within the tolerance becomes length 0.
      e.pieces[0].element = Element::restored(from, {curveStart, from.direction}, std::max(0.0, left1), 0.0, 0.0);
      e.after = newId;
    } else if (e.id == lineAfter) {
      e.pieces[0].element = Element::restored({curveEnd, to.direction}, to, std::max(0.0, left2), 0.0, 0.0);
      e.before = newId;
    }
  }
  curve->id = newId;
  curve->before = lineBefore;
  curve->after = lineAfter;
  entities.push_back(std::move(*curve));
  // Passes newId + 1 as the next identifier, since newId is now taken.
  alignment.restore(std::move(entities), newId + 1);
  if (id) *id = newId;
  return FreeResult::Placed;
}

}  // namespace grdx::geom
