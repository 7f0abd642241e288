/*
 * Lets the user choose an output file, a point group and whether points are written by name or by
 * number. OnInitDialog fills the controls from the members, and OnOK reads them back, refuses
 * missing input and sets m_action only on success. The identifier choice is handled by two free
 * functions that take the dialog and the combo number, so another dialog with such a combo can use
 * them too.
 */
#include "reb/ui/reb045w_dlg.h"

#include "mfc/combo_box.h"
#include "common/plugin/message_table.h"
#include "common/ui/exchange_dialog_support.h"
#include "common/ui/name_selection.h"
#include "reb/ui/file_rows.h"
#include "common/ui/ui_helpers.h"

namespace {

enum : int {
  kBrowse = 200,
  kPath = 201,
  kPick = 202,
  kHelp = 203,
  kOutputGroup = 204,
  kGroupLabel = 205,
  kSettingsGroup = 208,
  kGroupList = 209,
  kIdentifierList = 231,
  kIdentifierLabel = 232,
  kGroupPicture = 239,
};

CComboBox* combo(CWnd* dialog, int id) { return static_cast<CComboBox*>(dialog->GetDlgItem(id)); }
CString text(int number) { return reb::getMessageTableText(number); }

constexpr reb::DialogPicture kreb045wDlgPictures[] = {
    {kBrowse, L"IDB_ZRKGWX_SAVE", true},
    {kPick, L"IDB_ZRKGWX_PICK", true},
};

}  // namespace

namespace reb {

// The meaning of an entry is kept in its item data, not in its position, because the combo may
// sort its texts and their order then depends on the wording. A choice that matches neither entry
// leaves nothing selected.
void fillIdentifierChoice(CWnd* dialog, int comboId, int choice) {
  CComboBox* list = combo(dialog, comboId);
  list->ResetContent();
  const int names = list->AddString(text(222).GetString());
  // The item data must be set before the next AddString, which may insert its entry above this one
  // and make the index stale. The data itself moves along with its entry.
  list->SetItemData(names, kUsePointNames);
  const int numbers = list->AddString(text(223).GetString());
  list->SetItemData(numbers, kUsePointNumbers);
  for (int i = 0; i < list->GetCount(); ++i)
    if (static_cast<int>(list->GetItemData(i)) == choice) list->SetCurSel(i);
  reb::fitComboDroppedWidth(list);
}

// Without a selection the caller's value comes back. OnOK passes m_identifiers itself, so the
// setting then stays as it was.
int identifierChoice(CWnd* dialog, int comboId, int otherwise) {
  CComboBox* list = combo(dialog, comboId);
  const int selected = list->GetCurSel();
  return selected < 0 ? otherwise : static_cast<int>(list->GetItemData(selected));
}

}  // namespace reb

BEGIN_MESSAGE_MAP(reb045wDlg, CDialog)
ON_BN_CLICKED(kBrowse, OnBrowse)
ON_BN_CLICKED(kHelp, OnHelp)
ON_CBN_SELCHANGE(kGroupList, OnGroupChanged)
END_MESSAGE_MAP()

reb045wDlg::reb045wDlg(TpointgroupArray* groups, const CString& groupName, CWnd* parent)
    : CDialog(IDD_REB045W, parent), m_groupName(groupName), m_groups(groups) {}

BOOL reb045wDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  reb::setDialogPictures(this, kreb045wDlgPictures, m_bitmaps);
  SetWindowText(text(153).GetString());
  SetDlgItemText(kOutputGroup, text(121).GetString());
  SetDlgItemText(kIdentifierLabel, text(221).GetString());
  SetDlgItemText(kSettingsGroup, text(102).GetString());
  SetDlgItemText(kGroupLabel, text(144).GetString());
  SetDlgItemText(IDCANCEL, text(7).GetString());
  SetDlgItemText(kHelp, text(130).GetString());
  m_tips.Create(this);
  m_tips.AddTool(GetDlgItem(kGroupList), L"");
  SetDlgItemText(kPath, m_outputPath.GetString());

  CComboBox* groups = combo(this, kGroupList);
  for (INT_PTR i = 0; m_groups && i < m_groups->GetSize(); ++i) groups->AddString((*m_groups)[i]->name.GetString());
  // A preset that is empty or not in the list gives way to the first entry shown, which in this
  // sorted combo need not be the first of m_groups. With no groups nothing is selected and OnOK
  // refuses.
  if (m_groupName.IsEmpty() || !velm::selectName(*groups, m_groupName)) {
    groups->SetCurSel(groups->GetCount() > 0 ? 0 : -1);
    m_groupName.Empty();
  }
  // Called directly because setting the selection from code sends no CBN_SELCHANGE, and the tip
  // would otherwise stay empty.
  OnGroupChanged();
  reb::fitComboDroppedWidth(groups);
  reb::fillIdentifierChoice(this, kIdentifierList, m_identifiers);
  return TRUE;
}

void reb045wDlg::OnGroupChanged() {
  CString name;
  CComboBox* groups = combo(this, kGroupList);
  if (groups->GetCurSel() >= 0) groups->GetLBText(groups->GetCurSel(), name);
  m_tips.UpdateTipText(name.GetString(), GetDlgItem(kGroupList));
}

void reb045wDlg::OnBrowse() { reb::browseIntoControl(this, false, {L"045", L"D45"}, kPath); }

void reb045wDlg::OnHelp() { reb::showHelpTopic(L"004_005"); }

// The question about overwriting comes last, so it is asked only when path and group are both
// given. It appears only if the path names a file that can be read already, and answering no keeps
// the dialog open with m_action untouched.
void reb045wDlg::OnOK() {
  m_outputPath.Empty();
  m_groupName.Empty();
  GetDlgItemText(kPath, m_outputPath);
  CComboBox* groups = combo(this, kGroupList);
  if (groups->GetCurSel() >= 0) groups->GetLBText(groups->GetCurSel(), m_groupName);
  m_identifiers = reb::identifierChoice(this, kIdentifierList, m_identifiers);
  if (m_outputPath.IsEmpty()) return reb::refuseEntry(158);
  if (m_groupName.IsEmpty()) return reb::refuseEntry(152);
  if (reb::canReadFile(m_outputPath) && !reb::confirmOverwrite(m_outputPath)) return;
  m_action = 1;
  EndDialog(IDOK);
}

// The group combo is a pure list, so OnOK can only get a name that was in m_groups and need not
// check it again. The captions, apart from that of OK, are replaced by OnInitDialog.
pwin::DialogTemplate reb045wDlgTemplate() {
  using namespace pwin::ctl;
  pwin::DialogTemplate t;
  t.id = IDD_REB045W;
  t.caption = L"Write REB045";
  t.cx = 260;
  t.cy = 128;
  t.controls = {
      groupBox(kOutputGroup, L"Output data", 6, 4, 248, 52),
      bitmapButton(kBrowse, 12, 16, 16, 14, L"...").named(L"IDC_BROWSE"),
      edit(kPath, 32, 17, 216, 12).named(L"IDC_FILE"),
      label(kIdentifierLabel, L"Use point names / numbers:", 12, 38, 110, 8),
      dropDownList(kIdentifierList, 126, 36, 122, 60).withStyle(CBS_SORT).named(L"IDC_IDENTIFIERS"),
      groupBox(kSettingsGroup, L"Settings", 6, 60, 248, 40),
      picture(kGroupPicture, L"IDB_ZRKGWX_POINTGROUP", 12, 74, 12, 12),
      label(kGroupLabel, L"Point Group:", 28, 76, 60, 8),
      dropDownList(kGroupList, 92, 74, 140, 80).withStyle(CBS_SORT).named(L"IDC_POINTGROUP"),
      bitmapButton(kPick, 236, 74, 14, 12, L"<").hidden().disabled(),
      defPushButton(IDOK, L"OK", 86, 108, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 142, 108, 50, 14),
      pushButton(kHelp, L"Help", 198, 108, 50, 14),
  };
  return t;
}
