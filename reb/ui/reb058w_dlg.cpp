/*
 * Collects a surface name, output paths and an identifier choice for an export. OnInitDialog
 * copies the members into the controls, the change handlers keep the tip and the enabled rows in
 * step with the entries, and readControls copies the controls back into the members. Both OnOK,
 * which checks the entries, and OnPick, which does not, end the dialog with IDOK, so a caller has
 * to tell them apart by m_action. reb058wDlgTemplate builds the layout from the same control ids
 * that the message map uses.
 */
#include "reb/ui/reb058w_dlg.h"

#include "mfc/combo_box.h"
#include "common/plugin/message_table.h"
#include "common/ui/exchange_dialog_support.h"
#include "common/ui/name_selection.h"
#include "reb/ui/file_rows.h"
#include "reb/ui/reb045w_dlg.h"
#include "common/ui/ui_helpers.h"

namespace {

enum : int {
  kBrowse045 = 200,
  kPath045 = 201,
  kBrowse058 = 202,
  kBrowse049 = 203,
  kOutputGroup = 204,
  kSurfaceLabel = 205,
  kBrowseReb = 206,
  kPath049 = 207,
  kSettingsGroup = 208,
  kSurfaceList = 209,
  kLabel058 = 211,
  kPath058 = 213,
  kPathReb = 214,
  kPick = 216,
  kLabel045 = 219,
  kHelp = 220,
  kLabel049 = 225,
  kOrLabel = 226,
  kRebLabel = 227,
  kIdentifierList = 231,
  kIdentifierLabel = 232,
  kSurfacePicture = 239,
};

CString text(int number) { return reb::getMessageTableText(number); }
CComboBox* combo(CWnd* dialog, int id) { return static_cast<CComboBox*>(dialog->GetDlgItem(id)); }

// m_bitmaps in the header has as many elements as this table has rows; a row added here needs the
// array enlarged too.
constexpr reb::DialogPicture kreb058wDlgPictures[] = {
    {kBrowse045, L"IDB_ZRKGWX_SAVE", true},
    {kBrowse058, L"IDB_ZRKGWX_SAVE", true},
    {kBrowse049, L"IDB_ZRKGWX_SAVE", true},
    {kBrowseReb, L"IDB_ZRKGWX_SAVE", true},
    {kPick, L"IDB_ZRKGWX_PICK", true},
};

}  // namespace

// The four path edits share one handler because the enabled rows depend on all four texts
// together. Setting an edit's text from code also sends EN_CHANGE, so a path written with
// SetDlgItemText passes through the same rule as a typed one.
BEGIN_MESSAGE_MAP(reb058wDlg, CDialog)
ON_BN_CLICKED(kPick, OnPick)
ON_BN_CLICKED(kHelp, OnHelp)
ON_BN_CLICKED(kBrowse045, OnBrowse045)
ON_BN_CLICKED(kBrowse058, OnBrowse058)
ON_BN_CLICKED(kBrowse049, OnBrowse049)
ON_BN_CLICKED(kBrowseReb, OnBrowseReb)
ON_EN_CHANGE(kPath045, OnPathChanged)
ON_EN_CHANGE(kPath058, OnPathChanged)
ON_EN_CHANGE(kPath049, OnPathChanged)
ON_EN_CHANGE(kPathReb, OnPathChanged)
ON_CBN_SELCHANGE(kSurfaceList, OnSurfaceChanged)
END_MESSAGE_MAP()

reb058wDlg::reb058wDlg(TsurfaceArray* surfaces, const CString& surfaceName, CWnd* parent)
    : CDialog(IDD_REB058W, parent), m_surfaceName(surfaceName), m_surfaces(surfaces) {}

BOOL reb058wDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  reb::setDialogPictures(this, kreb058wDlgPictures, m_bitmaps);
  SetWindowText(text(154).GetString());
  SetDlgItemText(kOutputGroup, text(121).GetString());
  SetDlgItemText(kRebLabel, text(199).GetString());
  SetDlgItemText(kOrLabel, text(200).GetString());
  SetDlgItemText(kIdentifierLabel, text(221).GetString());
  SetDlgItemText(kSettingsGroup, text(102).GetString());
  SetDlgItemText(kSurfaceLabel, text(147).GetString());
  SetDlgItemText(IDCANCEL, text(7).GetString());
  SetDlgItemText(kHelp, text(130).GetString());
  m_tips.Create(this);
  m_tips.AddTool(GetDlgItem(kSurfaceList), L"");
  // The paths come from the members, so values that readControls stored before a pick can be shown
  // again by a dialog that is given them.
  SetDlgItemText(kPath045, m_da045Path.GetString());
  SetDlgItemText(kPath058, m_da058Path.GetString());
  SetDlgItemText(kPath049, m_da049Path.GetString());
  SetDlgItemText(kPathReb, m_rebPath.GetString());

  CComboBox* surfaces = combo(this, kSurfaceList);
  // A null surface array is allowed and leaves the list empty.
  for (INT_PTR i = 0; m_surfaces && i < m_surfaces->GetSize(); ++i)
    surfaces->AddString((*m_surfaces)[i]->name.GetString());
  // A name that is empty or not in the list falls back to the first entry, or to no selection (-1)
  // in an empty list. The member is cleared then, so it does not keep a name that the list cannot
  // show; readControls fills it again from the selection.
  if (m_surfaceName.IsEmpty() || !velm::selectName(*surfaces, m_surfaceName)) {
    surfaces->SetCurSel(surfaces->GetCount() > 0 ? 0 : -1);
    m_surfaceName.Empty();
  }
  // Selecting an entry from code sends no CBN_SELCHANGE, so the handler is called directly to give
  // the tip its first text.
  OnSurfaceChanged();
  reb::fitComboDroppedWidth(surfaces);
  reb::fillIdentifierChoice(this, kIdentifierList, m_identifiers);
  OnPathChanged();
  return TRUE;
}

// The file-group rule: one REB file or the three data-type files, never both.
void reb058wDlg::OnPathChanged() {
  CString p045, p058, p049, reb;
  GetDlgItemText(kPath045, p045);
  GetDlgItemText(kPath058, p058);
  GetDlgItemText(kPath049, p049);
  GetDlgItemText(kPathReb, reb);
  // With all four edits empty, both groups are enabled. A REB path alone gives threeRows false and
  // rebRow true; one DA path alone gives the reverse. Clearing the last text of a group therefore
  // opens the other group again.
  const bool typed = !p045.IsEmpty() || !p058.IsEmpty() || !p049.IsEmpty();
  const bool threeRows = typed || reb.IsEmpty();
  const bool rebRow = !typed;
  for (int id : {kBrowse045, kPath045, kBrowse058, kPath058, kBrowse049, kPath049})
    GetDlgItem(id)->EnableWindow(threeRows ? TRUE : FALSE);
  for (int id : {kBrowseReb, kPathReb}) GetDlgItem(id)->EnableWindow(rebRow ? TRUE : FALSE);
}

void reb058wDlg::OnSurfaceChanged() {
  CString name;
  CComboBox* surfaces = combo(this, kSurfaceList);
  if (surfaces->GetCurSel() >= 0) surfaces->GetLBText(surfaces->GetCurSel(), name);
  // The tip repeats the selected name in full, which helps when it is wider than the list box. No
  // selection gives an empty tip.
  m_tips.UpdateTipText(name.GetString(), GetDlgItem(kSurfaceList));
}

void reb058wDlg::OnHelp() { reb::showHelpTopic(L"004_006"); }
void reb058wDlg::OnBrowse045() { reb::browseIntoControl(this, false, {L"045", L"D45"}, kPath045); }
void reb058wDlg::OnBrowse058() { reb::browseIntoControl(this, false, {L"058", L"D58"}, kPath058); }
void reb058wDlg::OnBrowse049() { reb::browseIntoControl(this, false, {L"049", L"D49"}, kPath049); }
void reb058wDlg::OnBrowseReb() { reb::browseIntoControl(this, false, {L"REB", L"REB"}, kPathReb); }

// Each path is replaced by what its edit holds, but m_surfaceName keeps its old value when nothing
// is selected. A caller for whom that matters has to clear the name first, as OnOK does.
void reb058wDlg::readControls() {
  m_da045Path.Empty();
  m_da058Path.Empty();
  m_da049Path.Empty();
  m_rebPath.Empty();
  GetDlgItemText(kPath045, m_da045Path);
  GetDlgItemText(kPath058, m_da058Path);
  GetDlgItemText(kPath049, m_da049Path);
  GetDlgItemText(kPathReb, m_rebPath);
  CComboBox* surfaces = combo(this, kSurfaceList);
  if (surfaces->GetCurSel() >= 0) surfaces->GetLBText(surfaces->GetCurSel(), m_surfaceName);
  m_identifiers = reb::identifierChoice(this, kIdentifierList, m_identifiers);
}

// Leaves for a pick in the drawing without checking anything, since the entries may still be
// incomplete. They are stored in the members first because the controls are gone once the dialog
// has closed.
void reb058wDlg::OnPick() {
  readControls();
  m_action = 2;
  EndDialog(IDOK);
}

void reb058wDlg::OnOK() {
  // Cleared so that a missing selection shows as an empty name below instead of passing with the
  // name from before.
  m_surfaceName.Empty();
  readControls();
  if (m_rebPath.IsEmpty()) {
    // A missing DA049 path is accepted. A refusal returns before EndDialog, so the dialog stays
    // open and m_action keeps its value.
    if (m_da045Path.IsEmpty() || m_da058Path.IsEmpty()) return reb::refuseEntry(158);
    if (m_surfaceName.IsEmpty()) return reb::refuseEntry(150);
    // Each existing file is confirmed separately, and declining one of them abandons the whole OK
    // with the dialog still open.
    for (const CString* path : {&m_da045Path, &m_da058Path, &m_da049Path})
      if (reb::canReadFile(*path) && !reb::confirmOverwrite(*path)) return;
  } else {
    if (m_surfaceName.IsEmpty()) return reb::refuseEntry(150);
    if (reb::canReadFile(m_rebPath) && !reb::confirmOverwrite(m_rebPath)) return;
  }
  // Set after the last check, so 1 means that the entries were complete and the overwriting was
  // agreed to.
  m_action = 1;
  EndDialog(IDOK);
}

pwin::DialogTemplate reb058wDlgTemplate() {
  using namespace pwin::ctl;
  pwin::DialogTemplate t;
  t.id = IDD_REB058W;
  t.caption = L"Write REB045, REB058, REB049";
  t.cx = 280;
  t.cy = 176;
  // The English captions are what the template carries; OnInitDialog replaces those it has message
  // texts for, while the DA45, DA58 and DA49 labels and the OK button keep theirs. Both lists are
  // sorted, so an entry's position need not match its index in the surface array, and selections
  // are handled by name or by item instead.
  t.controls = {
      groupBox(kOutputGroup, L"Output data", 6, 4, 268, 104),
      label(kRebLabel, L"REB file:", 12, 16, 60, 8),
      bitmapButton(kBrowseReb, 74, 14, 16, 12, L"...").named(L"IDC_BROWSE_REB"),
      edit(kPathReb, 94, 14, 174, 12).named(L"IDC_REB"),
      label(kOrLabel, L"or", 12, 30, 60, 8),
      label(kLabel045, L"DA45:", 12, 44, 60, 8),
      bitmapButton(kBrowse045, 74, 42, 16, 12, L"...").named(L"IDC_BROWSE_045"),
      edit(kPath045, 94, 42, 174, 12).named(L"IDC_DA045"),
      label(kLabel058, L"DA58:", 12, 58, 60, 8),
      bitmapButton(kBrowse058, 74, 56, 16, 12, L"...").named(L"IDC_BROWSE_058"),
      edit(kPath058, 94, 56, 174, 12).named(L"IDC_DA058"),
      label(kLabel049, L"DA49:", 12, 72, 60, 8),
      bitmapButton(kBrowse049, 74, 70, 16, 12, L"...").named(L"IDC_BROWSE_049"),
      edit(kPath049, 94, 70, 174, 12).named(L"IDC_DA049"),
      label(kIdentifierLabel, L"Use point names / numbers:", 12, 90, 110, 8),
      dropDownList(kIdentifierList, 126, 88, 142, 60).withStyle(CBS_SORT).named(L"IDC_IDENTIFIERS"),
      groupBox(kSettingsGroup, L"Settings", 6, 112, 268, 36),
      picture(kSurfacePicture, L"IDB_ZRKGWX_SURFACE", 12, 126, 12, 12),
      label(kSurfaceLabel, L"Surface:", 28, 128, 50, 8),
      dropDownList(kSurfaceList, 80, 126, 166, 80).withStyle(CBS_SORT).named(L"IDC_SURFACE"),
      bitmapButton(kPick, 250, 125, 18, 14, L"<").named(L"IDC_PICK"),
      defPushButton(IDOK, L"OK", 106, 156, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 162, 156, 50, 14),
      pushButton(kHelp, L"Help", 218, 156, 50, 14),
  };
  return t;
}
