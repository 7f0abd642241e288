// Reading an inserted legend back: from any of its objects to the group name in its
// extended data, and from there to the legend record.
#pragma once

#include "legend/core/legend_definition.h"
#include "pwsdk/database.h"

namespace legend {

// Lets the user pick one object and fills the legend from its legend record. True
// when the record is complete and its frame's extents could be taken; the legend is
// changed as far as the record goes even when false.
bool ReadLegendFromEntity(LegendDefinition& legend);

// A copy of the item chain of the xrecord under the key in the named sub-dictionary
// of the named-objects dictionary, or null; the caller releases it.
resbuf* ReadDictionaryXrecord(const wchar_t* dictionaryName, const wchar_t* recordKey);

// Fills the legend from a record's chain (the part of the read-back after the pick).
bool legendFromRecord(const resbuf* record, LegendDefinition& legend);

}  // namespace legend
