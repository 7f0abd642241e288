#include "reb/ui/file_rows.h"

#include <cstdio>
#include <vector>

#include "common/core/reb_file.h"
#include "mfc/afx_message_box.h"
#include "mfc/file_dialog.h"
#include "mfc/wnd.h"
#include "reb/plugin/message_table.h"
#include "reb/ui/ui_helpers.h"
#include "win/shell.h"

namespace reb {

CString fileFilter(std::initializer_list<const wchar_t*> extensions) {
  CString names, patterns, joined;
  for (const wchar_t* extension : extensions) {
    const bool first = names.IsEmpty();
    names += CString(first ? L"" : L",") + extension;
    patterns += CString(first ? L"*." : L",*.") + extension;
    joined += CString(first ? L"*." : L"; *.") + extension;
  }
  const CString files = getMessageTableText(kMsgFiles);
  return names + L" " + files + L" (" + patterns + L")|" + joined + L"|" + getMessageTableText(kMsgAll) + L" " + files +
         L" (*.*)|*.*||";
}

bool browseIntoControl(CWnd* dialog, bool open, std::initializer_list<const wchar_t*> extensions, int editId) {
  const CString filter = fileFilter(extensions);
  CFileDialog files(open ? TRUE : FALSE, *extensions.begin(), nullptr,
                    open ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY, filter.GetString(), dialog);
  if (files.DoModal() != IDOK) return false;
  dialog->SetDlgItemText(editId, files.GetPathName().GetString());
  return true;
}

void viewFile(const CString& path) { ShellExecute(nullptr, L"open", L"notepad.exe", path.GetString(), nullptr, 1); }

void showHelpTopic(const wchar_t* topic) {
  const CString target = findHelpFile() + L"::/project-resources/GWX_" + topic + L".html";
  HtmlHelp(nullptr, target.GetString(), HH_DISPLAY_TOPIC, 0);
}

bool fileReadable(const CString& path) {
  if (path.IsEmpty()) return false;
  FILE* file = std::fopen(pathToNative(path).c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

bool confirmOverwrite(const CString& path) {
  CString text;
  text.Format(getMessageTableText(kMsgOverwrite).GetString(), path.GetString());
  return AfxMessageBox(text.GetString(), MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

void showErrorMessage(int number, const CString& suffix) {
  AfxMessageBox((getMessageTableText(number) + suffix).GetString(), MB_OK | MB_ICONERROR);
}

}  // namespace reb
