// Picks in the drawing that the report dialogs hand back to their commands: each runs
// with the current document locked, asks until the user stops or picks an object of
// the wanted class, and shows the error message for any other class.
#pragma once

#include <cstdint>
#include <functional>

#include "common/core/civil_records.h"
#include "mfc/cstring.h"

namespace report {

// Asks with the prompt message for an object of the DXF class; its object id goes to
// the callback. False when the user stopped without one.
bool pickObject(int promptMessage, const wchar_t* dxfClass, int wrongClassMessage,
                const std::function<void(std::int64_t objectId)>& picked);

// An alignment picked with message 110 (message 111 for anything else): the names of
// its site (empty for no site) and its own, found by handle in the site list.
void pickAlignment(const TsiteArray& sites, CString& siteName, CString& alignmentName);

}  // namespace report
