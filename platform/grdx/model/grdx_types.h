// Codes the civil automation passes as numbers.
#pragma once

#include "win/wintypes.h"

// The style collections of the civil database. Further kinds may be added at the end.
enum GrdxStyleKind : LONG {
  kGrdxAlignmentStyles = 0,
  kGrdxAlignmentLabelStyleSets = 1,
  kGrdxProfileStyles = 2,
  kGrdxProfileViewStyles = 3,
  kGrdxProfileViewBandSets = 4,
  kGrdxFeatureLineStyles = 5,
  kGrdxSampleLineStyles = 6,
  kGrdxSampleLineLabelStyles = 7,
  kGrdxSectionStyles = 8,
  kGrdxSurfaceStyles = 9,
  kGrdxPointStyles = 10,
  kGrdxPointLabelStyles = 11,
  kGrdxStyleKindCount = 12,
};

// The creation settings: default layers and style names. Further ones may be added at
// the end.
enum GrdxDefault : LONG {
  kGrdxDefaultAlignmentLayer = 0,
  kGrdxDefaultAlignmentStyle = 1,
  kGrdxDefaultAlignmentLabelStyleSet = 2,
  kGrdxDefaultProfileLayer = 3,
  kGrdxDefaultProfileStyle = 4,
  kGrdxDefaultProfileViewLayer = 5,
  kGrdxDefaultProfileViewStyle = 6,
  kGrdxDefaultProfileViewBandSet = 7,
  kGrdxDefaultFeatureLineLayer = 8,
  kGrdxDefaultSurfaceLayer = 9,
  kGrdxDefaultSampleLineLayer = 10,
  kGrdxDefaultCount = 11,
};

// Entity type codes (see grdx::geom::EntityType).
inline constexpr LONG kGrdxEntityLine = 1;
inline constexpr LONG kGrdxEntityArc = 2;
inline constexpr LONG kGrdxEntitySpiral = 3;

// Spirals.
inline constexpr LONG kGrdxCurveSideIn = 1;   // from the flatter end to the sharper one
inline constexpr LONG kGrdxCurveSideOut = 2;  // from the sharper end to the flatter one
inline constexpr LONG kGrdxTurnLeft = 1;
inline constexpr LONG kGrdxTurnRight = 2;

// Profile types.
inline constexpr LONG kGrdxProfileExisting = 1;
inline constexpr LONG kGrdxProfileLayout = 2;
inline constexpr LONG kGrdxProfileTypeMax = 4;

// Vertical curve types at a PVI.
inline constexpr LONG kGrdxCurveNone = 1;
inline constexpr LONG kGrdxCurveCircular = 2;
inline constexpr LONG kGrdxCurveParabolic = 3;

// What the value of a floating or free curve gives.
inline constexpr LONG kGrdxCurveByRadius = 1;  // free curves: the radius
inline constexpr LONG kGrdxCurveByLength = 2;  // the arc length
inline constexpr LONG kGrdxCurveByAngle = 3;   // floating curves: the angle turned through, rad
inline constexpr LONG kGrdxCurveByChord = 4;   // floating curves: the chord (the shorter arc)

// Definitions of curves the host draws: circular arcs and clothoid spirals.
inline constexpr LONG kGrdxArcCircular = 1;
inline constexpr LONG kGrdxSpiralClothoid = 1;
