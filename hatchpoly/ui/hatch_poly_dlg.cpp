/*
 * Runs the main dialog of the slope hatch from a template built in memory, with the settings held
 * in the dialog object's fields between showings. fillDialogFromHatchPoly loads the fields from a
 * record, OnInitDialog turns them into control states, and the handlers and DoDataExchange bring
 * the user's changes back. selectEdges and pickBoundingPoints change only fields, so their results
 * appear when the dialog is next shown. readDialogIntoHatchPoly finally copies the fields into a
 * record, and relies on UpdateData(TRUE) having run before the window closed.
 */
#include "hatchpoly/ui/hatch_poly_dlg.h"

#include <cwchar>

#include "common/core/cxmsg.h"
#include "common/plugin/model_space.h"
#include "common/ui/name_selection.h"
#include "hatchpoly/plugin/hatch_pick.h"
#include "hatchpoly/plugin/messages.h"
#include "hatchpoly/plugin/record_lookup.h"
#include "hatchpoly/ui/button_bitmaps.h"
#include "hatchpoly/ui/info_dialogs.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "common/plugin/drawing_helpers.h"
#include "common/ui/ui_helpers.h"
#include "win/shell.h"

namespace hatchpoly {

using namespace pwin::ctl;

namespace {

// Most captions are blank here because initDialogControls fills them from kTexts. The ids tie the
// template to kTexts, the message map and DoDataExchange, so a changed id has to be changed in
// each of them.
pwin::DialogTemplate mainTemplate() {
  pwin::DialogTemplate t;
  t.id = 200;
  t.caption = L"Dialog";
  t.cx = 452;
  t.cy = 241;
  t.controls = {
      defPushButton(IDOK, L"OK", 289, 212, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 343, 212, 49, 14),
      groupBox(209, L"", 7, 7, 196, 197),
      label(200, L"", 14, 70, 118, 11),
      label(201, L"", 14, 86, 117, 11),
      label(202, L"", 14, 103, 118, 11),
      edit(206, 133, 68, 38, 12).named(L"IDC_DENSITY"),
      edit(208, 134, 101, 38, 12).named(L"IDC_SHORT"),
      label(204, L"", 14, 53, 66, 11),
      dropDown(210, 82, 52, 89, 120).withStyle(CBS_SORT).named(L"IDC_LAYER"),
      checkBox(211, L"", 14, 168, 53, 13).named(L"IDC_LINES"),
      checkBox(212, L"", 14, 184, 88, 13).named(L"IDC_SOLID"),
      label(213, L"", 133, 186, 39, 9).withStyle(SS_NOTIFY).named(L"IDC_COLOR"),
      pushButton(214, L"", 176, 68, 21, 13),
      pushButton(215, L"", 176, 85, 21, 13),
      pushButton(216, L"", 176, 101, 21, 13),
      pushButton(217, L"", 176, 136, 22, 13),
      bitmapButton(241, 351, 37, 15, 14).named(L"IDC_UPPER"),
      label(218, L"", 235, 39, 115, 11),
      bitmapButton(242, 351, 52, 15, 14).named(L"IDC_LOWER"),
      label(219, L"", 235, 55, 114, 11),
      checkBox(220, L"", 23, 137, 120, 13).named(L"IDC_BISECTORS"),
      edit(207, 133, 85, 38, 12).named(L"IDC_LONG"),
      groupBox(223, L"", 211, 7, 234, 197),
      label(227, L"", 14, 20, 72, 11),
      radioButton(221, L"", 89, 19, 58, 12).named(L"IDC_CUT"),
      radioButton(228, L"", 89, 31, 62, 12).named(L"IDC_FILL"),
      radioButton(230, L"", 216, 19, 116, 12).named(L"IDC_EDGES"),
      radioButton(231, L"", 216, 87, 106, 12).named(L"IDC_4POINTS"),
      bitmapButton(243, 351, 104, 15, 14).named(L"IDC_POINTS"),
      label(222, L"", 235, 107, 113, 11),
      edit(224, 420, 41, 17, 12).withStyle(WS_DISABLED),
      edit(225, 420, 56, 17, 12).withStyle(WS_DISABLED),
      edit(226, 420, 107, 17, 12).withStyle(WS_DISABLED),
      pushButton(9, L"", 396, 212, 49, 14),
      label(229, L"", 373, 41, 40, 11),
      label(232, L"", 373, 56, 40, 11),
      label(233, L"", 373, 107, 40, 11),
      checkBox(234, L"", 14, 152, 120, 13).named(L"IDC_VARIABLE"),
      checkBox(235, L"", 14, 121, 120, 13).named(L"IDC_PERPENDICULAR"),
      pushButton(236, L"", 176, 120, 22, 13),
      pushButton(237, L"", 176, 152, 22, 13),
  };
  return t;
}

struct TextOf {
  int id;
  int message;
};
// Several controls share one message: the six info buttons all take 10029 and the three count
// labels 10028. The OK button is not listed and keeps the caption from the template.
constexpr TextOf kTexts[] = {{2, 10033},   {209, 10002}, {200, 10007}, {201, 10008}, {202, 10009},
                             {204, 10006}, {211, 10011}, {212, 10012}, {214, 10029}, {215, 10029},
                             {216, 10029}, {217, 10029}, {218, 10015}, {219, 10016}, {220, 10010},
                             {223, 10013}, {227, 10003}, {221, 10004}, {228, 10005}, {230, 10014},
                             {231, 10017}, {222, 10018}, {9, 10034},   {229, 10028}, {232, 10028},
                             {233, 10028}, {234, 10032}, {235, 10031}, {236, 10029}, {237, 10029}};

// Reads the number at the start of the text and ignores what follows, so "2.5 m" gives 2.5. Text
// without a leading number gives 0, which callers treat as invalid.
double leadingNumber(const CString& s) { return std::wcstod(s.GetString(), nullptr); }
// Skips leading blanks, which the count texts rely on: " 4" gives 4. "80.7" gives 80, and text
// without digits gives 0.
long leadingInt(const CString& s) { return std::wcstol(s.GetString(), nullptr, 10); }

}  // namespace

// Controls 211 and 234 have no handler, as DoDataExchange alone carries their state. The reverse
// holds for 220, 221, 228, 230 and 231: they are not exchanged, so their handlers must write the
// fields.
BEGIN_MESSAGE_MAP(CMyDialog1, CDialog)
  ON_BN_CLICKED(230, OnEdges)
  ON_BN_CLICKED(231, OnFourPoints)
  ON_BN_CLICKED(221, OnCut)
  ON_BN_CLICKED(228, OnFill)
  ON_BN_CLICKED(235, OnPerpendicular)
  ON_BN_CLICKED(220, OnBisectors)
  ON_BN_CLICKED(212, OnSolid)
  ON_STN_CLICKED(213, OnSwatch)
  ON_EN_KILLFOCUS(206, OnDensityDone)
  ON_EN_KILLFOCUS(207, OnLongDone)
  ON_EN_KILLFOCUS(208, OnShortDone)
  ON_BN_CLICKED(241, OnUpper)
  ON_BN_CLICKED(242, OnLower)
  ON_BN_CLICKED(243, OnPoints)
  ON_BN_CLICKED(9, OnHelp)
  ON_BN_CLICKED(214, OnInfoDensity)
  ON_BN_CLICKED(215, OnInfoLong)
  ON_BN_CLICKED(216, OnInfoShort)
  ON_BN_CLICKED(217, OnInfoBisectors)
  ON_BN_CLICKED(236, OnInfoPerpendicular)
  ON_BN_CLICKED(237, OnInfoVariable)
  ON_CBN_SELCHANGE(kIdLayerList, OnLayerChange)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CMyDialog1::CMyDialog1(CWnd* parent, int mode) : m_mode(mode) { InitModalIndirect(mainTemplate(), parent); }

// Runs in both directions: the base OnInitDialog uses it to attach the control members and show
// the fields, and UpdateData(TRUE) uses it to read the controls back. The layer list is still
// empty on the first pass, so the layer is really selected later, in fillLayerCombo.
void CMyDialog1::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, 206, m_density);
  DDX_Text(dx, 207, m_longLines);
  DDX_Text(dx, 208, m_shortLines);
  DDX_CBString(dx, 210, m_layer);
  DDX_Check(dx, 235, m_perpendicularLines);
  DDX_Check(dx, 234, m_variableDensity);
  DDX_Check(dx, 211, m_patternLines);
  DDX_Check(dx, 212, m_patternSolid);
  DDX_Text(dx, 224, m_upperCount);
  DDX_Text(dx, 225, m_lowerCount);
  DDX_Text(dx, 226, m_pointsCount);
  DDX_Control(dx, 213, m_swatch);
  DDX_Control(dx, kIdUpperPick, m_pickButtons[0]);
  DDX_Control(dx, kIdLowerPick, m_pickButtons[1]);
  DDX_Control(dx, kIdPointsPick, m_pickButtons[2]);
  DDX_Control(dx, kIdLayerList, m_layers);
}

// Needs the swatch control attached, so it may run only after the base OnInitDialog. Call it after
// each change of m_colorIndex.
void CMyDialog1::updateColorSwatch() { m_swatch.SetColor(PwCmEntityColor::lookUpRGB(m_colorIndex)); }

void CMyDialog1::enable(int id, bool on) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}
void CMyDialog1::show(int id, bool on) {
  if (CWnd* w = GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// The base call comes first because it attaches the swatch, buttons and layer list. The tooltip
// has to exist before initDialogControls, which updates its text through fillLayerCombo.
BOOL CMyDialog1::OnInitDialog() {
  CDialog::OnInitDialog();
  reb::createListTooltips(m_tooltip, this, {kIdLayerList});
  initDialogControls();
  setPickButtonImages();
  updateColorSwatch();
  return TRUE;
}

// The handle check covers messages that arrive while the tooltip window does not exist, before
// OnInitDialog creates it or after OnDestroy removes it.
BOOL CMyDialog1::PreTranslateMessage(MSG* message) {
  if (message->message == WM_MOUSEMOVE && m_tooltip.GetSafeHwnd() != nullptr) m_tooltip.RelayEvent(message);
  return CDialog::PreTranslateMessage(message);
}

// The dialog object outlives its window and creates the tooltip anew at the next showing, so the
// old tooltip window has to go with this one.
void CMyDialog1::OnDestroy() {
  m_tooltip.DestroyWindow();
  CDialog::OnDestroy();
}

void CMyDialog1::OnLayerChange() { reb::updateTooltip(m_tooltip, this, kIdLayerList); }

// The bitmaps are members because the buttons only refer to them and do not own them. They stay
// loaded between showings, and the handle check keeps a later showing from loading them again.
void CMyDialog1::setPickButtonImages() {
  // A missing picture leaves its button without one.
  if (m_select.GetSafeHandle() || m_select.LoadBitmap(kBitmapSelect))
    for (int id : {kIdUpperPick, kIdLowerPick})
      if (auto* button = static_cast<CButton*>(GetDlgItem(id))) button->SetBitmap(m_select);
  if (m_pick.GetSafeHandle() || m_pick.LoadBitmap(kBitmapPick))
    if (auto* button = static_cast<CButton*>(GetDlgItem(kIdPointsPick))) button->SetBitmap(m_pick);
}

// Runs at each showing and derives the whole window state from the fields: texts, radio buttons,
// which controls are visible or enabled, and whether OK can be pressed.
void CMyDialog1::initDialogControls() {
  SetWindowText(getMessageText(10001));
  for (const TextOf& t : kTexts) SetDlgItemText(t.id, getMessageText(t.message));
  SetDlgItemText(206, m_density);
  SetDlgItemText(207, m_longLines);
  SetDlgItemText(208, m_shortLines);
  fillLayerCombo();
  CheckDlgButton(m_cut ? 221 : 228, BST_CHECKED);
  // Any value other than "EDGES" is handled as four points.
  const bool edges = m_boundaryType == L"EDGES";
  if (edges) {
    CheckDlgButton(230, BST_CHECKED);
    for (int id : {218, 241, 219, 242}) enable(id, true);
    for (int id : {222, 243}) enable(id, false);
    CheckDlgButton(220, m_considerAngleBisectors ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(211, m_patternLines ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(212, m_patternSolid ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(235, m_perpendicularLines ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(234, m_variableDensity ? BST_CHECKED : BST_UNCHECKED);
    show(220, m_perpendicularLines != 0);
    show(217, m_perpendicularLines != 0);
    // Control 220 was ticked from this same field just above, so with perpendicular lines the
    // value is kept, and without them it becomes 0.
    m_considerAngleBisectors = m_perpendicularLines ? (IsDlgButtonChecked(220) == BST_CHECKED) : 0;
  } else {
    CheckDlgButton(231, BST_CHECKED);
    for (int id : {218, 241, 219, 242}) enable(id, false);
    for (int id : {222, 243}) enable(id, true);
    CheckDlgButton(211, m_patternLines ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(212, m_patternSolid ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(235, m_perpendicularLines ? BST_CHECKED : BST_UNCHECKED);
    // With four points the perpendicular box stays visible but locked, and the bisector and
    // variable density controls are hidden.
    enable(235, false);
    show(236, true);
    for (int id : {220, 217, 234, 237}) show(id, false);
  }
  // In mode 1 the boundary kind is fixed: the radio button of the other kind is disabled.
  if (m_mode == 1) enable(edges ? 231 : 230, false);
  // OK only with something to hatch: edges on both sides that really resolved, none of
  // them on both sides at once, or four points.
  CStringArray up, down;
  splitList(m_upperHandles, L";", up);
  splitList(m_lowerHandles, L";", down);
  const bool edgesReady = edges && leadingInt(m_upperCount) > 0 && leadingInt(m_lowerCount) > 0 &&
                          up.GetSize() > 0 && down.GetSize() > 0 &&
                          !edgeOnBothSides(m_upperHandles, m_lowerHandles);
  // The count text and the stored points must both say four. A pick that stopped at three leaves "
  // 3" and OK stays disabled.
  const bool pointsReady = !edges && leadingInt(m_pointsCount) == 4 && m_boundingPoints.length() == 4;
  enable(IDOK, edgesReady || pointsReady);
}

// Rebuilds the list from the drawing's layers. When m_layer is empty, the default layer name for
// cut or fill is selected; m_layer itself takes it over only at the next UpdateData(TRUE).
void CMyDialog1::fillLayerCombo() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(kIdLayerList));
  if (combo == nullptr) return;
  combo->ResetContent();
  CStringArray names;
  reb::listLayerNames(&names);
  for (int i = 0; i < names.GetSize(); ++i) combo->AddString(names[i]);
  selectLayer(m_layer.IsEmpty() ? getMessageText(m_cut ? 10026 : 10027) : m_layer);
  // Selecting an entry from code sends no CBN_SELCHANGE, so OnLayerChange does not run and the
  // tooltip is updated here.
  reb::updateTooltip(m_tooltip, this, kIdLayerList);
  reb::fitComboDroppedWidth(combo);
}

// A name that is not in the list is added and then selected. The list is sorted, so the new entry
// can land anywhere and its index must come from AddString.
void CMyDialog1::selectLayer(const CString& name) {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(210));
  if (combo == nullptr) return;
  // The layer itself, never one whose name merely begins with it ("Abtrag 2" for
  // "Abtrag"): the hatch would go to another layer.
  if (!velm::selectName(*combo, name, velm::NameMatch::SymbolName)) combo->SetCurSel(combo->AddString(name));
}

// Switching the kind also resets colour and layer to the defaults of that kind, replacing what the
// user chose before: index 42 and message 10026 for cut, 82 and 10027 for fill. The layer changes
// only in the combo box and reaches m_layer with the next UpdateData(TRUE).
void CMyDialog1::setSlopeKind(bool cut) {
  m_cut = cut ? 1 : 0;
  CheckDlgButton(221, cut ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(228, cut ? BST_UNCHECKED : BST_CHECKED);
  m_colorIndex = cut ? 42 : 82;
  updateColorSwatch();
  selectLayer(getMessageText(cut ? 10026 : 10027));
}

// Both handlers pass on whether cut is meant. OnFill therefore inverts its own button: with 228
// checked it passes false, which sets m_cut to 0 and the colour to 82.
void CMyDialog1::OnCut() { setSlopeKind(IsDlgButtonChecked(221) == BST_CHECKED); }
void CMyDialog1::OnFill() { setSlopeKind(IsDlgButtonChecked(228) != BST_CHECKED); }

// Ticks the perpendicular box again, which fits the bisector controls being shown. CheckDlgButton
// triggers no click handler, so m_perpendicularLines follows only at the next UpdateData(TRUE).
void CMyDialog1::OnEdges() {
  m_boundaryType = L"EDGES";
  for (int id : {220, 217, 234, 237, 235, 236}) show(id, true);
  for (int id : {235, 218, 241, 219, 242}) enable(id, true);
  for (int id : {222, 243}) enable(id, false);
  CheckDlgButton(231, BST_UNCHECKED);
  CheckDlgButton(235, BST_CHECKED);
}

// Four points go with perpendicular lines only, so box 235 is ticked and locked while its info
// button 236 stays usable. The options for edges are hidden, not cleared.
void CMyDialog1::OnFourPoints() {
  m_boundaryType = L"4BOUNDING_POINTS";
  for (int id : {222, 243}) enable(id, true);
  for (int id : {218, 241, 219, 242}) enable(id, false);
  for (int id : {220, 217, 234, 237}) show(id, false);
  show(235, true);
  show(236, true);
  enable(235, false);
  CheckDlgButton(230, BST_UNCHECKED);
  CheckDlgButton(235, BST_CHECKED);
}

// Bisectors count only together with perpendicular lines. The hidden box 220 keeps its tick: if it
// was ticked, switching 235 off sets the field to 0 and switching it on again brings back 1.
void CMyDialog1::OnPerpendicular() {
  m_perpendicularLines = IsDlgButtonChecked(235) == BST_CHECKED;
  show(220, m_perpendicularLines != 0);
  show(217, m_perpendicularLines != 0);
  m_considerAngleBisectors = m_perpendicularLines ? (IsDlgButtonChecked(220) == BST_CHECKED) : 0;
}

void CMyDialog1::OnBisectors() { m_considerAngleBisectors = IsDlgButtonChecked(220) == BST_CHECKED; }
// Only decides whether the colour swatch can be clicked; m_patternSolid itself is read by
// DoDataExchange.
void CMyDialog1::OnSolid() { enable(213, IsDlgButtonChecked(212) == BST_CHECKED); }

void CMyDialog1::OnSwatch() {
  pwedSetColorDialog(m_colorIndex, false, 0);
  updateColorSwatch();
}

// Rewrites a positive entry in short form, so "2.50 m" becomes "2.5". %g keeps six significant
// digits. Zero, a negative number or plain text puts back m_density, the value last taken over by
// UpdateData(TRUE).
void CMyDialog1::OnDensityDone() {
  CString text;
  GetDlgItemText(206, text);
  const double x = leadingNumber(text);
  if (x > 0) text.Format(L"%g", x);
  else text = m_density;
  SetDlgItemText(206, text);
}

// Accepts whole numbers from 1 to 100 that are greater than the short length. With the defaults
// 100 and 50, "80" is accepted, while "50" is refused and "100" returns. The closing
// UpdateData(TRUE) stores the result, since OnShortDone compares against m_longLines.
void CMyDialog1::OnLongDone() {
  CString text;
  GetDlgItemText(207, text);
  const long n = leadingInt(text);
  if (n >= 1 && n <= 100 && n > leadingInt(m_shortLines)) text.Format(L"%d", static_cast<int>(n));
  else text = m_longLines;
  SetDlgItemText(207, text);
  UpdateData(TRUE);
}

// Mirror of OnLongDone: the short length must stay strictly below the long one. With a long length
// of 80, "79" is accepted and "80" falls back to the previous value.
void CMyDialog1::OnShortDone() {
  CString text;
  GetDlgItemText(208, text);
  const long n = leadingInt(text);
  if (n >= 1 && n <= 100 && n < leadingInt(m_longLines)) text.Format(L"%d", static_cast<int>(n));
  else text = m_shortLines;
  SetDlgItemText(208, text);
  UpdateData(TRUE);
}

// The controls must be read before EndDialog, because the next showing is rebuilt from the fields.
// The id becomes the result of DoModal and tells the caller which pick to run.
void CMyDialog1::pickAndEnd(int id) {
  UpdateData(TRUE);
  EndDialog(id);
}

void CMyDialog1::OnOK() {
  UpdateData(TRUE);
  EndDialog(IDOK);
}

// The part after "::" names the page inside the help file; mode 1 has a page of its own.
void CMyDialog1::OnHelp() {
  CString file = findHelpFile();
  file += m_mode == 1 ? L"::project-resources/GWX_013_002.html" : L"::project-resources/GWX_013_001.html";
  HtmlHelp(GetSafeHwnd(), file, HH_DISPLAY_TOPIC, 0);
}

void CMyDialog1::OnInfo(int id) { showInfoDialog(this, id); }

// Any id other than kIdUpperPick works on the lower edges. The handle list and its count text are
// updated together, because the check for enabling OK reads both.
void CMyDialog1::selectEdges(int id) {
  CString& list = id == kIdUpperPick ? m_upperHandles : m_lowerHandles;
  CString& count = id == kIdUpperPick ? m_upperCount : m_lowerCount;
  const long n = selectEdgeHandles(getMessageText(id == kIdUpperPick ? 10019 : 10020), list);
  count.Format(L" %ld", n);
}

// The count text records how many points were reached, even if fewer than four. A complete pick
// also switches perpendicular lines on, matching the locked box for this boundary kind.
void CMyDialog1::pickBoundingPoints() {
  const int reached = pickFourPoints(m_boundingPoints);
  m_pointsCount.Format(L" %d", reached);
  if (reached == 4) m_perpendicularLines = 1;
}

// Mode 0 starts without edges or points and also empties the points of the record itself, so the
// count below reads " 0". In other modes the points are appended to the dialog's array, which
// should therefore be empty on entry.
void fillDialogFromHatchPoly(CMyDialog1& dlg, CHatchPoly& rec) {
  dlg.m_mode = rec.mode;
  dlg.m_boundaryType = rec.boundaryType;
  if (rec.mode == 0) {
    dlg.m_upperHandles.Empty();
    dlg.m_lowerHandles.Empty();
    dlg.m_holderHandle.Empty();
    rec.boundingPoints.removeAll();
  } else {
    dlg.m_upperHandles = rec.holderHandlesEdgesUp;
    dlg.m_lowerHandles = rec.holderHandlesEdgesDown;
    dlg.m_holderHandle = rec.holderHandle4BoundingPoints;
    dlg.m_boundingPoints.append(rec.boundingPoints);
  }
  dlg.m_cut = rec.cut;
  dlg.m_layer = rec.layer;
  dlg.m_density = rec.hatchDensity;
  dlg.m_variableDensity = rec.variableHatchDensity;
  dlg.m_perpendicularLines = rec.perpendicularLines;
  dlg.m_considerAngleBisectors = rec.considerAngleBisectors;
  dlg.m_longLines = rec.scaleLongLines;
  dlg.m_shortLines = rec.scaleShortLines;
  dlg.m_patternLines = rec.patternLines;
  dlg.m_patternSolid = rec.patternSolid;
  dlg.m_colorIndex = rec.solidColor;
  CStringArray items;
  // The counts are worked out from the handle lists rather than stored in the record. They use the
  // same leading blank as selectEdges, which leadingInt skips.
  splitList(dlg.m_upperHandles, L";", items);
  dlg.m_upperCount.Format(L" %d", static_cast<int>(items.GetSize()));
  splitList(dlg.m_lowerHandles, L";", items);
  dlg.m_lowerCount.Format(L" %d", static_cast<int>(items.GetSize()));
  dlg.m_pointsCount.Format(L" %d", rec.boundingPoints.length());
}

// Reads fields, not controls. Until this call the handlers have changed only the dialog object, so
// after a cancel the caller can leave the record as it was. The points are cleared first, so that
// a repeated call does not double them.
void readDialogIntoHatchPoly(CMyDialog1& dlg, CHatchPoly& rec) {
  rec.mode = dlg.m_mode;
  rec.boundaryType = dlg.m_boundaryType;
  rec.holderHandlesEdgesUp = dlg.m_upperHandles;
  rec.holderHandlesEdgesDown = dlg.m_lowerHandles;
  rec.holderHandle4BoundingPoints = dlg.m_holderHandle;
  rec.boundingPoints.removeAll();
  rec.boundingPoints.append(dlg.m_boundingPoints);
  rec.cut = dlg.m_cut;
  rec.layer = dlg.m_layer;
  rec.hatchDensity = dlg.m_density;
  rec.variableHatchDensity = dlg.m_variableDensity;
  rec.perpendicularLines = dlg.m_perpendicularLines;
  rec.considerAngleBisectors = dlg.m_considerAngleBisectors;
  rec.scaleLongLines = dlg.m_longLines;
  rec.scaleShortLines = dlg.m_shortLines;
  rec.patternLines = dlg.m_patternLines;
  rec.patternSolid = dlg.m_patternSolid;
  rec.solidColor = dlg.m_colorIndex;
}

}  // namespace hatchpoly
