// One run of a volume procedure (3, 13 or 33) once its tab dialog is confirmed: the
// REB files or the drawing in, the computation, the VOL list and the REB files out.
// Notices and errors of the writers go to the command line with the file they concern.
#pragma once

#include <functional>

#include "common/core/civil_records.h"
#include "mfc/cstring.h"
#include "volume/core/volume_records.h"
#include "volume/plugin/drawing_components.h"
#include "volume/plugin/drawing_sections.h"

namespace vol {

// The control values of a drawing run, as the settings dialog keeps them.
struct ControlValues {
  double kwx = 0, kwy = 0, kwz = 0, kwf = 0, koay = 0, koaz = 0, koel = 0;
  int kwrw = 0;
};

// What the files tab confirmed: the four REB files in the order of its edits, or one
// combined control file (which then counts alone), and the VOL file.
struct FilesRunChoice {
  CString files[4];
  CString controlFile;
  CString volFile;
};

// What the drawing tab confirmed besides the chosen objects.
struct DrawingRunChoice {
  ControlValues values;
  CString definitions;  // the material definitions as kept in the drawing
  CString site;
  CString alignment;
  CString volFile;
  CString controlFile;
  CString daBase;  // the single DA files' name without extension; empty: none written
};

// Reads the files, computes and writes the VOL list.
void runFromFiles(int procedure, const FilesRunChoice& choice, tVolumeData& data, AxisList& axes);

// Collects the sections of the chosen objects (what cannot be read of the group, its
// sample lines, the alignment or the surfaces ends the run after an error box saying
// so), for 21.003 the corridor shapes too (ask before adding sections to the corridor,
// warnOutOfRange at most once; what the corridor could not give goes to the command
// line), computes along the chosen
// alignment and writes the VOL list, the control file and the single DA files. The
// alignment's elements and start station are left in elements and startStation.
void runFromDrawing(int procedure, const DrawingComponents& components, const DrawingRunChoice& choice,
                    const RebuildQuestion& ask, const std::function<void()>& warnOutOfRange, tVolumeData& data,
                    AxisList& axes, TaxelArray& elements, double& startStation);

}  // namespace vol
