// The legend definition file: one "Legend" root holding "Table" elements of "Block"
// rows (block name as text; "layer", "desc", "spacing" attributes).
//
// Bytes on disk: one byte per character up to 255 (the default code page);
// characters beyond it are written as numeric references, so nothing is lost, and a
// file whose declaration or byte-order mark says UTF-8 is read as UTF-8. Backslashes
// are written escaped, so they read back. Lines end in CR LF.
#pragma once

#include <string>
#include <string_view>

#include "legend/core/legend_definition.h"

namespace legend {

// The serialised tree, starting with an empty line.
std::wstring legendToXml(const LegendDefinition& legend);
// Replaces the rows (and the text style when a table names one) by those of `text`.
// A malformed text gives the rows read before the fault.
void legendFromXml(std::wstring_view text, LegendDefinition& legend);

std::string encodeLegendBytes(std::wstring_view text);
// The text of the bytes up to a NUL byte (which XML does not hold).
std::wstring decodeLegendBytes(std::string_view bytes);

// File access on a path already found. Reading returns false when the file does not
// open (the rows are then emptied); writing replaces the file only when all was
// written, and returns false otherwise.
bool readLegendFile(const std::wstring& path, LegendDefinition& legend);
bool writeLegendFile(const std::wstring& path, const LegendDefinition& legend);

}  // namespace legend
