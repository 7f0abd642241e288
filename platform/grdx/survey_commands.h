// The civil host's command for survey points, in the command group "GRDX_SURVEY" while
// the land module is loaded:
//   COGOPOINTS   points from a text file (easting northing elevation name description
//                a line, blanks between, "#" starts a comment) and a point group of them
// It reports what it made, or why it made nothing, on the command line.
#pragma once

namespace grdx {

inline constexpr wchar_t kSurveyCommandGroup[] = L"GRDX_SURVEY";

void registerSurveyCommands();
void removeSurveyCommands();

}  // namespace grdx
