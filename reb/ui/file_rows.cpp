/*
 * Builds file filters for one or more extensions, puts a chosen path into a dialog control and
 * asks about overwriting. The save dialog has no overwrite prompt of its own, so the question is
 * left to confirmOverwrite.
 */
#include "reb/ui/file_rows.h"

#include <cstdio>
#include <vector>

#include "common/core/reb_file.h"
#include "mfc/afx_message_box.h"
#include "mfc/file_dialog.h"
#include "mfc/wnd.h"
#include "common/plugin/message_table.h"
#include "common/ui/ui_helpers.h"
#include "win/shell.h"

namespace reb {

CString fileFilter(std::initializer_list<const wchar_t*> extensions) {
  CString names, patterns, joined;
  for (const wchar_t* extension : extensions) {
    const bool first = names.IsEmpty();
    names += CString(first ? L"" : L",") + extension;
    patterns += CString(first ? L"*." : L",*.") + extension;
    // names and patterns are only shown to the user; joined is what the file dialog filters by,
    // hence its semicolons.
    joined += CString(first ? L"*." : L"; *.") + extension;
  }
  const CString files = getMessageTableText(kMsgFiles);
  return names + L" " + files + L" (" + patterns + L")|" + joined + L"|" + getMessageTableText(kMsgAll) + L" " + files +
         L" (*.*)|*.*||";
}

bool browseIntoControl(CWnd* dialog, bool open, std::initializer_list<const wchar_t*> extensions, int editId) {
  const CString filter = fileFilter(extensions);
  // The first extension is read unchecked, so the list must not be empty.
  CFileDialog files(open ? TRUE : FALSE, *extensions.begin(), nullptr,
                    open ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY, filter.GetString(), dialog);
  if (files.DoModal() != IDOK) return false;
  dialog->SetDlgItemText(editId, files.GetPathName().GetString());
  return true;
}


bool confirmOverwrite(const CString& path) {
  CString text;
  // Message 135 must hold one %s for the path.
  text.Format(getMessageTableText(kMsgOverwrite).GetString(), path.GetString());
  return AfxMessageBox(text.GetString(), MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

}  // namespace reb
