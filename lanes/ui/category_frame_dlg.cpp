/*
 * Keeps the site, alignment and profile lists in step with the site tree and moves the category
 * choice between the controls and the design record of the selected alignment. OnInitDialog turns
 * the names given to the constructor into indexes and fills the lists from the top down, each
 * level choosing from the one above. The change handlers share one order: fillDesignRecord first,
 * while the indexes still point at the old alignment, then the new index, the lower lists and
 * showStoredCategory. Derived dialogs supply the category part through virtual methods. OK and the
 * pick button both end with IDOK, so the caller tells them apart by checkAction.
 */
#include "lanes/ui/category_frame_dlg.h"

#include "lanes/plugin/messages.h"
#include "mfc/combo_box.h"
#include "common/ui/ui_helpers.h"
#include "win/shell.h"

namespace lanes {

namespace {

constexpr reb::DialogPicture kPictures[] = {
    {kPickButton, L"IDB_ZRKGWX_PICK", true},
    {270, L"IDB_ZRKGWX_SITE", false},
    {271, L"IDB_ZRKGWX_ALIGNMENT", false},
    {272, L"IDB_ZRKGWX_PROFILE", false},
};
// The reduced frame's site and alignment icons sit elsewhere.
constexpr reb::DialogPicture kReducedPictures[] = {
    {kPickButton, L"IDB_ZRKGWX_PICK", true},
    {266, L"IDB_ZRKGWX_SITE", false},
    {267, L"IDB_ZRKGWX_ALIGNMENT", false},
};

}  // namespace

// The scan runs to the end, so duplicates resolve to the last one: with 50, 60, 60 and the text 60
// the result is 2. A missing text or an empty list gives 0, which the caller can't tell from a
// match on the first entry.
int lastIndexOf(const std::vector<const wchar_t*>& items, const CString& text) {
  int found = 0;
  for (size_t i = 0; i < items.size(); ++i)
    if (text == items[i]) found = static_cast<int>(i);
  return found;
}

BEGIN_MESSAGE_MAP(categoryFrameDlg, CDialog)
ON_CBN_SELCHANGE(kSiteList, OnSiteChange)
ON_CBN_SELCHANGE(262, OnList262)
ON_CBN_SELCHANGE(263, OnList263)
ON_BN_CLICKED(kPickButton, OnPick)
ON_BN_CLICKED(kParameterButton, OnParameters)
ON_BN_CLICKED(kHelpButton, OnHelpButton)
ON_BN_CLICKED(kHorizontalBox, OnReportBox)
ON_BN_CLICKED(kVerticalBox, OnReportBox)
ON_BN_CLICKED(kCrossFallBox, OnReportBox)
ON_WM_DESTROY()
END_MESSAGE_MAP()

categoryFrameDlg::categoryFrameDlg(UINT templateId, const CString& site, const CString& alignment,
                                   const CString& profile, CPtrArray* sites, CWnd* parent)
    : CDialog(templateId, parent), sites(sites), siteName(site), alignmentName(alignment), profileName(profile) {}

CComboBox* categoryFrameDlg::combo(int id) const { return static_cast<CComboBox*>(GetDlgItem(id)); }

// The indexes may be -1 when a list has no selection, so both levels are checked before the
// access. Callers take null to mean that no alignment is chosen and fall back to ownRecord or do
// nothing.
talignment* categoryFrameDlg::chosenAlignment() const {
  if (!sites || siteIndex < 0 || siteIndex >= sites->GetSize()) return nullptr;
  const tsite* site = static_cast<tsite*>((*sites)[siteIndex]);
  if (alignmentIndex < 0 || alignmentIndex >= site->alignments.GetSize()) return nullptr;
  return site->alignments[alignmentIndex];
}

tdesignstd categoryFrameDlg::chosenRecord() const {
  const talignment* a = chosenAlignment();
  return a ? designRecordOf(*a) : ownRecord;
}

void categoryFrameDlg::fillList(int id, const std::vector<const wchar_t*>& items, int selection) {
  CComboBox* list = combo(id);
  if (!list) return;
  list->ResetContent();
  for (const wchar_t* item : items) list->AddString(item);
  list->SetCurSel(selection >= 0 && selection < static_cast<int>(items.size()) ? selection : -1);
}

CString categoryFrameDlg::threeMessageText(int p, int x, int y) const {
  return getMessageText(p) + L" " + getMessageText(x) + L" (" + getMessageText(y) + L")";
}

void categoryFrameDlg::setFrameTexts(int captionMessage) {
  SetWindowText(getMessageText(captionMessage));
  for (const auto& [control, message] :
       {std::pair{235, 17697}, {kHorizontalBox, 17682}, {kVerticalBox, 17683}, {kCrossFallBox, 17684},
        {228, 17699}, {264, 10002}, {265, 10003}, {266, 17698}, {230, 19449}, {kParameterButton, 19438},
        {IDCANCEL, 9005}, {kHelpButton, 9004}})
    SetDlgItemText(control, getMessageText(message));
}

BOOL categoryFrameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  setTexts();
  // A zero m_profileList marks the reduced frame, which has other picture ids and takes its
  // tooltips on the two buttons instead of the lists.
  if (m_profileList) {
    reb::setDialogPictures(this, kPictures, m_bitmaps);
    reb::createListTooltips(m_tooltip, this, {static_cast<int>(kSiteList), m_alignmentList, m_profileList});
  } else {
    reb::setDialogPictures(this, kReducedPictures, m_bitmaps);
    reb::createListTooltips(m_tooltip, this, {});
    m_tooltip.AddTool(GetDlgItem(kParameterButton), getMessageText(19438));
    m_tooltip.AddTool(GetDlgItem(kPickButton), getMessageText(10012));
  }
  for (const ReportBox& box : reportBoxes()) CheckDlgButton(box.control, (reportFlags & box.flag) ? 1 : 0);

  // Selection by name: the last entry of that name, else the first.
  CComboBox* siteList = combo(kSiteList);
  siteList->ResetContent();
  siteIndex = -1;
  alignmentIndex = -1;
  profileIndex = -1;
  if (sites && sites->GetSize() > 0) {
    siteIndex = 0;
    for (INT_PTR s = 0; s < sites->GetSize(); ++s) {
      const tsite* site = static_cast<tsite*>((*sites)[s]);
      siteList->AddString(site->name);
      if (site->name == siteName) siteIndex = static_cast<int>(s);
    }
    // The row number doubles as the position in sites, since OnSiteChange uses GetCurSel as that
    // position. The list therefore has to keep the order in which the names were added.
    siteList->SetCurSel(siteIndex);
    siteName = static_cast<tsite*>((*sites)[siteIndex])->name;
    fillAlignments();
  }
  if (m_profileList) {
    updateTips({static_cast<int>(kSiteList), m_alignmentList, m_profileList});
    for (int id : {static_cast<int>(kSiteList), m_alignmentList, m_profileList}) reb::fitComboDroppedWidth(combo(id));
  }
  fillCategoryLists();
  // Comes last because it reads the chosen alignment, which exists only once the lists above have
  // set the indexes.
  showStoredCategory();
  return TRUE;
}

// Looks up alignmentName among the alignments of the current site, falls back to the first one,
// and leaves -1 for a site without alignments. It ends by refilling the profiles, so callers need
// not do that themselves.
void categoryFrameDlg::fillAlignments() {
  CComboBox* list = combo(m_alignmentList);
  list->ResetContent();
  alignmentIndex = -1;
  if (siteIndex >= 0 && sites && siteIndex < sites->GetSize()) {
    const tsite* site = static_cast<tsite*>((*sites)[siteIndex]);
    for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a) {
      list->AddString(site->alignments[a]->name);
      if (site->alignments[a]->name == alignmentName) alignmentIndex = static_cast<int>(a);
    }
    if (alignmentIndex < 0 && site->alignments.GetSize() > 0) alignmentIndex = 0;
  }
  list->SetCurSel(alignmentIndex);
  if (const talignment* a = chosenAlignment()) alignmentName = a->name;
  fillProfiles();
}

void categoryFrameDlg::fillProfiles() {
  // Reset before the early return, so the reduced frame keeps -1 here.
  profileIndex = -1;
  if (!m_profileList) return;
  CComboBox* list = combo(m_profileList);
  list->ResetContent();
  if (const talignment* a = chosenAlignment()) {
    for (INT_PTR p = 0; p < a->profiles.GetSize(); ++p) {
      list->AddString(a->profiles[p]->name);
      if (a->profiles[p]->name == profileName) profileIndex = static_cast<int>(p);
    }
    if (profileIndex < 0 && a->profiles.GetSize() > 0) profileIndex = 0;
    if (profileIndex >= 0) profileName = a->profiles[profileIndex]->name;
  }
  list->SetCurSel(profileIndex);
}

void categoryFrameDlg::updateTips(std::initializer_list<int> lists) {
  if (!m_profileList) return;
  for (int id : lists) reb::updateTooltip(m_tooltip, this, id);
}

void categoryFrameDlg::OnSiteChange() {
  // Has to run before siteIndex changes: the record is stored through chosenAlignment, and after
  // the change the old choice would land in the new site's alignment.
  fillDesignRecord();
  siteName.Empty();
  alignmentName.Empty();
  profileName.Empty();
  siteIndex = combo(kSiteList)->GetCurSel();
  if (siteIndex >= 0 && sites && siteIndex < sites->GetSize()) siteName = static_cast<tsite*>((*sites)[siteIndex])->name;
  fillAlignments();
  // Also an alignment without profiles shows its own stored choice, never the one
  // shown for the alignment before it.
  if (chosenAlignment()) showStoredCategory();
  if (m_profileList) {
    reb::fitComboDroppedWidth(combo(m_alignmentList));
    reb::fitComboDroppedWidth(combo(m_profileList));
  }
  updateTips({static_cast<int>(kSiteList), m_alignmentList, m_profileList});
}

void categoryFrameDlg::onAlignmentChange() {
  if (siteIndex < 0) return;
  fillDesignRecord();
  alignmentIndex = combo(m_alignmentList)->GetCurSel();
  alignmentName.Empty();
  profileName.Empty();
  if (const talignment* a = chosenAlignment()) alignmentName = a->name;
  fillProfiles();
  if (chosenAlignment()) showStoredCategory();
  if (m_profileList) reb::fitComboDroppedWidth(combo(m_profileList));
  updateTips({m_alignmentList, m_profileList});
}

void categoryFrameDlg::onProfileChange() {
  const talignment* a = chosenAlignment();
  if (!a) return;
  fillDesignRecord();
  profileIndex = combo(m_profileList)->GetCurSel();
  profileName = profileIndex >= 0 && profileIndex < a->profiles.GetSize() ? a->profiles[profileIndex]->name : CString();
  showStoredCategory();
  updateTips({m_profileList});
}

// The two lists can swap roles between dialogs, so the control id alone doesn't say which one
// changed. The member that holds the id decides.
void categoryFrameDlg::OnList262() {
  if (m_alignmentList == 262) onAlignmentChange();
  else if (m_profileList == 262) onProfileChange();
}
void categoryFrameDlg::OnList263() {
  if (m_alignmentList == 263) onAlignmentChange();
  else if (m_profileList == 263) onProfileChange();
}

void categoryFrameDlg::fillDesignRecord() {
  talignment* alignment = chosenAlignment();
  tdesignstd target = alignment ? designRecordOf(*alignment) : tdesignstd();
  // Kept from before the country part is written, so that the comparison below can tell a real
  // change from a record that was only written again.
  const tdesignstd before = target;
  writeCountryPart(target);
  if (!alignment) {
    ownRecord = target;
    return;
  }
  storeDesignRecord(*alignment, target);
  if (!(target == before) || alwaysModified()) alignment->mark = 1;
  // Reached only with a chosen alignment. The flags are rebuilt from zero so that a cleared box
  // loses its flag, while a dialog without boxes keeps the flags it had.
  if (reportBoxes().empty()) return;
  reportFlags = 0;
  for (const ReportBox& box : reportBoxes())
    if (IsDlgButtonChecked(box.control)) reportFlags |= box.flag;
}

// With only the cross-fall box checked, the site list, the alignment list and the pick button are
// enabled, but the profile list and the indented boxes are not, as these follow the vertical and
// the horizontal box.
void categoryFrameDlg::enableByReportBoxes(std::initializer_list<int> horizontalChecks) {
  const bool horizontal = IsDlgButtonChecked(kHorizontalBox) != 0;
  const bool vertical = IsDlgButtonChecked(kVerticalBox) != 0;
  const bool any = horizontal || vertical || IsDlgButtonChecked(kCrossFallBox) != 0;
  for (int id : horizontalChecks)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(horizontal);
  for (int id : {static_cast<int>(kSiteList), m_alignmentList, static_cast<int>(kPickButton)})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(any);
  if (CWnd* w = GetDlgItem(m_profileList)) w->EnableWindow(vertical);
}

void categoryFrameDlg::OnReportBox() { updateReportControls(); }

void categoryFrameDlg::OnPick() {
  fillDesignRecord();
  checkAction = kActionPick;
  EndDialog(IDOK);
}

void categoryFrameDlg::OnParameters() {
  // Stores the choice shown first, so the parameters open on it and not on the values from before
  // the last change.
  fillDesignRecord();
  if (talignment* a = chosenAlignment()) {
    tdesignstd record = designRecordOf(*a);
    openParameters(record);
    storeDesignRecord(*a, record);
  } else {
    openParameters(ownRecord);
  }
}

void categoryFrameDlg::OnHelpButton() {
  if (const wchar_t* topic = helpTopic()) reb::showHelpTopic(topic);
  else HtmlHelp(GetSafeHwnd(), reb::findHelpFile(), HH_DISPLAY_TOPIC, 0);
}

void categoryFrameDlg::OnOK() {
  // Without a chosen alignment the dialog simply stays open. OnPick has no such condition and
  // closes either way.
  if (siteIndex < 0 || !chosenAlignment()) return;
  fillDesignRecord();
  checkAction = kActionCheck;
  EndDialog(IDOK);
}

void categoryFrameDlg::OnDestroy() {
  if (m_tooltip.GetSafeHwnd()) m_tooltip.DestroyWindow();
  CDialog::OnDestroy();
}

}  // namespace lanes
