// Floating and free entities: the civil host's placement rules on a drawing's alignment.
#include "grdx/model/creation_entities.h"

#include <cmath>
#include <optional>

#include "grdx/model/alignment_object.h"
#include "grdx/model/civil_access.h"
#include "grdx/automation/com_objects.h"
#include "grdx/geom/entity_placement.h"
#include "grdx/model/refusal.h"

namespace grdx {
namespace {

using geom::AlignmentEntity;

// Tests the form of the variant only: the coordinates go into locals that are dropped, so the
// callers learn whether v reads as a point and nothing of where it lies.
bool isPoint(const VARIANT& v) {
  double x = 0, y = 0;
  return SUCCEEDED(takePoint(v, &x, &y));
}

// Comes after the write has succeeded, so a caller that passes no out pointer still has its entity
// added and gets S_OK; only the automation object is left out.
HRESULT handOutEntity(PwDbObjectId alignment, int id, IGrdxAlignmentEntity** out) {
  if (!out) return S_OK;
  return makeEntity(alignment, id, out);
}

// Lays a floating entity out from the end of previousId and attaches it there.
template <typename Build>
HRESULT attachFloating(PwDbObjectId alignment, LONG previousId, const char* operation, Build&& build,
                       IGrdxAlignmentEntity** out) {
  // Cleared before anything can fail, so the early returns below leave the caller a null pointer
  // and not a stale one.
  if (out) *out = nullptr;
  int added = 0;
  // Set inside the callback and read after it, so a refusal ends as E_FAIL whatever writeObject
  // makes of the callback's own result.
  bool refused = false;
  const HRESULT hr = writeObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) -> HRESULT {
    const AlignmentEntity* previous = a.geometry().entity(static_cast<int>(previousId));
    // Only an entity with nothing after it can be floated from; 0 stands for no neighbour. If
    // entity 3 is already followed by entity 4, a previousId of 3 gives E_INVALIDARG.
    if (!previous || previous->after != 0) return E_INVALIDARG;
    const std::optional<AlignmentEntity> entity = build(previous->end());
    if (!entity) return E_INVALIDARG;
    // Asked after the arguments have been checked and before the alignment is touched: bad
    // arguments still report E_INVALIDARG, and a refusal leaves the geometry as it was.
    if (refusedNow(operation)) {
      refused = true;
      return E_FAIL;
    }
    // addEntity fills in the new entity's identifier, which handOutEntity needs once the write is
    // over.
    return a.addEntity(*entity, static_cast<int>(previousId), &added) == Pwdb::eOk ? S_OK : E_INVALIDARG;
  });
  if (refused) return E_FAIL;
  if (FAILED(hr)) return hr;
  return handOutEntity(alignment, added, out);
}

HRESULT placeFree(PwDbObjectId alignment, LONG lineBefore, LONG lineAfter, const char* operation, geom::FreeGroup group,
                  double arcLength, IGrdxAlignmentEntity** out) {
  if (out) *out = nullptr;
  int added = 0;
  bool refused = false;
  const HRESULT hr = writeObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) -> HRESULT {
    // Works on a copy, so that a group that does not fit leaves the alignment's own geometry
    // unchanged; the copy goes back through setGeometry only after it was placed.
    geom::HorizontalAlignment g = a.geometry();
    const AlignmentEntity* before = g.entity(static_cast<int>(lineBefore));
    const AlignmentEntity* after = g.entity(static_cast<int>(lineAfter));
    if (!before || !after) return E_INVALIDARG;
    if (arcLength > 0.0) {
      // An arc given by its length: the radius that turns it from one line to the other.
      const double turn = geom::freeTurn(before->end().direction, after->start().direction, group.beyondHalfTurn);
      // The entities exist but no turn leads from one to the other, so this is E_FAIL, as for a
      // group that does not fit, and not an argument error.
      if (std::isnan(turn)) return E_FAIL;
      // Radius is arc length over angle in radians, and the sign of the turn is dropped because a
      // radius has none. A length of 100 through a quarter turn (1.5708) gives a radius of about
      // 63.66.
      group.radius = arcLength / std::fabs(turn);
    }
    if (refusedNow(operation)) {
      refused = true;
      return E_FAIL;
    }
    // Identifiers that do not name two lines are the caller's error, E_INVALIDARG; sound arguments
    // for which there is no room give E_FAIL.
    switch (geom::placeFreeGroup(g, static_cast<int>(lineBefore), static_cast<int>(lineAfter), group, &added)) {
      case geom::FreeResult::Placed:
        break;
      case geom::FreeResult::NotTwoLines:
        return E_INVALIDARG;
      case geom::FreeResult::NoFit:
        return E_FAIL;
    }
    return a.setGeometry(std::move(g)) == Pwdb::eOk ? S_OK : E_FAIL;
  });
  if (refused) return E_FAIL;
  if (FAILED(hr)) return hr;
  return handOutEntity(alignment, added, out);
}

// Compares with VARIANT_FALSE because VARIANT_TRUE is -1: a caller that passes 1 is also taken as
// meaning true.
bool clockwiseOf(VARIANT_BOOL flag) { return flag != VARIANT_FALSE; }

}  // namespace

HRESULT addFloatingLine(PwDbObjectId alignment, LONG previousId, double length, IGrdxAlignmentEntity** out) {
  return attachFloating(
      alignment, previousId, "AddFloatingLine", [&](geom::Pose end) { return geom::floatingLine(end, length); }, out);
}

HRESULT addFloatingCurve(PwDbObjectId alignment, LONG previousId, double radius, LONG valueKind, double value,
                         VARIANT_BOOL clockwise, IGrdxAlignmentEntity** out) {
  // Stays empty for an unknown code and also for kGrdxCurveByRadius, since a floating curve has
  // its radius as an argument of its own.
  std::optional<geom::ArcValue> kind;
  if (valueKind == kGrdxCurveByLength) kind = geom::ArcValue::Length;
  if (valueKind == kGrdxCurveByAngle) kind = geom::ArcValue::Angle;
  if (valueKind == kGrdxCurveByChord) kind = geom::ArcValue::Chord;
  if (!kind) {
    // attachFloating, which otherwise clears out, is not reached on this path.
    if (out) *out = nullptr;
    return E_INVALIDARG;
  }
  return attachFloating(
      alignment, previousId, "AddFloatingCurve",
      [&](geom::Pose end) { return geom::floatingArc(end, radius, clockwiseOf(clockwise), *kind, value); }, out);
}

HRESULT addFloatingSpiral(PwDbObjectId alignment, LONG previousId, const VARIANT& startPoint, const VARIANT& pi,
                          double radius, double length, LONG curveSide, VARIANT_BOOL clockwise, LONG definition,
                          IGrdxAlignmentEntity** out) {
  // The two points must be readable as points but take no further part: the spiral starts from the
  // end pose of the previous entity.
  if (!isPoint(startPoint) || !isPoint(pi) || definition != kGrdxSpiralClothoid ||
      (curveSide != kGrdxCurveSideIn && curveSide != kGrdxCurveSideOut)) {
    if (out) *out = nullptr;
    return E_INVALIDARG;
  }
  return attachFloating(
      alignment, previousId, "AddFloatingSpiral",
      [&](geom::Pose end) {
        // The side becomes a flag that is true for kGrdxCurveSideIn, from the flatter end to the
        // sharper one; the check above has left only the two sides possible.
        return geom::floatingSpiral(end, radius, length, curveSide == kGrdxCurveSideIn, clockwiseOf(clockwise));
      },
      out);
}

HRESULT addFloatingSpiralCompound(PwDbObjectId alignment, LONG previousId, const VARIANT& startPoint, const VARIANT& pi,
                                  double radiusIn, double radiusOut, double length, VARIANT_BOOL clockwise,
                                  LONG definition, IGrdxAlignmentEntity** out) {
  if (!isPoint(startPoint) || !isPoint(pi) || definition != kGrdxSpiralClothoid) {
    if (out) *out = nullptr;
    return E_INVALIDARG;
  }
  return attachFloating(
      alignment, previousId, "AddFloatingSpiral",
      [&](geom::Pose end) {
        // Needs no curve side, because the radii at both ends are given.
        return geom::floatingCompoundSpiral(end, radiusIn, radiusOut, length, clockwiseOf(clockwise));
      },
      out);
}

HRESULT addFreeCurve(PwDbObjectId alignment, LONG lineBefore, LONG lineAfter, LONG valueKind, double value,
                     VARIANT_BOOL beyondHalfTurn, LONG definition, IGrdxAlignmentEntity** out) {
  const bool byRadius = valueKind == kGrdxCurveByRadius, byLength = valueKind == kGrdxCurveByLength;
  // Written as !(value > 0.0) so that NaN is turned away together with zero and negative values;
  // isfinite then catches infinity.
  if (!(value > 0.0) || !std::isfinite(value) || definition != kGrdxArcCircular || (!byRadius && !byLength)) {
    if (out) *out = nullptr;
    return E_INVALIDARG;
  }
  geom::FreeGroup group;
  // Exactly one of radius and arc length is passed on as positive. By radius, 200 gives a radius
  // of 200 and an arcLength of 0; by length, 100 gives a radius of 0 and an arcLength of 100, from
  // which placeFree works out the radius.
  group.radius = byRadius ? value : 0.0;
  group.beyondHalfTurn = beyondHalfTurn != VARIANT_FALSE;
  return placeFree(alignment, lineBefore, lineAfter, "AddFreeCurve", group, byLength ? value : 0.0, out);
}

HRESULT addFreeSCS(PwDbObjectId alignment, LONG lineBefore, LONG lineAfter, double spiralInLength, double radius,
                   double spiralOutLength, VARIANT_BOOL beyondHalfTurn, LONG definition, IGrdxAlignmentEntity** out,
                   double flatRadiusIn, double flatRadiusOut) {
  // A NaN fails its >= comparison, and as no term is negative, one infinite term makes the sum
  // infinite, so a single isfinite covers all five. The last condition asks for something to
  // place: lengths of 50 and 50 with radius 0 pass, all three at 0 do not.
  const bool valid = spiralInLength >= 0.0 && spiralOutLength >= 0.0 && radius >= 0.0 && flatRadiusIn >= 0.0 &&
                     flatRadiusOut >= 0.0 &&
                     std::isfinite(spiralInLength + spiralOutLength + radius + flatRadiusIn + flatRadiusOut) &&
                     (radius > 0.0 || spiralInLength + spiralOutLength > 0.0);
  if (!valid || definition != kGrdxSpiralClothoid) {
    if (out) *out = nullptr;
    return E_INVALIDARG;
  }
  geom::FreeGroup group{spiralInLength, radius, spiralOutLength, beyondHalfTurn != VARIANT_FALSE, flatRadiusIn,
                        flatRadiusOut};
  // The arc length of 0 keeps placeFree from replacing the radius in the group.
  return placeFree(alignment, lineBefore, lineAfter, "AddFreeSCS", group, 0.0, out);
}

}  // namespace grdx
