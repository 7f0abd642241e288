/*
 * Lets the user choose site, alignment, sample-line group and surface for the cross-section
 * report. The first successful connection loads the site tree, the alignment tree and the
 * surfaces, which later showings reuse. The groups depend on the alignment, so a change of site or
 * alignment fills their list again, while the surfaces are independent of both. Either pick button
 * ends the dialog, and the names kept in members restore the choices at the next showing.
 */
#include "report/ui/section_dialog.h"

#include "libs/civil/gwx_velmlib.h"
#include "mfc/combo_box.h"
#include "report/plugin/report_services.h"

namespace report {

namespace {

enum : int {
  kSurfaceLabel = 267,
  kGroupLabel = 266,
  kGroupList = 262,
  kSurfaceList = 268,
};

constexpr reb::DialogPicture kPictures[] = {
    {kPickAlignment, L"IDB_ZRK_PICK", true},
    {CMyDialog1::kPickSurface, L"IDB_ZRK_PICK", true},
    {kBrowse, L"IDB_ZRK_SAVE", true},
    {270, L"IDB_ZRKGWX_SITE", false},
    {271, L"IDB_ZRKGWX_ALIGNMENT", false},
    {273, L"IDB_ZRKGWX_SURFACE", false},
    {101, L"IDB_ZRKGWX_SAMPLE_LINE_GROUP", false},
};

// A failed surface gives an empty name instead of being skipped, so the list's index stays the
// surface's index in the collection.
CString surfaceName(IGrdxSurfaces* surfaces, LONG index) {
  CComPtr<IGrdxSurface> surface;
  if (FAILED(surfaces->Item(CComVariant(static_cast<int>(index)), &surface))) return CString();
  return nameOf(surface.p);
}

}  // namespace

// The pointer leads into the vector and holds until the tree is changed.
const talignment2* treeEntry(const std::vector<talignment2>& tree, const CString& handle) {
  for (const talignment2& entry : tree)
    if (entry.handle == handle) return &entry;
  return nullptr;
}

BEGIN_MESSAGE_MAP(CMyDialog1, CReportDialog)
ON_CBN_SELCHANGE(kSiteList, OnSiteChange)
ON_CBN_SELCHANGE(kAlignmentList, OnAlignmentChange)
ON_CBN_SELCHANGE(kGroupList, OnGroupChange)
ON_CBN_SELCHANGE(kSurfaceList, OnSurfaceChange)
ON_BN_CLICKED(kPickSurface, OnPickSurface)
END_MESSAGE_MAP()

CMyDialog1::CMyDialog1(CWnd* parent) : CReportDialog(kSectionTemplate, L"015_001", parent) {}

BOOL CMyDialog1::OnInitDialog() {
  CReportDialog::OnInitDialog();
  // m_connected is set on success alone, so a failed connection is tried again at the next
  // showing.
  if (!m_connected && zarn_gwx_getGrdxObject(&m_document, &m_database) > 0) {
    zarn_gwx_getsites(&m_sites);
    buildAlignmentTree(m_document, m_database, m_tree);
    m_document->get_Surfaces(&m_surfaces);
    dropSitesWithoutAlignments(m_sites);
    m_connected = true;
  }
  SetWindowText(getMessageText(101));
  initOutput({{kSelectionGroup, 102}, {kSurfaceLabel, 107}, {kGroupLabel, 105}});
  setPictures(kPictures);

  fillSitesAndAlignments();
  fillGroups(false);
  std::vector<CString> surfaces;
  LONG count = 0;
  if (m_surfaces && SUCCEEDED(m_surfaces->get_Count(&count)))
    for (LONG i = 0; i < count; ++i) surfaces.push_back(surfaceName(m_surfaces, i));
  m_surface = fillNames(kSurfaceList, surfaces, m_surfaceName);
  m_surfaceName = selectedText(kSurfaceList);
  updateOk();
  return TRUE;
}

// The alignment tree is searched by handle, so it needn't have the order of m_sites. Without an
// entry the list is empty, m_group is -1 and OK stays disabled.
void CMyDialog1::fillGroups(bool chooseFirstOnly) {
  std::vector<CString> names;
  if (m_site >= 0 && m_alignment >= 0)
    if (const talignment2* entry = treeEntry(m_tree, m_sites[m_site]->alignments[m_alignment]->handle))
      for (const tslgroup& g : entry->groups) names.push_back(g.name);
  m_group = fillNames(kGroupList, names, chooseFirstOnly ? CString() : m_groupName);
  m_groupName = selectedText(kGroupList);
}

bool CMyDialog1::okAllowed() const { return m_group >= 0 && m_surface >= 0 && !m_output.basePath.IsEmpty(); }

void CMyDialog1::OnSiteChange() {
  takeSite();
  m_groupName.Empty();
  fillGroups(true);
  updateOk();
}

void CMyDialog1::OnAlignmentChange() {
  takeAlignment();
  fillGroups(true);
  // No group is chosen until the user picks one.
  list(kGroupList)->SetCurSel(-1);
  m_group = -1;
  m_groupName.Empty();
  updateOk();
}

void CMyDialog1::OnGroupChange() {
  takeChoice(kGroupList, m_group, m_groupName);
  updateOk();
}

void CMyDialog1::OnSurfaceChange() {
  takeChoice(kSurfaceList, m_surface, m_surfaceName);
  updateOk();
}

void CMyDialog1::OnPickSurface() { EndDialog(kPickSurface); }

}  // namespace report
