// Small user-interface and environment routines of the REB dialogs, shared with other
// plug-ins: combo drop-down width, registry strings, the help file.
#pragma once

#include "mfc/cstring.h"
#include "win/reg_api.h"

class CComboBox;

namespace reb {

inline constexpr wchar_t kHelpFileName[] = L"Plotwyn Gradewell Extension.chm";
// A help file path must be shorter than this (characters, terminator included).
inline constexpr int kHelpPathChars = 1024;

// Makes the drop-down list wide enough for its widest item in the combo's font, plus
// the font's average character width, twice the window-edge width and a vertical
// scroll bar.
void fitComboDroppedWidth(CComboBox* combo);

// -1 when the key cannot be opened for reading; 0 when the value does not exist; 1 when
// it exists. Only a plain string value is written to the output: a value of another
// type (a number, an expandable string, bytes) gives 1 and leaves the output alone, so
// a caller puts its fallback into the output before the call.
int readRegistryString(HKEY root, const wchar_t* subKey, const wchar_t* valueName, CString& text);

// The full path of the help file as the host's file search finds it; the bare file
// name when it is not found or its path would be 1024 characters or longer.
CString findHelpFile();

}  // namespace reb
