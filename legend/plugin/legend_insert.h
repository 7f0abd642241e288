// Inserting a legend into the working drawing: the title, a block reference and a
// description per row whose block exists, and the frame, all in one new group; each
// object carries the group's name as extended data "VELM_LEGEND", and the legend's
// definition is kept under the group's name in the named-objects sub-dictionary
// "VELM_LEGEND" so that it can be read back from any of its objects.
#pragma once

#include <cstdint>

#include "legend/core/legend_definition.h"
#include "pwsdk/database.h"

namespace legend {

inline constexpr wchar_t kLegendApplication[] = L"VELM_LEGEND";
inline constexpr wchar_t kLegendDictionary[] = L"VELM_LEGEND";
// The first item of every legend record.
inline constexpr double kLegendRecordMark = 2008.0;

// Asks for the point of the frame's snap corner and inserts the legend. The number
// of placed rows, or 0 when nothing was inserted.
std::int32_t InsertLegend(const LegendDefinition& legend);

// Item-chain builders: each puts a new item in front of the chain and returns the
// new head (null when the item could not be made; the chain is then untouched).
resbuf* prependStringItem(const wchar_t* text, resbuf* chain);
resbuf* prependInt32Item(std::int32_t value, resbuf* chain);
resbuf* prependRealItem(double value, resbuf* chain);
resbuf* prependHandleItem(const PwDbHandle& handle, resbuf* chain);

// Sets the chain as the object's extended data of the application (registered
// first). With keep true the chain is released here, otherwise it stays the caller's.
Pwdb::Status setEntityXdata(PwDbObject* object, const wchar_t* application, resbuf* chain, bool keep);

// Stores a new xrecord with the chain under the key in the named sub-dictionary of
// the named-objects dictionary (made when missing). Releases the chain when asked.
bool WriteDictionaryXrecord(const wchar_t* dictionaryName, const wchar_t* key, resbuf* chain, bool release);

}  // namespace legend
