// The superelevation file: one row a line, the station and the cross falls of the left
// and the right side in percent (negative where the pavement falls towards its outer
// edge), in ascending station order; "#" starts a comment, blank lines are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "grdx/corridor/superelevation.h"

namespace netwrapper {

struct SuperelevationFileError {
  int line = 0;  // 1-based; 0 for the file as a whole
  std::wstring message;
};

// False with the first fault found.
bool parseSuperelevationFile(std::string_view bytes, std::vector<grdx::corridor::SuperelevationRow>* rows,
                             SuperelevationFileError* error);

}  // namespace netwrapper
