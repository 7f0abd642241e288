// The floating and free entities of an alignment's entity collection (the collection's
// methods of the same names hand over to these).
#pragma once

#include "grdx/automation/alignment_interfaces.h"
#include "pwsdk/db/db_id.h"

namespace grdx {

// Like the functions below, sets out to null on failure; out itself may be null, and the entity is
// then added without an automation object being made.
HRESULT addFloatingLine(PwDbObjectId alignment, LONG previousId, double length, IGrdxAlignmentEntity** out);
// valueKind tells whether value is the arc's length, angle or chord; other codes give
// E_INVALIDARG.
HRESULT addFloatingCurve(PwDbObjectId alignment, LONG previousId, double radius, LONG valueKind, double value,
                         VARIANT_BOOL clockwise, IGrdxAlignmentEntity** out);
HRESULT addFloatingSpiral(PwDbObjectId alignment, LONG previousId, const VARIANT& startPoint, const VARIANT& pi,
                          double radius, double length, LONG curveSide, VARIANT_BOOL clockwise, LONG definition,
                          IGrdxAlignmentEntity** out);
// startPoint and pi are checked for being points only; the layout follows from the previous
// entity's end.
HRESULT addFloatingSpiralCompound(PwDbObjectId alignment, LONG previousId, const VARIANT& startPoint, const VARIANT& pi,
                                  double radiusIn, double radiusOut, double length, VARIANT_BOOL clockwise,
                                  LONG definition, IGrdxAlignmentEntity** out);
// Takes a radius or an arc length, finite and above zero.
HRESULT addFreeCurve(PwDbObjectId alignment, LONG lineBefore, LONG lineAfter, LONG valueKind, double value,
                     VARIANT_BOOL beyondHalfTurn, LONG definition, IGrdxAlignmentEntity** out);
// Lengths and radii must be finite and not negative, with the radius or at least one spiral length
// above zero.
HRESULT addFreeSCS(PwDbObjectId alignment, LONG lineBefore, LONG lineAfter, double spiralInLength, double radius,
                   double spiralOutLength, VARIANT_BOOL beyondHalfTurn, LONG definition, IGrdxAlignmentEntity** out,
                   double flatRadiusIn = 0.0, double flatRadiusOut = 0.0);

}  // namespace grdx
