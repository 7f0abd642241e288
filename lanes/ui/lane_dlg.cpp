/*
 * Runs the modal dialog in which the user sets lane widths, layers, vehicles and widening points
 * of a LaneBuild. OnInitDialog copies the build into the controls, the handlers change build and
 * controls as the user works, and OnOK or OnPickStation reads the rest back and leaves action 1 or
 * 2 for the caller. Changes that affect the widenings go through recomputeWidenings, which asks
 * before it replaces edited points. The table is a second copy of the points: it must be read back
 * before it is emptied, and filling, reading and copying share one column order.
 */
#include "lanes/ui/lane_dlg.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "common/core/station_text.h"
#include "lanes/core/widening_computation.h"
#include "lanes/plugin/messages.h"
#include "lanes/plugin/module_state.h"
#include "lanes/ui/lane_templates.h"
#include "lanes/ui/main_window.h"
#include "common/core/civil_records.h"
#include "pwsdk/ed/cm_color.h"
#include "pwsdk/db/sym_util.h"
#include "common/ui/exchange_dialog_support.h"
#include "common/ui/name_selection.h"
#include "common/ui/ui_helpers.h"
#include "text/decimal_text.h"
#include "win/locale.h"

namespace lanes {
namespace {

// Commands of the table's context menu, handled in OnCommand rather than in the message map.
constexpr UINT kSelectAll = 32801;
constexpr UINT kCopyRows = 32802;
constexpr UINT kDeselectAll = 32803;
// A typed width closer than this to the lane's present width counts as unchanged.
constexpr double kWidthChange = 0.001;  // m
// Tolerance for finding the row of the selected station again after the table was refilled.
constexpr double kStationMatch = 1e-6;  // m
constexpr double kDefaultSpeed = 130;   // km/h for a negative entry
constexpr wchar_t kLanesTopic[] = L"::/project-resources/GWX_011_003.html";

struct VehicleBox {
  int id;
  // Value of the box in the low byte of vehicleMask. It does not follow from the id: box 243 is 8
  // in Germany and 4 in Switzerland.
  int bit;
  int caption;  // catalogue number; for "DEU" the older set's, the newer one's is +13
};

// The vehicle boxes of a standard; none shown means mask 0.
std::vector<VehicleBox> vehicleBoxes(Country country, int roadClass) {
  // Ids and bits are paired per country, so a mask has meaning only together with the country it
  // was made for. Russia has boxes for road class 0 alone; a country not listed gets an empty
  // list, and OnInitDialog then decides whether the controls are hidden.
  switch (country) {
    case Country::kGermany:
      return {{239, 1, 10160}, {240, 2, 10161}, {241, 4, 10162}, {243, 8, 10163}, {244, 16, 10164}, {245, 32, 10165}};
    case Country::kSlovenia:
    case Country::kEngland:
      return {{239, 1, 10150}, {240, 2, 10151}, {241, 4, 10152}, {243, 8, 10153}, {244, 16, 10154}};
    case Country::kSerbiaMontenegro:
    case Country::kCroatia:
      return {{239, 1, 10150}, {240, 2, 10152}, {241, 4, 10154}};
    case Country::kAustria:
      return {{239, 1, 10166}, {240, 2, 10167}, {241, 4, 10168}};
    case Country::kSwitzerland:
      return {{239, 1, 10169}, {240, 2, 10170}, {243, 4, 10171}, {244, 8, 10172}};
    case Country::kRussia:
      if (roadClass == 0) return {{239, 1, 10154}, {240, 2, 10152}, {241, 4, 10151}, {242, 8, 10150}};
      return {};
    default:
      return {};
  }
}

// In these countries the boxes behave like radio buttons, which OnVehicle enforces.
bool oneBoxOnly(Country country) { return country == Country::kAustria || country == Country::kRussia; }

Country country() { return standardInForce.country; }

}  // namespace

namespace {
// A number the dialog writes into a field: six decimals at most, "3.0" for 3.
CString numberText(double value) { return DecimalText(value, 6, WholeNumbers::kPointZero).c_str(); }
}  // namespace

// The layer and site lists also report typing (CBN_EDITCHANGE), so their tooltip follows a typed
// name. The range from kStyle to kLabelStyle sends any list id between the two to OnComboChange as
// well.
BEGIN_MESSAGE_MAP(laneDlg, CDialog)
  ON_WM_CONTEXTMENU()
  ON_BN_CLICKED(kDisableLanes, OnDisableLanes)
  ON_BN_CLICKED(kAsAlignments, OnAsAlignments)
  ON_BN_CLICKED(kHatch, OnHatch)
  ON_STN_CLICKED(kSwatch, OnSwatch)
  ON_BN_CLICKED(kViewStandard, OnViewStandard)
  ON_BN_CLICKED(kHelp, OnHelp)
  ON_BN_CLICKED(kDrawWidenings, OnDrawWidenings)
  ON_BN_CLICKED(kKeepValues, OnKeep)
  ON_BN_CLICKED(kCompute, OnCompute)
  ON_CONTROL_RANGE(BN_CLICKED, kVehicleFirst, kVehicleLast, OnVehicle)
  ON_CBN_SELCHANGE(kGuideline, OnGuideline)
  ON_EN_KILLFOCUS(kSpeed, OnSpeedKillFocus)
  ON_EN_KILLFOCUS(kTransition, OnTransitionKillFocus)
  ON_EN_KILLFOCUS(kLeftWidth, OnLeftWidthKillFocus)
  ON_EN_KILLFOCUS(kRightWidth, OnRightWidthKillFocus)
  ON_BN_CLICKED(kPickStation, OnPickStation)
  ON_BN_CLICKED(kDeleteRow, OnDeleteRow)
  ON_CONTROL_RANGE(CBN_SELCHANGE, kLaneLayer, kLaneLayer, OnComboChange)
  ON_CONTROL_RANGE(CBN_EDITCHANGE, kLaneLayer, kLaneLayer, OnComboChange)
  ON_CONTROL_RANGE(CBN_SELCHANGE, kHatchLayer, kHatchLayer, OnComboChange)
  ON_CONTROL_RANGE(CBN_EDITCHANGE, kHatchLayer, kHatchLayer, OnComboChange)
  ON_CONTROL_RANGE(CBN_SELCHANGE, kSite, kSite, OnComboChange)
  ON_CONTROL_RANGE(CBN_EDITCHANGE, kSite, kSite, OnComboChange)
  ON_CONTROL_RANGE(CBN_SELCHANGE, kStyle, kLabelStyle, OnComboChange)
  ON_CONTROL_RANGE(CBN_SELCHANGE, kRightLayer, kRightLayer, OnComboChange)
  ON_CONTROL_RANGE(CBN_EDITCHANGE, kRightLayer, kRightLayer, OnComboChange)
END_MESSAGE_MAP()

namespace {
// Lists whose tooltip is set at opening. The same ids are passed to createListTooltips and appear
// in the message map, so a new list has to be added in all three places.
constexpr int kTipCombos[] = {kLaneLayer, kRightLayer, kHatchLayer, kSite, kStyle, kLabelStyle};
// The labels' pictures, whose white becomes the button face.
constexpr reb::DialogPicture kLabelPictures[] = {
    {kSiteBitmap, L"IDB_ZRKGWX_SITE", false},
    {kAlignmentBitmap, L"IDB_ZRKGWX_ALIGNMENT", false},
    {kStyleBitmap, L"IDB_ZRKGWX_ALIGNMENTSTYLE", false},
    {kLabelStyleBitmap, L"IDB_ZRKGWX_ALIGNMENTLABELSTYLE", false},
    {kHatchLayerBitmap, L"IDB_ZRKGWX_LAYER", false},
    {kLaneLayerBitmap, L"IDB_ZRKGWX_LAYER", false},
};
}  // namespace

void laneDlg::OnComboChange(UINT id) { reb::updateTooltip(m_tips, this, int(id)); }

// An empty base name means that the lanes have no alignments yet; the name then starts as the axis
// alignment's. Otherwise m_alignmentsExist locks the alignment fields and skips the name check in
// OnOK.
laneDlg::laneDlg(LaneBuild& build, CWnd* parent) : m_build(build) {
  if (m_build.baseName.IsEmpty()) {
    m_build.baseName = m_build.alignmentName;
    m_alignmentsExist = false;
  } else {
    m_alignmentsExist = true;
  }
  // Bits 8 to 15 of the mask hold the road class, bits 0 to 7 the vehicles: 0x0205 is class 2 with
  // the boxes of bits 1 and 4.
  m_roadClass = (m_build.vehicleMask >> 8) & 0xFF;
  m_selectedStation = m_build.startStation;
  m_table.owner = this;
  // This only stores the template; the window and its controls are created in DoModal, so nothing
  // here may touch a control.
  InitModalIndirect(laneDialogTemplate(), parent);
}

// Ties the two members to their controls during CDialog::OnInitDialog; before that they have no
// window.
void laneDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, kTable, m_table);
  DDX_Control(dx, kSwatch, m_swatch);
}

// An id without a control is skipped, so callers can pass lists without checking the template.
void laneDlg::enable(std::initializer_list<int> ids, bool on) {
  for (int id : ids)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

void laneDlg::show(std::initializer_list<int> ids, bool on) {
  for (int id : ids)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// A missing control counts as unchecked. The cast is needed because GetDlgItem has no const form
// that returns a usable CWnd pointer here.
bool laneDlg::checked(int id) const {
  const auto* box = static_cast<const CButton*>(const_cast<laneDlg*>(this)->GetDlgItem(id));
  return box && box->GetCheck() == BST_CHECKED;
}

// Takes a tenth of the speed times the summed widths of the driving lanes on both sides; other
// lanes do not count. With speed 100 and two driving lanes of 3.5 the result is 0.1 * 100 * 7 =
// 70, shown as "70.0".
CString laneDlg::computedTransitionText() const {
  double width = 0;
  for (const LaneList* side : {&m_build.leftLanes, &m_build.rightLanes})
    for (size_t i = 0; i < side->count(); ++i)
      if (side->isDriving(i)) width += side->width(i);
  return numberText(0.1 * m_build.designSpeed * width);
}

BOOL laneDlg::OnInitDialog() {
  // While this is set widthChanged ignores the width fields, so filling them is not taken for a
  // user's change.
  m_opening = true;
  CDialog::OnInitDialog();
  CString caption;
  caption.Format(L"%ls (%ls%ls %ls%ls)", getMessageText(10101).GetString(), getMessageText(10102).GetString(),
                 m_build.siteName.GetString(), getMessageText(10103).GetString(), m_build.alignmentName.GetString());
  SetWindowText(caption);
  // The station pick's and the row deletion's buttons keep their pictures as drawn.
  if (m_plus.LoadBitmap(L"IDB_ZRKGWX_PLUS")) static_cast<CButton*>(GetDlgItem(kPickStation))->SetBitmap(m_plus);
  if (m_delete.LoadBitmap(L"IDB_ZRKGWX_DELETE")) static_cast<CButton*>(GetDlgItem(kDeleteRow))->SetBitmap(m_delete);
  reb::setDialogPictures(this, kLabelPictures, m_labelPictures);
  const std::pair<int, int> texts[] = {
      {kParamsGroup, 10104}, {kEditorGroup, 10105}, {kTransitionGroup, 10106}, {kLanesGroup, 10107},
      {kLeftLabel, 10108}, {kRightLabel, 10109}, {kHint, 10110}, {kCompute, 10112}, {kDrawWidenings, 10113},
      {kKeepValues, 10114}, {kHatch, 10140}, {kSpeedLabel, 10141}, {kGuidelineLabel, 10142},
      {kAsAlignments, 10138}, {kViewStandard, 10115}, {kHelp, 9004}, {kSiteLabel, 10102}, {kBaseLabel, 10134},
      {kStyleLabel, 10135}, {kLabelStyleLabel, 10136}, {kLeftWidthLabel, 10129}, {kRightWidthLabel, 10129},
      {kLayerLabel, 10130}, {kHatchLayerLabel, 10130}, {kRightLayerLabel, 10130}, {IDCANCEL, 9005},
      {kDisableLanes, 10131}};
  for (const auto& [id, number] : texts) SetDlgItemText(id, getMessageText(number));
  setVehicleCaptions();
  // Switzerland works without the transition and speed inputs, so they are hidden rather than
  // disabled.
  if (country() == Country::kSwitzerland) show({kTransitionGroup, kCompute, kTransition, kSpeedLabel, kSpeed}, false);
  m_table.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  show({kLeftWidthLabel, kRightWidthLabel, kLayerLabel, kLeftWidth, kRightWidth, kLaneLayer, kLaneLayerBitmap,
        kDisableLanes, kHatch, kHatchLayer, kHatchLayerLabel, kHatchLayerBitmap, kSwatch},
       true);
  enable({kDisableLanes}, true);
  // The field shows the first lane of the side, the same lane widthChanged writes to. A side
  // without lanes leaves its field as it is.
  if (m_build.leftLanes.count()) SetDlgItemText(kLeftWidth, numberText(m_build.leftLanes.width(0)));
  if (m_build.rightLanes.count()) SetDlgItemText(kRightWidth, numberText(m_build.rightLanes.width(0)));
  // Each side keeps its own layer.
  for (const auto& [id, layer] : {std::pair<int, CString>{kLaneLayer, m_build.leftLayer},
                                  {kRightLayer, m_build.rightLayer}, {kHatchLayer, m_build.hatchLayer}}) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
    for (INT_PTR i = 0; i < m_build.layerNames.GetSize(); ++i) combo->AddString(m_build.layerNames[i]);
    reb::fitComboDroppedWidth(combo);
    if (m_build.layerNames.GetSize() == 0) continue;
    // A layer name that is not in the list falls back to the first entry, which OnOK then stores
    // if the user leaves it.
    if (!velm::selectName(*combo, layer, velm::NameMatch::SymbolName)) combo->SetCurSel(0);
  }
  auto* sites = static_cast<CComboBox*>(GetDlgItem(kSite));
  // Holds the position in the drop-down list, so it relies on AddString keeping the order in which
  // the sites are added.
  int siteAt = -1;
  for (INT_PTR s = 0; m_build.sites && s < m_build.sites->GetSize(); ++s) {
    const auto* site = static_cast<const tsite*>((*m_build.sites)[s]);
    // A site without a name appears under message 9003, and that shown text is what is compared
    // with siteName.
    const CString name = site->name.IsEmpty() ? getMessageText(9003) : site->name;
    sites->AddString(name);
    if (name == m_build.siteName) siteAt = int(s);
  }
  // The build names a site that is not in the list: the name is dropped and the first site is
  // selected below.
  if (siteAt < 0 && !m_build.siteName.IsEmpty() && sites->GetCount() > 0) m_build.siteName.Empty();
  if (sites->GetCount() > 0) sites->SetCurSel(std::max(siteAt, 0));
  SetDlgItemText(kBaseName, m_build.baseName);
  for (const auto& [id, names, chosen] :
       {std::tuple<int, const CStringArray*, CString>{kStyle, &m_build.alignmentStyles, m_build.alignmentStyle},
        {kLabelStyle, &m_build.labelStyleSets, m_build.labelStyleSet}}) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
    for (INT_PTR i = 0; i < names->GetSize(); ++i) combo->AddString((*names)[i]);
    if (combo->GetCount() > 0 && !velm::selectName(*combo, chosen)) combo->SetCurSel(0);
    reb::fitComboDroppedWidth(combo);
  }
  reb::fitComboDroppedWidth(sites);
  reb::createListTooltips(m_tips, this, {kLaneLayer, kRightLayer, kHatchLayer, kSite, kStyle, kLabelStyle});
  for (int id : kTipCombos) reb::updateTooltip(m_tips, this, id);
  static_cast<CButton*>(GetDlgItem(kHatch))->SetCheck(m_build.hatch ? BST_CHECKED : BST_UNCHECKED);
  applyHatchRule();
  for (int id = kVehicleFirst; id <= kVehicleLast; ++id) static_cast<CButton*>(GetDlgItem(id))->SetCheck(BST_UNCHECKED);
  // A negative halfTransition means that the length is to be computed; readParameters writes -1
  // for the same state.
  static_cast<CButton*>(GetDlgItem(kCompute))->SetCheck(m_build.halfTransition < 0 ? BST_CHECKED : BST_UNCHECKED);
  static_cast<CButton*>(GetDlgItem(kAsAlignments))->SetCheck(m_build.drawAsAlignments ? BST_CHECKED : BST_UNCHECKED);
  applyAlignmentRule();
  // Vehicle boxes by standard.
  const auto boxes = vehicleBoxes(country(), m_roadClass);
  // Of the countries without boxes, these four hide the whole row. For another country with an
  // empty list the loop below shows all the boxes instead.
  const bool hideAll = boxes.empty() && (country() == Country::kRussia || country() == Country::kPoland ||
                                         country() == Country::kHungary || country() == Country::kCzechRepublic);
  for (int id = kVehicleFirst; id <= kVehicleLast; ++id) {
    const bool listed = std::any_of(boxes.begin(), boxes.end(), [&](const VehicleBox& b) { return b.id == id; });
    show({id}, listed || (!hideAll && boxes.empty()));
  }
  // Russia keeps the vehicle group, which setVehicleCaptions gives a caption; the other three lose
  // it together with the lanes group.
  if (hideAll) show(country() == Country::kRussia ? std::initializer_list<int>{kLanesGroup}
                                             : std::initializer_list<int>{kLanesGroup, kVehicleGroup},
                    false);
  show({kHint}, !oneBoxOnly(country()) && !hideAll);
  const int mask = m_build.vehicleMask & 0xFF;
  // Three ways to read the mask. Russia needs an exact match, so a combined mask checks nothing;
  // Austria takes the first box whose bit is set, so 6 checks only box 240; the others check a box
  // for each set bit, so 5 checks 239 and 241.
  if (country() == Country::kRussia) {
    for (const VehicleBox& b : boxes)
      if (b.bit == mask) static_cast<CButton*>(GetDlgItem(b.id))->SetCheck(BST_CHECKED);
  } else if (country() == Country::kAustria) {
    for (const VehicleBox& b : boxes)
      if (mask & b.bit) {
        static_cast<CButton*>(GetDlgItem(b.id))->SetCheck(BST_CHECKED);
        break;
      }
  } else {
    for (const VehicleBox& b : boxes)
      if (mask & b.bit) static_cast<CButton*>(GetDlgItem(b.id))->SetCheck(BST_CHECKED);
  }
  if (country() == Country::kGermany) {
    show({kGuidelineLabel, kGuideline}, true);
    enable({kGuidelineLabel, kGuideline}, true);
    auto* guideline = static_cast<CComboBox*>(GetDlgItem(kGuideline));
    guideline->AddString(getMessageText(10143));
    guideline->AddString(getMessageText(10144));
    // Entry 0 is the older guideline and entry 1 the newer; OnGuideline reads the position back on
    // that basis.
    guideline->SetCurSel(standardInForce.guideline == GermanGuideline::kOlder ? 0 : 1);
  }
  SetDlgItemText(kTransition, m_build.halfTransition >= 0 ? [&] {
    CString t;
    t.Format(L"%f", m_build.halfTransition);
    return t;
  }() : computedTransitionText());
  SetDlgItemText(kSpeed, numberText(m_build.designSpeed));
  enableTransitionInput(true);
  // Filled even when widenings are switched off: applyWideningsRule then reads the points back
  // from the table before emptying it, and from an empty table it would clear them in the build.
  fillWideningTable();
  static_cast<CButton*>(GetDlgItem(kKeepValues))->SetCheck(m_build.widenedComputed ? BST_UNCHECKED : BST_CHECKED);
  static_cast<CButton*>(GetDlgItem(kDrawWidenings))->SetCheck(m_build.drawWidenings ? BST_CHECKED : BST_UNCHECKED);
  // This can recompute the widenings, and that reads the vehicle boxes and the transition field
  // back into the build. They must be filled by now.
  applyKeepRule();
  applyWideningsRule();
  // From here on leaving a width field can change the lane.
  m_opening = false;
  m_swatch.SetColor(PwCmEntityColor::lookUpRGB(m_build.hatchColour));
  return TRUE;
}

// Captions follow the guideline in force: when it asks for the shift, message 10160 becomes 10173.
// OnGuideline calls this again for that reason.
void laneDlg::setVehicleCaptions() {
  const auto boxes = vehicleBoxes(country(), m_roadClass);
  const bool newer = standardInForce.germanNewerOrOther();
  for (const VehicleBox& b : boxes) SetDlgItemText(b.id, getMessageText(b.caption + (newer ? 13 : 0)));
  const bool poland = country() == Country::kPoland;
  // A country without boxes, other than Russia and Poland, keeps the template's caption.
  if (!boxes.empty() || country() == Country::kRussia || poland)
    SetDlgItemText(kVehicleGroup, getMessageText(oneBoxOnly(country()) || poland ? 10139 : 10111));
}

// Opens one input at most: the speed when the length is computed, the length itself when it is
// typed. With `on` false both are closed.
void laneDlg::enableTransitionInput(bool on) {
  const bool compute = checked(kCompute);
  enable({kTransition}, on && !compute);
  enable({kSpeedLabel, kSpeed}, on && compute);
}

// Site, base name and styles matter only for alignments still to be made, so existing ones keep
// these fields closed even when the box is checked.
void laneDlg::applyAlignmentRule() {
  const bool on = checked(kAsAlignments) && !m_alignmentsExist;
  enable({kSiteLabel, kBaseLabel, kStyleLabel, kLabelStyleLabel, kSiteBitmap, kAlignmentBitmap, kStyleBitmap,
          kLabelStyleBitmap, kSite, kBaseName, kStyle, kLabelStyle},
         on);
}

void laneDlg::applyHatchRule() {
  enable({kSwatch, kHatchLayerLabel, kHatchLayer, kHatchLayerBitmap}, checked(kHatch));
}

// Keeping freezes the points: the inputs close and the table stays as it is. Otherwise the inputs
// open and the points are computed at once, after a question if the user has edited them.
void laneDlg::applyKeepRule() {
  const bool keep = checked(kKeepValues);
  enable({kTransitionGroup, kHint, kCompute, kGuidelineLabel, kGuideline, kPickStation, kDeleteRow}, !keep);
  for (int id = kVehicleFirst; id <= kVehicleLast; ++id) enable({id}, !keep);
  if (keep) {
    enable({kTransition, kSpeedLabel, kSpeed}, false);
    m_build.widenedComputed = false;
    return;
  }
  enableTransitionInput(true);
  applyAlignmentRule();
  // Declining the recomputation keeps the points the user edited, and they stay his.
  const bool edited = m_build.widenedEdited;
  recomputeWidenings();
  // Points that were not edited, or whose replacement was accepted, count as computed. If the user
  // answered no, both flags are still true and widenedComputed keeps its earlier value.
  if (!edited || !m_build.widenedEdited) m_build.widenedComputed = true;
}

// Switching on fills the table from the build; switching off saves the table to the build and then
// empties it, so the points survive being switched off and on.
void laneDlg::applyWideningsRule() {
  if (checked(kDrawWidenings)) {
    fillWideningTable();
    enable({kEditorGroup, kTable, kKeepValues}, true);
    // Comes before applyKeepRule, which closes these inputs again when the values are to be kept.
    enableTransitionInput(true);
    applyKeepRule();
    m_build.drawWidenings = true;
    return;
  }
  // Must run before DeleteAllItems; OnOK does not read the table while widenings are off and
  // relies on the points saved here.
  readWideningTable();
  m_table.DeleteAllItems();
  enable({kEditorGroup, kTable, kKeepValues, kTransitionGroup, kHint, kCompute, kGuidelineLabel, kGuideline,
          kPickStation, kDeleteRow, kTransition, kSpeedLabel, kSpeed},
         false);
  for (int id = kVehicleFirst; id <= kVehicleLast; ++id) enable({id}, false);
  m_build.drawWidenings = false;
}

// Rebuilds columns and rows from the build. Column 0 is the station, 1 the origin, then the left
// lanes with the outermost first, the axis at nL + 2 and the right lanes from nL + 3. With two
// left lanes and one right lane, left lane 1 is in column 2, left lane 0 in 3, the axis in 4 and
// right lane 0 in 5.
void laneDlg::fillWideningTable() {
  m_table.DeleteAllItems();
  // Columns go one by one from the front until DeleteColumn fails, since the number of lanes
  // decides how many there are.
  while (m_table.DeleteColumn(0)) {
  }
  const LaneList& l = m_build.leftLanes;
  const LaneList& r = m_build.rightLanes;
  const int nL = int(l.count()), nR = int(r.count());
  int column = 0;
  m_table.InsertColumn(column++, getMessageText(10117), LVCFMT_LEFT, 80);
  m_table.InsertColumn(column++, getMessageText(10118), LVCFMT_LEFT, 120);
  // A single lane gets one wide column with a general heading instead of its label.
  if (nL == 1)
    m_table.InsertColumn(column++, getMessageText(10132), LVCFMT_LEFT, 200);
  else
    for (int j = nL - 1; j >= 0; --j) m_table.InsertColumn(column++, l.labels[size_t(j)].c_str(), LVCFMT_LEFT, 70);
  m_table.InsertColumn(column++, getMessageText(10119), LVCFMT_LEFT, 50);
  if (nR == 1)
    m_table.InsertColumn(column++, getMessageText(10133), LVCFMT_LEFT, 200);
  else
    for (int k = 0; k < nR; ++k) m_table.InsertColumn(column++, r.labels[size_t(k)].c_str(), LVCFMT_LEFT, 70);
  // A point may hold fewer values than there are lanes; those cells stay blank. Unset values show
  // as NULL, which readWideningTable turns back. Others have three decimals, and that is the
  // precision left after reading the table back.
  const auto value = [](const std::vector<double>& values, int i) {
    if (i >= int(values.size())) return CString();
    if (isUnsetWidening(values[size_t(i)])) return CString(L"NULL");
    CString t;
    t.Format(L"%.3f", values[size_t(i)]);
    return t;
  };
  int select = 0;
  for (size_t i = 0; i < m_build.widenings.size(); ++i) {
    const twidening& p = m_build.widenings[i];
    const int row = m_table.InsertItem(int(i), formatStation(p.station));
    // The element number travels as item data, so reading back does not have to parse it from the
    // origin text.
    m_table.SetItemData(row, DWORD_PTR(p.element));
    if (std::fabs(m_selectedStation - p.station) < kStationMatch) select = row;
    CString origin;
    // Without a matching element the origin is just "[4]". With element 4, kind 2 and a radius of
    // -250 it reads "[4] 3 (250.000m)": the kind is shown counting from 1 and the radius without
    // its sign.
    if (p.kind == -1 || p.kind >= int(m_build.elements.size()))
      origin.Format(L"[%d]", p.element);
    else
      origin.Format(L"[%d] %d (%.3fm)", p.element, p.kind + 1, std::fabs(m_build.elements[size_t(p.kind)].radius));
    m_table.SetItemText(row, 1, origin);
    for (int j = nL - 1; j >= 0; --j) m_table.SetItemText(row, nL + 1 - j, value(p.left, j));
    for (int k = 0; k < nR; ++k) m_table.SetItemText(row, nL + 3 + k, value(p.right, k));
  }
  // Selects the row of m_selectedStation, or the first row if no station matches.
  if (m_table.GetItemCount() > 0) {
    m_table.SetSelectionMark(select);
    m_table.SetItemState(select, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

// Replaces the build's points with the table's rows, so deleted rows disappear from the build
// here. The lane counts must be those the columns were made with, or values land on the wrong
// lanes.
void laneDlg::readWideningTable() {
  m_build.widenings.clear();
  const int nL = int(m_build.leftLanes.count()), nR = int(m_build.rightLanes.count());
  const auto cell = [&](int row, int column) {
    const CString t = m_table.GetItemText(row, column);
    // Text without a number, such as a blank cell, reads as 0 and not as unset.
    return t == L"NULL" ? kUnsetWidening : std::wcstod(t.GetString(), nullptr);
  };
  for (int row = 0; row < m_table.GetItemCount(); ++row) {
    twidening p;
    p.station = stationOfText(m_table.GetItemText(row, 0));
    p.element = int(m_table.GetItemData(row));
    const CString origin = m_table.GetItemText(row, 1);
    const int bracket = origin.Find(L']');
    p.kind = -1;
    if (bracket >= 0) {
      wchar_t* end = nullptr;
      const wchar_t* rest = origin.GetString() + bracket + 1;
      const long n = std::wcstol(rest, &end, 10);
      // Undoes the display count from 1: "[4] 3 (250.000m)" gives kind 2. For "[4]" no digits
      // follow the bracket, wcstol does not advance, and the kind stays -1.
      if (end != rest) p.kind = int(n) - 1;
    }
    // Runs backwards because the outermost left lane comes first in the table; this way left[0] is
    // again lane 0.
    for (int c = nL + 1; c >= 2; --c) p.left.push_back(cell(row, c));
    for (int c = nL + 3; c <= nL + nR + 2; ++c) p.right.push_back(cell(row, c));
    m_build.widenings.push_back(std::move(p));
  }
}

// Builds the mask by the country's rule, the counterpart of the check marks set in OnInitDialog:
// Austria takes the first checked box, Russia a single bit, the others the sum of the bits.
void laneDlg::readParameters() {
  int mask = 0;
  const auto boxes = vehicleBoxes(country(), m_roadClass);
  if (country() == Country::kAustria) {
    for (const VehicleBox& b : boxes)
      if (checked(b.id)) {
        mask = b.bit;
        break;
      }
  } else if (country() == Country::kRussia) {
    for (const VehicleBox& b : boxes)
      if (checked(b.id)) mask = b.bit;
  } else {
    for (const VehicleBox& b : boxes)
      if (checked(b.id)) mask |= b.bit;
  }
  // Road class and vehicles share the number: class 2 with vehicle bits 5 gives 2 * 256 + 5 = 517.
  m_build.vehicleMask = m_roadClass * 256 + (mask & 0xFF);
  if (checked(kCompute)) {
    m_build.halfTransition = -1;
  } else {
    CString t;
    GetDlgItemText(kTransition, t);
    m_build.halfTransition = std::wcstod(t.GetString(), nullptr);
  }
}

// Computes the points anew from the current controls. If the user edited points and does not
// answer yes, it returns before reading any control, so points and parameters in the build stay as
// they were.
void laneDlg::recomputeWidenings() {
  if (m_build.widenedEdited &&
      AfxMessageBox(getMessageText(10120), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  m_recomputing = true;
  readParameters();
  // The road class rides above the vehicles in the mask; the computation takes the
  // vehicles alone, as the build and the reactor's rebuild do.
  computeBuildWidenings(m_build, m_build.vehicleMask & 0xFF, m_build.halfTransition);
  // The new points may lie at other stations, so the selection goes back to the start.
  m_selectedStation = m_build.startStation;
  fillWideningTable();
  // The points are the computation's again, so the next change does not ask.
  m_build.widenedEdited = false;
  m_recomputing = false;
}

// The box itself is in neither list, so the user can switch the lanes on again.
void laneDlg::OnDisableLanes() {
  const std::initializer_list<int> lanes = {kParamsGroup, kLanesGroup, kLeftLabel, kRightLabel, kLeftWidthLabel,
                                            kRightWidthLabel, kLayerLabel, kLeftWidth, kRightWidth, kLaneLayer,
                                            kRightLayer, kRightLayerLabel, kLaneLayerBitmap, kDrawWidenings,
                                            kViewStandard, kKeepValues, kTable, kAsAlignments, kHatch};
  if (checked(kDisableLanes)) {
    enable(lanes, false);
    enable({kTransitionGroup, kCompute, kTransition, kSpeedLabel, kSpeed, kGuidelineLabel, kGuideline, kEditorGroup,
            kHint, kSwatch, kHatchLayerLabel, kHatchLayer, kHatchLayerBitmap, kSite, kBaseName, kStyle, kLabelStyle},
           false);
    for (int id = kVehicleFirst; id <= kVehicleLast; ++id) enable({id}, false);
    // Recorded for the caller: the lanes changed and are no longer wanted.
    m_build.lanesChanged = true;
    m_build.lanesPresent = false;
    return;
  }
  enable(lanes, true);
  // The list above opens controls without regard to the check boxes, so the rules run after it to
  // set the dependent fields by their own boxes.
  applyHatchRule();
  applyAlignmentRule();
  if (checked(kDrawWidenings)) {
    enable({kEditorGroup, kKeepValues, kTable}, true);
    enableTransitionInput(true);
    if (!checked(kKeepValues)) {
      enable({kTransitionGroup, kHint, kCompute, kGuidelineLabel, kGuideline}, true);
      for (int id = kVehicleFirst; id <= kVehicleLast; ++id) enable({id}, true);
    }
  }
  m_build.lanesPresent = true;
}

void laneDlg::OnAsAlignments() { applyAlignmentRule(); }
void laneDlg::OnHatch() { applyHatchRule(); }

void laneDlg::OnSwatch() {
  if (!checked(kHatch)) return;
  // Works on a copy, so the build's colour changes only when the colour dialog is accepted.
  int colour = m_build.hatchColour;
  if (pwedSetColorDialog(colour, false, 0)) {
    m_build.hatchColour = colour;
    m_swatch.SetColor(PwCmEntityColor::lookUpRGB(colour));
  }
}

void laneDlg::OnViewStandard() { showStandardPicture(this); }

void laneDlg::OnHelp() { openHelpTopic(this, kLanesTopic); }
void laneDlg::OnDrawWidenings() { applyWideningsRule(); }
void laneDlg::OnKeep() { applyKeepRule(); }

void laneDlg::OnCompute() {
  // Shows the computed length at once. When the box is cleared the text stays, and
  // recomputeWidenings then reads it as the typed length.
  if (checked(kCompute)) SetDlgItemText(kTransition, computedTransitionText());
  enableTransitionInput(true);
  recomputeWidenings();
}

// Runs after the click has already changed the box, so the count includes the new state and a
// refused click is undone by setting the box back. At least one box stays checked and, outside the
// one-box countries, two at most.
void laneDlg::OnVehicle(UINT id) {
  auto* box = static_cast<CButton*>(GetDlgItem(int(id)));
  const bool nowChecked = box->GetCheck() == BST_CHECKED;
  int count = 0;
  for (int b = kVehicleFirst; b <= kVehicleLast; ++b) count += checked(b) ? 1 : 0;
  // A click on the last box is not limited, though that box does count when another is clicked.
  if (id != kVehicleLast) {
    const bool single = (oneBoxOnly(country()) && id <= 241) || (country() == Country::kRussia && id == 242);
    // Works like radio buttons: checking one clears the others from 239 to 242, and clearing the
    // sole checked box sets it again.
    if (single) {
      if (nowChecked) {
        for (int b = 239; b <= 242; ++b)
          if (b != int(id)) static_cast<CButton*>(GetDlgItem(b))->SetCheck(BST_UNCHECKED);
      } else if (count == 0) {
        box->SetCheck(BST_CHECKED);
      }
    } else if (nowChecked && count >= 3) {
      box->SetCheck(BST_UNCHECKED);
    } else if (!nowChecked && count == 0) {
      box->SetCheck(BST_CHECKED);
    }
  }
  recomputeWidenings();
}

void laneDlg::OnGuideline() {
  if (country() != Country::kGermany) return;
  // Set before the next two calls, because captions and vehicle boxes are looked up from the
  // standard in force, which is shared beyond this dialog.
  standardInForce.guideline = static_cast<CComboBox*>(GetDlgItem(kGuideline))->GetCurSel() == 0
                                  ? GermanGuideline::kOlder
                                  : GermanGuideline::kNewer;
  setVehicleCaptions();
  recomputeWidenings();
}

void laneDlg::OnSpeedKillFocus() {
  CString t;
  GetDlgItemText(kSpeed, t);
  // Text without a number gives speed 0; a negative entry such as -5 becomes 130 in the next line.
  m_build.designSpeed = std::wcstod(t.GetString(), nullptr);
  if (m_build.designSpeed < 0) m_build.designSpeed = kDefaultSpeed;
  // Must precede the recomputation so that the field already shows the length for the new speed.
  if (checked(kCompute)) SetDlgItemText(kTransition, computedTransitionText());
  recomputeWidenings();
}

void laneDlg::OnTransitionKillFocus() { recomputeWidenings(); }

// Takes over a width typed for the side's first lane. The other lanes keep theirs.
void laneDlg::widthChanged(int edit, LaneList& side) {
  if (m_opening || side.count() == 0) return;
  CString t;
  GetDlgItemText(edit, t);
  const double typed = std::wcstod(t.GetString(), nullptr);
  // Leaving the field without a real change must not recompute, nor ask about edited points:
  // 3.5004 against 3.5 is ignored.
  if (std::fabs(typed - side.width(0)) < kWidthChange) return;
  // Widths are kept as text, so the number is written in the dialog's usual form, 3 as "3.0".
  side.widths[0] = numberText(typed).GetString();
  m_build.lanesChanged = true;
  recomputeWidenings();
}

void laneDlg::OnLeftWidthKillFocus() { widthChanged(kLeftWidth, m_build.leftLanes); }
void laneDlg::OnRightWidthKillFocus() { widthChanged(kRightWidth, m_build.rightLanes); }

void laneDlg::readLayers() {
  // Reads the text and not the selected entry, since a layer name can also be typed.
  GetDlgItemText(kLaneLayer, m_build.leftLayer);
  GetDlgItemText(kRightLayer, m_build.rightLayer);
  GetDlgItemText(kHatchLayer, m_build.hatchLayer);
}

// Reads the controls into the build first and checks afterwards. On a refusal the dialog stays
// open with the build already updated; action is set only when everything passed.
void laneDlg::OnOK() {
  // With widenings off the table is empty: the points were read when it was emptied.
  if (checked(kDrawWidenings)) readWideningTable();
  readParameters();
  readLayers();
  const auto* names = PwDbSymbolUtilities::servicesPtr();
  // Checked here but reported further down, so a clash of alignment names is shown first.
  const bool valid = names->isValidName(m_build.leftLayer) && names->isValidName(m_build.rightLayer) &&
                     names->isValidName(m_build.hatchLayer);
  m_build.hatch = checked(kHatch);
  m_build.drawAsAlignments = checked(kAsAlignments);
  GetDlgItemText(kSite, m_build.siteName);
  GetDlgItemText(kBaseName, m_build.baseName);
  CString text;
  GetDlgItemText(kStyle, text);
  // An empty field keeps the style the build already had.
  if (!text.IsEmpty()) m_build.alignmentStyle = text;
  GetDlgItemText(kLabelStyle, text);
  if (!text.IsEmpty()) m_build.labelStyleSet = text;
  // Each lane would become an alignment named after base name and label, as "Axis - L1" for base
  // "Axis" and label "L1". The name must be free in every site of the list, not just the chosen
  // one. Existing lane alignments are exempt, as they would clash with themselves.
  if (m_build.drawAsAlignments && !m_alignmentsExist && m_build.sites) {
    for (const LaneList* side : {&m_build.leftLanes, &m_build.rightLanes})
      for (size_t i = 0; i < side->count(); ++i) {
        const CString name = m_build.baseName + L" - " + side->labels[i].c_str();
        for (INT_PTR s = 0; s < m_build.sites->GetSize(); ++s) {
          const auto* site = static_cast<const tsite*>((*m_build.sites)[s]);
          for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a)
            if (site->alignments[a]->name == name) {
              AfxMessageBox(getMessageText(10137), MB_OK | MB_ICONERROR);
              return;
            }
        }
      }
  }
  if (!valid) {
    AfxMessageBox(getMessageText(9006), MB_OK | MB_ICONERROR);
    return;
  }
  m_build.action = 1;
  EndDialog(IDOK);
}

// Closes the dialog so that the caller can have a station picked. The result is IDOK as in OnOK,
// so the caller has to tell the two apart by action: 2 here, 1 there. Layer names are not checked
// on this way out.
void laneDlg::OnPickStation() {
  if (checked(kDrawWidenings)) readWideningTable();
  readParameters();
  readLayers();
  m_build.action = 2;
  EndDialog(IDOK);
}

void laneDlg::OnDeleteRow() {
  // Works on the selection mark, which is one row even when several are selected.
  const int row = m_table.GetSelectionMark();
  if (row < 0 || row >= m_table.GetItemCount()) return;
  m_table.DeleteItem(row);
  // The row that moves up is selected next, or the new last row: deleting row 4 of rows 0 to 4
  // selects 3. An emptied table gives -1 and no selection.
  const int next = std::min(row, m_table.GetItemCount() - 1);
  if (next >= 0) {
    m_table.SetSelectionMark(next);
    m_table.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // The build's points still hold the deleted row until the table is read back; the flag makes a
  // recomputation ask first.
  m_build.widenedEdited = true;
}

void laneDlg::OnContextMenu(CWnd* window, CPoint point) {
  // A right click outside the table gets the default handling.
  if (!window || window->m_hWnd != m_table.m_hWnd) {
    CDialog::OnContextMenu(window, point);
    return;
  }
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kSelectAll, getMessageText(9007));
  menu.AppendMenu(MF_STRING, kCopyRows, getMessageText(9008));
  menu.AppendMenu(MF_STRING, kDeselectAll, getMessageText(9009));
  // The chosen entry arrives as a command at this window, where OnCommand handles it.
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, this);
}

BOOL laneDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    // Item -1 applies the state to all rows.
    case kSelectAll: m_table.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED); return TRUE;
    case kDeselectAll: m_table.SetItemState(-1, 0, LVIS_SELECTED); return TRUE;
    case kCopyRows: copyRows(); return TRUE;
    // Must pass on the rest, or the message map's button and list handlers would no longer be
    // reached.
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

// Lays out the headings and the selected rows as padded text with tabs, so that the columns line
// up in plain text and can also be split. The column order is the table's.
CString laneDlg::copyText() const {
  const LaneList& l = m_build.leftLanes;
  const LaneList& r = m_build.rightLanes;
  const int nL = int(l.count()), nR = int(r.count());
  // Both helpers pad with spaces to the width and leave longer text uncut; front aligns to the
  // right, back to the left.
  const auto front = [](CString t, int width) {
    while (t.GetLength() < width) t = L" " + t;
    return t;
  };
  const auto back = [](CString t, int width) {
    while (t.GetLength() < width) t += L" ";
    return t;
  };
  std::vector<CString> leftHeads, rightHeads;
  if (nL == 1) leftHeads.push_back(getMessageText(10132));
  else
    for (int j = nL - 1; j >= 0; --j) leftHeads.push_back(l.labels[size_t(j)].c_str());
  if (nR == 1) rightHeads.push_back(getMessageText(10133));
  else
    for (int k = 0; k < nR; ++k) rightHeads.push_back(r.labels[size_t(k)].c_str());
  std::vector<int> leftWidths, rightWidths;
  // A column is as wide as its heading but at least 12 characters.
  for (const CString& h : leftHeads) leftWidths.push_back(std::max(h.GetLength(), 12));
  for (const CString& h : rightHeads) rightWidths.push_back(std::max(h.GetLength(), 12));
  const CString axis = getMessageText(10119);
  const auto line = [&](const CString& station, const CString& origin, const std::vector<CString>& left,
                        const std::vector<CString>& right) {
    CString out = back(station, 15) + L" \t" + front(origin, 22) + L" \t";
    for (size_t i = 0; i < left.size(); ++i) out += front(left[i], leftWidths[i]) + L" \t";
    out += axis + (right.empty() ? L" \t" : L" \t");
    for (size_t i = 0; i < right.size(); ++i) out += front(right[i], rightWidths[i]) + (i + 1 < right.size() ? L" \t" : L" ");
    return out + L"\r\n";
  };
  CString text = line(getMessageText(10117), getMessageText(10118), leftHeads, rightHeads);
  auto& table = const_cast<ZTable&>(m_table);
  for (int row = table.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = table.GetNextItem(row, LVNI_SELECTED)) {
    std::vector<CString> left, right;
    // Column nL + 2 is left out here, because line() puts in the axis text itself.
    for (int c = 2; c <= nL + 1; ++c) left.push_back(table.GetItemText(row, c));
    for (int c = nL + 3; c <= nL + nR + 2; ++c) right.push_back(table.GetItemText(row, c));
    text += line(table.GetItemText(row, 0), table.GetItemText(row, 1), left, right);
  }
  wchar_t separator[8] = L".";
  if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) > 0 && CString(separator) != L".") {
    // Where the comma is the decimal sign, commas already in the text become semicolons first;
    // otherwise they could not be told from the decimal commas made next. "1.5,2" becomes "1.5;2"
    // and then "1,5;2".
    if (CString(separator) == L",") text.Replace(L",", L";");
    text.Replace(L".", separator);
  }
  return text;
}

// Without selected rows the clipboard keeps its content.
void laneDlg::copyRows() {
  if (m_table.GetSelectedCount() == 0) return;
  const std::string bytes = WideToAnsi(copyText().GetString());
  // The clipboard needs movable global memory; the extra byte is for the terminating null that
  // CF_TEXT requires.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
  if (!memory) return;
  std::copy(bytes.c_str(), bytes.c_str() + bytes.size() + 1, static_cast<char*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  if (!::OpenClipboard(m_hWnd)) {
    // The clipboard has not taken the memory yet, so it is still freed here.
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  // After a successful call the system owns the memory, so it must not be freed or changed any
  // more.
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
}

// Returns how the dialog ended; the build itself, with its action, carries the user's input back.
int runLaneDialog(LaneBuild& build) {
  laneDlg dialog(build, mainWindow());
  return int(dialog.DoModal());
}

// Supplies the dialog and message functions for a build with a user present. MB_OK is 0, so the
// type passed in decides the look of the message box.
LaneBuildUi interactiveLaneBuild() {
  LaneBuildUi ui;
  ui.dialog = runLaneDialog;
  ui.message = [](const CString& text, unsigned int type) { AfxMessageBox(text, MB_OK | type); };
  return ui;
}

}  // namespace lanes
