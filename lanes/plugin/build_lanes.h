// The lane build: brings the lanes of one alignment up to date. Interactive (mode 0):
// the lane dialog edits lanes, widenings and drawing settings, which are then stored
// and drawn. Reactor (mode 2): no dialog, no message; the stored settings are drawn
// again along the changed alignment.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "grdx/automation/alignment_interfaces.h"
#include "lanes/core/widening.h"
#include "lanes/core/widening_computation.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "pwsdk/db/db_id.h"

namespace lanes {

inline constexpr int kBuildInteractive = 0;
inline constexpr int kBuildReactor = 2;

// What the lane dialog shows and hands back (member names follow its roles).
struct LaneBuild {
  CString siteName, alignmentName, baseName;
  const CPtrArray* sites = nullptr;  // site tree; may be null
  std::vector<taxel> elements;
  std::vector<twidening> widenings;
  LaneList leftLanes, rightLanes;  // innermost first
  CStringArray layerNames;
  CString leftLayer, rightLayer;
  CStringArray alignmentStyles, labelStyleSets;
  CString alignmentStyle, labelStyleSet;
  bool widenedComputed = false;  // points come from the computation, not the stored record
  bool drawWidenings = true;
  int vehicleMask = 0;  // road class × 256 + vehicle bits
  double halfTransition = -1;
  double designSpeed = 130;
  double startStation = 0;
  double direction = 1;
  bool drawAsAlignments = false;  // in: the base name is known
  bool hatch = false;
  int hatchColour = 9;
  CString hatchLayer;
  // Set by the dialog.
  int action = 0;  // 1 finished, 2 station pick
  bool widenedEdited = false;
  bool lanesChanged = false;
  bool lanesPresent = true;
  // The Russian widening table, read once a build (null under the other standards).
  std::shared_ptr<const RuWideningTable> ruTable;
  // Told when a run-in or run-out is cut to the room there is; silent in the reactor's build.
  LengthLimitSink onLengthLimit;
};

// The widening points computed afresh from the build's elements, lanes, stations and
// design speed, with the vehicles (bits 0-7; a road class above them is not passed on)
// and the half transition length given, under the standard in force.
void computeBuildWidenings(LaneBuild& build, int vehicleBits, double halfTransition);

// What an interactive build shows the user. The reactor's build shows nothing.
struct LaneBuildUi {
  // The lane dialog, run modally on the build: IDOK or IDCANCEL.
  std::function<int(LaneBuild&)> dialog;
  // A message box with an OK button; `type` adds its icon (MB_ICONERROR, or 0).
  std::function<void(const CString& text, unsigned int type)> message;
};
// Lets the user pick a station along the alignment; false when cancelled.
bool pickStation(IGrdxAlignment* alignment, const LaneBuild& build, double& station);

// The result of drawLanes when lanes were drawn, else the number of default lanes made.
// An interactive build opens the dialog given (again after each station pick); without
// one it ends as when the dialog is cancelled. The reactor's build opens none.
int buildLanes(IGrdxAlignment* alignment, const CPtrArray* sites, int mode, const LaneBuildUi& ui = {});

// Writes the widening points (stations as offsets from their element's start) under
// WIDENINGS. The number written; 0 without the alignment's dictionary or points; -1
// when the drawing refuses the record.
int writeWidenings(const CString& handle, int elementCount, const std::vector<twidening>& points);
// Appends the stored points. Their number, or -1 to -4 (what is missing), -5 when a
// value of an unexpected group was met (the points read stay).
int readWidenings(const CString& handle, int* elementCount, std::vector<twidening>& points);

}  // namespace lanes
