// The report-view list: its columns, rows, geometry and notifications, in-place cell
// editing and the context menu through the script lines a user types.
#include <gtest/gtest.h>

#include "dlg_session.h"
#include "dlg_templates.h"
#include "mfc/recording_dc.h"
#include "mfc/ui.h"
#include "table_dialog.h"
#include "win/registry.h"

using tabletest::TableDialog;

namespace {

// An empty part is found in any text, so a caller has to pass the words it expects.
bool contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// A modeless table dialog for tests of the list through its class interface.
class ListApi : public ::testing::Test {
 protected:
  // The columns take 90 + 60 + 60 = 210 pixels. Sub-item 1 of row r holds r * 10, so row 4 reads
  // "40", and sub-item 2 stays empty. The fatal assertion keeps a test body from running against a
  // dialog that was not created.
  void SetUp() override {
    ASSERT_TRUE(m_dialog.CreateIndirect(tabletest::tableTemplate(), nullptr));
    list().InsertColumn(0, L"Station", LVCFMT_LEFT, 90);
    list().InsertColumn(1, L"Left", LVCFMT_RIGHT, 60);
    list().InsertColumn(2, L"Right", LVCFMT_CENTER, 60);
    for (int r = 0; r < 10; ++r) {
      list().InsertItem(r, (L"row" + std::to_wstring(r)).c_str());
      list().SetItemText(r, 1, std::to_wstring(r * 10).c_str());
    }
  }
  // Looks the control up anew at each call and dereferences the result, so it may be used only
  // once SetUp has created the dialog.
  CListCtrl& list() { return *static_cast<CListCtrl*>(m_dialog.GetDlgItem(tabletest::kTableId)); }
  CDialog m_dialog;
};

}  // namespace

TEST_F(ListApi, ColumnsKeepTheirSubItemsWhenReorderedInsertedAndDeleted) {
  CListCtrl& l = list();
  // The list is 210 dialog units (315 pixels) wide; the header and rows follow the font
  // (13-pixel lines): header 21, rows 17 pixels.
  int order[3] = {2, 0, 1};
  // The array lists column indexes from left to right: Right, Station, Left. The rectangles below
  // are asked for by sub-item and have to follow this order.
  ASSERT_TRUE(l.SetColumnOrderArray(3, order));
  CRect cell;
  ASSERT_TRUE(l.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
  // Left starts at 60 + 90 = 150 and ends at 210. Row 0 starts under the header at 21 and ends at
  // 21 + 17 = 38.
  EXPECT_EQ(cell, CRect(150, 21, 210, 38));  // after Right (60) and Station (90)
  ASSERT_TRUE(l.GetSubItemRect(1, 0, LVIR_LABEL, cell));
  EXPECT_EQ(cell, CRect(60, 38, 150, 55));
  CHeaderCtrl* header = l.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetItemCount(), 3);
  // Position 0 holds column index 2. GetItemRect below goes the other way: it takes the index 0,
  // and so returns Station's place from 60 to 150.
  EXPECT_EQ(header->OrderToIndex(0), 2);
  RECT item;
  ASSERT_TRUE(header->GetItemRect(0, &item));
  EXPECT_EQ(CRect(item), CRect(60, 0, 150, 21));
  int bad[3] = {0, 0, 1};
  // Index 0 stands here twice and 2 is missing, so the array is no permutation and is refused. The
  // earlier order has to survive the failed call, which the last order check of this test relies
  // on.
  EXPECT_FALSE(l.SetColumnOrderArray(3, bad));

  // A column inserted in front moves the others' indexes, not their sub-items.
  EXPECT_EQ(l.InsertColumn(1, L"Kind", LVCFMT_LEFT, 40, 3), 1);
  LVCOLUMN info;
  // The mask names the fields GetColumn is to fill in; the assertions below read only fields named
  // here.
  info.mask = LVCF_SUBITEM | LVCF_WIDTH | LVCF_FMT;
  // Left had index 1 and is pushed to index 2 by the insertion, yet keeps sub-item 1 and its right
  // alignment.
  ASSERT_TRUE(l.GetColumn(2, &info));
  EXPECT_EQ(info.iSubItem, 1);
  EXPECT_EQ(info.fmt, LVCFMT_RIGHT);
  // Cell texts are addressed by sub-item, not by column index: 3 is the sub-item given to Kind,
  // although that column has index 1.
  EXPECT_TRUE(l.SetItemText(4, 3, L"[2]"));
  EXPECT_EQ(l.GetItemText(4, 3), L"[2]");
  EXPECT_EQ(l.GetItemText(4, 1), L"40");
  EXPECT_FALSE(l.SetItemText(4, 7, L"x"));  // no column shows sub-item 7
  // Removing Kind moves the indexes above it down by one, so the order reads 2, 0, 1 again as
  // before the insertion.
  ASSERT_TRUE(l.DeleteColumn(1));
  EXPECT_EQ(l.GetColumnCount(), 3);
  int now[3] = {};
  ASSERT_TRUE(l.GetColumnOrderArray(now, 3));
  EXPECT_EQ(std::vector<int>(now, now + 3), (std::vector<int>{2, 0, 1}));
  EXPECT_TRUE(l.SetColumnWidth(0, LVSCW_AUTOSIZE));
  EXPECT_EQ(l.GetColumnWidth(0), 4 * 6 + 12);  // "row0" in 6-pixel characters and a margin
  EXPECT_EQ(l.GetStringWidth(L"Station"), 7 * 6);
}

TEST_F(ListApi, HitTestsFindRowAndCell) {
  CListCtrl& l = list();
  // One point in client pixels with the row, sub-item and flags it must give; -1 stands for no row
  // or no cell.
  struct Case {
    const char* what;
    POINT at;
    int row;
    int subItem;
    UINT flags;
  };
  // With the columns in their first order the edges lie at 90, 150 and 210. The point 200,40 is in
  // the third column and in row 1, which covers 38 to 55. Row 6 starts at 21 + 6 * 17 = 123, so y
  // = 124 hits it although only 7 of its pixels fit in the list's 130.
  const Case cases[] = {
      {"first cell", {5, 22}, 0, 0, LVHT_ONITEMLABEL},
      {"second row, right column", {200, 40}, 1, 2, LVHT_ONITEMLABEL},
      {"column edge belongs to the right", {90, 40}, 1, 1, LVHT_ONITEMLABEL},
      {"on the header", {5, 10}, -1, -1, LVHT_NOWHERE},
      {"right of the columns", {250, 40}, -1, -1, LVHT_TORIGHT},
      {"below the rows of a short page", {5, 124}, 6, 0, LVHT_ONITEMLABEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LVHITTESTINFO hit;
    hit.pt = c.at;
    // The call returns the row and writes the sub-item and the flags into the same structure, so
    // all three results are compared.
    EXPECT_EQ(l.SubItemHitTest(&hit), c.row);
    EXPECT_EQ(hit.iSubItem, c.subItem);
    EXPECT_EQ(hit.flags, c.flags);
  }
  while (l.GetItemCount() > 2) l.DeleteItem(2);
  // Two rows are left and end at 21 + 2 * 17 = 55, so a point at y = 70 is below them but still
  // inside the list.
  UINT flags = 0;
  EXPECT_EQ(l.HitTest(CPoint(5, 70), &flags), -1);  // the empty area below the last row
  EXPECT_EQ(flags, LVHT_NOWHERE);
}

// Follows one list through a chain of scrolls. Each expected top index starts from the one before,
// so the steps cannot be reordered or removed singly.
TEST_F(ListApi, ScrollingMovesTheTopIndexAndTheRectangles) {
  CListCtrl& l = list();
  // 130 pixels high: a 21-pixel header and six whole rows of 17.
  EXPECT_EQ(l.GetCountPerPage(), 6);
  // The list scrolls no further than it must: row 8 becomes the last of six whole rows, so the top
  // is 8 - 5 = 3. A row above the top, such as row 1 next, becomes the top itself.
  EXPECT_TRUE(l.EnsureVisible(8, FALSE));
  EXPECT_EQ(l.GetTopIndex(), 3);
  EXPECT_TRUE(l.EnsureVisible(1, FALSE));
  EXPECT_EQ(l.GetTopIndex(), 1);
  // Row 7 shows in part below the last whole row: enough when partly visible is enough.
  EXPECT_TRUE(l.EnsureVisible(7, TRUE));
  EXPECT_EQ(l.GetTopIndex(), 1);
  // A whole row is demanded now, so the top moves from 1 to 7 - 5 = 2.
  EXPECT_TRUE(l.EnsureVisible(7, FALSE));
  EXPECT_EQ(l.GetTopIndex(), 2);
  // The ten rows are numbered 0 to 9, so 10 is refused.
  EXPECT_FALSE(l.EnsureVisible(10, FALSE));
  CRect row;
  ASSERT_TRUE(l.GetItemRect(2, &row, LVIR_BOUNDS));
  // Row 2 is the top row, so it lies directly under the header; its width is the sum of the
  // columns, not the width of the list.
  EXPECT_EQ(row, CRect(0, 21, 210, 38));
  // 100 pixels hold five whole rows of 17, which would lead from 2 to 7. The last full page starts
  // at 10 - 6 = 4.
  EXPECT_TRUE(l.Scroll(CSize(0, 100)));  // five rows down, held at the last page
  EXPECT_EQ(l.GetTopIndex(), 4);
  l.SetColumnWidth(0, 300);  // 420 pixels of columns in 315
  // The vertical part is negative and goes up: 34 / 17 = 2 rows, from 4 to 2. The horizontal part
  // moves the cells left by 50.
  EXPECT_TRUE(l.Scroll(CSize(50, -34)));
  EXPECT_EQ(l.GetTopIndex(), 2);
  CRect cell;
  ASSERT_TRUE(l.GetSubItemRect(2, 1, LVIR_BOUNDS, cell));
  EXPECT_EQ(cell.left, 300 - 50);
  EXPECT_TRUE(l.Scroll(CSize(1000, 0)));
  POINT origin;
  l.GetOrigin(&origin);
  // The offset stops where the right edge of the columns meets that of the list, at 105, instead
  // of growing to 1050.
  EXPECT_EQ(origin.x, 420 - 315);
}

namespace {

// Counts the state changes the list reports and can refuse one.
class WatchingDialog : public CDialog {
 public:
  std::vector<std::wstring> changes;
  // No row has the index -1, so nothing is refused until a test sets this.
  int refuseRow = -1;

 protected:
  // A result other than zero forbids the change, and zero allows it. It is written for every row,
  // so no earlier value can linger in it.
  void OnChanging(NMHDR* header, LRESULT* result) {
    *result = reinterpret_cast<NMLISTVIEW*>(header)->iItem == refuseRow ? 1 : 0;
  }
  // Writes a change as row:old>new with the state bits in decimal. LVIS_FOCUSED is 1 and
  // LVIS_SELECTED is 2, so "1:0>3" says that row 1 gained both.
  void OnChanged(NMHDR* header, LRESULT*) {
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    changes.push_back(std::to_wstring(nm->iItem) + L":" + std::to_wstring(nm->uOldState) + L">" +
                      std::to_wstring(nm->uNewState));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WatchingDialog, CDialog)
  ON_NOTIFY(LVN_ITEMCHANGING, tabletest::kTableId, OnChanging)
  ON_NOTIFY(LVN_ITEMCHANGED, tabletest::kTableId, OnChanged)
END_MESSAGE_MAP()

}  // namespace

TEST(ListState, SelectionFocusAndMarkAreToldAndCanBeRefused) {
  WatchingDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(tabletest::tableTemplate(), nullptr));
  auto& l = *static_cast<CListCtrl*>(dialog.GetDlgItem(tabletest::kTableId));
  l.InsertColumn(0, L"A", LVCFMT_LEFT, 50);
  for (int r = 0; r < 4; ++r) l.InsertItem(r, L"x");
  l.SetItemData(2, 77);
  EXPECT_EQ(l.GetItemData(2), 77u);

  // The second argument gives the new bits and the third says which bits may change, so naming
  // both states in both arguments sets them together.
  l.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  l.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // One row has the focus; a multiple-selection list keeps both selected.
  EXPECT_EQ(dialog.changes, (std::vector<std::wstring>{L"1:0>3", L"1:3>2", L"3:0>3"}));
  EXPECT_EQ(l.GetSelectedCount(), 2u);
  EXPECT_EQ(l.GetNextItem(-1, LVNI_FOCUSED), 3);
  // The search starts after the given row, so from row 1 it finds row 3 and not row 1 itself.
  EXPECT_EQ(l.GetNextItem(1, LVNI_SELECTED), 3);
  POSITION p = l.GetFirstSelectedItemPosition();
  // Each call returns the row the position stands for and moves the position on. It becomes null
  // after the last selected row, which is how a loop over the selection ends.
  EXPECT_EQ(l.GetNextSelectedItem(p), 1);
  EXPECT_EQ(l.GetNextSelectedItem(p), 3);
  EXPECT_EQ(p, nullptr);

  dialog.refuseRow = 0;
  // The row -1 addresses all rows. Each is asked about separately, so the refusal for row 0 does
  // not stop row 2 from being selected.
  l.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(l.GetItemState(0, LVIS_SELECTED), 0u);
  EXPECT_EQ(l.GetItemState(2, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));

  // Returns the previous mark. It is -1 because SetItemState above selected rows without setting a
  // mark.
  EXPECT_EQ(l.SetSelectionMark(2), -1);
  l.DeleteItem(0);
  EXPECT_EQ(l.GetSelectionMark(), 1);  // moved with its row
  // Now the marked row itself goes, so the mark is cleared rather than passed to a neighbour.
  l.DeleteItem(1);
  EXPECT_EQ(l.GetSelectionMark(), -1);
}

TEST(ListEditing, SecondClickEditsACellReturnKeepsEscapeCancelsLeavingKeeps) {
  // The first click selects row 1 and the second opens the editor, which is control 500. Row 1
  // then stays selected, so a single click opens the cell in column 2. "focus" names whichever
  // control has the focus, here the editor.
  DlgSession session(
      L"dlg click 700 #1 1\n"
      L"dlg click 700 #1 1\n"
      L"dlg type 500 4.25\n"
      L"dlg key 500 Return\n"
      L"dlg click 700 #1 2\n"
      L"dlg type focus 9\n"
      L"dlg key focus Escape\n"
      L"dlg click 700 #1 2\n"
      L"dlg set 500 2.000\n"
      L"dlg focus 701\n"
      L"dlg click IDOK\n");
  TableDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK) << session.error();
  // One entry for each editor that ended: Return kept 4.25, Escape gave no text, and moving the
  // focus to 701 kept 2.000.
  EXPECT_EQ(dialog.log, (std::vector<std::wstring>{L"end 1,1 \"4.25\"", L"end 1,2 (none)", L"end 1,2 \"2.000\""}));
  // The editor shows beneath the list while it is open, and the row with its new text.
  EXPECT_TRUE(session.shows(L"    500 edit \"3.750\"")) << session.transcript();
  EXPECT_TRUE(session.shows(L"    *#1 0+100.000 | 4.25 | 2.000")) << session.transcript();
  EXPECT_TRUE(session.shows(L"    500 closed"));
}

TEST(ListEditing, AnEditorThatRefusesItsTextKeepsTheFocusAndScrollingEndsIt) {
  // The move to 701 makes the editor check "abc". It refuses and takes the focus back, so the next
  // line, addressed to "focus", still types into the editor and not into 701.
  DlgSession session(
      L"dlg click 700 #0 1\n"
      L"dlg click 700 #0 1\n"
      L"dlg set focus abc\n"
      L"dlg focus 701\n"
      L"dlg type focus 1.5\n"
      L"dlg scroll 700 0 17\n"
      L"dlg click IDOK\n");
  TableDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK) << WideToAnsi(session.error());
  // "abc" stays in the editor, selected, so typing replaces it; scrolling commits it.
  EXPECT_EQ(dialog.log, (std::vector<std::wstring>{L"end 0,1 \"1.5\""}));
  EXPECT_TRUE(session.shows(L"Widening table> dlg focus 701\n")) << WideToAnsi(session.transcript());
  // An editor closed by the refused text would show right after the focus line; this pins down
  // that it stayed open there.
  EXPECT_FALSE(session.shows(L"    500 closed\nWidening table> dlg type"));
  EXPECT_TRUE(session.shows(L"    500 edit \"1.5\""));
}

TEST(ListEditing, ClicksKeysDragAndContextMenuReachTheDialog) {
  std::wstring error;
  // Sets the user's decimal sign to a comma. The list goes on showing points, as in 4.000, while
  // copied rows carry commas, as in 4,000.
  ASSERT_TRUE(pwin::Registry::instance().loadText(
      L"[HKEY_CURRENT_USER\\Control Panel\\International]\n\"sDecimal\"=\",\"\n", L"t.reg", error));
  pwin::resetClipboard();
  // The point 5,40 lies in row 1, which covers 38 to 55. Menu items are chosen by text in either
  // case or by number. The right click on row 0 after Select all keeps the whole selection, so the
  // second copy holds three rows and the first only row 2.
  DlgSession session(
      L"dlg click 700 @5,40\n"
      L"dlg dblclick 700 #2 2\n"
      L"dlg select 700 0+000.000\n"
      L"dlg key 700 Down Down Up\n"
      L"dlg drag 700 #1\n"
      L"dlg rclick 700 #2\n"
      L"menu copy\n"
      L"clipboard\n"
      L"dlg rclick 700 #0\n"
      L"menu 32801\n"
      L"dlg rclick 700 #0 2\n"
      L"menu Copy\n"
      L"clipboard\n"
      L"dlg rclick 700 below\n"
      L"menu Deselect all\n"
      L"cancel\n");
  TableDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The registry is one instance for the whole process, so the comma has to be gone before another
  // test formats a number.
  pwin::Registry::instance().clear();
  EXPECT_FALSE(session.aborted()) << session.error();
  // The keys are recorded by their virtual key codes, 40 for Down and 38 for Up.
  EXPECT_EQ(dialog.log, (std::vector<std::wstring>{L"double click 2,2", L"key 40", L"key 40", L"key 38", L"drag 1"}));
  EXPECT_TRUE(session.shows(L"Menu: 32801 \"Select all\" | 32802 \"Copy\" | - | 32803 \"Deselect all\""));
  EXPECT_TRUE(session.shows(L"Clipboard: \"0+200,000 4,000 NULL\\n\""));
  EXPECT_TRUE(session.shows(L"Clipboard: \"0+000,000 3,500 3,250\\n0+100,000 3,750 3,250\\n0+200,000 4,000 NULL\\n\""))
      << session.transcript();
  // A selected row has an asterisk before its number, so the spaces in this text are part of the
  // check.
  EXPECT_TRUE(session.shows(L"     #2 0+200.000 | 4.000 | NULL"));  // deselected again
  pwin::resetClipboard();
}

TEST(ListEditing, LinesThatDoNotFitStopTheRun) {
  struct Case {
    const wchar_t* script;
    const wchar_t* error;
  };
  // Control 500 exists only while a cell editor is open, so typing into it fails here. The point
  // 400,10 is outside because the list is 315 pixels wide.
  const Case cases[] = {
      {L"dlg click 700 #3\n", L"control 700 (list view) has no row #3 (it has 3)"},
      // Not the row #1: a character beyond Latin-1 is no digit, whatever its low byte.
      {L"dlg click 700 #\u0131\n", L"control 700 (list view) has no row #\u0131"},
      {L"dlg click 700 #0 5\n", L"control 700 (list view) has no column 5"},
      {L"dlg key 700 Hyper\n", L"unknown key \"Hyper\" in Hyper"},
      {L"dlg rclick 700 #0\nmenu Paste\n", L"the menu has no item Paste"},
      // With no row selected the dialog greys Copy.
      {L"dlg rclick 700 below\nmenu copy\n", L"the menu item copy is disabled"},
      {L"dlg type 500 x\n", L"the dialog \"Widening table\" has no control 500"},
      {L"dlg click 700 @400,10\n", L"the point 400,10 is outside control 700 (list view)"},
      {L"dlg click 700 @4\n", L"dlg click takes a point as @x,y in pixels, not: @4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToAnsi(c.script));
    // Each case gets its own session and dialog, as a line that fails ends the run and leaves
    // nothing to continue with.
    DlgSession session(c.script);
    TableDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(session.aborted());
    // Only a part is compared, since the error also names the place of the line in the script.
    EXPECT_TRUE(contains(session.error(), c.error)) << WideToAnsi(session.error());
  }
}

namespace {

// A list with the list's own label editing.
class LabelDialog : public CDialog {
 public:
  LabelDialog() {
    pwin::DialogTemplate t = tabletest::tableTemplate();
    // The list is the first control of the template. The styles have to be added before
    // InitModalIndirect takes the template; without LVS_EDITLABELS the list opens no label editor.
    t.controls[0] = t.controls[0].withStyle(LVS_EDITLABELS | LVS_SINGLESEL);
    InitModalIndirect(t);
  }
  std::vector<std::wstring> log;
  bool refuse = false;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* l = static_cast<CListCtrl*>(GetDlgItem(tabletest::kTableId));
    l->InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    l->InsertItem(0, L"Sand");
    l->InsertItem(1, L"Clay");
    return TRUE;
  }
  // Here a result other than zero forbids the edit, the opposite sense of OnEnd, where TRUE
  // accepts the new text.
  void OnBegin(NMHDR* header, LRESULT* result) {
    log.push_back(L"begin " + std::wstring(reinterpret_cast<NMLVDISPINFO*>(header)->item.pszText));
    *result = refuse ? 1 : 0;
  }
  void OnEnd(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // A cancelled edit arrives with a null text, which must be tested before a string is made from
    // it.
    log.push_back(L"end " + (info->item.pszText ? std::wstring(info->item.pszText) : std::wstring(L"(none)")));
    *result = TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LabelDialog, CDialog)
  ON_NOTIFY(LVN_BEGINLABELEDIT, tabletest::kTableId, OnBegin)
  ON_NOTIFY(LVN_ENDLABELEDIT, tabletest::kTableId, OnEnd)
END_MESSAGE_MAP()

}  // namespace

TEST(ListLabels, TheListsOwnLabelEditAsksBeforeAndTellsAfter) {
  struct Case {
    const char* what;
    const wchar_t* script;
    bool refuse;
    std::vector<std::wstring> log;
    const wchar_t* row0;
  };
  // The refused case expects no "end" entry: an edit that never opened has nothing to report, and
  // the row keeps its text.
  const Case cases[] = {
      {"second click, Return keeps",
       L"dlg click 700 #0\ndlg click 700 #0\ndlg type focus Kies\ndlg key focus Return\n", false,
       {L"begin Sand", L"end Kies"}, L"*#0 Kies"},
      {"F2, Escape cancels", L"dlg select 700 #0\ndlg key 700 F2\ndlg type focus Kies\ndlg key focus Escape\n", false,
       {L"begin Sand", L"end (none)"}, L"*#0 Sand"},
      {"leaving keeps", L"dlg select 700 #0\ndlg key 700 F2\ndlg set focus Lehm\ndlg focus 701\n", false,
       {L"begin Sand", L"end Lehm"}, L"*#0 Lehm"},
      {"refused", L"dlg select 700 #0\ndlg key 700 F2\n", true, {L"begin Sand"}, L"*#0 Sand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // OK is clicked after every script, so even the refused case leaves the dialog with IDOK and
    // shows its final rows.
    DlgSession session(std::wstring(c.script) + L"dlg click IDOK\n");
    LabelDialog dialog;
    dialog.refuse = c.refuse;
    EXPECT_EQ(dialog.DoModal(), IDOK) << WideToAnsi(session.error());
    EXPECT_EQ(dialog.log, c.log);
    EXPECT_TRUE(session.shows(L"    " + std::wstring(c.row0))) << WideToAnsi(session.transcript());
  }
}

namespace {

// Rows drawn by the list's owner: 20 pixels high, the row's image and text.
class DrawnList : public CListCtrl {
 public:
  // Borrowed, not owned. It must be set before the first row is drawn, as DrawItem uses it
  // unchecked.
  CImageList* images = nullptr;

 protected:
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override { measure->itemHeight = 20; }
  // Fills the row first, as a later fill would cover the image and the text. The image is 16
  // pixels high in a row of 20, so an offset of 2 centres it, and the text starts at 18, two
  // pixels past the image.
  void DrawItem(LPDRAWITEMSTRUCT draw) override {
    CDC* dc = CDC::FromHandle(draw->hDC);
    CRect r(draw->rcItem);
    dc->FillSolidRect(&r, (draw->itemState & ODS_SELECTED) ? RGB(0, 0, 128) : RGB(255, 255, 255));
    images->Draw(dc, static_cast<int>(draw->itemID), CPoint(r.left, r.top + 2), ILD_TRANSPARENT);
    r.left += 18;
    dc->DrawText(GetItemText(static_cast<int>(draw->itemID), 0), &r, DT_SINGLELINE | DT_VCENTER);
  }
};

}  // namespace

TEST(ListDrawing, OwnerDrawnRowsAreMeasuredAndRecorded) {
  // Three 16 x 16 images side by side; cyan is the mask colour.
  std::vector<uint32_t> pixels(48 * 16, 0x00FF0000u);  // red: bytes blue, green, red, unused
  // The first four columns of each 16-pixel image turn cyan, which gives 4 * 16 = 64 transparent
  // pixels an image.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x)
      if (x % 16 < 4) pixels[static_cast<size_t>(y * 48 + x)] = 0x0000FFFFu;  // cyan
  CBitmap strip;
  ASSERT_TRUE(strip.CreateBitmap(48, 16, 1, 32, pixels.data()));
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0));
  // Add cuts the 48-pixel strip into images of the list's width and returns the index of the first
  // new one.
  EXPECT_EQ(images.Add(&strip, RGB(0, 255, 255)), 0);
  EXPECT_EQ(images.GetImageCount(), 3);
  EXPECT_EQ(pwui::transparentPixels(images, 1), 4 * 16);
  IMAGEINFO info;
  ASSERT_TRUE(images.GetImageInfo(2, &info));
  // Even the third image has its rectangle at 0,0: it is measured within its own bitmap and not at
  // 32 in a strip.
  EXPECT_EQ(CRect(info.rcImage), CRect(0, 0, 16, 16));
  EXPECT_NE(info.hbmMask, nullptr);

  CDialog dialog;
  pwin::DialogTemplate t = tabletest::tableTemplate();
  t.controls[0] = t.controls[0].withStyle(LVS_OWNERDRAWFIXED | WS_VISIBLE);
  t.style |= WS_VISIBLE;
  ASSERT_TRUE(dialog.CreateIndirect(t, nullptr));
  DrawnList list;
  list.images = &images;
  // The window exists already and only now gets this class. The height of 20 checked below shows
  // that MeasureItem is still asked after that.
  ASSERT_TRUE(list.SubclassDlgItem(tabletest::kTableId, &dialog));
  list.SetImageList(&images, LVSIL_SMALL);
  list.InsertColumn(0, L"Layer", LVCFMT_LEFT, 120);
  list.InsertItem(0, L"Sand");
  list.InsertItem(1, L"Clay");
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  CRect row;
  ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
  EXPECT_EQ(row.Height(), 20);
  list.SetRedraw(FALSE);
  list.RedrawWindow();
  EXPECT_TRUE(list.recordedDrawing().empty());  // nothing is drawn while redrawing is off
  list.SetRedraw(TRUE);
  list.RedrawWindow();
  // Row 0 covers 21 to 41 and row 1 covers 41 to 61, both as wide as the column's 120 pixels. Each
  // image is 2 below its row's top, at 23 and 43. Row 1 is selected, hence its dark blue fill.
  EXPECT_EQ(list.recordedDrawing(), (std::vector<std::wstring>{
                                        L"fill 0,21-120,41 #FFFFFF", L"image 0 at 0,23",
                                        L"text 18,21-120,41 \"Sand\" #000000", L"fill 0,41-120,61 #000080",
                                        L"image 1 at 0,43", L"text 18,41-120,61 \"Clay\" #000000"}));
  // Locals are destroyed in reverse order, the list before the dialog, so the window is released
  // from the object while both still exist.
  list.UnsubclassWindow();
}

TEST(ListImages, ABitmapResourceIsCutIntoImagesWithItsMaskColour) {
  CImageList images;
  // Only the image width of 4 is given; the height of 2 checked below comes from the bitmap.
  ASSERT_TRUE(images.Create(kRowImages, 4, 1, RGB(0, 255, 255)));
  EXPECT_EQ(images.GetImageCount(), 3);
  int cx = 0;
  int cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(images, &cx, &cy));
  EXPECT_EQ(cx, 4);
  EXPECT_EQ(cy, 2);
  // Each image has 4 * 2 = 8 pixels. The three counts differ, so images cut at the wrong place or
  // in the wrong order would be noticed.
  EXPECT_EQ(pwui::transparentPixels(images, 0), 4);
  EXPECT_EQ(pwui::transparentPixels(images, 1), 1);
  EXPECT_EQ(pwui::transparentPixels(images, 2), 7);
  CImageList unmasked;
  // CLR_NONE asks for no mask, so the same third image that had 7 transparent pixels now has none.
  ASSERT_TRUE(unmasked.Create(kRowImages, 4, 1, CLR_NONE));
  EXPECT_EQ(pwui::transparentPixels(unmasked, 2), 0);
  CImageList missing;
  EXPECT_FALSE(missing.Create(9999u, 4, 1, RGB(0, 255, 255)));
}

namespace {

// A table whose second column is chosen from a list: a drop-down list laid over the
// cell, whose choice the table takes when the list closes.
class ChoiceTable : public CListCtrl {
 public:
  std::vector<std::wstring> log;
  // Opens the list over one cell and remembers the cell for OnChoice, which runs later when the
  // user has chosen.
  void choose(int row, int column) {
    CRect cell;
    GetSubItemRect(row, column, LVIR_BOUNDS, cell);
    // The height given to a drop-down list at creation includes its opened part, so the cell's
    // height alone would leave no room for the items.
    cell.bottom += 80;
    // The one combo object serves every cell, so the window of an earlier choice must go before
    // Create can be called again.
    m_combo.DestroyWindow();
    // The table is the parent, so the combo's notifications come to this class. The id must match
    // the one in its message map.
    m_combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, cell, this, 4661);
    for (const wchar_t* c : {L"Sand", L"Clay", L"Gravel"}) m_combo.AddString(c);
    // Starting from -1 searches from the first item, so the list opens on the cell's present text.
    m_combo.SelectString(-1, GetItemText(row, column));
    m_combo.ShowDropDown();
    m_combo.SetFocus();
    m_row = row;
    m_column = column;
  }

 protected:
  // Stores the choice in the remembered cell and gives the focus back to the table, from which
  // choose took it.
  void OnChoice() {
    CString text;
    m_combo.GetWindowText(text);
    log.push_back(L"chose " + text.str());
    SetItemText(m_row, m_column, text);
    SetFocus();
  }
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox m_combo;
  int m_row = -1;
  int m_column = -1;
};

BEGIN_MESSAGE_MAP(ChoiceTable, CListCtrl)
  ON_CBN_SELENDOK(4661, OnChoice)
END_MESSAGE_MAP()

class ChoiceDialog : public CDialog {
 public:
  ChoiceDialog() { InitModalIndirect(tabletest::tableTemplate()); }
  ChoiceTable table;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The object has to be attached before the inserts below, which go through it to the
    // template's window.
    table.SubclassDlgItem(tabletest::kTableId, this);
    table.InsertColumn(0, L"Block", LVCFMT_LEFT, 90);
    table.InsertColumn(1, L"Layer", LVCFMT_LEFT, 90);
    table.InsertItem(0, L"RE85 Tree");
    table.SetItemText(0, 1, L"Clay");
    return TRUE;
  }
  void OnDoubleClick(NMHDR* header, LRESULT*) {
    const auto* nm = reinterpret_cast<NMITEMACTIVATE*>(header);
    // A double click outside the rows gives item -1, and only column 1 has a choice list.
    if (nm->iItem >= 0 && nm->iSubItem == 1) table.choose(nm->iItem, 1);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ChoiceDialog, CDialog)
  ON_NOTIFY(NM_DBLCLK, tabletest::kTableId, OnDoubleClick)
END_MESSAGE_MAP()

}  // namespace

TEST(ListEditing, AChoiceListOverACellIsFoundShownAndTakenByTheTable) {
  // The double click goes to the dialog, which calls choose; the next line addresses the new combo
  // by its id and matches "Gravel" without regard to case.
  DlgSession session(L"dlg dblclick 700 #0 1\ndlg select 4661 gravel\ndlg click IDOK\n");
  ChoiceDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK) << WideToAnsi(session.error());
  EXPECT_EQ(dialog.table.log, (std::vector<std::wstring>{L"chose Gravel"}));
  // Sorted, with the cell's text chosen at first.
  EXPECT_TRUE(session.shows(L"    4661 drop-down list \"Clay\" of [Clay | Gravel | Sand]"))
      << WideToAnsi(session.transcript());
  EXPECT_TRUE(session.shows(L"    *#0 RE85 Tree | Gravel"));
}

namespace {

// A list that always has the styles it needs, however its owner creates it.
class StyledList : public CListCtrl {
 public:
  int subclassed = 0;

 protected:
  // The styles are added to the structure before the base class sees it, while they can still
  // shape the window being created.
  BOOL PreCreateWindow(CREATESTRUCT& create) override {
    create.style |= LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED;
    return CListCtrl::PreCreateWindow(create);
  }
  void PreSubclassWindow() override { ++subclassed; }
};

}  // namespace

TEST(ListCreation, AClassAddsItsStylesBeforeCreationAndHearsOfSubclassing) {
  CDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(tabletest::tableTemplate(), nullptr));
  StyledList made;
  ASSERT_TRUE(made.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), &dialog, 4097));
  // The caller passed only WS_CHILD and WS_VISIBLE, so these bits can have come only from
  // PreCreateWindow. LVS_TYPEMASK isolates the view type.
  EXPECT_EQ(made.GetStyle() & (LVS_TYPEMASK | LVS_SINGLESEL | LVS_OWNERDRAWFIXED),
            LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED);
  // A window the object creates itself does not count as subclassed; binding to an existing one,
  // as below, counts once.
  EXPECT_EQ(made.subclassed, 0);
  EXPECT_EQ(dialog.GetDlgItem(4097), &made);
  StyledList bound;
  ASSERT_TRUE(bound.SubclassDlgItem(tabletest::kTableId, &dialog));
  EXPECT_EQ(bound.subclassed, 1);
  bound.UnsubclassWindow();
}

TEST(ListDrawing, RecordedCallsNameTheirColoursAlignmentAndPart) {
  CImageList images;
  ASSERT_TRUE(images.Create(kRowImages, 4, 1, RGB(0, 255, 255)));
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  pwui::beginRecording(dc);
  CPen pen(PS_SOLID, 1, RGB(198, 198, 198));
  CBrush brush(RGB(255, 255, 255));
  CPen* oldPen = dc.SelectObject(&pen);
  // The null brush leaves the inside unpainted, recorded as "hollow". The same rectangle is drawn
  // again with the white brush to show the difference.
  CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(3, 24, 14, 35);
  dc.SelectObject(&brush);
  dc.Rectangle(3, 24, 14, 35);
  CRect cell(156, 21, 244, 38);
  dc.DrawText(CString(L"0.000"), &cell, DT_SINGLELINE | DT_RIGHT);
  dc.DrawText(CString(L"Kies"), &cell, DT_SINGLELINE | DT_CENTER);
  EXPECT_TRUE(images.DrawEx(&dc, 2, CPoint(48, 55), CSize(3, 2), CLR_DEFAULT, CLR_DEFAULT, ILD_TRANSPARENT));
  // A width of zero draws nothing: the call fails and adds no line, so five lines remain for the
  // five calls that drew.
  EXPECT_FALSE(images.DrawEx(&dc, 2, CPoint(48, 55), CSize(0, 2), CLR_DEFAULT, CLR_DEFAULT, ILD_TRANSPARENT));
  // The pen and brush are destroyed before the device context, so the old objects are selected
  // back first.
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
  EXPECT_EQ(pwui::endRecording(dc), (std::vector<std::wstring>{
                                        L"rect 3,24-14,35 #C6C6C6 hollow", L"rect 3,24-14,35 #C6C6C6 #FFFFFF",
                                        L"text 156,21-244,38 \"0.000\" #000000 right",
                                        L"text 156,21-244,38 \"Kies\" #000000 centre", L"image 2 at 48,55 3x2"}));
}
