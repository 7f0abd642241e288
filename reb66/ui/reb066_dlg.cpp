/*
 * Runs the import dialog: it shows the caller's file, site and alignment, follows the user's
 * choices and hands the result back in the public members. Opening fills the site combo and then
 * the alignment combo, and a change of site repeats both steps. Two ways out end with IDOK, so the
 * caller must look at m_mode to tell a run from a request to pick. The file name lives in the edit
 * while the dialog is open and reaches its member when one of these two exits is taken.
 */
#include "reb66/ui/reb066_dlg.h"

#include "reb66/plugin/messages.h"
#include "reb66/ui/dialog_support.h"
#include "reb66/ui/dialog_templates.h"

namespace reb66 {

// OK has no entry here because OnOK overrides the virtual function of CDialog.
BEGIN_MESSAGE_MAP(reb066Dlg, CDialog)
  ON_BN_CLICKED(kImportBrowse, OnBrowse)
  ON_BN_CLICKED(kImportView, OnView)
  ON_BN_CLICKED(kImportPick, OnPick)
  ON_BN_CLICKED(kImportHelp, OnHelp)
  ON_CBN_SELCHANGE(kImportSites, OnSiteChanged)
  ON_CBN_SELCHANGE(kImportAlignments, OnComboChanged)
END_MESSAGE_MAP()

reb066Dlg::reb066Dlg(CWnd* parent) { InitModalIndirect(importDialogTemplate(), parent); }

// Usable only while the dialog's window exists, since the control is looked up at each call.
CComboBox* reb066Dlg::sites() { return static_cast<CComboBox*>(GetDlgItem(kImportSites)); }
CComboBox* reb066Dlg::alignments() { return static_cast<CComboBox*>(GetDlgItem(kImportAlignments)); }

BOOL reb066Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The tips must exist before fillCombos, which ends by updating them.
  m_tips.create(*this, {kImportSites, kImportAlignments});
  setMessageText(*this, 0, kMsgImportCaption);
  setMessageText(*this, IDCANCEL, kMsgCancel);
  setMessageText(*this, kImportInputGroup, kMsgInputData);
  setMessageText(*this, kImportComponentsGroup, kMsgComponents);
  setMessageText(*this, kImportSiteLabel, kMsgSiteLabel);
  setMessageText(*this, kImportAlignmentLabel, kMsgAlignmentLabel);
  setMessageText(*this, kImportHelp, kMsgHelp);
  m_bitmaps.apply(*this, {{kImportBrowse, kBitmapOpen, true},
                          {kImportView, kBitmapPreview, true},
                          {kImportPick, kBitmapPick, true},
                          {kImportSiteIcon, kBitmapSite, false},
                          {kImportAlignmentIcon, kBitmapAlignment, false}});
  // Shows the name already in the member, so an object shown again after a pick keeps the file
  // entered before.
  SetDlgItemText(kFileEdit, m_fileName);
  fillCombos();
  return TRUE;
}

void reb066Dlg::fillCombos() {
  // Site first: this call may replace m_siteName by the first entry, and the alignments are then
  // read for that name.
  fillSiteCombo(*sites(), m_siteName);
  fillAlignmentCombo(*alignments(), m_siteName, m_alignmentName);
  m_tips.update(*this);
}

void reb066Dlg::OnComboChanged() { m_tips.update(*this); }

void reb066Dlg::OnSiteChanged() {
  m_siteName = selectedText(*sites());
  // An empty name makes the fill start at the new site's first alignment, even if that site has
  // one of the same name as before.
  m_alignmentName.Empty();
  fillCombos();
}

void reb066Dlg::OnBrowse() {
  const CString file = browseForDa66File(this, true);
  // A cancelled file dialog gives an empty path and leaves the edit as it was.
  if (!file.IsEmpty()) SetDlgItemText(kFileEdit, file);
}

void reb066Dlg::OnView() { viewFileOfEdit(*this); }

void reb066Dlg::OnHelp() { showHelp(*this, kImportHelpTopic); }

// Nothing is checked here, so the file name may still be empty. The site name is current through
// OnSiteChanged, but a change in the alignment combo is not copied, so m_alignmentName may differ
// from what the combo shows.
void reb066Dlg::OnPick() {
  GetDlgItemText(kFileEdit, m_fileName);
  m_mode = 2;
  EndDialog(IDOK);
}

// The first failed check shows its message and returns without EndDialog, so the dialog stays open
// and m_mode is unchanged.
void reb066Dlg::OnOK() {
  GetDlgItemText(kFileEdit, m_fileName);
  if (m_fileName.IsEmpty()) {
    AfxMessageBox(msg(kMsgNoInputFile) + L"DA66", MB_OK | MB_ICONERROR);
    return;
  }
  // Without a selection a member keeps its earlier value, and the checks below judge that.
  if (sites()->GetCurSel() >= 0) m_siteName = selectedText(*sites());
  if (alignments()->GetCurSel() >= 0) m_alignmentName = selectedText(*alignments());
  if (m_siteName.IsEmpty()) {
    AfxMessageBox(msg(kMsgNoSiteChosen), MB_OK | MB_ICONERROR);
    return;
  }
  if (m_alignmentName.IsEmpty()) {
    AfxMessageBox(msg(kMsgNoAlignment), MB_OK | MB_ICONERROR);
    return;
  }
  m_mode = 1;
  EndDialog(IDOK);
}

}  // namespace reb66
