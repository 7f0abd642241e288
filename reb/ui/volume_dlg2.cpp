/*
 * Gathers and checks the input of one volume run: where the report goes, which data files are read
 * and whether null contours are drawn. The constructor only finds the template, so a caller must
 * test ready() before DoModal. OnInitDialog copies the public fields into the controls, and OnOK
 * copies them back, checks them and closes. In between, edits of the input boxes lead to
 * updateInputControls, which decides from the box texts alone which boxes are usable. The label
 * settings are the exception: their own dialog changes them directly.
 */
#include "reb/ui/volume_dlg2.h"

#include "mfc/afx_message_box.h"
#include "mfc/combo_box.h"
#include "mfc/file_dialog.h"
#include "pwsdk/db/sym_util.h"
#include "common/plugin/message_table.h"
#include "common/ui/exchange_dialog_support.h"
#include "common/ui/name_selection.h"
#include "reb/ui/file_rows.h"
#include "reb/ui/prism_templates.h"
#include "common/ui/ui_helpers.h"
#include "reb/ui/volume_labels_dlg.h"

namespace {

// Control ids of the template in the resource library. They must match it, because the handlers
// fetch the controls by these numbers.
enum : int {
  kBrowse045 = 200,
  kEdit045 = 201,
  kView045 = 202,
  kBrowse058 = 203,
  kEdit058 = 204,
  kLabel045 = 205,
  kBrowse057 = 206,
  kEdit057 = 207,
  kInputGroup = 208,
  kLabel058 = 209,
  kLabel057 = 210,
  kEdit059 = 212,
  kLabel059 = 213,
  kReport = 214,
  kOutputGroup = 215,
  kView058 = 216,
  kView057 = 217,
  kView059 = 218,
  kRebLabel = 219,
  kEditReb = 220,
  kBrowse059 = 221,
  kBrowseReb = 223,
  kViewReb = 224,
  kOrLabel = 225,
  kHelp = 229,
  kBrowseReport = 231,
  kLabels = 238,
  kContours = 240,
  kContourLayer = 241,
  kLayerPicture = 242,
  kLayerLabel = 243,
  kContourGroup = 250,
};

CString text(int number) { return reb::getMessageTableText(number); }

// One row per picture control. The twelve rows match the twelve entries of m_bitmaps, so a new row
// needs a larger array too. The flag is false only for the layer picture, which has no click
// handler here.
constexpr reb::DialogPicture kVolumeDlg2Pictures[] = {
    {kBrowseReport, L"IDB_ZRKGWX_SAVE", true},
    {kBrowseReb, L"IDB_ZRKGWX_OPEN", true},
    {kViewReb, L"IDB_ZRKGWX_PREVIEW", true},
    {kBrowse045, L"IDB_ZRKGWX_OPEN", true},
    {kView045, L"IDB_ZRKGWX_PREVIEW", true},
    {kBrowse058, L"IDB_ZRKGWX_OPEN", true},
    {kView058, L"IDB_ZRKGWX_PREVIEW", true},
    {kBrowse057, L"IDB_ZRKGWX_OPEN", true},
    {kView057, L"IDB_ZRKGWX_PREVIEW", true},
    {kBrowse059, L"IDB_ZRKGWX_OPEN", true},
    {kView059, L"IDB_ZRKGWX_PREVIEW", true},
    {kLayerPicture, L"IDB_ZRKGWX_LAYER", false},
};

}  // namespace

// The five input edits share one handler because a change in one can enable or disable the others.
// The report edit is left out, as it plays no part in that choice.
BEGIN_MESSAGE_MAP(VolumeDlg2, CDialog)
ON_EN_CHANGE(kEdit045, OnInputChanged)
ON_EN_CHANGE(kEdit058, OnInputChanged)
ON_EN_CHANGE(kEdit057, OnInputChanged)
ON_EN_CHANGE(kEdit059, OnInputChanged)
ON_EN_CHANGE(kEditReb, OnInputChanged)
ON_BN_CLICKED(kContours, OnContourCheck)
ON_BN_CLICKED(kBrowseReport, OnBrowseReport)
ON_BN_CLICKED(kBrowse045, OnBrowse045)
ON_BN_CLICKED(kBrowse058, OnBrowse058)
ON_BN_CLICKED(kBrowse057, OnBrowse057)
ON_BN_CLICKED(kBrowse059, OnBrowse059)
ON_BN_CLICKED(kBrowseReb, OnBrowseReb)
ON_BN_CLICKED(kView045, OnView045)
ON_BN_CLICKED(kView058, OnView058)
ON_BN_CLICKED(kView057, OnView057)
ON_BN_CLICKED(kView059, OnView059)
ON_BN_CLICKED(kViewReb, OnViewReb)
ON_BN_CLICKED(kHelp, OnHelp)
ON_BN_CLICKED(kLabels, OnLabels)
ON_CBN_SELCHANGE(kContourLayer, OnLayerChanged)
END_MESSAGE_MAP()

VolumeDlg2::VolumeDlg2(const CStringArray& layerNames, HMODULE resourceLibrary, CWnd* parent)
    : m_resourceLibrary(resourceLibrary) {
  // The dialog keeps its own copy of the names, used for the layer list and passed on to the label
  // settings.
  m_layerNames.Copy(layerNames);
  const HMODULE library = m_resourceLibrary;
  if (library == nullptr) {
    AfxMessageBox(L"Resource DLL not loaded, could not instantiate VolumeDlg2!", MB_OK | MB_ICONSTOP);
    return;
  }
  const pwin::DialogTemplate* found = pwin::findDialogTemplate(library, MAKEINTRESOURCE(reb::kVolumeDlg2Template));
  if (found == nullptr) {
    AfxMessageBox(L"Resource dialog IDD_DIALOG10 not found, could not instantiate VolumeDlg2!", MB_OK | MB_ICONSTOP);
    return;
  }
  // This only records the template. The window and its controls exist from DoModal on, so controls
  // are first touched in OnInitDialog. m_ready is set last, so both early returns leave it false.
  InitModalIndirect(*found, parent);
  m_ready = true;
}

BOOL VolumeDlg2::OnInitDialog() {
  CDialog::OnInitDialog();
  reb::setDialogPictures(this, kVolumeDlg2Pictures, m_bitmaps);
  m_tips.Create(this);
  // Registered with an empty text; OnLayerChanged below supplies the real one.
  m_tips.AddTool(GetDlgItem(kContourLayer), L"");
  m_tips.Activate(TRUE);
  SetWindowText(text(172).GetString());
  // Pairs of control id and message table number.
  const std::pair<int, int> texts[] = {{IDCANCEL, 7},     {kHelp, 130},      {kLabels, 225},     {kInputGroup, 101},
                                       {kLabel045, 169},  {kLabel058, 170},  {kLabel057, 178},   {kLabel059, 179},
                                       {kOutputGroup, 121}, {kRebLabel, 199}, {kOrLabel, 200},   {kContourGroup, 233},
                                       {kContours, 234},  {kLayerLabel, 202}};
  for (const auto& [id, number] : texts) SetDlgItemText(id, text(number).GetString());
  // Setting an edit's text sends EN_CHANGE, so OnInputChanged may already run during these lines.
  // If the caller preset both da45File and rebFile, the REB file wins: its text is not empty, so
  // updateInputControls clears the four DA boxes.
  SetDlgItemText(kReport, reportFile.GetString());
  SetDlgItemText(kEdit045, da45File.GetString());
  SetDlgItemText(kEdit058, da58File.GetString());
  SetDlgItemText(kEdit057, da57File.GetString());
  SetDlgItemText(kEdit059, da59File.GetString());
  SetDlgItemText(kEditReb, rebFile.GetString());
  auto* layers = static_cast<CComboBox*>(GetDlgItem(kContourLayer));
  for (INT_PTR i = 0; i < m_layerNames.GetSize(); ++i) layers->AddString(m_layerNames[i].GetString());
  // Layer "0" is preselected; without it the first entry is, and an empty list gets no selection.
  const int zero = velm::findName(*layers, L"0", velm::NameMatch::SymbolName);
  if (layers->GetCount() > 0) layers->SetCurSel(zero >= 0 ? zero : 0);
  reb::fitComboDroppedWidth(layers);
  // SetCurSel and CheckDlgButton send no notification to the dialog, so the handlers are called by
  // hand to bring the tooltip and the enabled states in line.
  OnLayerChanged();
  CheckDlgButton(kContours, 0);
  OnContourCheck();
  updateInputControls();
  return TRUE;
}

void VolumeDlg2::OnInputChanged() {
  if (m_reactToEdits) updateInputControls();
}

// The two ways of giving input exclude each other.
void VolumeDlg2::updateInputControls() {
  // The SetDlgItemText calls below send EN_CHANGE, which would enter this method again through
  // OnInputChanged. The flag blocks that until the last line.
  m_reactToEdits = false;
  CString reb;
  GetDlgItemText(kEditReb, reb);
  const int singles[] = {kBrowse045, kBrowse058, kBrowse057, kBrowse059, kView045, kView058,
                         kView057,   kView059,   kEdit045,   kEdit058,   kEdit057, kEdit059};
  // With the REB box empty, one filled DA box is enough to lock the three REB controls. Example: a
  // path in the 045 box disables them, and emptying that box enables them again if the other three
  // are empty.
  if (reb.IsEmpty()) {
    bool typed = false;
    for (int id : {kEdit045, kEdit058, kEdit057, kEdit059}) {
      CString value;
      GetDlgItemText(id, value);
      typed = typed || !value.IsEmpty();
    }
    if (typed) SetDlgItemText(kEditReb, L"");
    for (int id : {kEditReb, kBrowseReb, kViewReb}) GetDlgItem(id)->EnableWindow(typed ? FALSE : TRUE);
    for (int id : singles) GetDlgItem(id)->EnableWindow(TRUE);
  } else {
    // A REB path takes precedence: the DA boxes are emptied and locked. The REB controls stay
    // enabled so that the user can clear the path and return to single files.
    for (int id : {kEdit045, kEdit058, kEdit057, kEdit059}) SetDlgItemText(id, L"");
    for (int id : singles) GetDlgItem(id)->EnableWindow(FALSE);
    for (int id : {kEditReb, kBrowseReb, kViewReb}) GetDlgItem(id)->EnableWindow(TRUE);
  }
  m_reactToEdits = true;
}

// The labels button is not in this list, so the label settings can be opened with contours off.
void VolumeDlg2::OnContourCheck() {
  const BOOL on = IsDlgButtonChecked(kContours) ? TRUE : FALSE;
  for (int id : {kLayerLabel, kLayerPicture, kContourLayer}) GetDlgItem(id)->EnableWindow(on);
}

void VolumeDlg2::OnLayerChanged() {
  CString layer;
  GetDlgItemText(kContourLayer, layer);
  m_tips.UpdateTipText(layer.GetString(), GetDlgItem(kContourLayer));
}

// The second argument is false for the report, which is written, and true for the input files,
// which are read. The input handlers refresh the enabled states only when a browse reports
// success.
void VolumeDlg2::OnBrowseReport() { reb::browseIntoControl(this, false, {L"TXT"}, kReport); }
void VolumeDlg2::OnBrowse045() {
  if (reb::browseIntoControl(this, true, {L"045", L"030", L"D45", L"D30"}, kEdit045)) updateInputControls();
}
void VolumeDlg2::OnBrowse058() {
  if (reb::browseIntoControl(this, true, {L"058", L"D58"}, kEdit058)) updateInputControls();
}
void VolumeDlg2::OnBrowse057() {
  if (reb::browseIntoControl(this, true, {L"057", L"D57"}, kEdit057)) updateInputControls();
}
void VolumeDlg2::OnBrowse059() {
  if (reb::browseIntoControl(this, true, {L"059", L"D59"}, kEdit059)) updateInputControls();
}
void VolumeDlg2::OnBrowseReb() {
  if (reb::browseIntoControl(this, true, {L"10d"}, kEditReb)) updateInputControls();
}

// Reads the path from the box and not from the member, because the members are only brought up to
// date in OnOK.
void VolumeDlg2::view(int editId) {
  CString path;
  GetDlgItemText(editId, path);
  reb::viewFileInEditor(path);
}
void VolumeDlg2::OnView045() { view(kEdit045); }
void VolumeDlg2::OnView058() { view(kEdit058); }
void VolumeDlg2::OnView057() { view(kEdit057); }
void VolumeDlg2::OnView059() { view(kEdit059); }
void VolumeDlg2::OnViewReb() { view(kEditReb); }
void VolumeDlg2::OnHelp() { reb::showHelpTopic(L"008_003"); }

void VolumeDlg2::OnOK() {
  // All six texts are stored before any check, so the members change even when an entry is refused
  // and the dialog stays open.
  for (const auto& [id, member] : {std::pair<int, CString*>{kReport, &reportFile}, {kEdit045, &da45File},
                                   {kEdit058, &da58File}, {kEdit057, &da57File}, {kEdit059, &da59File},
                                   {kEditReb, &rebFile}}) {
    member->Empty();
    GetDlgItemText(id, *member);
  }
  if (reportFile.IsEmpty()) return reb::refuseEntry(158);
  drawContours = IsDlgButtonChecked(kContours) ? 1 : 0;
  // The layer is read and checked only with contours on; otherwise contourLayer keeps its earlier
  // value.
  if (drawContours) {
    GetDlgItemText(kContourLayer, contourLayer);
    if (PwDbSymbolUtilities::servicesPtr106()->validateSymbolName(contourLayer.GetString(), false) != Pwdb::eOk)
      return reb::refuseEntry(10);
  }
  // With a REB file the DA checks are skipped. Without one, DA045 and DA058 are required, while
  // DA057 and DA059 may be empty but must be readable when named.
  if (!rebFile.IsEmpty()) {
    if (!reb::canReadFile(rebFile)) return reb::refuseEntry(134, rebFile);
  } else {
    if (da45File.IsEmpty()) return reb::refuseEntry(111, L"DA45");
    if (da58File.IsEmpty()) return reb::refuseEntry(111, L"DA58");
    for (const CString* file : {&da45File, &da58File, &da57File, &da59File})
      if (!file->IsEmpty() && !reb::canReadFile(*file)) return reb::refuseEntry(134, *file);
  }
  // A readable report file means it already exists. The question comes last, so it is asked only
  // once the other entries have passed; declining keeps the dialog open.
  if (reb::canReadFile(reportFile) && !reb::confirmOverwrite(reportFile)) return;
  EndDialog(IDOK);
}

// The empty surface name gives the label dialog a title without a name and this dialog's help
// topic. Confirmed changes go straight into labels and remain even if this dialog is then
// cancelled.
void VolumeDlg2::OnLabels() { reb::editLabelSettings(CString(), m_layerNames, labels, m_resourceLibrary, this); }
