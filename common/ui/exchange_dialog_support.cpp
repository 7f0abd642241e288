/*
 * Helper functions for dialogs that exchange files: they fill lists and restore a selection, read
 * the selected text, and let the user browse for a file or view it. Browsing builds its filter
 * from two extensions and writes the chosen path into an edit control; viewing reads such a
 * control back and starts the editor only when the file opens for reading.
 */
#include "common/ui/exchange_dialog_support.h"

#include <cstdio>
#include <vector>

#include "common/core/reb_file.h"
#include "mfc/afx_message_box.h"
#include "mfc/button.h"
#include "mfc/static_ctrl.h"
#include "mfc/dialog.h"
#include "mfc/file_dialog.h"
#include "common/plugin/message_table.h"
#include "common/ui/ui_helpers.h"
#include "win/shell.h"
#include "win/system_metrics.h"

namespace reb {


void selectRemembered(CComboBox& list, CString& remembered, velm::NameMatch match) {
  // With no entry 0 to fall back on, the remembered text is dropped.
  if (list.GetCount() == 0) {
    remembered.Empty();
    return;
  }
  if (remembered.IsEmpty()) {
    list.SetCurSel(0);
    return;
  }
  if (!velm::selectName(list, remembered, match)) {
    list.SetCurSel(0);
    remembered.Empty();
  }
}


void fillSiteList(CComboBox& list, const TrebsiteArray& sites) {
  for (INT_PTR i = 0; i < sites.GetSize(); ++i) {
    const CString& name = sites[i]->name;
    list.AddString(name.IsEmpty() ? getMessageTableText(9) : name);
  }
}

CString selectedText(const CComboBox& list) {
  CString text;
  const int selected = list.GetCurSel();
  if (selected >= 0) list.GetLBText(selected, text);
  return text;
}

CString rebFileFilter(const wchar_t* first, const wchar_t* second) {
  const CString files = getMessageTableText(3);
  const CString all = getMessageTableText(4);
  CString filter;
  // Single bars part labels from patterns and the double bar ends the list: "021" and "K21" give
  // the pattern "*.021; *.K21", then "*.*".
  filter.Format(L"%s %s (*.%s); %s %s (*.%s)|*.%s; *.%s|%s %s (*.*)|*.*||", first, files.GetString(), first, second,
                files.GetString(), second, first, second, all.GetString(), files.GetString());
  return filter;
}

bool canReadFile(const CString& path) {
  if (path.IsEmpty()) return false;
  // Opened and closed without reading, so an empty file passes too.
  FILE* f = std::fopen(pathToNative(path).c_str(), "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

void viewFileInEditor(const CString& path) {
  if (canReadFile(path)) ShellExecute(nullptr, L"open", L"notepad.exe", path, L"C:\\", SW_SHOWNORMAL);
}

CString browseIntoEdit(CDialog* dialog, int edit, bool open, const wchar_t* first, const wchar_t* second) {
  // Only saving asks before overwriting; the first extension is also the default one.
  CFileDialog files(open ? TRUE : FALSE, first, nullptr, open ? OFN_HIDEREADONLY : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    rebFileFilter(first, second), dialog);
  if (files.DoModal() != IDOK) return CString();
  dialog->SetDlgItemText(edit, files.GetPathName());
  return files.GetPathName();
}

void viewFileOfEdit(CDialog* dialog, int edit) {
  CString path;
  dialog->GetDlgItemText(edit, path);
  viewFileInEditor(path);
}


void refuseEntry(int message, const CString& detail) {
  // The detail follows directly, so any separator must be part of either text.
  AfxMessageBox(getMessageTableText(message) + detail, MB_OK | MB_ICONERROR);
}


}  // namespace reb
