/*
 * Carries a legend definition into a modal dialog and back out. The constructor reads the block,
 * layer and text style names of the working database, OnInitDialog puts them and the current
 * legend into the controls, and OnOK writes the controls back into legend. A caller that presets
 * legend must do so after construction, which resets the snap corner, and before the dialog runs.
 * Resizing is done by hand, each step measured from the client size remembered at the step before.
 */
#include "legend/ui/cb_list_dlg.h"

#include <memory>

#include "common/core/cxmsg.h"
#include "common/ui/name_selection.h"
#include "legend/plugin/messages.h"
#include "pwsdk/database.h"
#include "win/dialog_template.h"

namespace legend {
namespace {

constexpr wchar_t kLegendPrefix[] = L"RE85 ";
constexpr wchar_t kHelpTopic[] = L"::/project-resources/GWX_014.html";

// Positions are in dialog units, unlike the pixels used in OnSize. OnInitDialog replaces the
// captions given here with message texts, except that of the OK button.
pwin::DialogTemplate legendDialogTemplate() {
  using namespace pwin::ctl;
  pwin::DialogTemplate t;
  t.id = kLegendDialogTemplate;
  t.caption = L"Legende";
  t.cx = 362;
  t.cy = 282;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT;
  t.controls = {
      listView(kLegendTable, 0, 0, 360, 192)
          .withStyle(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS |
                     LVS_NOSORTHEADER),
      label(kTextStyleLabel, L"Text style*", 6, 204, 138, 12),
      dropDownList(kTextStyleCombo, 6, 228, 138, 48).withStyle(CBS_SORT),
      groupBox(kSnapGroup, L"Snap point*", 162, 198, 186, 48),
      radioButton(kSnapTopLeft, L"Links oben", 168, 210, 78, 12),
      radioButton(kSnapBottomLeft, L"Links unten", 168, 228, 78, 12),
      radioButton(kSnapTopRight, L"Rechts oben", 258, 210, 78, 12),
      radioButton(kSnapBottomRight, L"Rechts unten", 258, 228, 78, 12),
      defPushButton(IDOK, L"OK", 174, 258, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 239, 258, 50, 14),
      pushButton(kLegendHelp, L"Hilfe", 300, 258, 50, 14),
  };
  return t;
}

// Fills names from a table opened for reading and closes the table again, so the caller must not
// use it afterwards. A null table gives an empty list; a null take accepts every name.
template <typename Table>
void symbolNames(Table* table, std::vector<CString>& names, bool (*take)(const std::wstring&)) {
  names.clear();
  if (table == nullptr) return;
  std::unique_ptr<PwDbSymbolTableIterator> it(table->newIterator());
  for (; !it->done(); it->step()) {
    PwDbSymbolTableRecord* record = nullptr;
    // A record that cannot be opened is skipped, and the loop still steps on. An opened one is
    // closed before the next step.
    if (it->getRecord(record, PwDb::kForRead) != Pwdb::eOk) continue;
    if (take == nullptr || take(record->name())) names.emplace_back(record->name().c_str());
    record->close();
  }
  table->close();
}

// Compares the first five characters, blank included and case-sensitively: "RE85 A" passes,
// "RE85A" does not.
bool isLegendBlock(const std::wstring& name) {
  return name.size() >= 5 && name[0] != L'*' && name.compare(0, 5, kLegendPrefix) == 0;
}

PwDbDatabase* working() { return pwdbHostApplicationServices()->workingDatabase(); }

}  // namespace

BEGIN_MESSAGE_MAP(CCbListDlg, CDialog)
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
  ON_BN_CLICKED(kLegendHelp, OnHelpButton)
END_MESSAGE_MAP()

CCbListDlg::CCbListDlg(CWnd* parent) {
  InitModalIndirect(legendDialogTemplate(), parent);
  // The lists are filled before the window exists, so OnInitDialog can decide at once whether
  // there is anything to choose.
  FillBlockList();
  FillLayerList();
  FillTextStyleList();
  legend.snapCorner = 0;
  // The menu already exists here because the table's constructor creates it. The command ids come
  // back to this dialog through OnCommand.
  m_table.rowMenu().AppendMenu(MF_STRING, kDeleteRowCommand, getMessageText(kMsgDeleteRow));
  m_table.rowMenu().AppendMenu(MF_STRING, kCopyRowCommand, getMessageText(kMsgCopyRow));
}

// Without a working database, or when the table cannot be opened, the list ends up empty, which
// later makes OnInitDialog cancel the dialog.
void CCbListDlg::FillBlockList() {
  PwDbBlockTable* table = nullptr;
  if (working() && working()->getBlockTable(table, PwDb::kForRead) != Pwdb::eOk) table = nullptr;
  symbolNames(table, blockChoices, isLegendBlock);
}

void CCbListDlg::FillLayerList() {
  PwDbLayerTable* table = nullptr;
  if (working() && working()->getLayerTable(table, PwDb::kForRead) != Pwdb::eOk) table = nullptr;
  symbolNames(table, layerChoices, nullptr);
}

void CCbListDlg::FillTextStyleList() {
  PwDbTextStyleTable* table = nullptr;
  if (working() && working()->getTextStyleTable(table, PwDb::kForRead) != Pwdb::eOk) table = nullptr;
  symbolNames(table, textStyleChoices, nullptr);
}

void CCbListDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kLegendTable, m_table);
}

BOOL CCbListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(getMessageText(kMsgDialogTitle));
  SetDlgItemText(IDCANCEL, getMessageText(kMsgCancel));
  SetDlgItemText(kLegendHelp, getMessageText(kMsgHelp));
  const std::pair<int, unsigned> captions[] = {
      {kTextStyleLabel, kMsgTextStyleLabel}, {kSnapGroup, kMsgSnapGroup},       {kSnapTopLeft, kMsgTopLeft},
      {kSnapBottomLeft, kMsgBottomLeft},     {kSnapTopRight, kMsgTopRight},     {kSnapBottomRight, kMsgBottomRight}};
  for (const auto& [id, message] : captions) SetDlgItemText(id, getMessageText(message));

  // Leaving here skips the column setup and keeps m_sizingReady false, so the size handlers stay
  // passive while the dialog closes.
  if (blockChoices.empty()) {
    EndDialog(IDCANCEL);
    AfxMessageBox(getMessageText(kMsgNoLegendBlocks), MB_OK);
    return TRUE;
  }

  const unsigned headings[] = {kMsgBlockHeading, kMsgLayerHeading, kMsgDescriptionHeading, kMsgSpacingHeading};
  for (int i = 0; i < 4; ++i)
    m_table.InsertColumn(i, getMessageText(headings[i]), LVCFMT_LEFT, static_cast<int>(m_columnWidths[i]), i);
  // The table keeps pointers to these vectors, not copies. They are declared before m_table in the
  // class and so outlive it.
  m_table.setColumnChoices(0, &blockChoices);
  m_table.setColumnChoices(1, &layerChoices);
  // The order of the four columns must match the headings above and the indexes read in OnOK.
  m_table.SetTableStrings({std::vector<CString>(legend.blockNames.begin(), legend.blockNames.end()),
                           std::vector<CString>(legend.layerNames.begin(), legend.layerNames.end()),
                           std::vector<CString>(legend.descriptions.begin(), legend.descriptions.end()),
                           std::vector<CString>(legend.spacings.begin(), legend.spacings.end())});

  auto* styles = static_cast<CComboBox*>(GetDlgItem(kTextStyleCombo));
  if (styles) {
    for (const CString& name : textStyleChoices) styles->AddString(name);
    // The combo box sorts its entries, so an index into textStyleChoices would not fit; the style
    // is looked up by name, and the first entry is taken when it is not found.
    if (!velm::selectName(*styles, CString(legend.textStyle.c_str()), velm::NameMatch::SymbolName)) styles->SetCurSel(0);
  }

  // Codes 1, 2 and 3 are top left, bottom right and top right; any other value means bottom left.
  // OnOK holds the reverse mapping, and the two must change together.
  const int corner = legend.snapCorner == 1   ? kSnapTopLeft
                     : legend.snapCorner == 2 ? kSnapBottomRight
                     : legend.snapCorner == 3 ? kSnapTopRight
                                              : kSnapBottomLeft;
  CheckDlgButton(corner, BST_CHECKED);

  CRect client, window;
  GetClientRect(&client);
  GetWindowRect(&window);
  m_lastClientWidth = client.Width();
  m_lastClientHeight = client.Height();
  // The window cannot become narrower than it opens, but may shrink to three fifths of its height:
  // 500 pixels allow 300.
  m_minTrackWidth = window.Width();
  m_minTrackHeight = window.Height() * 3 / 5;
  // Set last, since OnSize and OnGetMinMaxInfo need the sizes stored just above; messages that
  // arrive during creation are ignored by both.
  m_sizingReady = true;
  return TRUE;
}

void CCbListDlg::OnOK() {
  std::vector<ZTable::Column> columns;
  // Gives four columns of equal length, without the new-row line, so the indexes 0 to 3 below are
  // valid even for a table with no rows.
  m_table.GetTableStrings(columns);
  auto toText = [](const ZTable::Column& column) {
    std::vector<std::wstring> out;
    for (const CString& s : column) out.push_back(s.str());
    return out;
  };
  legend.blockNames = toText(columns[0]);
  legend.layerNames = toText(columns[1]);
  legend.descriptions = toText(columns[2]);
  legend.spacings = toText(columns[3]);
  CString style;
  GetDlgItemText(kTextStyleCombo, style);
  legend.textStyle = style.str();
  // The layer, title and three measures have no control in the dialog; they are set afresh on each
  // OK and overwrite what legend held.
  legend.legendLayer = getMessageText(kMsgLegendLayer).str();
  legend.legendTitle = getMessageText(kMsgLegendTitle).str();
  legend.rowTextHeight = 2.0;
  legend.titleHeight = 4.0;
  legend.legendMargin = 2.0;
  legend.snapCorner = IsDlgButtonChecked(kSnapTopLeft)       ? 1
                      : IsDlgButtonChecked(kSnapTopRight)    ? 3
                      : IsDlgButtonChecked(kSnapBottomRight) ? 2
                                                             : 0;
  EndDialog(IDOK);
}

// Receives the row menu's commands, because the table names its parent as the menu's owner. Both
// table methods check the selection themselves.
BOOL CCbListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT command = LOWORD(wParam);
  if (command == kDeleteRowCommand) m_table.deleteSelectedRow();
  if (command == kCopyRowCommand) m_table.duplicateSelectedRow();
  return CDialog::OnCommand(wParam, lParam);
}

void CCbListDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // A remembered width of zero would make the ratio below a division by zero.
  if (!m_sizingReady || m_lastClientWidth <= 0) return;
  // Sizes are compared with the previous step, not with the opening size. From 600 to 660 pixels
  // dx is 60 and the ratio 1.1, so a column of 150 becomes 165 and the one of 60 becomes 66.
  const int dx = cx - m_lastClientWidth, dy = cy - m_lastClientHeight;
  const double ratio = static_cast<double>(cx) / m_lastClientWidth;
  const int controls[] = {kLegendTable,   kTextStyleLabel,  kSnapGroup, kSnapTopLeft, kSnapBottomLeft, kSnapTopRight,
                          kSnapBottomRight, kTextStyleCombo, IDOK,       IDCANCEL,     kLegendHelp};
  for (int id : controls) {
    CWnd* control = GetDlgItem(id);
    if (control == nullptr) continue;
    CRect r;
    control->GetWindowRect(&r);
    ScreenToClient(&r);
    // The table alone takes up the change in size. The other controls keep their size and move
    // with the lower right corner.
    if (id == kLegendTable)
      control->MoveWindow(r.left, r.top, r.Width() + dx, r.Height() + dy, TRUE);
    else
      control->MoveWindow(r.left + dx, r.top + dy, r.Width(), r.Height(), TRUE);
  }
  for (int i = 0; i < 4; ++i) {
    // The widths are kept as doubles and cut to whole pixels just for the control, so rounding
    // does not add up over many small steps.
    m_columnWidths[i] *= ratio;
    m_table.SetColumnWidth(i, static_cast<int>(m_columnWidths[i]));
  }
  // Must follow the moves above, which are measured from the old size.
  m_lastClientWidth = cx;
  m_lastClientHeight = cy;
  Invalidate();
  UpdateWindow();
}

void CCbListDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
  if (!m_sizingReady) return;
  info->ptMinTrackSize.x = m_minTrackWidth;
  info->ptMinTrackSize.y = m_minTrackHeight;
}

void CCbListDlg::OnHelpButton() {
  const CString file = findHelpFile();
  if (file == L"Plotwyn Gradewell Extension.chm") return;  // not on the search path
  // HtmlHelp takes the help file and the page inside it as one string, joined by the "::" at the
  // start of kHelpTopic.
  HtmlHelp(GetSafeHwnd(), file + kHelpTopic, HH_DISPLAY_TOPIC, 0);
}

}  // namespace legend
