// The input stream's lines for dialogs and the dialogs' lines in the transcript
// (internal to the dialog layer; dialog.h describes the lines).
#pragma once

#include <string>
#include <vector>

#include "mfc/window_state.h"

namespace pwui {

// Carries out one line on the open dialog. False with the reason when it does not fit.
bool runDialogLine(WindowState* dialog, const std::wstring& line, std::wstring& refusal);

// What CWnd::ScriptAction and CWnd::ScriptDescription do by the window's kind.
bool defaultScriptAction(WindowState* control, const std::wstring& verb, const std::wstring& argument,
                         std::wstring& refusal);
std::wstring defaultDescription(const WindowState* control);
// "button", "check", "edit", "drop-down list", ...
std::wstring kindName(const WindowState* control);

// Helpers of the kinds' script lines and transcript lines.
std::wstring controlLabel(const WindowState* control);  // "control 104 (drop-down list)"
bool parseNumber(const std::wstring& text, int& value);
// The index of an item given as "#n" or by its text (exact first, then ignoring case);
// -1 with the refusal when there is none.
int itemIndex(const WindowState* control, const std::wstring& item, std::wstring& refusal);
// A text typed into an edit or the edit field of a combo box, replacing what was there.
bool typeText(WindowState* control, const std::wstring& text, std::wstring& refusal);
std::wstring shownText(const std::wstring& text);  // line ends as \n
std::wstring quoted(const std::wstring& text);
std::wstring itemList(const WindowState* control);  // [a | b | ... n more]
std::wstring imageSize(HANDLE image);                // "16x16"
bool isMultipleList(const WindowState* list);

struct DescribedLine {
  const WindowState* window;
  const WindowState* page;  // the child dialog the control is on, or null
  std::wstring line;      // with its indentation
  std::wstring goneLine;  // what to write when it is no longer in view
};
// The dialog's caption, then its visible controls and those of its visible pages.
std::vector<DescribedLine> describeDialog(WindowState* dialog);
void writeDialog(WindowState* dialog);
// Writes the lines that are new or changed, and "ID hidden" for controls gone from view.
void writeChanges(const std::vector<DescribedLine>& before, const std::vector<DescribedLine>& after);

}  // namespace pwui
