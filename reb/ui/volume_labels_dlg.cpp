/*
 * Edits, for points, triangles and sides, whether they are labelled, on which layer and with what
 * text height. The dialog works on its own copy of the settings, filled by the constructor, shown
 * by OnInitDialog and overwritten by OnOK. editLabelSettings runs it and copies the result back
 * only after OK, so a cancelled dialog leaves the caller's settings alone. The three kinds are
 * handled in loops over kKinds.
 */
#include "reb/ui/volume_labels_dlg.h"

#include "mfc/afx_message_box.h"
#include "mfc/combo_box.h"
#include "mfc/resource_module.h"
#include "pwsdk/db/sym_util.h"
#include "common/plugin/message_table.h"
#include "common/ui/exchange_dialog_support.h"
#include "common/ui/name_selection.h"
#include "reb/ui/file_rows.h"
#include "reb/ui/prism_templates.h"
#include "common/ui/ui_helpers.h"

namespace {

enum : int { kHelp = 200 };

// Control ids of one kind of label. The check box governs the other five controls.
struct Kind {
  int check, layerLabel, picture, layer, heightLabel, height;
};
// The order is points, triangles, sides, and the arrays in OnInitDialog and OnOK rely on it. The
// message map repeats the check box and layer ids as plain numbers, so a changed id must be
// changed there too.
constexpr Kind kKinds[3] = {{228, 210, 239, 212, 214, 219}, {229, 217, 240, 213, 221, 224}, {230, 220, 241, 226, 225, 227}};

CString text(int number) { return reb::getMessageTableText(number); }

}  // namespace

// The layer boxes report both selection and typing, since a layer name can be entered that is not
// in the list.
BEGIN_MESSAGE_MAP(VolumeLabelsDlg, CResizeDlg)
ON_BN_CLICKED(228, OnChecks)
ON_BN_CLICKED(229, OnChecks)
ON_BN_CLICKED(230, OnChecks)
ON_BN_CLICKED(kHelp, OnHelp)
ON_CBN_SELCHANGE(212, OnComboChanged)
ON_CBN_SELCHANGE(213, OnComboChanged)
ON_CBN_SELCHANGE(226, OnComboChanged)
ON_CBN_EDITCHANGE(212, OnComboChanged)
ON_CBN_EDITCHANGE(213, OnComboChanged)
ON_CBN_EDITCHANGE(226, OnComboChanged)
END_MESSAGE_MAP()

VolumeLabelsDlg::VolumeLabelsDlg(const CString& surfaceName, const CStringArray& layerNames,
                                 const reb::LabelSettings& values, HMODULE resourceLibrary, CWnd* parent)
    : settings(values), m_surfaceName(surfaceName) {
  m_layerNames.Copy(layerNames);
  const HMODULE library = resourceLibrary;
  // Either early return leaves m_ready false, and editLabelSettings then returns without running
  // the dialog.
  if (library == nullptr) {
    AfxMessageBox(L"Resource DLL not loaded, could not instantiate VolumeLabelsDlg!", MB_OK | MB_ICONSTOP);
    return;
  }
  const pwin::DialogTemplate* found =
      pwin::findDialogTemplate(library, MAKEINTRESOURCE(reb::kVolumeLabelsDlgTemplate));
  if (found == nullptr) {
    AfxMessageBox(L"Resource dialog IDD_DIALOG11 not found, could not instantiate VolumeLabelsDlg!",
                  MB_OK | MB_ICONSTOP);
    return;
  }
  InitModalIndirect(*found, parent);
  SetResizable(1, 0);
  m_ready = true;
}

BOOL VolumeLabelsDlg::OnInitDialog() {
  CResizeDlg::OnInitDialog();
  for (const Kind& k : kKinds)
    for (int id : {k.layer, k.height}) AddAnchor(id, 0, 1, 0, 0, 0, -1, -1, -1, -1);
  for (int id : {static_cast<int>(IDOK), static_cast<int>(IDCANCEL), static_cast<int>(kHelp)})
    AddAnchor(id, 0, 2, 0, 0, 0, -1, -1, -1, -1);
  m_tips.Create(this);
  for (const Kind& k : kKinds) m_tips.AddTool(GetDlgItem(k.layer), L"");
  m_tips.Activate(TRUE);
  // A surface named "A" gives message text 225 followed by " [A]"; without a name the title is the
  // message text alone.
  SetWindowText((text(225) + (m_surfaceName.IsEmpty() ? CString() : L" [" + m_surfaceName + L"]")).GetString());
  const int checkTexts[3] = {175, 218, 219};
  // These three arrays run parallel to kKinds. The layers are reached through non-const pointers
  // because an empty one is filled in below.
  const int flags[3] = {settings.labelPoints, settings.labelTriangles, settings.labelSides};
  CString* layers[3] = {&settings.pointLayer, &settings.triangleLayer, &settings.sideLayer};
  const CString* heights[3] = {&settings.pointTextHeight, &settings.triangleTextHeight, &settings.sideTextHeight};
  for (int i = 0; i < 3; ++i) {
    const Kind& k = kKinds[i];
    SetDlgItemText(k.check, text(checkTexts[i]).GetString());
    CheckDlgButton(k.check, flags[i] ? 1 : 0);
    SetDlgItemText(k.layerLabel, text(202).GetString());
    SetDlgItemText(k.heightLabel, text(203).GetString());
    auto* combo = static_cast<CComboBox*>(GetDlgItem(k.layer));
    combo->ResetContent();
    for (INT_PTR n = 0; n < m_layerNames.GetSize(); ++n) combo->AddString(m_layerNames[n].GetString());
    reb::fitComboDroppedWidth(combo);
    // An empty layer takes the first list entry, and its name is stored in the dialog's copy. With
    // no entries it stays empty.
    if (layers[i]->IsEmpty()) {
      combo->SetCurSel(0);
      GetDlgItemText(k.layer, *layers[i]);
    } else if (!velm::selectName(*combo, *layers[i], velm::NameMatch::SymbolName)) {
      // A layer missing from the list is shown as typed text, so OnOK reads it back instead of
      // losing it.
      combo->SetWindowText(layers[i]->GetString());
    }
    SetDlgItemText(k.height, heights[i]->GetString());
  }
  SetDlgItemText(IDCANCEL, text(7).GetString());
  SetDlgItemText(kHelp, text(130).GetString());
  // SetCurSel and CheckDlgButton notify nobody, so tooltips and enabled states are set by hand
  // once the controls are filled.
  OnComboChanged();
  OnChecks();
  return TRUE;
}

// Goes through all three kinds whichever box was clicked, which also lets OnInitDialog use it for
// the first state.
void VolumeLabelsDlg::OnChecks() {
  for (const Kind& k : kKinds) {
    const BOOL on = IsDlgButtonChecked(k.check) ? TRUE : FALSE;
    for (int id : {k.layerLabel, k.picture, k.layer, k.heightLabel, k.height}) GetDlgItem(id)->EnableWindow(on);
  }
}

void VolumeLabelsDlg::OnComboChanged() {
  for (const Kind& k : kKinds) {
    CString layer;
    GetDlgItemText(k.layer, layer);
    m_tips.UpdateTipText(layer.GetString(), GetDlgItem(k.layer));
  }
}

// VolumeDlg2 opens this dialog without a surface name and so gets the same topic as its own help
// button.
void VolumeLabelsDlg::OnHelp() { reb::showHelpTopic(m_surfaceName.IsEmpty() ? L"008_003" : L"008_001"); }

void VolumeLabelsDlg::OnOK() {
  int* flags[3] = {&settings.labelPoints, &settings.labelTriangles, &settings.labelSides};
  CString* layers[3] = {&settings.pointLayer, &settings.triangleLayer, &settings.sideLayer};
  CString* heights[3] = {&settings.pointTextHeight, &settings.triangleTextHeight, &settings.sideTextHeight};
  // The entries of unchecked kinds are stored too, so their layer and height are kept while the
  // labels are off.
  for (int i = 0; i < 3; ++i) {
    *flags[i] = IsDlgButtonChecked(kKinds[i].check) ? 1 : 0;
    GetDlgItemText(kKinds[i].layer, *layers[i]);
    GetDlgItemText(kKinds[i].height, *heights[i]);
  }
  // Only checked kinds need a valid layer name. Example: an invalid triangle layer is refused with
  // message 10 if triangles are checked, and passes if they are not.
  for (int i = 0; i < 3; ++i)
    if (*flags[i] &&
        PwDbSymbolUtilities::servicesPtr106()->validateSymbolName(layers[i]->GetString(), false) != Pwdb::eOk)
      return reb::refuseEntry(10);
  EndDialog(IDOK);
}

namespace reb {

bool editLabelSettings(const CString& surfaceName, const CStringArray& layerNames, LabelSettings& settings,
                       HMODULE resourceLibrary, CWnd* parent) {
  // Must stand before the dialog: the scope then covers its construction and DoModal, and ends
  // after the dialog is destroyed.
  CResourceModuleScope ownResources(pwin::thisModule());
  VolumeLabelsDlg dialog(surfaceName, layerNames, settings, resourceLibrary, parent);
  // ready() is tested first, so DoModal never runs without a template.
  if (!dialog.ready() || dialog.DoModal() != IDOK) return false;
  settings = dialog.settings;
  return true;
}

}  // namespace reb
