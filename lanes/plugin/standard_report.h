// buildStandardReport: gathers the alignment, its profile, its superelevation and the
// corridors along it from the drawing and composes the standards report.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "common/plugin/corridor_walk.h"
#include "lanes/core/standards_report.h"

namespace lanes {

// profileHandle null: no profile chosen. Always returns 0. Without a civil connection
// the report is one line saying so (message 9002) and has no spans; an alignment that
// is not found gives an empty report.
int buildStandardReport(const CString& alignmentHandle, const CString* profileHandle, const tdesignstd& record,
                        CString& report, std::vector<std::uint32_t>& colourSpans, int reportFlags);

// Reads the corridors of the drawing as the cross-fall check needs them: every
// baseline with its distinct stations and the cross falls measured there. False when
// the roadway side of the document cannot be had. What of a corridor cannot be read is
// passed over and added to *failures.
bool readCorridorCrossFalls(IDispatch* civilDocument, std::vector<tcorridor>& corridors,
                            velm::CorridorFailures* failures = nullptr);

}  // namespace lanes
