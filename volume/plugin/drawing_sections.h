// The working set from the drawing: sections of the chosen sample lines through the
// surfaces each position names, and, for 21.003, the corridor shapes at those stations.
#pragma once

#include <functional>
#include <vector>

#include "grdx/automation/land_interfaces.h"
#include "volume/core/volume_records.h"
#include "volume/plugin/drawing_components.h"

namespace vol {

// Station records and section lines of every position made of surfaces. False when
// the group, its sample lines, the alignment or the drawing's surfaces cannot be read,
// or a sample line cannot be read; *failure then says which, and that the run ends.
bool collectSections(IGrdxDocument* document, const DrawingComponents& components, int procedure,
                     tVolumeData& data, CString* failure = nullptr);

// Asked before stations are added to the corridor; true to go on.
using RebuildQuestion = std::function<bool()>;
// Station records of the positions made of corridor shapes (21.003), from the
// corridor's last baseline. Sample lines where a region of the corridor has no section
// are added to it after the question, and the corridor is rebuilt. warnOutOfRange is
// called at most once. False when a material of corridor shapes has no corridor or
// something of the corridor or the sample lines could not be read or changed; the
// lines for the command line are added to *failures. What could be read is built.
bool buildSectionPoints(const DrawingComponents& components, tVolumeData& data, const RebuildQuestion& ask,
                        const std::function<void()>& warnOutOfRange, std::vector<CString>* failures = nullptr);

}  // namespace vol
