// How an in-place cell editor tells the list's owner that an edit ended.
#pragma once

#include "mfc/ui.h"

namespace velm {

// Sends the owner of `list` an end-of-label-edit notification for the cell, as if the
// list sent it itself; `text` is null when the edit was cancelled, `data` travels in
// lParam when not zero.
void notifyCellEdit(CWnd* list, UINT_PTR fromId, int row, int column, const CString* text, LPARAM data = 0);

// Return and Escape (and, with `allWithControl`, Delete and any key held with Ctrl) go
// to the editor itself, never to the dialog's default buttons.
bool dispatchEditorKeys(MSG* message, bool allWithControl);

}  // namespace velm
