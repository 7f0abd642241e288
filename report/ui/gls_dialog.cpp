/*
 * Runs the dialog that picks an alignment, a sample line group, a profile and a corridor for a
 * report, and the small question dialog about corridors. On first opening it connects to the
 * drawing and loads sites, alignment tree and corridors; afterwards the lists are filled from that
 * stored data. A choice higher up refills the lists that depend on it, and the OK button is then
 * updated.
 */
#include "report/ui/gls_dialog.h"

#include "com/com.h"
#include "libs/civil/gwx_velmlib.h"
#include "mfc/combo_box.h"
#include "report/plugin/report_services.h"
#include "report/ui/section_dialog.h"

namespace report {

namespace {

enum : int {
  kProfileLabel = 118,
  kCorridorLabel = 119,
  kGroupLabel = 266,
  kProfileList = 112,
  kCorridorList = 113,
  kGroupList = 262,
};

constexpr reb::DialogPicture kPictures[] = {
    {kPickAlignment, L"IDB_ZRK_PICK", true}, {CMyDialog3::kPickProfile, L"IDB_ZRK_PICK", true},
    {kBrowse, L"IDB_ZRK_SAVE", true},        {270, L"IDB_ZRKGWX_SITE", false},
    {271, L"IDB_ZRKGWX_ALIGNMENT", false},   {108, L"IDB_ZRKGWX_PROFILE", false},
    {109, L"IDB_ZRKGWX_CORRIDOR", false},    {101, L"IDB_ZRKGWX_SAMPLE_LINE_GROUP", false},
};

}  // namespace

// Windows sends CBN_SELCHANGE for the user's choice, not for a selection set by code, so the
// handlers refill the dependent lists themselves.
BEGIN_MESSAGE_MAP(CMyDialog3, CReportDialog)
ON_CBN_SELCHANGE(kSiteList, OnSiteChange)
ON_CBN_SELCHANGE(kAlignmentList, OnAlignmentChange)
ON_CBN_SELCHANGE(kGroupList, OnGroupChange)
ON_CBN_SELCHANGE(kProfileList, OnProfileChange)
ON_CBN_SELCHANGE(kCorridorList, OnCorridorChange)
ON_BN_CLICKED(kPickProfile, OnPickProfile)
END_MESSAGE_MAP()

CMyDialog3::CMyDialog3(CWnd* parent) : CReportDialog(kGlsTemplate, L"015_003", parent) {}

BOOL CMyDialog3::OnInitDialog() {
  CReportDialog::OnInitDialog();
  // The data is loaded once per dialog object, so showing it again keeps the lists and choices.
  // After a failed connection the flag stays false and the next opening tries again.
  if (!m_connected) {
    IGrdxDocument* document = nullptr;
    IGrdxDatabase* database = nullptr;
    if (zarn_gwx_getGrdxObject(&document, &database) > 0) {
      // Both connections or neither: a failed roadway connection gives the civil use back.
      if (connectRoadwayApplication()) {
        m_document = document;
        m_database = database;
        zarn_gwx_getsites(&m_sites);
        buildAlignmentTree(m_document, m_database, m_tree);
        // This comes after the tree is built, and before the site list is filled from what
        // remains.
        dropSitesWithoutAlignments(m_sites);
        listCorridors(roadwayDocument(), m_corridors);
        m_connected = true;
      } else {
        zarn_gwx_releaseGrdxObject();
      }
    }
  }
  SetWindowText(getMessageText(301));
  initOutput({{kSelectionGroup, 102}, {kProfileLabel, 302}, {kCorridorLabel, 341}, {kGroupLabel, 105}});
  setPictures(kPictures);
  fillSitesAndAlignments();
  // Passing false for chooseFirst brings back the names chosen earlier, if the dialog was open
  // before.
  fillForAlignment(false, true);
  updateOk();
  return TRUE;
}

// Profiles come from the chosen alignment itself, groups from the tree entry with the same handle.
// With no alignment chosen the lists are filled empty.
void CMyDialog3::fillForAlignment(bool chooseFirst, bool corridorsToo) {
  std::vector<CString> groups, profiles, corridors;
  if (talignment* alignment = chosenAlignment()) {
    if (const talignment2* entry = treeEntry(m_tree, alignment->handle))
      for (const tslgroup& g : entry->groups) groups.push_back(g.name);
    for (INT_PTR i = 0; i < alignment->profiles.GetSize(); ++i) profiles.push_back(alignment->profiles[i]->name);
    // The corridors along any alignment of the drawing.
    for (const tcorridor& c : m_corridors) {
      bool along = false;
      // Two empty handles would compare equal, so a baseline without an alignment is ruled out
      // before the comparison.
      for (const tbaseline& b : c.baselines)
        for (const talignment2& a : m_tree)
          along = along || (!b.alignmentHandle.IsEmpty() && b.alignmentHandle == a.handle);
      if (along) corridors.push_back(c.name);
    }
  }
  m_group = fillNames(kGroupList, groups, chooseFirst ? CString() : m_groupName);
  // The name is read back from the list, so that it agrees with the selection the fill really
  // made.
  m_groupName = selectedText(kGroupList);
  m_profile = fillNames(kProfileList, profiles, chooseFirst ? CString() : m_profileName);
  m_profileName = selectedText(kProfileList);
  if (!corridorsToo) return;
  m_corridor = fillNames(kCorridorList, corridors, chooseFirst ? CString() : m_corridorName);
  m_corridorName = selectedText(kCorridorList);
}

// The corridor is optional and not asked for here, which is why OnCorridorChange does not update
// the OK button.
bool CMyDialog3::okAllowed() const { return m_group >= 0 && m_profile >= 0 && !m_output.basePath.IsEmpty(); }

void CMyDialog3::OnSiteChange() {
  // The new site must be taken first, because the fill below works from the chosen alignment.
  takeSite();
  // The corridor list stays as it is.
  fillForAlignment(true, false);
  updateOk();
}

void CMyDialog3::OnAlignmentChange() {
  takeAlignment();
  fillForAlignment(true, true);
  updateOk();
}

void CMyDialog3::OnGroupChange() {
  takeChoice(kGroupList, m_group, m_groupName);
  updateOk();
}

void CMyDialog3::OnProfileChange() {
  takeChoice(kProfileList, m_profile, m_profileName);
  updateOk();
}

void CMyDialog3::OnCorridorChange() { takeChoice(kCorridorList, m_corridor, m_corridorName); }

// The button's id becomes the dialog's result, which lets the caller tell a pick from OK or
// Cancel.
void CMyDialog3::OnPickProfile() { EndDialog(kPickProfile); }

BEGIN_MESSAGE_MAP(CMyDialog4, CDialog)
ON_BN_CLICKED(IDHELP, OnHelp)
END_MESSAGE_MAP()

CMyDialog4::CMyDialog4(CWnd* parent) : CDialog(kCorridorQuestionTemplate, parent) {}

BOOL CMyDialog4::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(getMessageText(347));
  SetDlgItemText(IDOK, getMessageText(8));
  SetDlgItemText(IDCANCEL, getMessageText(4));
  SetDlgItemText(IDHELP, getMessageText(5));
  // The id -1 is the one static texts share; the question is joined from two messages.
  SetDlgItemText(-1, getMessageText(345) + getMessageText(348));
  return TRUE;
}

void CMyDialog4::OnHelp() { reb::showHelpTopic(L"015_003"); }

}  // namespace report
