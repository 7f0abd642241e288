// The templates of the lanes plug-in's dialogs. Captions are defaults; the dialogs set
// their texts from the catalogue when they open.
#pragma once

#include "mfc/list_ctrl_defs.h"
#include "win/dialog_template.h"

namespace lanes {

inline constexpr int kLaneTemplate = 214;
inline constexpr int kSiteTemplate = 236;
inline constexpr int kCountryTemplate = 253;
inline constexpr int kProductTemplate = 260;

// Controls of the lane dialog; 293 and 294 are the right-lane layer's combo and label.
enum LaneControl : int {
  kParamsGroup = 216, kLaneLayer = 217, kEditorGroup = 218, kHatchLayer = 219, kViewStandard = 220,
  kLanesGroup = 221, kTransitionGroup = 222, kRightWidthLabel = 223, kPickStation = 224, kDeleteRow = 225,
  kTable = 226, kLeftLabel = 227, kRightLabel = 228, kHiddenList1 = 229, kHiddenList2 = 230, kHelp = 231,
  kTransition = 232, kLeftWidth = 233, kRightWidth = 234, kHint = 235, kCompute = 236, kDrawWidenings = 237,
  kKeepValues = 238, kVehicleFirst = 239, kVehicleLast = 246, kVehicleGroup = 247, kLeftWidthLabel = 248,
  kLayerLabel = 249, kHatchLayerLabel = 250, kGuideline = 259, kGuidelineLabel = 262, kDisableLanes = 271,
  kSpeedLabel = 272, kSpeed = 273, kAsAlignments = 274, kSiteLabel = 276, kBaseLabel = 277, kSite = 278,
  kBaseName = 279, kStyleLabel = 280, kLabelStyleLabel = 281, kStyle = 282, kLabelStyle = 283,
  kSiteBitmap = 285, kAlignmentBitmap = 286, kStyleBitmap = 287, kLabelStyleBitmap = 288,
  kHatchLayerBitmap = 289, kHatch = 290, kSwatch = 291, kLaneLayerBitmap = 292, kRightLayer = 293,
  kRightLayerLabel = 294,
};

pwin::DialogTemplate laneDialogTemplate();
pwin::DialogTemplate siteDialogTemplate();
pwin::DialogTemplate countryDialogTemplate();
pwin::DialogTemplate productDialogTemplate();

}  // namespace lanes
