// File rows of the REB dialogs whose data types have one, two or four file extensions,
// and the overwrite question of their output files. The view and help buttons and the
// error box are in common/ui/exchange_dialog_support.h.
#pragma once

#include <initializer_list>

#include "mfc/cstring.h"

class CWnd;

namespace reb {

// Message numbers the dialogs share.
inline constexpr int kMsgFiles = 3;
inline constexpr int kMsgAll = 4;
inline constexpr int kMsgOverwrite = 135;

// The file dialog's filter for the extensions: "A,B files (*.A,*.B)|*.A; *.B|All files
// (*.*)|*.*||" with the words of messages 3 and 4.
CString fileFilter(std::initializer_list<const wchar_t*> extensions);
// An open (or save) file dialog over the extensions, the first the default one; the
// chosen path goes into the dialog's control editId. False when cancelled.
bool browseIntoControl(CWnd* dialog, bool open, std::initializer_list<const wchar_t*> extensions, int editId);
// Message 135 about the path; true when the user lets it be overwritten.
bool confirmOverwrite(const CString& path);

}  // namespace reb
