// The working set from the drawing: sections of the chosen sample lines through the
// surfaces each position names, and, for 21.003, the corridor shapes at those stations.
#pragma once

#include <functional>

#include "grdx/automation/land_interfaces.h"
#include "volume/core/volume_records.h"
#include "volume/plugin/drawing_components.h"

namespace vol {

// Station records and section lines of every position made of surfaces. False when
// no group is chosen (nothing collected) or a sample line cannot be read; the message
// then names the sample line.
bool collectSections(IGrdxDocument* document, const DrawingComponents& components, int procedure,
                     tVolumeData& data, CString* failure = nullptr);

// Asked before stations are added to the corridor; true to go on.
using RebuildQuestion = std::function<bool()>;
// Station records of the positions made of corridor shapes (21.003). Sample lines
// where a region of the corridor has no section are added to it after the question,
// and the corridor is rebuilt. warnOutOfRange is called at most once. Answers true
// even where the corridor or the sample lines cannot be read.
bool buildSectionPoints(const DrawingComponents& components, tVolumeData& data, const RebuildQuestion& ask,
                        const std::function<void()>& warnOutOfRange);

}  // namespace vol
