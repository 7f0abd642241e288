// The host's few drawing commands, enough to build a drawing in a script:
//   LAYER   name, colour index: makes the layer (or sets its colour) and makes it current
//   LINE    points until an empty line: one line per segment
//   PLINE   points (keywords Bulge for the next segment, Close): a lightweight polyline
//   3DPOLY  3D points (keyword Close): a 3D polyline
//   TEXT    insertion point, height, rotation in degrees, text
//   MOVE    objects, base point, second point: moves lines and lightweight polylines
// Every entity made is reported with its handle ("Created LINE 2A."), so a script can
// pick it later.
#pragma once

#include <vector>

#include "pwsdk/ed/cmd_stack.h"

namespace pwhost {

struct DrawingCommand {
  const wchar_t* name;
  PwRxFunctionPtr handler;
};
const std::vector<DrawingCommand>& drawingCommands();

}  // namespace pwhost
