// Message boxes, answered from the input stream.
//
// The transcript shows the box (its icon, its caption when it has one, and its text)
// and asks for the answer with the buttons it offers:
//
//   Message box (error): Input file was not specified: KA21
//   Answer (ok): msg ok
//
// The answer is "msg" and a button: ok, cancel, yes, no, abort, retry, ignore, try or
// continue. "msg cancel" also closes a box that has only OK (as Escape does) and then
// gives IDOK. Any other line does not fit: the run stops with the script line named
// (on the terminal the box asks again). A stopped run or an input that ends answers
// Cancel where the box has it, otherwise OK, No or Abort.
//
// A box with the error icon (MB_ICONHAND, MB_ICONERROR, MB_ICONSTOP) marks the running
// command failed with its text (win/command_failure.h), whatever the answer, unless a
// modal dialog ends after it (the refused entry put right or given up); warnings,
// information and questions do not.
#pragma once

#include <string>

#include "win/window_defs.h"

// The id of the button chosen (IDOK, IDCANCEL, IDYES, ...). The owner is not used.
int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

namespace pwin {

// "error", "question", "warning", "information" or empty, by the icon bits of a type.
std::wstring messageBoxIcon(UINT type);

}  // namespace pwin
