// The prism volumes of REB 22.013 from REB files (GWX_VOLUMES2): the horizons that the
// positions name are computed against the control height KOBH, the triangles checked
// against the tolerances KWYX and KWZ, and the report written with the input, the
// protocol, the prisms of each horizon and one result per position.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "reb/core/prism_columns.h"
#include "common/core/surface_data.h"

namespace reb {

struct RebPrismHorizon {
  CString code;
  tsurfacedata data;  // copies of the points its triangles use, and of those triangles
  std::vector<std::pair<int, int>> edges;
  double minY = 0, minX = 0, maxY = 0, maxX = 0;
  double baseSum = 0, topSum = 0, volumeSum = 0;
};

struct RebPrismControl {
  double kobh = 0;  // reference height of every prism
  double kwyx = 0;  // plan tolerance of a triangle's corners; 0 or less: no check
  double kwz = 0;   // height tolerance; 0 or less: no check
};

// The limits of one position, for the step that measures cut and fill between them:
// a horizon (its data shifted by the value) or a plane at the value.
struct PositionLimits {
  const RebPrismHorizon* upper = nullptr;  // null: a plane
  const RebPrismHorizon* lower = nullptr;
  CString upperKz, lowerKz;
  double upperValue = 0, lowerValue = 0;
};

struct RebPrismCallbacks {
  // After a horizon's prisms are computed (the plug-in makes its surface).
  std::function<void(RebPrismHorizon&)> horizonReady;
  // The host's cut and fill figures between the limits of a position.
  std::function<std::pair<double, double>(const PositionLimits&)> cutAndFillFigures;
};

// The default position when the file gives none: the first two codes of the triangles.
void addDefaultPosition(const tsurfacedata& input, TcalcorderArray& positions);

// The codes the positions name, each once, in order of first use.
std::vector<CString> horizonCodes(const TcalcorderArray& positions);

// KOBH when no control values were read: the lowest point height.
double lowestPointHeight(const tsurfacedata& input);

struct RebPrismResult {
  bool surfacesDiffer = false;
};

// Computes the horizons and writes the report (replaced whole, or left as it was on
// failure). False when the file cannot be written.
bool writeRebPrismReport(const CString& path, const tsurfacedata& input, const TcalcorderArray& positions,
                         const RebPrismControl& control, const ReportText& text, const RebPrismCallbacks& callbacks,
                         RebPrismResult& result);

}  // namespace reb
