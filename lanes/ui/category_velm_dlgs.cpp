/*
 * Lets the user pick a road category, a speed and what else the country asks for, and turns the
 * choice into a design record. The three dialogs follow one path: fillCategoryLists prepares,
 * showStoredCategory puts the chosen alignment's stored values into the indexes and lists, the
 * change handlers keep indexes and lists consistent, and writeCountryPart stores the result and
 * has the parameters filled from it. Lists that depend on another choice are refilled from the
 * member indexes, so an index has to be set before the list that hangs on it.
 */
#include "lanes/ui/category_velm_dlgs.h"

#include "lanes/core/standards_tables.h"
#include "lanes/plugin/messages.h"
#include "lanes/ui/param_dlg.h"
#include "mfc/combo_box.h"

using namespace lanes;

namespace {

// The dialogs have separate templates, so ids repeat with different meanings: 217 is the category
// list in Germany, the speed list in Austria and the road type list in Switzerland. Use an id only
// in the dialog it belongs to.
enum : int {
  kCategoryList = 217,
  kSpeedListDeu = 219,
  kOlderSet = 234,
  kNewerSet = 242,
  kGuideline = 248,
  kSpeedListA = 217,
  kRoadTypeList = 217,
  kLocationList = 219,
  kSpeedListCh = 259,
  kSeparationList = 260,
};

// The result holds pointers to the names, not copies of the text, so it must not outlive the
// choices.
std::vector<const wchar_t*> names(const std::vector<CategoryChoice>& choices) {
  std::vector<const wchar_t*> list;
  for (const CategoryChoice& c : choices) list.push_back(c.name);
  return list;
}

// The fields that the German, Austrian and Swiss dialogs always empty.
void emptyUnusedFields(tdesignstd& r) {
  // Call this before the country's values are written: clearParameters would otherwise wipe what
  // the fill...Parameters functions put in.
  for (int f : {kClimaticZone, kCrossSlopeType, kNumLanes, kProjectSpeed}) r[f].Empty();
  r.clearParameters();
}

// Gives an empty text when the list is missing or has no selection.
CString selectedText(CComboBox* list) {
  CString text;
  if (list && list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), text);
  return text;
}

}  // namespace

// Germany ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(categoryVELMDEUDlg, lanes::categoryFrameDlg)
ON_CBN_SELCHANGE(kCategoryList, OnCategoryChange)
ON_CBN_SELCHANGE(kSpeedListDeu, OnSpeedChange)
ON_BN_CLICKED(kOlderSet, OnOlderSet)
ON_BN_CLICKED(kNewerSet, OnNewerSet)
END_MESSAGE_MAP()

categoryVELMDEUDlg::categoryVELMDEUDlg(const CString& site, const CString& alignment, const CString& profile,
                                       CPtrArray* sites, CWnd* parent)
    : categoryFrameDlg(kCategoryDeuTemplate, site, alignment, profile, sites, parent) {}

// The ids pair with flags per country: 240 is RF_ARC_MIN here but RF_STRAIGHT_MAX in the Swiss
// dialog. A change here needs the matching caption in setTexts.
std::vector<categoryFrameDlg::ReportBox> categoryVELMDEUDlg::reportBoxes() const {
  return {{kHorizontalBox, RF_HORIZONTAL}, {kVerticalBox, RF_VERTICAL}, {kCrossFallBox, RF_CROSSFALL},
          {239, RF_REVERSE_CLOTHOID},      {240, RF_ARC_MIN},           {241, RF_STRAIGHT_MAX}};
}

void categoryVELMDEUDlg::setTexts() {
  setFrameTexts(19404);
  SetDlgItemText(239, threeMessageText(17714, 17711, 17712));
  SetDlgItemText(240, threeMessageText(17714, 17678, 17704));
  SetDlgItemText(241, threeMessageText(17714, 17680, 17703));
  SetDlgItemText(kOlderSet, getMessageText(65016));
  SetDlgItemText(kNewerSet, getMessageText(65017));
  SetDlgItemText(216, getMessageText(19434));
  SetDlgItemText(218, getMessageText(19435));
}

// Returns a reference, so the empty fallback is static and stays valid after the call. It covers a
// categoryIndex outside the current set, such as the -1 of a list without selection.
const std::vector<const wchar_t*>& categoryVELMDEUDlg::speeds() const {
  static const std::vector<const wchar_t*> kNone;
  const auto& list = germanCategories(newStandards);
  return categoryIndex >= 0 && categoryIndex < static_cast<int>(list.size()) ? list[categoryIndex].speeds : kNone;
}

void categoryVELMDEUDlg::showGuideline() {
  // Message number 0 stands for no guideline and empties the text.
  const int message = germanGuidelineMessage(newStandards, categoryIndex);
  SetDlgItemText(kGuideline, message ? getMessageText(message) : CString());
}

// Fills no list: it settles which set applies, because the categories themselves depend on it. A
// stored 1 or more selects the newer set; without an alignment it is 0.
void categoryVELMDEUDlg::fillCategoryLists() {
  newStandards = 0;
  if (const talignment* a = chosenAlignment()) newStandards = recordInteger(a->standard[kStdVer]) >= 1 ? 1 : 0;
}

void categoryVELMDEUDlg::showStoredCategory() {
  categoryIndex = 0;
  speedIndex = 0;
  if (const talignment* a = chosenAlignment()) {
    CheckDlgButton(kOlderSet, newStandards == 0);
    CheckDlgButton(kNewerSet, newStandards == 1);
    // An index stored for one set may lie beyond the end of the other, so anything outside 0 to
    // count - 1 becomes category 0.
    const int stored = recordInteger(a->standard[kRoadCategory]);
    const int count = static_cast<int>(germanCategories(newStandards).size());
    categoryIndex = stored >= 0 && stored < count ? stored : 0;
    // Needs the corrected categoryIndex, since speeds() returns the speeds of that category.
    speedIndex = lastIndexOf(speeds(), a->standard[kDesignSpeed]);
  }
  fillList(kCategoryList, names(germanCategories(newStandards)), categoryIndex);
  fillList(kSpeedListDeu, speeds(), speedIndex);
  showGuideline();
}

void categoryVELMDEUDlg::writeCountryPart(tdesignstd& r) {
  r[kStdVer] = newStandards ? L"1" : L"0";
  emptyUnusedFields(r);
  r[kRoadCategory].Format(L"%d", categoryIndex);
  const auto& list = speeds();
  // An index outside the list stores an empty speed, and the parameters below are then filled for
  // that empty speed.
  r[kDesignSpeed] = speedIndex >= 0 && speedIndex < static_cast<int>(list.size()) ? list[speedIndex] : L"";
  fillGermanParameters(r, newStandards, categoryIndex, r[kDesignSpeed]);
}

void categoryVELMDEUDlg::updateReportControls() { enableByReportBoxes({239, 240, 241}); }

void categoryVELMDEUDlg::openParameters(tdesignstd& record) {
  // The third argument is 0 for categories 0 to 17 and 1 from 18 on. The dialog works on the
  // caller's record through the pointer.
  paramDlg dialog(&record, getMessageText(17713), categoryIndex >= 18 ? 1 : 0, this);
  dialog.DoModal();
}

void categoryVELMDEUDlg::OnCategoryChange() {
  categoryIndex = combo(kCategoryList)->GetCurSel();
  // The old index could point at a different speed, or past the end, in the new category's list.
  speedIndex = 0;
  fillList(kSpeedListDeu, speeds(), 0);
  showGuideline();
}

void categoryVELMDEUDlg::OnSpeedChange() { speedIndex = combo(kSpeedListDeu)->GetCurSel(); }

// Keeps the two set buttons opposite: clicking the older set on clears the newer one and gives
// newStandards 0; if the click left it off, the newer one is checked and newStandards is 1.
// showStoredCategory then starts again from the stored category, so a category picked but not yet
// written is dropped. fillCategoryLists is not called here because it would put the stored set
// back.
void categoryVELMDEUDlg::onSetClicked(int clicked) {
  const int other = clicked == kOlderSet ? kNewerSet : kOlderSet;
  CheckDlgButton(other, IsDlgButtonChecked(clicked) ? 0 : 1);
  newStandards = IsDlgButtonChecked(kOlderSet) ? 0 : 1;
  showStoredCategory();
}

void categoryVELMDEUDlg::OnOlderSet() { onSetClicked(kOlderSet); }
void categoryVELMDEUDlg::OnNewerSet() { onSetClicked(kNewerSet); }

// Austria ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(categoryVELMADlg, lanes::categoryFrameDlg)
ON_CBN_SELCHANGE(kSpeedListA, OnSpeedChange)
END_MESSAGE_MAP()

categoryVELMADlg::categoryVELMADlg(const CString& site, const CString& alignment, const CString& profile,
                                   CPtrArray* sites, CWnd* parent)
    : categoryFrameDlg(kCategoryATemplate, site, alignment, profile, sites, parent) {}

// The base call comes first because the controls exist only after it; then box 239 is matched to
// the report boxes.
BOOL categoryVELMADlg::OnInitDialog() {
  categoryFrameDlg::OnInitDialog();
  updateReportControls();
  return TRUE;
}

std::vector<categoryFrameDlg::ReportBox> categoryVELMADlg::reportBoxes() const {
  return {{kHorizontalBox, RF_HORIZONTAL}, {kVerticalBox, RF_VERTICAL}, {kCrossFallBox, RF_CROSSFALL},
          {239, RF_ARC_MIN}};
}

void categoryVELMADlg::setTexts() {
  setFrameTexts(65000);
  SetDlgItemText(239, threeMessageText(17714, 17678, 17704));
  SetDlgItemText(216, getMessageText(19437));
}

// Passes -1 for the selection, which showStoredCategory makes afterwards.
void categoryVELMADlg::fillCategoryLists() { fillList(kSpeedListA, austrianSpeeds(), -1); }

void categoryVELMADlg::showStoredCategory() {
  speedIndex = 0;
  if (const talignment* a = chosenAlignment()) speedIndex = lastIndexOf(austrianSpeeds(), a->standard[kDesignSpeed]);
  combo(kSpeedListA)->SetCurSel(speedIndex);
}

void categoryVELMADlg::writeCountryPart(tdesignstd& r) {
  emptyUnusedFields(r);
  // Takes the text from the list rather than through speedIndex; with nothing selected the speed
  // is empty.
  r[kDesignSpeed] = selectedText(combo(kSpeedListA));
  fillAustrianParameters(r, r[kDesignSpeed]);
}

void categoryVELMADlg::updateReportControls() { enableByReportBoxes({239}); }

void categoryVELMADlg::openParameters(tdesignstd& record) {
  paramDlg dialog(&record, CString(), 0, this);
  dialog.DoModal();
}

void categoryVELMADlg::OnSpeedChange() { speedIndex = combo(kSpeedListA)->GetCurSel(); }

// Switzerland ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(categoryVELMCHDlg, lanes::categoryFrameDlg)
ON_CBN_SELCHANGE(kRoadTypeList, OnRoadTypeChange)
ON_CBN_SELCHANGE(kLocationList, OnLocationChange)
ON_CBN_SELCHANGE(kSpeedListCh, OnSpeedChange)
ON_CBN_SELCHANGE(kSeparationList, OnSeparationChange)
END_MESSAGE_MAP()

categoryVELMCHDlg::categoryVELMCHDlg(const CString& site, const CString& alignment, const CString& profile,
                                     CPtrArray* sites, CWnd* parent)
    : categoryFrameDlg(kCategoryChTemplate, site, alignment, profile, sites, parent) {
  // In this template the frame's alignment and profile lists have these ids. They are set in the
  // constructor so that they are in place before the window is created.
  m_alignmentList = 262;
  m_profileList = 263;
}

std::vector<categoryFrameDlg::ReportBox> categoryVELMCHDlg::reportBoxes() const {
  return {{kHorizontalBox, RF_HORIZONTAL}, {kVerticalBox, RF_VERTICAL},     {kCrossFallBox, RF_CROSSFALL},
          {239, RF_REVERSE_CLOTHOID},      {240, RF_STRAIGHT_MAX},          {241, RF_STRAIGHT_MIN},
          {242, RF_ARC_MIN}};
}

void categoryVELMCHDlg::setTexts() {
  setFrameTexts(65001);
  SetDlgItemText(239, threeMessageText(17714, 17710, 17712));
  SetDlgItemText(242, threeMessageText(17714, 17678, 17704));
  SetDlgItemText(240, threeMessageText(17714, 17680, 17703));
  SetDlgItemText(241, threeMessageText(17714, 17679, 17703));
  SetDlgItemText(216, getMessageText(19486));
  SetDlgItemText(218, getMessageText(19487));
  SetDlgItemText(222, getMessageText(19485));
  SetDlgItemText(221, getMessageText(19488));
}

// speedIndex must already fit the list of the new road type and location; callers look it up or
// reset it to 0 first.
void categoryVELMCHDlg::refillSpeeds() {
  fillList(kSpeedListCh, swissSpeeds(roadTypeIndex, locationIndex), speedIndex);
}

void categoryVELMCHDlg::fillCategoryLists() {
  fillList(kRoadTypeList, swissRoadTypes(), -1);
  fillList(kLocationList, swissLocations(), -1);
  fillList(kSeparationList, swissSeparations(), -1);
}

void categoryVELMCHDlg::showStoredCategory() {
  speedIndex = roadTypeIndex = locationIndex = separationIndex = 0;
  if (const talignment* a = chosenAlignment()) {
    const int v = recordInteger(a->standard[kRoadType]);
    // The stored number packs two choices: bit 0 is the location, bit 1 the separation. So 2 means
    // location 0 with separation 1, and 3 means 1 for both. writeCountryPart packs them the same
    // way.
    locationIndex = v & 1;
    separationIndex = (v >> 1) & 1;
    const int type = recordInteger(a->standard[kRoadCategory]);
    roadTypeIndex = type >= 0 && type <= 2 ? type : 0;
    // VS has no urban speeds: a stored VS in town is shown as rural.
    if (roadTypeIndex == 2) locationIndex = 0;
    // Searched last, because the list of speeds depends on the corrected road type and location.
    speedIndex = lastIndexOf(swissSpeeds(roadTypeIndex, locationIndex), a->standard[kDesignSpeed]);
  }
  refillSpeeds();
  combo(kRoadTypeList)->SetCurSel(roadTypeIndex);
  combo(kLocationList)->SetCurSel(locationIndex);
  combo(kSeparationList)->SetCurSel(separationIndex);
}

void categoryVELMCHDlg::writeCountryPart(tdesignstd& r) {
  emptyUnusedFields(r);
  r[kRoadCategory].Format(L"%d", roadTypeIndex);
  r[kRoadType].Format(L"%d", locationIndex + 2 * separationIndex);
  r[kDesignSpeed] = selectedText(combo(kSpeedListCh));
  fillSwissParameters(r, roadTypeIndex, locationIndex, r[kDesignSpeed]);
}

void categoryVELMCHDlg::updateReportControls() { enableByReportBoxes({239, 240, 241, 242}); }

void categoryVELMCHDlg::openParameters(tdesignstd& record) {
  paramDlg dialog(&record, CString(), 0, this);
  dialog.DoModal();
}

void categoryVELMCHDlg::OnRoadTypeChange() {
  roadTypeIndex = combo(kRoadTypeList)->GetCurSel();
  // Road type 2 goes with location 0 and separation 0, so choosing it resets both, and their lists
  // are set again below.
  if (roadTypeIndex == 2) {
    locationIndex = 0;
    separationIndex = 0;
  }
  combo(kLocationList)->SetCurSel(locationIndex);
  combo(kSeparationList)->SetCurSel(separationIndex);
  speedIndex = 0;
  refillSpeeds();
}

void categoryVELMCHDlg::OnLocationChange() {
  locationIndex = combo(kLocationList)->GetCurSel();
  // The latest choice wins: location 1 does not go with road type 2, so the type moves to 1
  // instead of the location being refused.
  if (roadTypeIndex == 2 && locationIndex == 1) {
    roadTypeIndex = 1;
    combo(kRoadTypeList)->SetCurSel(roadTypeIndex);
  }
  speedIndex = 0;
  refillSpeeds();
}

void categoryVELMCHDlg::OnSpeedChange() { speedIndex = combo(kSpeedListCh)->GetCurSel(); }

// Separation 1 is turned back to 0 while road type 2 is selected. The speeds do not depend on the
// separation, so they are not refilled.
void categoryVELMCHDlg::OnSeparationChange() {
  separationIndex = combo(kSeparationList)->GetCurSel();
  if (roadTypeIndex == 2 && separationIndex == 1) {
    separationIndex = 0;
    combo(kSeparationList)->SetCurSel(0);
  }
}
