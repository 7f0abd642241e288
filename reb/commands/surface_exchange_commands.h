// The REB commands that carry points, breaklines and surfaces between REB files and the
// drawing: GWX_REB045IMPORT (DA045, DA058 and DA049 files, or one REB file, into points,
// a point group, TIN surfaces and breaklines), GWX_REB045EXPORT (a point group into a
// DA045 file), GWX_REB058EXPORT (a TIN or TIN volume surface into DA045, DA058 and
// DA049 files or one REB file) and GWX_REBDA11EXPORT (the triangle table of a surface).
// Each opens and releases its own land connection and reports everything itself.
#pragma once

#include "common/core/surface_data.h"

namespace reb {

// The command bodies; the module exports them as zarn_gwx_reb045import and
// zarn_gwx_reb045export.
void reb045ImportCommand();
void reb045ExportCommand();

void runReb058Export();

// GWX_REBDA11EXPORT: the triangle table of a surface.
void runDa11Export();

// The identifier choice of the export dialogs applied to the points: true for numbers.
// Names switch to numbers when names and numbers would mix up, with a warning.
bool pointsByNumbers(const TpointArray& points, int identifiers);

}  // namespace reb
