/*
 * Shows and refills the point report's dialog and keeps the chosen entry's index and text in step
 * with its list. The choices are the document's point groups followed by one entry for points
 * picked in the drawing. They are read at the first showing and kept in members, while the
 * controls are filled again at every showing. The select button ends the dialog with its own id; a
 * count then given through setPickedCount makes the last entry the chosen one when the dialog is
 * shown again.
 */
#include "report/ui/point_dialog.h"

#include "com/com.h"
#include "grdx/automation/point_interfaces.h"
#include "libs/civil/gwx_velmlib.h"
#include "mfc/combo_box.h"
#include "report/plugin/report_services.h"

namespace report {

namespace {

enum : int {
  kGroupLabel = 103,
  kPointsLabel = 104,
  kChoiceList = 102,
  kCount = 105,
};

constexpr reb::DialogPicture kPictures[] = {
    {kPickAlignment, L"IDB_ZRK_PICK", true}, {CExportPointsDlg::kSelectPoints, L"IDB_ZRK_PICK", true},
    {kBrowse, L"IDB_ZRK_SAVE", true},        {270, L"IDB_ZRKGWX_SITE", false},
    {271, L"IDB_ZRKGWX_ALIGNMENT", false},   {273, L"IDB_ZRKGWX_POINT_GROUP", false},
    {278, L"IDB_ZRKGWX_POINT", false},
};

}  // namespace

// The picked points' entry goes in last even without a document, so the result holds at least that
// entry; setPickedCount and OnInitDialog rely on finding it at the back.
void listPointGroupChoices(IGrdxDocument* document, std::vector<tptgroup>& choices, long pickedCount) {
  choices.clear();
  CComPtr<IGrdxPointGroups> groups;
  LONG count = 0;
  if (document && SUCCEEDED(document->get_PointGroups(&groups)) && groups && SUCCEEDED(groups->get_Count(&count))) {
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGrdxPointGroup> group;
      // A group that can't be fetched is left out, so a position in choices need not equal the
      // group's index in the document.
      if (FAILED(groups->Item(CComVariant(static_cast<int>(i)), &group)) || !group) continue;
      tptgroup choice;
      choice.name = nameOf(group.p);
      LONG points = 0;
      group->get_PointCount(&points);
      choice.count = points;
      choices.push_back(choice);
    }
  }
  choices.push_back({getMessageText(226), {}, pickedCount});
}

BEGIN_MESSAGE_MAP(CExportPointsDlg, CReportDialog)
ON_CBN_SELCHANGE(kSiteList, OnSiteChange)
ON_CBN_SELCHANGE(kChoiceList, OnChoiceChange)
ON_BN_CLICKED(kSelectPoints, OnSelectPoints)
END_MESSAGE_MAP()

CExportPointsDlg::CExportPointsDlg(CWnd* parent) : CReportDialog(kPointTemplate, L"015_002", parent) {}

// Before the first showing there are no choices yet, and the count is dropped.
void CExportPointsDlg::setPickedCount(long count) {
  if (!m_choices.empty()) m_choices.back().count = count;
}

BOOL CExportPointsDlg::OnInitDialog() {
  CReportDialog::OnInitDialog();
  // The flag is set even when the connection fails, so a later showing doesn't try again; the
  // choices then stay empty, m_group is -1 and OK stays disabled.
  if (!m_initialised) {
    if (zarn_gwx_getGrdxObject(&m_document, &m_database) > 0) {
      m_connected = true;
      zarn_gwx_getsites(&m_sites);
      listPointGroupChoices(m_document, m_choices, 0);
    }
    dropSitesWithoutAlignments(m_sites);
    m_initialised = true;
  }
  SetWindowText(getMessageText(201));
  initOutput({{kSelectionGroup, 202}, {kGroupLabel, 203}, {kPointsLabel, 221}});
  setPictures(kPictures);

  fillSitesAndAlignments();

  std::vector<CString> names;
  for (const tptgroup& c : m_choices) names.push_back(c.name);
  m_groupName.Empty();
  m_group = fillNames(kChoiceList, names, m_groupName);
  // After a selection in the drawing its entry is the one chosen.
  if (!m_choices.empty() && m_choices.back().count > 0) {
    // With three groups and a picked count of 12, the vector has four entries and index 3 is
    // chosen.
    m_group = static_cast<int>(m_choices.size()) - 1;
    list(kChoiceList)->SetCurSel(m_group);
  }
  m_groupName = selectedText(kChoiceList);
  showCount(true);
  updateOk();
  return TRUE;
}

void CExportPointsDlg::showCount(bool atInitialisation) {
  CString text;
  if (m_group >= 0 && m_group < static_cast<int>(m_choices.size())) {
    const long count = m_choices[m_group].count;
    // Singular only as the dialog opens; the list's change shows the plural always.
    text.Format(L"%ld %s", count, getMessageText(atInitialisation && count == 1 ? 224 : 225).GetString());
  }
  SetDlgItemText(kCount, text);
}

bool CExportPointsDlg::okAllowed() const { return m_group >= 0 && !m_output.basePath.IsEmpty(); }

void CExportPointsDlg::OnSiteChange() { takeSite(); }

void CExportPointsDlg::OnChoiceChange() {
  takeChoice(kChoiceList, m_group, m_groupName);
  showCount(false);
  updateOk();
}

// No handler follows the alignment list's changes, so its choice has to be read here, before the
// base class ends the dialog.
void CExportPointsDlg::OnOK() {
  takeAlignment();
  takeChoice(kChoiceList, m_group, m_groupName);
  CReportDialog::OnOK();
}

void CExportPointsDlg::OnSelectPoints() { EndDialog(kSelectPoints); }

}  // namespace report
