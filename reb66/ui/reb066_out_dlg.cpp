/*
 * Runs the export dialog, where the user chooses a file, a site, an alignment, a sample line group
 * and a list of surfaces with codes. The three combos depend on each other in that order, so a
 * change in one refills those below it. The chosen list box is the working copy of the entries,
 * and m_entries is rebuilt from it around each change and before the dialog ends with IDOK. Codes
 * are entered in a second modal dialog, which checks them against the other entries. As in the
 * import, m_mode separates a run from a request to pick an alignment.
 */
#include "reb66/ui/reb066_out_dlg.h"

#include <cwchar>

#include "common/ui/name_selection.h"
#include "common/ui/ui_helpers.h"
#include "reb66/core/export_entries.h"
#include "reb66/plugin/civil_objects.h"
#include "reb66/plugin/messages.h"
#include "reb66/ui/dialog_templates.h"
#include "reb66/ui/reb066_out2_dlg.h"

namespace reb66 {

// A double click adds a surface in the left list but changes the code of an entry in the right
// one. OnAdd works on the surface that OnSurfaceSelected stored, so LBN_SELCHANGE has to arrive
// before the double click.
BEGIN_MESSAGE_MAP(reb066OutDlg, CDialog)
  ON_BN_CLICKED(kExportBrowse, OnBrowse)
  ON_BN_CLICKED(kExportView, OnView)
  ON_BN_CLICKED(kExportPick, OnPick)
  ON_BN_CLICKED(kExportHelp, OnHelp)
  ON_BN_CLICKED(kExportAdd, OnAdd)
  ON_BN_CLICKED(kExportRemove, OnRemove)
  ON_CBN_SELCHANGE(kExportSites, OnSiteChanged)
  ON_CBN_SELCHANGE(kExportAlignments, OnAlignmentChanged)
  ON_CBN_SELCHANGE(kExportGroups, OnComboChanged)
  ON_LBN_SELCHANGE(kExportAllSurfaces, OnSurfaceSelected)
  ON_LBN_DBLCLK(kExportAllSurfaces, OnAdd)
  ON_LBN_DBLCLK(kExportChosen, OnChangeCode)
END_MESSAGE_MAP()

reb066OutDlg::reb066OutDlg(CWnd* parent) : m_proposedCode(msg(kMsgFirstCode)) {
  // The first proposed code comes from the message table. It is set here and not in OnInitDialog,
  // so showing the same object again goes on from the last proposal.
  InitModalIndirect(exportDialogTemplate(), parent);
}

CComboBox* reb066OutDlg::combo(int id) { return static_cast<CComboBox*>(GetDlgItem(id)); }
CListBox* reb066OutDlg::chosen() { return &m_chosen; }

BOOL reb066OutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_tips.create(*this, {kExportSites, kExportAlignments, kExportGroups});
  // Ties the two list members to their windows; this must come before the first use of either list
  // below.
  m_allSurfaces.SubclassDlgItem(kExportAllSurfaces, this);
  m_chosen.SubclassDlgItem(kExportChosen, this);
  setMessageText(*this, 0, kMsgExportCaption);
  setMessageText(*this, IDCANCEL, kMsgCancel);
  setMessageText(*this, kExportOutputGroup, kMsgOutputData);
  setMessageText(*this, kExportComponentsGroup, kMsgComponents);
  setMessageText(*this, kExportSiteLabel, kMsgSiteLabel);
  setMessageText(*this, kExportAlignmentLabel, kMsgAlignmentLabel);
  setMessageText(*this, kExportGroupLabel, kMsgSampleLineGroupLabel);
  setMessageText(*this, kExportSurfacesGroup, kMsgCorridorSurfaces);
  setMessageText(*this, kExportAllLabel, kMsgAllSurfaces);
  setMessageText(*this, kExportChosenLabel, kMsgChosenSurfaces);
  setMessageText(*this, kExportHelp, kMsgHelp);
  m_bitmaps.apply(*this, {{kExportBrowse, kBitmapSave, true},
                          {kExportPick, kBitmapPick, true},
                          {kExportSiteIcon, kBitmapSite, false},
                          {kExportAlignmentIcon, kBitmapAlignment, false},
                          {kExportGroupIcon, kBitmapSampleLineGroup, false}});
  SetDlgItemText(kFileEdit, m_outputFile);
  SetDlgItemText(kExportAdd, L">");
  SetDlgItemText(kExportRemove, L"<");
  // Stays disabled until OnSurfaceSelected has a surface for it.
  GetDlgItem(kExportAdd)->EnableWindow(FALSE);
  // Position -1 appends, and InsertString does not sort, so the entries return in the order in
  // which they were left.
  for (const CString& entry : m_entries) m_chosen.InsertString(-1, entry);
  fillCombos();
  for (const CString& name : surfaceNames()) m_allSurfaces.InsertString(-1, name);
  return TRUE;
}

// Each step may replace the name that the next one reads, so the order is fixed. The tips are
// updated at the end of the last step.
void reb066OutDlg::fillCombos() {
  fillSiteCombo(*combo(kExportSites), m_siteName);
  fillAlignmentCombo(*combo(kExportAlignments), m_siteName, m_alignmentName);
  fillGroupCombo();
}

void reb066OutDlg::OnComboChanged() { m_tips.update(*this); }

void reb066OutDlg::fillGroupCombo() {
  CComboBox& groups = *combo(kExportGroups);
  groups.ResetContent();
  // Without a site or an alignment the combo stays empty, and OnOK then depends on the group name
  // already held.
  if (!m_siteName.IsEmpty() && !m_alignmentName.IsEmpty())
    for (const CString& name : sampleLineGroupNames(findAlignment(m_siteName, m_alignmentName)))
      groups.AddString(name);
  // Unlike the site and alignment fills, this fallback does not write the first entry back to
  // m_sampleLineGroupName; OnOK reads it from the combo.
  if (groups.GetCount() > 0 &&
      (m_sampleLineGroupName.IsEmpty() || !velm::selectName(groups, m_sampleLineGroupName)))
    groups.SetCurSel(0);
  reb::fitComboDroppedWidth(&groups);
  m_tips.update(*this);
}

void reb066OutDlg::OnSiteChanged() {
  m_siteName = selectedText(*combo(kExportSites));
  // Both dependent names are cleared so that the fills start at the first entry for the new site
  // instead of looking for the old names.
  m_alignmentName.Empty();
  m_sampleLineGroupName.Empty();
  fillCombos();
}

void reb066OutDlg::OnAlignmentChanged() {
  m_alignmentName = selectedText(*combo(kExportAlignments));
  m_sampleLineGroupName.Empty();
  // Only the groups depend on the alignment, so the other two combos are left alone.
  fillGroupCombo();
}

// Afterwards m_entries[i] is the text of row i, which lets OnChangeCode use a list selection as an
// index into the vector.
void reb066OutDlg::takeEntriesFromList() {
  m_entries.clear();
  for (int i = 0; i < m_chosen.GetCount(); ++i) {
    CString text;
    m_chosen.GetText(i, text);
    m_entries.push_back(text);
  }
}

void reb066OutDlg::OnSurfaceSelected() {
  if (m_allSurfaces.GetCurSel() < 0) return;
  m_allSurfaces.GetText(m_allSurfaces.GetCurSel(), m_selectedSurface);
  GetDlgItem(kExportAdd)->EnableWindow(TRUE);
}

void reb066OutDlg::OnAdd() {
  // Refreshed first because both the duplicate test and the code dialog work on m_entries.
  takeEntriesFromList();
  if (m_selectedSurface.IsEmpty()) return;
  for (const CString& entry : m_entries) {
    // A surface may be exported once, whatever its code, so the comparison uses just the surface
    // part of the entry.
    if (entrySurface(entry) == m_selectedSurface) {
      AfxMessageBox(msg(kMsgSurfaceChosen), MB_OK | MB_ICONERROR);
      return;
    }
  }
  // Without an own entry the new code is compared with all the chosen ones.
  reb066Out2Dlg codeDialog(m_proposedCode, m_entries);
  if (codeDialog.DoModal() != IDOK) return;
  m_chosen.InsertString(-1, exportEntry(codeDialog.m_code, m_selectedSurface));
  takeEntriesFromList();
  // Proposes the next number after the accepted code: "12" leads to "13", and "007" to "8" because
  // the zeros are lost in the conversion. The proposal may already be taken; the code dialog
  // checks it like any other input.
  m_proposedCode.Format(L"%ld", std::wcstol(codeDialog.m_code.GetString(), nullptr, 10) + 1);
}

void reb066OutDlg::OnRemove() {
  const int at = m_chosen.GetCurSel();
  // Without a selection nothing is deleted. The proposed code is not set back, so a removed code
  // is not offered again by itself.
  if (at >= 0) m_chosen.DeleteString(static_cast<UINT>(at));
  takeEntriesFromList();
}

void reb066OutDlg::OnChangeCode() {
  takeEntriesFromList();
  const int at = m_chosen.GetCurSel();
  if (at < 0) return;
  const CString entry = m_entries[static_cast<size_t>(at)];
  // Passing the position lets the entry keep its present code, which would otherwise be reported
  // as in use.
  reb066Out2Dlg codeDialog(entryCode(entry), m_entries, at);
  if (codeDialog.DoModal() != IDOK) return;
  // Deleting and inserting at the same position keeps the order: with three entries and at = 1,
  // the list shrinks to two and the new text becomes the second of three again.
  m_chosen.DeleteString(static_cast<UINT>(at));
  m_chosen.InsertString(at, exportEntry(codeDialog.m_code, entrySurface(entry)));
  takeEntriesFromList();
}

void reb066OutDlg::OnBrowse() {
  const CString file = browseForDa66File(this, false);
  if (file.IsEmpty()) return;
  // Set at once, but OnPick and OnOK read the edit again, so a path typed later takes precedence.
  m_outputFile = file;
  SetDlgItemText(kFileEdit, file);
}

void reb066OutDlg::OnView() { viewFileOfEdit(*this); }

void reb066OutDlg::OnHelp() { showHelp(*this, kExportHelpTopic); }

// Skips the checks of OnOK, so the file and the list may be empty. Both are saved to the members
// from which OnInitDialog fills the controls. The selected sample line group is not saved.
void reb066OutDlg::OnPick() {
  GetDlgItemText(kFileEdit, m_outputFile);
  takeEntriesFromList();
  m_mode = 2;
  EndDialog(IDOK);
}

void reb066OutDlg::OnOK() {
  GetDlgItemText(kFileEdit, m_outputFile);
  if (m_outputFile.IsEmpty()) {
    AfxMessageBox(msg(kMsgNoInputFile) + L"DA66", MB_OK | MB_ICONERROR);
    return;
  }
  // A combo without a selection leaves its member as it was.
  if (combo(kExportSites)->GetCurSel() >= 0) m_siteName = selectedText(*combo(kExportSites));
  if (combo(kExportAlignments)->GetCurSel() >= 0) m_alignmentName = selectedText(*combo(kExportAlignments));
  if (combo(kExportGroups)->GetCurSel() >= 0) m_sampleLineGroupName = selectedText(*combo(kExportGroups));
  takeEntriesFromList();
  // The conditions are evaluated while the table is built, so the names and the entries must have
  // been read before this point. The order of the rows decides which message appears when several
  // are missing: without a site and without surfaces, the user is told about the site first.
  const struct {
    bool failed;
    int message;
  } checks[] = {
      {m_siteName.IsEmpty(), kMsgNoSiteChosen},
      {m_alignmentName.IsEmpty(), kMsgNoAlignment},
      {m_sampleLineGroupName.IsEmpty(), kMsgNoSampleLineGroup},
      {m_entries.empty(), kMsgNoSurfaceChosen},
  };
  for (const auto& check : checks) {
    if (check.failed) {
      AfxMessageBox(msg(check.message), MB_OK | MB_ICONERROR);
      return;
    }
  }
  // Reached when all the checks have passed; a refused OK leaves m_mode unchanged.
  m_mode = 1;
  EndDialog(IDOK);
}

}  // namespace reb66
