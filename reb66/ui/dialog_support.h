// What the plug-in's dialogs share: captions from the message table, the site and
// alignment combos, the file buttons, help, and a list box that a script can
// double-click.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "mfc/ui.h"

namespace reb66 {

inline constexpr wchar_t kImportHelpTopic[] = L"::/project-resources/GWX_003_005.html";
inline constexpr wchar_t kExportHelpTopic[] = L"::/project-resources/GWX_004_004.html";
inline constexpr wchar_t kDa66Extension[] = L"066";

// Sets a control's text (or the dialog's own with id 0) to a message.
void setMessageText(CWnd& dialog, int id, int number);

// Fills the site combo with the no-site entry (when there are siteless alignments) and
// every site holding an alignment; selects siteName, or the first entry whose text then
// becomes siteName.
void fillSiteCombo(CComboBox& sites, CString& siteName);
// Fills the alignment combo with the alignments of the site (siteless for "*..."),
// selects alignmentName or the first entry, whose text then becomes alignmentName.
void fillAlignmentCombo(CComboBox& alignments, const CString& siteName, CString& alignmentName);
// The combo's selected text; empty without a selection.
CString selectedText(const CComboBox& combo);

// Asks for a DA066 file to read (open) or write (save); the path, or empty when cancelled.
CString browseForDa66File(CWnd* owner, bool open);
// Opens the file named in edit 101 in the text editor; nothing when the edit is empty.
void viewFileOfEdit(CWnd& dialog);
void showHelp(CWnd& dialog, const wchar_t* topic);

// The tooltips of a dialog's combo boxes: each shows the combo's full current text.
class ComboTips {
 public:
  void create(CWnd& dialog, std::initializer_list<int> comboIds);
  // Sets every tip to its combo's current text.
  void update(CWnd& dialog);
  const CToolTipCtrl& control() const { return m_tips; }

 private:
  CToolTipCtrl m_tips;
  std::vector<int> m_ids;
};

// A list box that also takes "dlg dblclick ID item": selects the item and tells the
// dialog of a double click, as a person's double click does.
class CDoubleClickList : public CListBox {
 public:
  bool ScriptAction(const std::wstring& verb, const std::wstring& argument, std::wstring& refusal) override;
};

}  // namespace reb66
