// Selection and listing helpers kept for debugging and for callers to come: one entity
// of a given type, and a result-buffer chain printed item by item.
#pragma once

#include "pwsdk/database.h"

namespace tintools {

// The one entity of that type the user selects, or null.
PwDbObjectId selectSingleEntity(const wchar_t* typeName, const wchar_t* selectPrompt, const wchar_t* removePrompt);
// The selection's status (RTNORM 5100 normal); id is set only when exactly one entity
// was selected.
int selectSingleEntityStatus(const wchar_t* typeName, const wchar_t* selectPrompt, const wchar_t* removePrompt,
                             PwDbObjectId& id);
// One line per item by its type code; waits for Enter after the 24th item and after
// every further 23 while more follow.
void printResbufList(const resbuf* chain);

}  // namespace tintools
