// How the civil host places entities that are not given by their own points: floating
// entities, laid out from the end of the entity they follow and tangent to it, and free
// curve groups between two lines, tangent to both, for which the lines give way.
//
// Radii and lengths are in metres and positive; the turn is given by a clockwise flag.
// Every builder answers nothing (an empty optional, or 0) for values that make no such
// entity; a free group that does not fit between its lines is refused the same way.
#pragma once

#include <optional>

#include "grdx/geom/horizontal_alignment.h"

namespace grdx::geom {

// A free curve may use up a line to within this, m; what is left is never negative.
constexpr double kFitTolerance = 1e-7;
// Lines whose directions differ by less than this (sine of the angle) do not meet.
constexpr double kParallelTolerance = 1e-12;

// What the value of a floating arc gives.
enum class ArcValue { Angle, Length, Chord };

std::optional<AlignmentEntity> floatingLine(Pose start, double length);
// Angle: the angle turned through (rad, below 2pi); Length: the arc length; Chord: the
// chord from start to end (at most the diameter; the shorter arc).
std::optional<AlignmentEntity> floatingArc(Pose start, double radius, bool clockwise, ArcValue kind, double value);
// A spiral between a straight end and a radius: sharpening (from straight to the
// radius) or flattening (from the radius to straight).
std::optional<AlignmentEntity> floatingSpiral(Pose start, double radius, double length, bool sharpening,
                                              bool clockwise);
// A spiral from one radius to another (they differ).
std::optional<AlignmentEntity> floatingCompoundSpiral(Pose start, double radiusIn, double radiusOut, double length,
                                                      bool clockwise);

// A free group: spiral in, arc, spiral out (a length of 0 leaves a spiral out). With a
// radius of 0 the two spirals meet without an arc, at the radius the turn gives them.
// beyondHalfTurn: the group turns the long way round, by more than pi.
struct FreeGroup {
  double spiralIn = 0.0;
  double radius = 0.0;
  double spiralOut = 0.0;
  bool beyondHalfTurn = false;
  // Radii of the spirals' flat ends; 0: the spiral runs from or to the straight.
  double flatRadiusIn = 0.0;
  double flatRadiusOut = 0.0;
};

// The signed turn (rad, positive to the left) of a free group from a line in direction
// `before` to one in direction `after`; NaN when the lines are parallel.
double freeTurn(double before, double after, bool beyondHalfTurn);

// The pieces of a free group between a line arriving in direction `before` and one
// leaving in direction `after`, laid out from the start pose given; empty when the
// values make no group for that turn (parallel lines, an arc shorter than nothing).
std::optional<AlignmentEntity> freeGroupShape(Pose start, double after, const FreeGroup& group);

enum class FreeResult {
  Placed,
  NotTwoLines,  // the identifiers are not two line entities that follow each other
  NoFit,        // the lines do not meet, the values make no group for their turn, or
                // the group would reach past the start of the line before or the end of
                // the line after
};

// Places a free group between two line entities that follow each other in the chain:
// the line before now ends where the group starts and the line after starts where it
// ends; the group comes between them in the chain and last in the collection. *id gets
// the new entity's identifier (0 unless placed). The alignment is unchanged unless placed.
FreeResult placeFreeGroup(HorizontalAlignment& alignment, int lineBefore, int lineAfter, const FreeGroup& group,
                          int* id);

}  // namespace grdx::geom
