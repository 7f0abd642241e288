// Control values of the prism volumes as data type 057: KOBH, KWYX and KWZ.
#pragma once

#include "common/core/reb_file.h"
#include "mfc/cstring.h"

// Reads the 57 lines of a file; each line sets the three values (so the last line
// wins), each value as soon as it is read. The values are written only by the lines
// that give them: a caller sets them first. Returns the number of 57 lines read; 0
// when the file cannot be opened or holds none; minus the line number of the first bad
// line.
reb::LineNumber readReb057(const CString& file, double& kobh, double& kwyx, double& kwz);
reb::LineNumber readReb057(reb::RebLineReader& in, double& kobh, double& kwyx, double& kwz);
