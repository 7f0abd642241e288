// Points as data type 045 (two points a line, 40 columns each); the older point type
// 030 (one point a line) is read too.
#pragma once

#include <vector>

#include "common/core/reb_file.h"
#include "common/core/reb_names.h"
#include "common/core/surface_data.h"

// Reads the 45 and 30 lines of a file into points (deleted and emptied first), in file
// order; each point's name and description are its identifier. Returns the number of
// lines read (not of points); 0 when the file cannot be opened or holds none; minus
// the line number of the first bad line (the points read so far stay).
reb::LineNumber readReb045(const CString& file, TpointArray& points);
reb::LineNumber readReb045(reb::RebLineReader& in, TpointArray& points);
inline reb::LineNumber readReb045(const CString& file, tsurfacedata& data) { return readReb045(file, data.points); }

// Writes the points, two a line. A point's identifier is its name, else its
// description, else its number when that is 0 or more, else its position from 1; one
// that is not a word of at most 7 characters is written in its short form, listed in
// *renamed (when given) for the command's message 326. Returns the lines written; 0 without
// points (the file is not touched); -1 when the file cannot be written or a value does
// not fit its columns, with the reason in *error and the file as it was. append: 1
// adds to the file, otherwise it is replaced.
int writeReb045(const CString& file, const tsurfacedata& data, int append, CString* error = nullptr,
                std::vector<reb::RenamedName>* renamed = nullptr);

namespace reb {
// The identifier a point is written with (see writeReb045); position counts from 1.
CString pointIdentifier045(const tpoint& p, INT_PTR position);
}  // namespace reb
