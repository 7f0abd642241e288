/*
 * Gathers the input of a volume calculation: a report file, an upper and a lower horizon with
 * heights and optional surfaces, contour settings and the identifier choice. The constructor loads
 * the template from a resource library, OnInitDialog fills the controls from the members, and
 * readMembers takes the entries back. Check boxes decide which controls are enabled, through
 * applyHorizonRule and OnContourCheck. OK and both pick buttons end with IDOK, so action tells the
 * caller which of them was used. The label buttons open a further dialog while this one stays
 * open.
 */
#include "reb/ui/volume_dlg1.h"

#include <algorithm>
#include <cstdlib>

#include "mfc/afx_message_box.h"
#include "mfc/combo_box.h"
#include "mfc/file_dialog.h"
#include "pwsdk/db/sym_util.h"
#include "common/plugin/message_table.h"
#include "common/ui/exchange_dialog_support.h"
#include "common/ui/name_selection.h"
#include "reb/ui/file_rows.h"
#include "reb/ui/prism_templates.h"
#include "reb/ui/reb045w_dlg.h"
#include "common/ui/ui_helpers.h"
#include "reb/ui/volume_labels_dlg.h"

namespace {

enum : int {
  kBrowse = 200,
  kReport = 201,
  kUpperPick = 202,
  kLowerPick = 203,
  kOutputGroup = 204,
  kLowerGroup = 205,
  kUpperHeightLabel = 206,
  kLowerHeightLabel = 207,
  kUpperGroup = 208,
  kUpperSurface = 209,
  kLowerSurface = 211,
  kUpperHeight = 213,
  kLowerHeight = 215,
  kHelp = 216,
  kUpperLabels = 220,
  kLowerLabels = 221,
  kUpperIsSurface = 222,
  kLowerIsSurface = 223,
  kIdentifiers = 231,
  kIdentifierLabel = 232,
  kUpperPicture = 239,
  kLowerPicture = 240,
  kLayerPicture = 244,
  kLayerLabel = 245,
  kContourLayer = 246,
  kContours = 247,
  kContourGroup = 249,
};

CString text(int number) { return reb::getMessageTableText(number); }
CComboBox* combo(CWnd* dialog, int id) { return static_cast<CComboBox*>(dialog->GetDlgItem(id)); }

// Gives an empty string when nothing is selected, which callers use as the sign of a missing
// choice.
CString selected(CWnd* dialog, int id) {
  CString value;
  CComboBox* box = combo(dialog, id);
  if (box->GetCurSel() >= 0) box->GetLBText(box->GetCurSel(), value);
  return value;
}

constexpr reb::DialogPicture kVolumeDlg1Pictures[] = {
    {kBrowse, L"IDB_ZRKGWX_SAVE", true},
    {kUpperPick, L"IDB_ZRKGWX_PICK", true},
    {kLowerPick, L"IDB_ZRKGWX_PICK", true},
    {kUpperPicture, L"IDB_ZRKGWX_SURFACE", false},
    {kLowerPicture, L"IDB_ZRKGWX_SURFACE", false},
    {kLayerPicture, L"IDB_ZRKGWX_LAYER", false},
};

}  // namespace

// Reads as far as the text forms a number and ignores the rest: "12.5 m" gives 12.5, and text
// without a leading number gives 0, so a bad height raises no error.
double reb::leadingNumber(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

BEGIN_MESSAGE_MAP(VolumeDlg1, CResizeDlg)
ON_BN_CLICKED(kUpperIsSurface, OnUpperCheck)
ON_BN_CLICKED(kLowerIsSurface, OnLowerCheck)
ON_BN_CLICKED(kContours, OnContourCheck)
ON_BN_CLICKED(kBrowse, OnBrowse)
ON_BN_CLICKED(kUpperPick, OnPickUpper)
ON_BN_CLICKED(kLowerPick, OnPickLower)
ON_BN_CLICKED(kHelp, OnHelp)
ON_BN_CLICKED(kUpperLabels, OnUpperLabels)
ON_BN_CLICKED(kLowerLabels, OnLowerLabels)
ON_CBN_SELCHANGE(kUpperSurface, OnComboChanged)
ON_CBN_SELCHANGE(kLowerSurface, OnComboChanged)
ON_CBN_SELCHANGE(kContourLayer, OnComboChanged)
END_MESSAGE_MAP()

VolumeDlg1::VolumeDlg1(TsurfaceArray* surfaces, const CString& upperName, const CString& lowerName,
                       const CStringArray& layerNames, HMODULE resourceLibrary, CWnd* parent)
    : upperIsSurface(upperName.IsEmpty() ? 0 : 1),
      lowerIsSurface(lowerName.IsEmpty() ? 0 : 1),
      upperSurface(upperName),
      lowerSurface(lowerName),
      m_resourceLibrary(resourceLibrary),
      m_surfaces(surfaces) {
  m_layerNames.Copy(layerNames);
  const HMODULE library = m_resourceLibrary;
  // A constructor cannot return a result, so a missing library or template is reported in a
  // message box and m_ready is not set to true. The dialog has no template in that case.
  if (library == nullptr) {
    AfxMessageBox(L"Resource DLL not loaded, could not instantiate VolumeDlg1!", MB_OK | MB_ICONSTOP);
    return;
  }
  const pwin::DialogTemplate* found = pwin::findDialogTemplate(library, MAKEINTRESOURCE(reb::kVolumeDlg1Template));
  if (found == nullptr) {
    AfxMessageBox(L"Resource dialog IDD_DIALOG9 not found, could not instantiate VolumeDlg1!", MB_OK | MB_ICONSTOP);
    return;
  }
  InitModalIndirect(*found, parent);
  SetResizable(1, 0);
  m_ready = true;
}

BOOL VolumeDlg1::OnInitDialog() {
  // The base class has to run first: it records the opening client size and creates the grip, on
  // which the anchors below depend.
  CResizeDlg::OnInitDialog();
  reb::setDialogPictures(this, kVolumeDlg1Pictures, m_bitmaps);
  // Right mode 1 lets these controls grow with the width, and right mode 2 below moves the buttons
  // along unchanged. The vertical modes are 0, as the height is fixed by SetResizable(1, 0).
  for (int id : {kReport, kIdentifiers, kUpperSurface, kLowerSurface, kContourLayer, kUpperHeight, kLowerHeight,
                 kOutputGroup, kUpperGroup, kLowerGroup, kContourGroup})
    AddAnchor(id, 0, 1, 0, 0, 0, -1, -1, -1, -1);
  for (int id : {static_cast<int>(kUpperPick), static_cast<int>(kLowerPick), static_cast<int>(IDOK), static_cast<int>(IDCANCEL), static_cast<int>(kHelp)}) AddAnchor(id, 0, 2, 0, 0, 0, -1, -1, -1, -1);
  m_tips.Create(this);
  for (int id : {kUpperSurface, kLowerSurface, kContourLayer}) m_tips.AddTool(GetDlgItem(id), L"");
  m_tips.Activate(TRUE);
  SetWindowText(text(172).GetString());
  const std::pair<int, int> texts[] = {{kOutputGroup, 121}, {kIdentifierLabel, 221}, {kUpperGroup, 173},
                                       {kUpperIsSurface, 147}, {kUpperLabels, 225},   {kLowerGroup, 174},
                                       {kLowerIsSurface, 147}, {kLowerLabels, 225},   {kContourGroup, 233},
                                       {kContours, 234},       {kLayerLabel, 202},    {IDCANCEL, 7},
                                       {kHelp, 130}};
  for (const auto& [id, number] : texts) SetDlgItemText(id, text(number).GetString());
  // The boxes must be set before applyHorizonRule runs further down, because that method reads
  // them and writes the members back from them.
  CheckDlgButton(kUpperIsSurface, upperIsSurface ? 1 : 0);
  CheckDlgButton(kLowerIsSurface, lowerIsSurface ? 1 : 0);
  SetDlgItemText(kReport, reportFile.GetString());
  CString height;
  height.Format(L"%f", upperHeight);
  SetDlgItemText(kUpperHeight, height.GetString());
  height.Format(L"%f", lowerHeight);
  SetDlgItemText(kLowerHeight, height.GetString());
  // Pointers to the members are paired with the lists so that the loop can clear the member itself
  // when its name is not in the list. The list then shows its first entry, or nothing if it is
  // empty.
  for (const auto& [id, name] : {std::pair<int, CString*>{kUpperSurface, &upperSurface}, {kLowerSurface, &lowerSurface}}) {
    CComboBox* box = combo(this, id);
    box->ResetContent();
    for (INT_PTR i = 0; m_surfaces && i < m_surfaces->GetSize(); ++i) box->AddString((*m_surfaces)[i]->name.GetString());
    if (name->IsEmpty() || !velm::selectName(*box, *name)) {
      box->SetCurSel(box->GetCount() > 0 ? 0 : -1);
      name->Empty();
    }
    reb::fitComboDroppedWidth(box);
  }
  reb::fillIdentifierChoice(this, kIdentifiers, useNumbers);
  CheckDlgButton(kContours, 0);
  // Run after the lists are filled and selected: for an unchecked horizon this clears the surface
  // member and disables its controls, but the list keeps its selection for when the box is checked
  // again.
  applyHorizonRule(true);
  applyHorizonRule(false);
  CComboBox* layers = combo(this, kContourLayer);
  for (INT_PTR i = 0; i < m_layerNames.GetSize(); ++i) layers->AddString(m_layerNames[i].GetString());
  // Prefers layer "0", compared as a symbol name. A negative result of the search is raised to 0,
  // the first entry.
  if (layers->GetCount() > 0) layers->SetCurSel(std::max(0, velm::findName(*layers, L"0", velm::NameMatch::SymbolName)));
  reb::fitComboDroppedWidth(layers);
  // Neither checking a box nor selecting an entry from code notifies the dialog, so both handlers
  // are called once to set the enabled state and the tips.
  OnContourCheck();
  OnComboChanged();
  return TRUE;
}

// Brings one horizon in line with its check box: the member flag, the surface name, the enabled
// controls and the caption of the height. The height edit itself stays enabled in both states.
void VolumeDlg1::applyHorizonRule(bool upper) {
  const int check = upper ? kUpperIsSurface : kLowerIsSurface;
  const bool on = IsDlgButtonChecked(check) != 0;
  if (upper) {
    upperIsSurface = on ? 1 : 0;
    if (!on) upperSurface.Empty();
  } else {
    lowerIsSurface = on ? 1 : 0;
    if (!on) lowerSurface.Empty();
  }
  // Row 0 is the lower horizon and row 1 the upper, matching the index taken from the flag below.
  const int ids[2][4] = {{kLowerSurface, kLowerPick, kLowerPicture, kLowerLabels},
                         {kUpperSurface, kUpperPick, kUpperPicture, kUpperLabels}};
  for (int id : ids[upper ? 1 : 0]) GetDlgItem(id)->EnableWindow(on ? TRUE : FALSE);
  SetDlgItemText(upper ? kUpperHeightLabel : kLowerHeightLabel, text(on ? 177 : 176).GetString());
}

void VolumeDlg1::OnUpperCheck() { applyHorizonRule(true); }
void VolumeDlg1::OnLowerCheck() { applyHorizonRule(false); }

void VolumeDlg1::OnContourCheck() {
  const BOOL on = IsDlgButtonChecked(kContours) ? TRUE : FALSE;
  for (int id : {kLayerPicture, kLayerLabel, kContourLayer}) GetDlgItem(id)->EnableWindow(on);
}

void VolumeDlg1::OnComboChanged() {
  for (int id : {kUpperSurface, kLowerSurface, kContourLayer}) {
    CString shown;
    GetDlgItemText(id, shown);
    m_tips.UpdateTipText(shown.GetString(), GetDlgItem(id));
  }
}

void VolumeDlg1::OnBrowse() {
  const CString files = text(3);
  // The filter is a list of description and pattern pairs separated by bars, and the double bar at
  // the end closes it.
  const CString filter = L"TXT " + files + L" (*.TXT)|*.TXT|" + text(4) + L" " + files + L" (*.*)|*.*||";
  CFileDialog dialog(FALSE, L"TXT", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.GetString(), this);
  if (dialog.DoModal() == IDOK) SetDlgItemText(kReport, dialog.GetPathName().GetString());
}

void VolumeDlg1::OnHelp() { reb::showHelpTopic(L"008_001"); }

// An unchecked horizon gives an empty name even if its list still has a selection. The contour
// settings are not read here, so leaving through a pick does not store them.
void VolumeDlg1::readMembers() {
  GetDlgItemText(kReport, reportFile);
  upperIsSurface = IsDlgButtonChecked(kUpperIsSurface) ? 1 : 0;
  upperSurface = upperIsSurface ? selected(this, kUpperSurface) : CString();
  lowerIsSurface = IsDlgButtonChecked(kLowerIsSurface) ? 1 : 0;
  lowerSurface = lowerIsSurface ? selected(this, kLowerSurface) : CString();
  CString value;
  GetDlgItemText(kUpperHeight, value);
  upperHeight = reb::leadingNumber(value);
  GetDlgItemText(kLowerHeight, value);
  lowerHeight = reb::leadingNumber(value);
  useNumbers = reb::identifierChoice(this, kIdentifiers, useNumbers);
}

// Nothing is checked before a pick; the entries are stored because the controls disappear with the
// dialog. Action 2 stands for the upper surface and 3, in OnPickLower, for the lower.
void VolumeDlg1::OnPickUpper() {
  readMembers();
  action = 2;
  EndDialog(IDOK);
}

void VolumeDlg1::OnPickLower() {
  readMembers();
  action = 3;
  EndDialog(IDOK);
}

void VolumeDlg1::OnOK() {
  readMembers();
  if (reportFile.IsEmpty()) return reb::refuseEntry(158);
  drawContours = IsDlgButtonChecked(kContours) ? 1 : 0;
  // The layer name matters only if contours are drawn, so it counts as valid otherwise and
  // contourLayer is left as it was.
  bool layerValid = true;
  if (drawContours) {
    GetDlgItemText(kContourLayer, contourLayer);
    layerValid =
        PwDbSymbolUtilities::servicesPtr106()->validateSymbolName(contourLayer.GetString(), false) == Pwdb::eOk;
  }
  // At least one horizon must be a surface, and each checked one needs a name. Upper checked and
  // named with lower unchecked passes; upper checked and named with lower checked but unnamed
  // fails; both unchecked fails.
  const bool horizonsValid = upperIsSurface ? !upperSurface.IsEmpty() && (!lowerIsSurface || !lowerSurface.IsEmpty())
                                            : lowerIsSurface && !lowerSurface.IsEmpty();
  // Every refusal returns with the dialog open. The horizon is reported before the layer, so with
  // both wrong the user sees message 150 first.
  if (!horizonsValid) return reb::refuseEntry(150);
  if (!layerValid) return reb::refuseEntry(10);
  // Asked last, so the user is not questioned about overwriting for entries that would be refused
  // anyway.
  if (reb::canReadFile(reportFile) && !reb::confirmOverwrite(reportFile)) return;
  action = 1;
  EndDialog(IDOK);
}

void VolumeDlg1::OnUpperLabels() {
  // The surface selected at this moment is taken over, as the member may still hold an earlier
  // name or be empty. Without a selection the member's name is used.
  const CString chosen = selected(this, kUpperSurface);
  if (!chosen.IsEmpty()) upperSurface = chosen;
  reb::editLabelSettings(upperSurface, m_layerNames, upperLabels, m_resourceLibrary, this);
}

void VolumeDlg1::OnLowerLabels() {
  const CString chosen = selected(this, kLowerSurface);
  if (!chosen.IsEmpty()) lowerSurface = chosen;
  // The settings object belongs to the lower horizon alone, so the two horizons keep separate
  // label settings.
  reb::editLabelSettings(lowerSurface, m_layerNames, lowerLabels, m_resourceLibrary, this);
}
