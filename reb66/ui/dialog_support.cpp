/*
 * Carries the work that the import and export dialogs have in common: filling the combos from the
 * drawing's sites, choosing and viewing files, help and tooltips. The site combo is filled first,
 * because the alignment combo depends on the site name that the first step may have replaced. Both
 * fills take the wanted name by reference and write back the entry they fall back to, so the
 * dialog's members and its combos agree. The site list is collected anew for each fill and
 * released before the function ends.
 */
#include "reb66/ui/dialog_support.h"

#include "mfc/file_dialog.h"
#include "common/plugin/object_tree.h"
#include "common/ui/name_selection.h"
#include "common/ui/ui_helpers.h"
#include "reb66/core/da66_records.h"
#include "reb66/plugin/civil_objects.h"
#include "reb66/plugin/messages.h"
#include "win/shell.h"

namespace reb66 {

// An id without a control is passed over without an error.
void setMessageText(CWnd& dialog, int id, int number) {
  if (id == 0) {
    dialog.SetWindowText(msg(number));
  } else if (CWnd* control = dialog.GetDlgItem(id)) {
    control->SetWindowText(msg(number));
  }
}

void fillSiteCombo(CComboBox& combo, CString& siteName) {
  combo.ResetContent();
  TrebsiteArray sites;
  reb::collectSites(sites);
  for (int i = 0; i < sites.GetSize(); ++i) {
    // Index 0 is the collection of alignments without a site; it is listed under noSiteEntry()
    // rather than its own name. Collections without alignments are left out, the siteless one
    // included.
    if (sites[i]->alignments.GetSize() == 0) continue;
    combo.AddString(i == 0 ? noSiteEntry() : sites[i]->name);
  }
  // The combo holds its own copies of the names, so the sites can be released before anything is
  // selected.
  reb::clearSites(sites);
  if (combo.GetCount() == 0) return;
  // The templates give this combo CBS_SORT, so entry 0 is the first name in sort order, not
  // necessarily the first site collected. With an empty combo the code has already returned and
  // siteName is unchanged.
  if (siteName.IsEmpty() || !velm::selectName(combo, siteName)) {
    combo.SetCurSel(0);
    siteName = selectedText(combo);
  }
  reb::fitComboDroppedWidth(&combo);
}

void fillAlignmentCombo(CComboBox& combo, const CString& siteName, CString& alignmentName) {
  combo.ResetContent();
  if (siteName.IsEmpty()) return;
  TrebsiteArray sites;
  reb::collectSites(sites);
  for (int i = 0; i < sites.GetSize(); ++i) {
    // The siteless entry matches index 0 by position and a real site matches by name from index 1
    // on, so neither can be taken for the other.
    const bool wanted = isSitelessName(siteName) ? i == 0 : (i > 0 && sites[i]->name == siteName);
    if (!wanted) continue;
    for (int a = 0; a < sites[i]->alignments.GetSize(); ++a) combo.AddString(sites[i]->alignments[a]->name);
    break;
  }
  reb::clearSites(sites);
  // If the site has no alignments, alignmentName keeps the value it came with.
  if (combo.GetCount() > 0 && (alignmentName.IsEmpty() || !velm::selectName(combo, alignmentName))) {
    combo.SetCurSel(0);
    alignmentName = selectedText(combo);
  }
  reb::fitComboDroppedWidth(&combo);
}

CString selectedText(const CComboBox& combo) {
  CString text;
  // GetCurSel gives -1 without a selection, and the text then stays empty.
  if (combo.GetCurSel() >= 0) combo.GetLBText(combo.GetCurSel(), text);
  return text;
}

CString browseForDa66File(CWnd* owner, bool open) {
  // Both texts are held in locals because Format receives bare pointers into them. With the texts
  // "Files" and "All" the filter becomes "066 Files (*.066)|*.066|All Files (*.*)|*.*||".
  const CString files = msg(kMsgFiles);
  const CString all = msg(kMsgAll);
  const wchar_t* ext = kDa66Extension;
  CString filter;
  filter.Format(L"%s %s (*.%s)|*.%s|%s %s (*.*)|*.*||", ext, files.GetString(), ext, ext, all.GetString(),
                files.GetString());
  const DWORD flags = open ? OFN_HIDEREADONLY : (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  CFileDialog dialog(open ? TRUE : FALSE, ext, nullptr, flags, filter, owner);
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

void viewFileOfEdit(CWnd& dialog) {
  CString file;
  // 101 is kFileEdit, which both the import and the export template use for the file name.
  dialog.GetDlgItemText(101, file);
  if (file.IsEmpty()) return;
  ShellExecute(dialog.GetSafeHwnd(), L"open", L"notepad.exe", file, L"C:\\", SW_SHOWNORMAL);
}

void showHelp(CWnd& dialog, const wchar_t* topic) {
  const CString file = reb::findHelpFile();
  HtmlHelp(dialog.GetSafeHwnd(), file + topic, HH_DISPLAY_TOPIC, 0);
}

void ComboTips::create(CWnd& dialog, std::initializer_list<int> comboIds) {
  m_tips.Create(&dialog);
  // The ids are kept for update. The tips start empty, so update has to run once the combos are
  // filled.
  m_ids.assign(comboIds);
  for (int id : m_ids)
    if (CWnd* combo = dialog.GetDlgItem(id)) m_tips.AddTool(combo, L"");
}

// A tip holds a copy of the text, so this must be called after each change. Selecting an entry
// from code sends no CBN_SELCHANGE, which is why the fills need their own call.
void ComboTips::update(CWnd& dialog) {
  for (int id : m_ids) {
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    if (combo != nullptr) m_tips.UpdateTipText(selectedText(*combo), combo);
  }
}

bool CDoubleClickList::ScriptAction(const std::wstring& verb, const std::wstring& argument, std::wstring& refusal) {
  if (verb != L"dblclick") return CListBox::ScriptAction(verb, argument, refusal);
  // The selection comes first because the parent's handler reads the current item from the list.
  // If the item cannot be selected, no notification is sent and the base class's refusal stands.
  if (!CListBox::ScriptAction(L"select", argument, refusal)) return false;
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_DBLCLK), reinterpret_cast<LPARAM>(GetSafeHwnd()));
  return true;
}

}  // namespace reb66
