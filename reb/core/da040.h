// Axes as data type 040: per axis one line per element start and one end line, each
// carrying the length of the element before it.
#pragma once

#include <vector>

#include "common/core/reb_file.h"
#include "common/core/halign.h"

// Reads the 040 lines of a file into axes (deleted and emptied first): lines go to the
// axis of their Kennzahl, in file order, and are then settled into elements. Returns
// the number of 040 lines read; 0 when the file cannot be opened or holds none; minus
// the line number of the first bad line (what was read before it is still settled and
// kept). firstLines (may be null) gets the number of each axis's first line, in the
// order of axes, for messages about an axis.
reb::LineNumber readReb040(const CString& file, ThalignArray& axes, std::vector<reb::LineNumber>* firstLines = nullptr);
reb::LineNumber readReb040(reb::RebLineReader& in, ThalignArray& axes,
                           std::vector<reb::LineNumber>* firstLines = nullptr);

// Writes each axis as one line per element and an end line; an axis without elements
// writes nothing. Returns the lines written; 0 when there is nothing to write (the file
// is not touched); -1 when the file cannot be written or a value does not fit its
// columns, with the reason in *error and the file as it was. append: 1 adds to the
// file, otherwise it is replaced.
int writeReb040(const CString& file, const ThalignArray& axes, int append, CString* error = nullptr);
