// What the legend manager's commands share: the legend file on the host's search path
// and the import of the template drawing's legend blocks.
#pragma once

#include <cstdint>
#include <string>

#include "legend/core/legend_definition.h"

namespace legend {

// Brings the template drawing in as a block definition when one of its blocks whose
// name starts with the prefix is missing from the working drawing. Always 0.
std::int32_t ImportTemplateBlocks(const std::wstring& templateFileName, const std::wstring& blockPrefix);

// The legend file, found on the host's search path. Loading leaves the legend as it
// is when the file is not found; saving writes only over a file that is found.
bool LoadLegendXml(LegendDefinition& legend, const std::wstring& fileName);
bool SaveLegendXml(const LegendDefinition& legend, const std::wstring& fileName);

}  // namespace legend
