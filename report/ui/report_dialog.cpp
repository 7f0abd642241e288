/*
 * Holds the state and the controls that the report dialogs share: output path and forms, site and
 * alignment lists, pick buttons and the civil connection. A derived dialog connects and loads
 * m_sites, then calls initOutput, setPictures and fillSitesAndAlignments in its OnInitDialog.
 * Choices are carried from one showing to the next by name and turned back into indices when the
 * lists are filled. After a change the handlers call updateOk, which asks the derived class's
 * okAllowed.
 */
#include "report/ui/report_dialog.h"

#include "libs/civil/gwx_velmlib.h"
#include "mfc/combo_box.h"
#include "mfc/file_dialog.h"
#include "report/core/report_file.h"
#include "report/plugin/report_services.h"

namespace report {

BEGIN_MESSAGE_MAP(CReportDialog, CDialog)
ON_BN_CLICKED(kBrowse, OnBrowse)
ON_EN_CHANGE(kOutputPath, OnPathChange)
ON_BN_CLICKED(kPickAlignment, OnPickAlignment)
ON_BN_CLICKED(IDHELP, OnHelp)
END_MESSAGE_MAP()

CReportDialog::CReportDialog(UINT templateId, const wchar_t* helpTopic, CWnd* parent)
    : CDialog(templateId, parent), m_helpTopic(helpTopic) {}

// The site tree goes back first and the borrowed pointers are cleared before the connection they
// came from is released. Without a connection there is nothing to give back.
CReportDialog::~CReportDialog() {
  if (!m_connected) return;
  zarn_gwx_relsites(&m_sites);
  m_document = nullptr;
  m_database = nullptr;
  zarn_gwx_releaseGrdxObject();
}

// The dialog's own captions are set after the shared ones, so a pair for the same control would
// win. The form boxes are checked at each showing, so boxes cleared before a pick come back
// checked.
void CReportDialog::initOutput(std::initializer_list<std::pair<int, int>> captions) {
  for (const auto& [control, message] : {std::pair{IDCANCEL, 4}, {IDHELP, 5}, {kSiteLabel, 103}, {kAlignmentLabel, 104}})
    SetDlgItemText(control, getMessageText(message));
  for (const auto& [control, message] : captions) SetDlgItemText(control, getMessageText(message));
  SetDlgItemText(kOutputGroup, getMessageText(108));
  SetDlgItemText(kTextBox, getMessageText(114));
  SetDlgItemText(kSheetBox, getMessageText(115));
  SetDlgItemText(kHtmlBox, getMessageText(116));
  for (int box : {kTextBox, kSheetBox, kHtmlBox}) CheckDlgButton(box, BST_CHECKED);
  SetDlgItemText(kOutputPath, m_output.basePath);
  m_tooltip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
  m_tooltip.Activate(TRUE);
  m_tooltip.AddTool(GetDlgItem(kOutputPath), m_output.basePath);
}

void CReportDialog::setPictures(std::span<const reb::DialogPicture> pictures) {
  // The picture buttons draw themselves with the visual styles where there are any.
  size_t next = 0;
  // Buttons beyond the size of m_buttons, or absent from the template, aren't subclassed; an
  // absent one uses up no slot.
  for (const reb::DialogPicture& p : pictures)
    if (p.button && next < std::size(m_buttons) && GetDlgItem(p.control) != nullptr)
      m_buttons[next++].SubclassDlgItem(static_cast<UINT>(p.control), this);
  reb::setDialogPictures(this, pictures, m_bitmaps);
}

void CReportDialog::readFormChoice() {
  m_output.text = IsDlgButtonChecked(kTextBox) == BST_CHECKED;
  m_output.sheet = IsDlgButtonChecked(kSheetBox) == BST_CHECKED;
  m_output.html = IsDlgButtonChecked(kHtmlBox) == BST_CHECKED;
}

void CReportDialog::updateOk() {
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(okAllowed());
}

// The form boxes are read here and not at a pick, so m_output's forms change with OK alone.
void CReportDialog::OnOK() {
  m_alignmentNameAtOk = selectedText(kAlignmentList);
  readFormChoice();
  EndDialog(IDOK);
}

void CReportDialog::OnPickAlignment() { EndDialog(kPickAlignment); }

void CReportDialog::OnHelp() { reb::showHelpTopic(m_helpTopic); }

void CReportDialog::OnBrowse() {
  CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_CREATEPROMPT, getMessageText(1), this);
  if (dialog.DoModal() != IDOK) return;
  const CString chosen = dialog.GetPathName();
  // The edit gets the base path and the member is read back from it, so both hold the same text.
  // The tip is set last and ends up with the full chosen path.
  SetDlgItemText(kOutputPath, basePathOf(chosen));
  GetDlgItemText(kOutputPath, m_output.basePath);
  m_tooltip.UpdateTipText(chosen, GetDlgItem(kOutputPath));
  updateOk();
}

void CReportDialog::OnPathChange() {
  GetDlgItemText(kOutputPath, m_output.basePath);
  m_tooltip.UpdateTipText(m_output.basePath, GetDlgItem(kOutputPath));
  updateOk();
}

CComboBox* CReportDialog::list(int id) const { return static_cast<CComboBox*>(GetDlgItem(id)); }

// Sites are matched by record name, not by shown text. With the sites "", "A" and "B", the name
// "B" gives index 2; an unknown "C" falls back to 0 and m_siteName becomes empty. Without sites
// both indices are -1.
void CReportDialog::fillSitesAndAlignments() {
  // The sites' first with an empty name is the alignments of no site; it shows as
  // message 109, whatever that text begins with.
  CComboBox* box = list(kSiteList);
  box->ResetContent();
  m_site = -1;
  for (INT_PTR i = 0; i < m_sites.GetSize(); ++i) {
    const bool pseudo = i == 0 && m_sites[i]->name.IsEmpty();
    box->AddString(pseudo ? getMessageText(109) : m_sites[i]->name);
    if (m_site < 0 && m_sites[i]->name == m_siteName) m_site = static_cast<int>(i);
  }
  if (m_site < 0 && box->GetCount() > 0) m_site = 0;
  box->SetCurSel(m_site);
  m_siteName = m_site >= 0 ? m_sites[m_site]->name : CString();
  std::vector<CString> names;
  if (m_site >= 0)
    for (INT_PTR i = 0; i < m_sites[m_site]->alignments.GetSize(); ++i)
      names.push_back(m_sites[m_site]->alignments[i]->name);
  m_alignment = fillNames(kAlignmentList, names, m_alignmentName);
  m_alignmentName = selectedText(kAlignmentList);
}

void CReportDialog::takeSite() {
  m_site = list(kSiteList)->GetCurSel();
  m_siteName = m_site >= 0 ? m_sites[m_site]->name : CString();
  // Emptied so that an alignment of the same name in the new site isn't carried over.
  m_alignmentName.Empty();
  fillSitesAndAlignments();
}

void CReportDialog::takeAlignment() { takeChoice(kAlignmentList, m_alignment, m_alignmentName); }

void CReportDialog::takeChoice(int id, int& index, CString& name) const {
  index = list(id)->GetCurSel();
  name = selectedText(id);
}

// The record stays owned by m_sites, so the pointer must not be used after the tree is given back.
talignment* CReportDialog::chosenAlignment() const {
  if (m_site < 0 || m_alignment < 0 || m_alignment >= m_sites[m_site]->alignments.GetSize()) return nullptr;
  return m_sites[m_site]->alignments[m_alignment];
}

CString CReportDialog::selectedText(int id) const {
  CString text;
  const CComboBox* box = list(id);
  const int i = box ? box->GetCurSel() : -1;
  if (i >= 0) box->GetLBText(i, text);
  return text;
}

// For the names "A" and "B", "B" returns 1, "C" returns 0, and an empty vector returns -1. Of
// equal names the first is taken. Callers use the index for their own records too, so the list
// must keep the order of adding.
int CReportDialog::fillNames(int id, const std::vector<CString>& names, const CString& name) {
  CComboBox* box = list(id);
  box->ResetContent();
  int chosen = -1;
  for (size_t i = 0; i < names.size(); ++i) {
    box->AddString(names[i]);
    if (chosen < 0 && names[i] == name) chosen = static_cast<int>(i);
  }
  if (chosen < 0 && !names.empty()) chosen = 0;
  box->SetCurSel(chosen);
  return chosen;
}

void dropSitesWithoutAlignments(TsiteArray& sites) {
  // Runs from the back, so RemoveAt moves just the entries already visited. The array holds plain
  // pointers, hence the delete before the removal.
  for (INT_PTR i = sites.GetSize() - 1; i >= 0; --i) {
    if (sites[i]->alignments.GetSize() > 0) continue;
    delete sites[i];
    sites.RemoveAt(i);
  }
}

}  // namespace report
