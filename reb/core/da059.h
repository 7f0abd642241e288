// Positions of the prism volumes as data type 059: a name and an upper and a lower
// limit, each a horizon (Kennzahl, optionally shifted by DZ) or a height Z.
#pragma once

#include "common/core/reb_file.h"
#include "common/core/surface_data.h"

// Reads the 59 lines of a file into positions (deleted and emptied first), in file
// order. Returns the number of 59 lines read; 0 when the file cannot be opened or holds
// none; minus the line number of the first bad line (one that ends before column 9, or
// a value that is one word but not a number).
reb::LineNumber readReb059(const CString& file, TcalcorderArray& positions);
reb::LineNumber readReb059(reb::RebLineReader& in, TcalcorderArray& positions);
