// The civil host's commands for sample lines and survey points, in the command group
// "GRDX_SURVEY" while the land module is loaded:
//   SAMPLELINES  a new sample-line group on an alignment, with lines square to it every
//                so many metres between two stations
//   COGOPOINTS   points from a text file (easting northing elevation name description
//                a line, blanks between, "#" starts a comment) and a point group of them
// Each reports what it made, or why it made nothing, on the command line.
#pragma once

namespace grdx {

inline constexpr wchar_t kSurveyCommandGroup[] = L"GRDX_SURVEY";

void registerSurveyCommands();
void removeSurveyCommands();

}  // namespace grdx
