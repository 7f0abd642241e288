// What the REB exchange dialogs do alike with their file rows (browse button, path box,
// view button), their help button and their overwrite question.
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
// The system's text editor on the file.
void viewFile(const CString& path);
// The help topic "::/project-resources/GWX_<topic>.html" of the help file.
void showHelpTopic(const wchar_t* topic);
// True when the file can be opened for reading.
bool fileReadable(const CString& path);
// Message 135 about the path; true when the user lets it be overwritten.
bool confirmOverwrite(const CString& path);
// A message of the table followed by the suffix, in an error box.
void showErrorMessage(int number, const CString& suffix = CString());

}  // namespace reb
