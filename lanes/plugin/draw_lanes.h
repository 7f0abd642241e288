// Drawing the lane edges of one alignment: each lane's outer edge traced from the
// alignment's start to its end at the lane's offset (widenings included), turned into a
// lightweight polyline, a lane alignment of its own, or the entity an earlier drawing
// left, reshaped; every edge marked with GWX_LANE and ALIGNMENT_HANDLE.
#pragma once

#include <vector>

#include "grdx/automation/alignment_interfaces.h"
#include "lanes/core/widening.h"
#include "mfc/cstring.h"
#include "pwsdk/db/db_id.h"

namespace lanes {

struct LaneDrawing {
  IGrdxAlignment* alignment = nullptr;
  std::vector<taxel> elements;
  double startStation = 0;
  double direction = 1;
  LaneList leftLanes, rightLanes;  // innermost lane first
  std::vector<twidening> widenings;
  CString leftLayer, rightLayer;
  // The edges of an earlier drawing: one per lane, left lanes first; or empty.
  std::vector<PwDbObjectId> existingEdges;
  CString siteName, baseName, alignmentStyle, labelStyleSet;  // empty baseName: polylines
  bool drawHatches = false;
  int hatchColour = 9;
  CString hatchLayer;
  Country standard = Country::kGermany;
};

// One traced edge: vertices with the bulge and signed radius of the segment that
// starts there.
struct EdgeVertex {
  double x = 0, y = 0, r = 0, bulge = 0;
};

// Traces the outer edge of one lane (-n left, +n right). False, with nothing traced,
// when a station or lane cannot be evaluated.
bool traceLaneEdge(const LaneDrawing& d, int laneNumber, std::vector<EdgeVertex>& edge);

// Draws all edges; the number of lanes drawn. Every edge is traced before anything is
// drawn, so an edge that cannot be traced leaves the drawing as it was (result 0), as
// does an alignment whose handle cannot be read.
int drawLanes(const LaneDrawing& d);

}  // namespace lanes
