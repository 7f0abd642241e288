// Axes as data type 050: one line per element with its start and end station.
#pragma once

#include <vector>

#include "common/core/reb_file.h"
#include "common/core/halign.h"

// Reads the 50 lines of a file into axes (deleted and emptied first), by Kennzahl, in
// file order, then settles the elements (a spiral that ends an axis is dropped, as no
// line gives its end). Returns the number of 50 lines read; 0 when the file cannot be
// opened or holds none; minus the line number of the first bad line. firstLines (may be
// null) gets the number of each axis's first line, in the order of axes.
reb::LineNumber readReb050(const CString& file, ThalignArray& axes, std::vector<reb::LineNumber>* firstLines = nullptr);
reb::LineNumber readReb050(reb::RebLineReader& in, ThalignArray& axes,
                           std::vector<reb::LineNumber>* firstLines = nullptr);

// Writes one line per element; an axis without elements writes nothing. Returns the
// lines written; 0 when there is nothing to write (the file is not touched); -1 when the
// file cannot be written or a value does not fit its columns, with the reason in
// *error and the file as it was. append: 1 adds to the file, otherwise it is replaced.
int writeReb050(const CString& file, const ThalignArray& axes, int append, CString* error = nullptr);
