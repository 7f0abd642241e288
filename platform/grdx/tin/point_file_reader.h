// Point files added to a surface definition. One format is known: "PENZ (space
// delimited)", one point per line as number, easting, northing and elevation
// separated by blanks or tabs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "grdx/tin/tin_types.h"

namespace grdx::tin {

inline constexpr std::string_view kPenzSpaceDelimited = "PENZ (space delimited)";

// True for the format's name in any of the languages the civil host is known in.
bool isPenzSpaceDelimited(std::string_view formatName);

// Reads the points of a point file in the named format, appending them to `points`
// only when the whole file is good. Blank lines are skipped. Errors name the file and
// the line: a file that cannot be read, a line without exactly four fields, a
// coordinate that is no finite number, or a format name that is not known.
TinStatus readPointFile(const std::string& path, std::string_view formatName, std::vector<Point3>& points);

// The same for text already in memory; `fileName` is used in messages.
TinStatus readPenzPoints(std::string_view text, const std::string& fileName, std::vector<Point3>& points);

}  // namespace grdx::tin
