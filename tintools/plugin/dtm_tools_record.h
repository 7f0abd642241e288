// The annotation settings of a surface, kept in the xrecord "DTM_TOOLS" of its
// extension dictionary.
#pragma once

#include "pwsdk/db/db_id.h"
#include "tintools/core/annotation.h"

namespace tintools {

inline constexpr wchar_t kDtmToolsKey[] = L"DTM_TOOLS";

// -1 when nothing could be read, else the number of values taken (also in valuesRead).
int readDtmToolsRecord(DtmToolsSettings& settings, PwDbObjectId surface, const wchar_t* key);
// Replaces the record under the key; false when the surface cannot be written.
bool writeDtmToolsRecord(const DtmToolsSettings& settings, PwDbObjectId surface, const wchar_t* key);

}  // namespace tintools
