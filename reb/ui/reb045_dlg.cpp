/*
 * Runs the import dialog around its four path fields. Each change of a path reaches
 * OnFilesChanged, which copies the fields into the members, lets applyFileGroupRule open or close
 * the path rows, reads the named files again, refills the code list and enables the settings that
 * apply. OnDrawPoints goes through the same refresh but keeps the user's selection of codes. OnOK
 * takes the values from the controls afresh, checks them, builds m_result and ends the dialog only
 * when nothing was refused. The template at the end, the message map and the handlers meet through
 * the control numbers alone.
 */
#include "reb/ui/reb045_dlg.h"

#include <vector>

#include "mfc/afx_message_box.h"
#include "mfc/combo_box.h"
#include "mfc/list_box.h"
#include "pwsdk/db/sym_util.h"
#include "common/core/da045.h"
#include "reb/core/da049.h"
#include "reb/core/da058.h"
#include "common/plugin/message_table.h"
#include "common/ui/exchange_dialog_support.h"
#include "reb/ui/file_rows.h"
#include "common/ui/ui_helpers.h"

namespace {

// These numbers tie the template, the message map and the GetDlgItem lookups together, so each
// must be unique within the dialog. They are not in sequence: the labels of the REB row have 248
// and 249, after the pictures.
enum : int {
  kBrowse045 = 200,
  kPath045 = 201,
  kView045 = 202,
  kBrowse058 = 203,
  kGroupName = 204,
  kPointGroupBox = 205,
  kSurfaceGroupBox = 206,
  kGroupLabel = 207,
  kInputGroup = 208,
  kPointStyle = 209,
  kPointStyleLabel = 210,
  kSurfaceStyleLabel = 211,
  kLabelStyle = 212,
  kPath058 = 213,
  kLabelStyleLabel = 214,
  kBrowse049 = 215,
  kView058 = 216,
  kCodesLabel = 217,
  kSurfaceStyle = 218,
  kPath049 = 219,
  kHelp = 220,
  kView049 = 221,
  kDrawPoints = 222,
  kPointLayerLabel = 223,
  kCodes = 224,
  kSurfaceLayerLabel = 225,
  kLabel045 = 226,
  kLabel058 = 227,
  kLabel049 = 228,
  kSurfaceLayer = 229,
  kPointLayer = 230,
  kBreaklineGroupBox = 231,
  kBreaklineLayerLabel = 232,
  kBreaklineLayer = 233,
  kBrowseReb = 234,
  kPathReb = 235,
  kViewReb = 236,
  kRebLabel = 248,
  kOrLabel = 249,
  kCodesPicture = 239,
  kSurfaceStylePicture = 240,
  kSurfaceLayerPicture = 241,
  kGroupPicture = 242,
  kPointStylePicture = 243,
  kLabelStylePicture = 244,
  kPointLayerPicture = 245,
  kBreaklineLayerPicture = 246,
};

// OnInitDialog registers a tool for each of these combos and OnComboChanged updates the same ones.
// Keeping one list for both means that no tip is updated without having been added.
constexpr int kToolTipCombos[] = {kPointStyle, kLabelStyle, kSurfaceStyle, kPointLayer, kSurfaceLayer, kBreaklineLayer};

CString text(int number) { return reb::getMessageTableText(number); }
CComboBox* combo(CWnd* dialog, int id) { return static_cast<CComboBox*>(dialog->GetDlgItem(id)); }
CListBox* list(CWnd* dialog, int id) { return static_cast<CListBox*>(dialog->GetDlgItem(id)); }

// The result of GetDlgItem is used unchecked, so each number passed here must belong to a control
// that reb045DlgTemplate creates.
void enable(CWnd* dialog, std::initializer_list<int> ids, bool on) {
  for (int id : ids) dialog->GetDlgItem(id)->EnableWindow(on ? TRUE : FALSE);
}

// Tests the form of the name only. Whether a layer of that name exists is not asked, since the
// layer combos also accept typed names.
bool validLayer(const CString& name) {
  return PwDbSymbolUtilities::servicesPtr106()->validateSymbolName(name.GetString(), false) == Pwdb::eOk;
}

// Gives an empty string when nothing is selected, because GetCurSel is then negative and GetLBText
// is not called. It suits the style lists; the layer combos are read by their window text instead,
// as a typed name has no list entry.
CString selectedText(CWnd* dialog, int id) {
  CString value;
  CComboBox* box = combo(dialog, id);
  if (box->GetCurSel() >= 0) box->GetLBText(box->GetCurSel(), value);
  return value;
}

// There are eight entries here and eight places in m_bitmaps in the header, so a further picture
// button needs both enlarged. The static pictures are not listed, as the template names their
// bitmaps itself.
constexpr reb::DialogPicture kreb045DlgPictures[] = {
    {kBrowse045, L"IDB_ZRKGWX_OPEN", true},
    {kView045, L"IDB_ZRKGWX_PREVIEW", true},
    {kBrowse058, L"IDB_ZRKGWX_OPEN", true},
    {kView058, L"IDB_ZRKGWX_PREVIEW", true},
    {kBrowse049, L"IDB_ZRKGWX_OPEN", true},
    {kView049, L"IDB_ZRKGWX_PREVIEW", true},
    {kBrowseReb, L"IDB_ZRKGWX_OPEN", true},
    {kViewReb, L"IDB_ZRKGWX_PREVIEW", true},
};

}  // namespace

namespace reb {

void collectSurfaceCodes(const tsurfacedata& data, CStringArray& codes) {
  codes.RemoveAll();
  // A linear search keeps the first occurrence and drops repeats: the codes B, A, B give B, A. An
  // empty code counts as a code like others.
  auto add = [&codes](const CString& code) {
    for (INT_PTR i = 0; i < codes.GetSize(); ++i)
      if (codes[i] == code) return;
    codes.Add(code);
  };
  for (INT_PTR i = 0; i < data.triangles.GetSize(); ++i) add(data.triangles[i]->kz);
  // The two sources are not mixed. As soon as the triangles give one code, the breaklines' codes
  // are left out.
  if (codes.GetSize() > 0) return;
  for (INT_PTR i = 0; i < data.breaklines.GetSize(); ++i) add(data.breaklines[i]->code);
}

}  // namespace reb

// All four path fields share one handler, because a change in one of them affects which rows and
// settings are usable. CBN_EDITCHANGE is mapped for the three layer combos only; the style combos
// are pure lists and have no edit part to type in.
BEGIN_MESSAGE_MAP(reb045Dlg, CDialog)
ON_EN_CHANGE(kPath045, OnFilesChanged)
ON_EN_CHANGE(kPath058, OnFilesChanged)
ON_EN_CHANGE(kPath049, OnFilesChanged)
ON_EN_CHANGE(kPathReb, OnFilesChanged)
ON_BN_CLICKED(kDrawPoints, OnDrawPoints)
ON_BN_CLICKED(kHelp, OnHelp)
ON_BN_CLICKED(kBrowse045, OnBrowse045)
ON_BN_CLICKED(kBrowse058, OnBrowse058)
ON_BN_CLICKED(kBrowse049, OnBrowse049)
ON_BN_CLICKED(kBrowseReb, OnBrowseReb)
ON_BN_CLICKED(kView045, OnView045)
ON_BN_CLICKED(kView058, OnView058)
ON_BN_CLICKED(kView049, OnView049)
ON_BN_CLICKED(kViewReb, OnViewReb)
ON_CBN_SELCHANGE(kPointStyle, OnComboChanged)
ON_CBN_SELCHANGE(kLabelStyle, OnComboChanged)
ON_CBN_SELCHANGE(kSurfaceStyle, OnComboChanged)
ON_CBN_SELCHANGE(kPointLayer, OnComboChanged)
ON_CBN_SELCHANGE(kSurfaceLayer, OnComboChanged)
ON_CBN_SELCHANGE(kBreaklineLayer, OnComboChanged)
ON_CBN_EDITCHANGE(kPointLayer, OnComboChanged)
ON_CBN_EDITCHANGE(kSurfaceLayer, OnComboChanged)
ON_CBN_EDITCHANGE(kBreaklineLayer, OnComboChanged)
END_MESSAGE_MAP()

reb045Dlg::reb045Dlg(TpointgroupArray* groups, const CString& groupName, TsurfaceArray* /*surfaces*/,
                     const CStringArray& pointStyles, const CString& pointStyle, const CStringArray& labelStyles,
                     const CString& labelStyle, const CStringArray& surfaceStyles, const CString& surfaceStyle,
                     const CStringArray& layers, const CString& pointLayer, const CString& surfaceLayer,
                     const CString& breaklineLayer, CWnd* parent)
    : CDialog(IDD_REB045, parent),
      m_groupName(groupName),
      m_pointStyle(pointStyle),
      m_labelStyle(labelStyle),
      m_surfaceStyle(surfaceStyle),
      m_pointLayer(pointLayer),
      m_surfaceLayer(surfaceLayer),
      m_breaklineLayer(breaklineLayer),
      m_groups(groups) {
  // The name lists are copied, so the caller's arrays need not outlive the constructor. The point
  // groups are different: m_groups is only a borrowed pointer that checkPointGroup still reads on
  // OK, so that array must live as long as the dialog.
  m_pointStyles.Copy(pointStyles);
  m_labelStyles.Copy(labelStyles);
  m_surfaceStyles.Copy(surfaceStyles);
  m_layers.Copy(layers);
}

void reb045Dlg::fillCombo(int id, const CStringArray& names, const CString& preset, velm::NameMatch match) {
  CComboBox* box = combo(this, id);
  box->ResetContent();
  for (INT_PTR i = 0; i < names.GetSize(); ++i) box->AddString(names[i].GetString());
  reb::fitComboDroppedWidth(box);
  // The low two bits of the style give the kind of combo: 2 is CBS_DROPDOWN, 3 is
  // CBS_DROPDOWNLIST. Comparing the masked value, not testing a single bit, matters because 3 & 2
  // is also non-zero, and a pure list cannot show a name it does not contain.
  if (!velm::selectName(*box, preset, match) && (box->GetStyle() & 0x3) == CBS_DROPDOWN) {
    box->SetWindowText(preset.GetString());
  }
}

BOOL reb045Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  reb::setDialogPictures(this, kreb045DlgPictures, m_bitmaps);
  // The tooltip control must exist before tools are added to it. The tools start with empty texts;
  // OnComboChanged sets them at the end, once the combos are filled.
  m_tips.Create(this);
  for (int id : kToolTipCombos) m_tips.AddTool(GetDlgItem(id), L"");
  SetWindowText(text(141).GetString());
  // Pairs of control number and message number. These texts replace the English captions of the
  // template; IDOK is not among them and so keeps its "OK".
  const std::pair<int, int> texts[] = {
      {kInputGroup, 101},        {kRebLabel, 199},          {kOrLabel, 200},          {kLabel045, 169},
      {kLabel058, 170},          {kLabel049, 171},          {kSurfaceGroupBox, 143},  {kCodesLabel, 192},
      {kSurfaceStyleLabel, 148}, {kSurfaceLayerLabel, 202}, {kDrawPoints, 168},       {kPointGroupBox, 142},
      {kGroupLabel, 193},        {kPointStyleLabel, 145},   {kLabelStyleLabel, 146},  {kPointLayerLabel, 202},
      {kBreaklineGroupBox, 220}, {kBreaklineLayerLabel, 202}, {IDCANCEL, 7},          {kHelp, 130}};
  for (const auto& [id, number] : texts) SetDlgItemText(id, text(number).GetString());
  // Set before the paths, since OnFilesChanged reads this box to decide whether the point settings
  // are enabled.
  CheckDlgButton(kDrawPoints, 0);

  SetDlgItemText(kPath045, m_da045Path.GetString());
  SetDlgItemText(kPath058, m_da058Path.GetString());
  SetDlgItemText(kPath049, m_da049Path.GetString());
  SetDlgItemText(kPathReb, m_rebPath.GetString());
  OnFilesChanged();
  SetDlgItemText(kGroupName, m_groupName.GetString());

  fillCombo(kPointStyle, m_pointStyles, m_pointStyle);
  fillCombo(kLabelStyle, m_labelStyles, m_labelStyle);
  fillCombo(kSurfaceStyle, m_surfaceStyles, m_surfaceStyle);
  fillCombo(kPointLayer, m_layers, m_pointLayer, velm::NameMatch::SymbolName);
  fillCombo(kSurfaceLayer, m_layers, m_surfaceLayer, velm::NameMatch::SymbolName);
  fillCombo(kBreaklineLayer, m_layers, m_breaklineLayer, velm::NameMatch::SymbolName);
  OnComboChanged();
  return TRUE;
}

void reb045Dlg::OnComboChanged() {
  for (int id : kToolTipCombos) {
    CString value;
    GetDlgItemText(id, value);
    m_tips.UpdateTipText(value.GetString(), GetDlgItem(id));
  }
}

// Makes the single REB file and the three separate files exclude each other. With all fields empty
// both sets are open; a REB path alone closes the three rows; a path in one of the three rows
// closes the REB row. Clearing the field opens the other set again. It works on the members, so
// these must have been read from the fields just before.
void reb045Dlg::applyFileGroupRule() {
  const bool typed = !m_da045Path.IsEmpty() || !m_da058Path.IsEmpty() || !m_da049Path.IsEmpty();
  const bool threeRows = typed || m_rebPath.IsEmpty();
  enable(this, {kBrowse045, kPath045, kView045, kBrowse058, kPath058, kView058, kBrowse049, kPath049, kView049},
         threeRows);
  enable(this, {kBrowseReb, kPathReb, kViewReb}, !typed);
}

void reb045Dlg::OnFilesChanged() {
  GetDlgItemText(kPath045, m_da045Path);
  GetDlgItemText(kPath058, m_da058Path);
  GetDlgItemText(kPath049, m_da049Path);
  GetDlgItemText(kPathReb, m_rebPath);
  applyFileGroupRule();
  CListBox* codeList = list(this, kCodes);
  codeList->ResetContent();

  const bool drawPoints = IsDlgButtonChecked(kDrawPoints) != 0;
  // These defaults describe an import of points alone: point settings open, everything for
  // surfaces and breaklines closed, no codes offered. They stay in force when neither triangles
  // nor breaklines come into play.
  bool points = true, surfaces = false, breaklines = false, collect = false;
  // The triangles' codes are all the list needs of them: a surface's triangles, kept,
  // would take more memory than the import that follows.
  tsurfacedata data;
  CStringArray triangleCodes;
  if (m_rebPath.IsEmpty()) {
    if (!m_da058Path.IsEmpty() || !m_da049Path.IsEmpty()) {
      // Once triangles or breaklines are named, drawing the points becomes optional and the check
      // box decides whether their settings are open.
      points = drawPoints;
      surfaces = !m_da058Path.IsEmpty();
      breaklines = !m_da049Path.IsEmpty();
      // The points must be read first, because the triangle reader is given data.points. Without
      // point lines the code list stays empty, yet the surface and breakline settings remain open,
      // since here the path alone opens them.
      if (readReb045(m_da045Path, data) > 0) {
        const bool triangles = !m_da058Path.IsEmpty() && readReb058Codes(m_da058Path, data.points, triangleCodes) > 0;
        const bool lines = !m_da049Path.IsEmpty() && readReb049(m_da049Path, data, 1) != 0;
        collect = triangles || lines;
      }
    }
  } else {
    // One file may hold all three kinds of data, so each reader runs over the same path. Which
    // settings open depends on what was found, not on a path: with points and breaklines but no
    // triangles, surfaces stays false, breaklines becomes true and the list offers the breaklines'
    // codes.
    const reb::LineNumber pointLines = readReb045(m_rebPath, data);
    readReb058Codes(m_rebPath, data.points, triangleCodes);
    readReb049(m_rebPath, data, 1);
    if (triangleCodes.GetSize() > 0 || data.breaklines.GetSize() > 0) {
      points = drawPoints;
      surfaces = triangleCodes.GetSize() > 0;
      breaklines = data.breaklines.GetSize() > 0;
      collect = pointLines > 0 && data.points.GetSize() > 0;
    }
  }
  if (collect) {
    CStringArray codes;
    if (triangleCodes.GetSize() > 0)
      codes.Copy(triangleCodes);
    else
      reb::collectSurfaceCodes(data, codes);
    for (INT_PTR i = 0; i < codes.GetSize(); ++i) {
      // AddString returns the position the entry was given, which in a sorted list need not be i,
      // so the selection uses that position. All codes start selected.
      const int at = codeList->AddString(codes[i].GetString());
      codeList->SetSel(at, TRUE);
    }
  }
  enable(this,
         {kPointGroupBox, kGroupLabel, kGroupPicture, kPointStyleLabel, kPointStylePicture, kLabelStyleLabel,
          kLabelStylePicture, kPointLayerLabel, kPointLayerPicture, kGroupName, kPointStyle, kLabelStyle, kPointLayer},
         points);
  // The Draw Points box opens only together with surfaces or breaklines. For points alone it has
  // no say: OnOK then sets kImportPoints whatever its state.
  enable(this, {kDrawPoints, kSurfaceGroupBox, kCodesLabel, kCodesPicture, kCodes}, surfaces || breaklines);
  enable(this,
         {kSurfaceStyleLabel, kSurfaceStylePicture, kSurfaceLayerLabel, kSurfaceLayerPicture, kSurfaceStyle,
          kSurfaceLayer},
         surfaces);
  enable(this, {kBreaklineLayerLabel, kBreaklineLayerPicture, kBreaklineLayer}, breaklines);
}

// The box changes which settings are open, so everything is refreshed. As that empties the list
// and selects all codes again, the selected codes are first remembered by their text, not by
// position, and the selection is restored afterwards. A code that was not selected before is
// deselected again.
void reb045Dlg::OnDrawPoints() {
  CListBox* codeList = list(this, kCodes);
  CStringArray remembered;
  for (int i = 0; i < codeList->GetCount(); ++i)
    if (codeList->GetSel(i) > 0) {
      CString code;
      codeList->GetText(i, code);
      remembered.Add(code);
    }
  OnFilesChanged();
  for (int i = 0; i < codeList->GetCount(); ++i) {
    CString code;
    codeList->GetText(i, code);
    bool chosen = false;
    for (INT_PTR k = 0; k < remembered.GetSize() && !chosen; ++k) chosen = remembered[k] == code;
    codeList->SetSel(i, chosen ? TRUE : FALSE);
  }
}

void reb045Dlg::OnHelp() { reb::showHelpTopic(L"003_006"); }
void reb045Dlg::OnBrowse045() { reb::browseIntoControl(this, true, {L"045", L"030", L"D45", L"D30"}, kPath045); }
void reb045Dlg::OnBrowse058() { reb::browseIntoControl(this, true, {L"058", L"D58"}, kPath058); }
void reb045Dlg::OnBrowse049() { reb::browseIntoControl(this, true, {L"049", L"D49"}, kPath049); }
void reb045Dlg::OnBrowseReb() { reb::browseIntoControl(this, true, {L"REB", L"REB"}, kPathReb); }

void reb045Dlg::OnView045() {
  // The path is taken from the field again, so the editor gets what the field shows now, even if
  // OnOK has put the REB path into this member.
  GetDlgItemText(kPath045, m_da045Path);
  reb::viewFileInEditor(m_da045Path);
}
void reb045Dlg::OnView058() {
  GetDlgItemText(kPath058, m_da058Path);
  reb::viewFileInEditor(m_da058Path);
}
void reb045Dlg::OnView049() {
  GetDlgItemText(kPath049, m_da049Path);
  reb::viewFileInEditor(m_da049Path);
}
void reb045Dlg::OnViewReb() {
  GetDlgItemText(kPathReb, m_rebPath);
  reb::viewFileInEditor(m_rebPath);
}

// The group must be a new one: an empty name or one that equals an existing group is refused with
// a message. The comparison is case-sensitive, so "Road" and "ROAD" count as different. With a
// null m_groups only the empty name is refused. m_groupName must already hold the text of the
// field.
bool reb045Dlg::checkPointGroup() const {
  if (m_groupName.IsEmpty()) {
    reb::refuseEntry(194);
    return false;
  }
  for (INT_PTR i = 0; m_groups && i < m_groups->GetSize(); ++i)
    if ((*m_groups)[i]->name == m_groupName) {
      reb::refuseEntry(151);
      return false;
    }
  return true;
}

// Reads the flags that OnOK has just set. All three names count whatever is imported, so an
// invalid breakline layer also stops an import of points alone.
bool reb045Dlg::checkLayers() const {
  if (m_pointLayerValid && m_surfaceLayerValid && m_breaklineLayerValid) return true;
  reb::refuseEntry(10);
  return false;
}

void reb045Dlg::OnOK() {
  // The result stays 0 through each refusal, and since a refusal returns before EndDialog, the
  // dialog remains open for correction.
  m_result = 0;
  m_da045Path.Empty();
  m_da058Path.Empty();
  m_da049Path.Empty();
  m_rebPath.Empty();
  m_groupName.Empty();
  GetDlgItemText(kPath045, m_da045Path);
  GetDlgItemText(kPath058, m_da058Path);
  GetDlgItemText(kPath049, m_da049Path);
  GetDlgItemText(kPathReb, m_rebPath);
  // A single REB file stands in for all three paths, so the checks below need no case of their own
  // for it; with m_da058Path filled it takes the last branch. The members now differ from the
  // fields, which is why OnFilesChanged and OnOK read the fields again before using them.
  if (!m_rebPath.IsEmpty()) m_da045Path = m_da058Path = m_da049Path = m_rebPath;
  GetDlgItemText(kGroupName, m_groupName);
  m_codes.RemoveAll();
  CListBox* codeList = list(this, kCodes);
  for (int i = 0; i < codeList->GetCount(); ++i)
    if (codeList->GetSel(i) > 0) {
      CString code;
      codeList->GetText(i, code);
      m_codes.Add(code);
    }
  // The layers are read as window text because a name may be typed that is not in the list. The
  // validity flags must be set here, before the first call of checkLayers.
  GetDlgItemText(kPointLayer, m_pointLayer);
  GetDlgItemText(kSurfaceLayer, m_surfaceLayer);
  GetDlgItemText(kBreaklineLayer, m_breaklineLayer);
  m_pointLayerValid = validLayer(m_pointLayer);
  m_surfaceLayerValid = validLayer(m_surfaceLayer);
  m_breaklineLayerValid = validLayer(m_breaklineLayer);
  m_pointStyle = selectedText(this, kPointStyle);
  m_labelStyle = selectedText(this, kLabelStyle);
  m_surfaceStyle = selectedText(this, kSurfaceStyle);

  if (m_da045Path.IsEmpty()) return reb::refuseEntry(111, L"DA45");
  if (!reb::canReadFile(m_da045Path)) return reb::refuseEntry(134, m_da045Path);
  const bool drawPoints = IsDlgButtonChecked(kDrawPoints) != 0;
  // Three cases follow: points alone give 1; breaklines without triangles give 4, or 5 with the
  // points drawn; triangles give 2 or 3, and 6 or 7 when breaklines are named as well.
  if (m_da058Path.IsEmpty() && m_da049Path.IsEmpty()) {
    if (!checkPointGroup() || !checkLayers()) return;
    m_result = kImportPoints;
  } else if (m_da058Path.IsEmpty()) {
    if (!reb::canReadFile(m_da049Path)) return reb::refuseEntry(134, m_da049Path);
    if (drawPoints && !checkPointGroup()) return;
    if (!checkLayers()) return;
    m_result = drawPoints ? kImportPoints | kImportBreaklines : kImportBreaklines;
  } else {
    if (!reb::canReadFile(m_da058Path)) return reb::refuseEntry(134, m_da058Path);
    if (!m_da049Path.IsEmpty()) {
      if (!reb::canReadFile(m_da049Path)) return reb::refuseEntry(134, m_da049Path);
      // The bit is set before the remaining checks, so each refusal further down has to put
      // m_result back to 0.
      m_result |= kImportBreaklines;
    }
    // Only the missing name is checked this early, so that it is reported before missing codes. A
    // name already in use is found by checkPointGroup after the codes.
    if (drawPoints && m_groupName.IsEmpty()) {
      m_result = 0;
      return reb::refuseEntry(194);
    }
    if (m_codes.GetSize() == 0) {
      m_result = 0;
      // Files that gave no horizon are told by what is wrong with them (a folder, no
      // byte, a NUL byte), not as a surface not chosen.
      if (codeList->GetCount() == 0) {
        // An empty list means the files gave no codes, whereas a filled one means the user
        // deselected them all. The files are tried in the order points, triangles, breaklines, and
        // only the first problem is shown; if none has one, the general message follows.
        for (const CString* file : {&m_da045Path, &m_da058Path, &m_da049Path}) {
          const CString problem = file->IsEmpty() ? CString() : reb::rebFileProblem(*file);
          if (!problem.IsEmpty()) {
            AfxMessageBox(problem, MB_OK | MB_ICONERROR);
            return;
          }
        }
      }
      return reb::refuseEntry(150);
    }
    if ((drawPoints && !checkPointGroup()) || !checkLayers()) {
      m_result = 0;
      return;
    }
    m_result |= drawPoints ? kImportPoints | kImportSurfaces : kImportSurfaces;
  }
  EndDialog(IDOK);
}

pwin::DialogTemplate reb045DlgTemplate() {
  using namespace pwin::ctl;
  pwin::DialogTemplate t;
  t.id = IDD_REB045;
  t.caption = L"Read DA45, DA58, DA49";
  t.cx = 300;
  t.cy = 330;
  // Builds one row of label, browse button, path field and view button. The label sits 2 units
  // lower to line up with the text in the field: y = 38 puts it at 40. The symbol forms the names,
  // so L"DA045" gives IDC_BROWSE_DA045, IDC_DA045 and IDC_VIEW_DA045.
  const auto fileRow = [&t](int labelId, const wchar_t* caption, int browse, int path, int view, int y,
                            const wchar_t* symbol) {
    t.controls.push_back(label(labelId, caption, 12, y + 2, 60, 8));
    t.controls.push_back(bitmapButton(browse, 74, y, 16, 12, L"...").named(std::wstring(L"IDC_BROWSE_") + symbol));
    t.controls.push_back(edit(path, 94, y, 176, 12).named(std::wstring(L"IDC_") + symbol));
    t.controls.push_back(bitmapButton(view, 274, y, 16, 12, L"V").named(std::wstring(L"IDC_VIEW_") + symbol));
  };
  t.controls.push_back(groupBox(kInputGroup, L"Input data", 6, 4, 288, 80));
  fileRow(kRebLabel, L"REB file:", kBrowseReb, kPathReb, kViewReb, 14, L"REB");
  t.controls.push_back(label(kOrLabel, L"or", 12, 28, 60, 8));
  fileRow(kLabel045, L"DA45:", kBrowse045, kPath045, kView045, 38, L"DA045");
  fileRow(kLabel058, L"DA58:", kBrowse058, kPath058, kView058, 52, L"DA058");
  fileRow(kLabel049, L"DA49:", kBrowse049, kPath049, kView049, 66, L"DA049");

  t.controls.push_back(groupBox(kSurfaceGroupBox, L"Surface Settings", 6, 88, 288, 100));
  t.controls.push_back(picture(kCodesPicture, L"IDB_ZRKGWX_SURFACE", 12, 100, 12, 12));
  t.controls.push_back(label(kCodesLabel, L"Codes:", 28, 102, 60, 8));
  // The multiple-selection style is required: SetSel and GetSel, through which the codes are
  // chosen and read, work per entry only in such a list.
  t.controls.push_back(listBox(kCodes, 94, 100, 194, 40).withStyle(LBS_MULTIPLESEL).named(L"IDC_CODES"));
  t.controls.push_back(picture(kSurfaceStylePicture, L"IDB_ZRKGWX_SURFACESTYLE", 12, 146, 12, 12));
  t.controls.push_back(label(kSurfaceStyleLabel, L"Surface Style:", 28, 148, 60, 8));
  // The combo sorts its entries, so a position in it does not match the index in m_surfaceStyles.
  // The choice is therefore read back as text.
  t.controls.push_back(dropDownList(kSurfaceStyle, 94, 146, 194, 80).withStyle(CBS_SORT).named(L"IDC_SURFACESTYLE"));
  t.controls.push_back(picture(kSurfaceLayerPicture, L"IDB_ZRKGWX_LAYER", 12, 162, 12, 12));
  t.controls.push_back(label(kSurfaceLayerLabel, L"Layer:", 28, 164, 60, 8));
  // A drop-down with an edit field, unlike the style lists, so that a new layer can be typed. This
  // is what makes the name check in OnOK necessary.
  t.controls.push_back(dropDown(kSurfaceLayer, 94, 162, 194, 80).withStyle(CBS_SORT).named(L"IDC_SURFACELAYER"));
  t.controls.push_back(checkBox(kDrawPoints, L"Draw Points", 12, 176, 120, 10).named(L"IDC_DRAWPOINTS"));

  t.controls.push_back(groupBox(kPointGroupBox, L"Point Settings", 6, 192, 288, 76));
  t.controls.push_back(picture(kGroupPicture, L"IDB_ZRKGWX_POINTGROUP", 12, 204, 12, 12));
  t.controls.push_back(label(kGroupLabel, L"Point group:", 28, 206, 60, 8));
  t.controls.push_back(edit(kGroupName, 94, 204, 194, 12).named(L"IDC_POINTGROUP"));
  t.controls.push_back(picture(kPointStylePicture, L"IDB_ZRKGWX_POINTSTYLE", 12, 220, 12, 12));
  t.controls.push_back(label(kPointStyleLabel, L"Point Style:", 28, 222, 60, 8));
  t.controls.push_back(dropDownList(kPointStyle, 94, 220, 194, 80).withStyle(CBS_SORT).named(L"IDC_POINTSTYLE"));
  t.controls.push_back(picture(kLabelStylePicture, L"IDB_ZRKGWX_POINTLABELSTYLE", 12, 236, 12, 12));
  t.controls.push_back(label(kLabelStyleLabel, L"Point Label Style:", 28, 238, 64, 8));
  t.controls.push_back(dropDownList(kLabelStyle, 94, 236, 194, 80).withStyle(CBS_SORT).named(L"IDC_LABELSTYLE"));
  t.controls.push_back(picture(kPointLayerPicture, L"IDB_ZRKGWX_LAYER", 12, 252, 12, 12));
  t.controls.push_back(label(kPointLayerLabel, L"Layer:", 28, 254, 60, 8));
  t.controls.push_back(dropDown(kPointLayer, 94, 252, 194, 80).withStyle(CBS_SORT).named(L"IDC_POINTLAYER"));

  t.controls.push_back(groupBox(kBreaklineGroupBox, L"Breakline settings", 6, 272, 288, 30));
  t.controls.push_back(picture(kBreaklineLayerPicture, L"IDB_ZRKGWX_LAYER", 12, 284, 12, 12));
  t.controls.push_back(label(kBreaklineLayerLabel, L"Layer:", 28, 286, 60, 8));
  t.controls.push_back(dropDown(kBreaklineLayer, 94, 284, 194, 80).withStyle(CBS_SORT).named(L"IDC_BREAKLINELAYER"));

  t.controls.push_back(defPushButton(IDOK, L"OK", 126, 310, 50, 14));
  t.controls.push_back(pushButton(IDCANCEL, L"Cancel", 182, 310, 50, 14));
  t.controls.push_back(pushButton(kHelp, L"Help", 238, 310, 50, 14));
  return t;
}
