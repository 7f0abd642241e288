// Lists, combo boxes and tooltips through their class interfaces.
#include <gtest/gtest.h>

#include "dlg_session.h"
#include "dlg_templates.h"
#include "mfc/ui.h"

namespace {

// A modeless host for the controls of the lists template.
class DlgLists : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dialog.Create(kListDialog, nullptr)); }
  CComboBox& sortedList() { return *static_cast<CComboBox*>(m_dialog.GetDlgItem(601)); }
  CComboBox& editCombo() { return *static_cast<CComboBox*>(m_dialog.GetDlgItem(602)); }
  CListBox& multiList() { return *static_cast<CListBox*>(m_dialog.GetDlgItem(603)); }
  CListBox& singleList() { return *static_cast<CListBox*>(m_dialog.GetDlgItem(604)); }
  CDialog m_dialog;
};

// Reports what a user typed into the edit field of a combo box.
class LimitDialog : public CDialog {
 public:
  LimitDialog() : CDialog(kListDialog) {}
  CString typed;
  int selection = 0;

 protected:
  BOOL OnInitDialog() override {
    auto* c = static_cast<CComboBox*>(GetDlgItem(602));
    c->AddString(L"PV1");
    c->SetCurSel(0);
    c->LimitText(5);
    return CDialog::OnInitDialog();
  }
  void OnEditChange() {
    auto* c = static_cast<CComboBox*>(GetDlgItem(602));
    c->GetWindowText(typed);
    selection = c->GetCurSel();
  }
  DECLARE_MESSAGE_MAP()
};

// A static that paints itself in one colour, told so by its parent's control-colour
// message reflected back to it.
class Swatch : public CStatic {
 public:
  void SetColor(COLORREF colour) {
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(colour);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }

 protected:
  HBRUSH CtlColor(CDC* dc, UINT) {
    LOGBRUSH lb;
    m_brush.GetLogBrush(&lb);
    dc->SetBkColor(lb.lbColor);
    return m_brush;
  }
  DECLARE_MESSAGE_MAP()

 private:
  CBrush m_brush{RGB(0, 0, 0)};
};

BEGIN_MESSAGE_MAP(Swatch, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(LimitDialog, CDialog)
  ON_CBN_EDITCHANGE(602, OnEditChange)
END_MESSAGE_MAP()

}  // namespace

TEST_F(DlgLists, SortedComboKeepsItsOrderAndItemData) {
  CComboBox& c = sortedList();
  for (const wchar_t* s : {L"beta", L"Alpha", L"gamma"}) c.SetItemData(c.AddString(s), s[0]);
  // Inserted after the items it equals when case is ignored.
  EXPECT_EQ(c.AddString(L"ALPHA"), 1);
  EXPECT_EQ(c.AddString(L"alpha2"), 2);
  CString text;
  c.GetLBText(0, text);
  EXPECT_EQ(text, L"Alpha");
  EXPECT_EQ(c.GetItemData(0), static_cast<DWORD_PTR>(L'A'));  // data moved with its item
  EXPECT_EQ(c.GetItemData(3), static_cast<DWORD_PTR>(L'b'));
  EXPECT_EQ(c.GetCount(), 5);
}

TEST_F(DlgLists, SearchesIgnoreCaseStartAfterAnItemAndWrapAround) {
  CComboBox& c = sortedList();
  for (const wchar_t* s : {L"Alpha", L"alpha2", L"beta", L"gamma"}) c.AddString(s);
  struct Case {
    const char* what;
    int result;
    int expected;
  };
  const Case cases[] = {
      {"prefix from the top", c.FindString(-1, L"AL"), 0},
      {"prefix after the first", c.FindString(0, L"al"), 1},
      {"prefix wraps around", c.FindString(1, L"alpha"), 0},
      {"whole item ignoring case", c.FindStringExact(-1, L"ALPHA2"), 1},
      {"part is not whole", c.FindStringExact(-1, L"alp"), CB_ERR},
      {"start past the end is the top", c.FindStringExact(9, L"gamma"), 3},
      {"no such prefix", c.FindString(-1, L"delta"), CB_ERR},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(k.result, k.expected);
  }
  EXPECT_EQ(c.SelectString(-1, L"g"), 3);
  EXPECT_EQ(c.SelectString(-1, L"zz"), CB_ERR);
  EXPECT_EQ(c.GetCurSel(), 3);  // a failed selection leaves it
  CString shown;
  c.GetWindowText(shown);
  EXPECT_EQ(shown, L"gamma");  // a drop-down list reads as its selected item
  c.SetWindowText(L"BETA");    // selects the item it names
  EXPECT_EQ(c.GetCurSel(), 2);
  EXPECT_EQ(c.SetCurSel(9), CB_ERR);
  EXPECT_EQ(c.GetCurSel(), CB_ERR);
  c.GetWindowText(shown);
  EXPECT_EQ(shown, L"");
}

TEST_F(DlgLists, DropDownWidthFollowsTheWidestItemByTheDialogFont) {
  CComboBox& c = sortedList();
  EXPECT_EQ(c.GetDroppedWidth(), 180);  // the control's own width until one is set
  c.AddString(L"Layer");
  c.AddString(L"Longest layer name");
  // The measuring a drop-down widening does: widest item, plus an average character.
  CDC* dc = c.GetDC();
  CFont* old = dc->SelectObject(c.GetFont());
  TEXTMETRIC tm;
  dc->GetTextMetrics(&tm);
  int widest = 0;
  for (int i = 0; i < c.GetCount(); ++i) {
    CString item;
    c.GetLBText(i, item);
    widest = std::max<int>(widest, dc->GetTextExtent(item).cx + tm.tmAveCharWidth);
  }
  dc->SelectObject(old);
  c.ReleaseDC(dc);
  EXPECT_EQ(widest, 18 * 6 + 6);
  c.SetDroppedWidth(widest + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(c.GetDroppedWidth(), 114 + 4 + 17);
}

TEST_F(DlgLists, EditFieldOfAComboShowsTheSelectionOrItsOwnText) {
  CComboBox& c = editCombo();
  c.AddString(L"PV1");
  c.AddString(L"PV2");
  c.SetCurSel(1);
  CString text;
  c.GetWindowText(text);
  EXPECT_EQ(text, L"PV2");
  c.SetWindowText(L"new view");
  c.GetWindowText(text);
  EXPECT_EQ(text, L"new view");
  c.ResetContent();
  EXPECT_EQ(c.GetWindowTextLength(), 0);
}

TEST_F(DlgLists, ListBoxesSelectOneOrMany) {
  CListBox& many = multiList();
  for (const wchar_t* s : {L"K2", L"k1", L"K3"}) many.AddString(s);
  CString first;
  many.GetText(0, first);
  EXPECT_EQ(first, L"k1");
  EXPECT_EQ(many.SetCurSel(0), LB_ERR);  // not for a multiple selection
  many.SetSel(2);
  many.SetSel(0);
  EXPECT_EQ(many.GetSelCount(), 2);
  int items[4];
  ASSERT_EQ(many.GetSelItems(4, items), 2);
  EXPECT_EQ(items[0], 0);
  EXPECT_EQ(items[1], 2);
  many.SetSel(-1, FALSE);
  EXPECT_EQ(many.GetSelCount(), 0);

  CListBox& one = singleList();
  for (const wchar_t* s : {L"K2", L"K1"}) one.AddString(s);  // unsorted
  EXPECT_EQ(one.SetSel(0), LB_ERR);                         // not for a single selection
  EXPECT_EQ(one.SelectString(-1, L"k1"), 1);
  EXPECT_EQ(one.GetCurSel(), 1);
  one.DeleteString(1);
  EXPECT_EQ(one.GetCurSel(), LB_ERR);
}

TEST_F(DlgLists, TooltipsKeepTheirTextsAndGoWithTheirOwner) {
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&m_dialog, TTS_ALWAYSTIP | TTS_NOPREFIX));
  tips.Activate(TRUE);
  tips.AddTool(&sortedList(), L"");
  tips.UpdateTipText(L"Site A", &sortedList());
  tips.UpdateTipText(L"not registered", &singleList());
  CString text;
  tips.GetText(text, &sortedList());
  EXPECT_EQ(text, L"Site A");
  tips.GetText(text, &singleList());
  EXPECT_EQ(text, L"");
  EXPECT_EQ(tips.GetToolCount(), 1);
  m_dialog.DestroyWindow();
  EXPECT_FALSE(IsWindow(tips.m_hWnd));
  EXPECT_EQ(tips.m_hWnd, nullptr);
}

TEST_F(DlgLists, AControlPaintsWithTheBrushItsOwnColourHandlingGives) {
  Swatch swatch;
  ASSERT_TRUE(swatch.Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 20, 10), &m_dialog, 213));
  m_dialog.ShowWindow(SW_SHOW);
  const int paints = pwui::windowCounts(&swatch).paints;
  swatch.SetColor(RGB(255, 0, 0));
  COLORREF painted = 0;
  ASSERT_TRUE(pwui::paintedBackground(&swatch, painted));
  EXPECT_EQ(painted, RGB(255, 0, 0));
  EXPECT_EQ(pwui::windowCounts(&swatch).paints, paints + 1);  // at once, not later
  // Without a handler of its own a static takes the face colour.
  CStatic plain;
  plain.Create(L"x", WS_CHILD | WS_VISIBLE, CRect(0, 20, 20, 30), &m_dialog);
  plain.UpdateWindow();
  ASSERT_TRUE(pwui::paintedBackground(&plain, painted));
  EXPECT_EQ(painted, GetSysColor(COLOR_BTNFACE));
}

namespace {

// Paints its left half red and the rest in the face colour.
class HalfRed : public CWnd {
 public:
  int paints = 0;

 protected:
  void OnPaint() {
    CPaintDC dc(this);
    ++paints;
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(0, 0, client.Width() / 2, client.Height(), RGB(255, 0, 0));
    CBrush face(GetSysColor(COLOR_BTNFACE));
    CRect rest(client.Width() / 2, 0, client.right, client.bottom);
    dc.FillRect(&rest, &face);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HalfRed, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

TEST_F(DlgLists, AWindowPaintsOnItsOwnSurfaceWhereItsPixelsAreRead) {
  HalfRed half;
  ASSERT_TRUE(half.Create(L"HalfRed", L"", WS_CHILD | WS_VISIBLE, CRect(5, 5, 25, 15), &m_dialog, 300));
  EXPECT_EQ(pwui::clientPixel(&half, 0, 0), CLR_INVALID);  // not given a context yet
  m_dialog.ShowWindow(SW_SHOW);
  half.UpdateWindow();
  ASSERT_EQ(half.paints, 1);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(pwui::clientPixel(&half, 9, 9), RGB(255, 0, 0));
  EXPECT_EQ(pwui::clientPixel(&half, 10, 0), face);
  EXPECT_EQ(pwui::clientPixel(&half, 20, 0), CLR_INVALID);  // client coordinates, 20 x 10
  // The surface follows the size; the paint after the move covers the new part.
  half.MoveWindow(5, 5, 40, 10);
  half.UpdateWindow();
  EXPECT_EQ(half.paints, 2);
  EXPECT_EQ(pwui::clientPixel(&half, 19, 0), RGB(255, 0, 0));
  EXPECT_EQ(pwui::clientPixel(&half, 39, 9), face);
  // A context outside the paint paints on the same surface.
  {
    CClientDC dc(&half);
    dc.SetPixel(39, 9, RGB(0, 0, 255));
  }
  EXPECT_EQ(pwui::clientPixel(&half, 39, 9), RGB(0, 0, 255));
  // Outside a paint, BeginPaint gives a context of its own that EndPaint deletes.
  PAINTSTRUCT paint;
  HDC own = BeginPaint(half.m_hWnd, &paint);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(GetPixel(own, 39, 9), RGB(0, 0, 255));
  EXPECT_TRUE(EndPaint(half.m_hWnd, &paint));
  EXPECT_EQ(GetPixel(own, 39, 9), CLR_INVALID);
}

TEST(DlgControls, TypedTextKeepsToTheLimitAndClearsAComboSelection) {
  DlgSession session(L"dlg set 602 a new name\ncancel\n");
  LimitDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(session.aborted());
  EXPECT_EQ(dlg.typed, L"a new");
  EXPECT_EQ(dlg.selection, CB_ERR);
}

namespace {

// A dialog that relays the mouse moves over its controls to its tooltip.
class TipDialog : public CDialog {
 public:
  TipDialog() : CDialog(kListDialog) {}
  CToolTipCtrl tips;
  std::vector<std::wstring> shown;  // the tip's text after each move, "-" when hidden

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    tips.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    tips.Activate(TRUE);
    tips.AddTool(GetDlgItem(601), L"");
    tips.AddTool(GetDlgItem(602), L"");
    tips.UpdateTipText(L"Site A", GetDlgItem(601));
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* message) override {
    if (message->message == WM_MOUSEMOVE) {
      tips.RelayEvent(message);
      CString text;
      tips.GetWindowText(text);
      shown.push_back(tips.IsWindowVisible() ? text.str() : L"-");
    }
    return CDialog::PreTranslateMessage(message);
  }
};

}  // namespace

TEST(DlgTooltips, ARelayedMoveOverAToolPopsItsTextUp) {
  // Over the list with a text; over the combo box with none; over a control that is no
  // tool; back over the list.
  DlgSession session(L"dlg hover 601\ndlg hover 602\ndlg hover 601\ndlg hover 604\ndlg hover 601\ncancel\n");
  TipDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << WideToAnsi(session.error());
  EXPECT_EQ(dialog.shown, (std::vector<std::wstring>{L"Site A", L"-", L"Site A", L"-", L"Site A"}));
  // Each time it pops up, once.
  const std::wstring& t = session.transcript();
  size_t count = 0;
  for (size_t at = t.find(L"Tooltip: \"Site A\""); at != std::wstring::npos; at = t.find(L"Tooltip: \"Site A\"", at + 1))
    ++count;
  EXPECT_EQ(count, 3u) << WideToAnsi(t);
}

TEST_F(DlgLists, ATooltipShowsTheNewTextOfItsShownToolAndNothingWhenInactive) {
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&m_dialog, TTS_ALWAYSTIP | TTS_NOPREFIX));
  tips.AddTool(&sortedList(), L"Site A");
  MSG move{};
  move.hwnd = sortedList().m_hWnd;
  move.message = WM_MOUSEMOVE;
  tips.RelayEvent(&move);
  EXPECT_TRUE(tips.IsWindowVisible());
  tips.UpdateTipText(L"Site B", &sortedList());
  CString text;
  tips.GetWindowText(text);
  EXPECT_EQ(text, L"Site B");
  MSG press = move;
  press.message = WM_LBUTTONDOWN;
  tips.RelayEvent(&press);
  EXPECT_FALSE(tips.IsWindowVisible());
  tips.Activate(FALSE);
  tips.RelayEvent(&move);
  EXPECT_FALSE(tips.IsWindowVisible());
  tips.Activate(TRUE);
  tips.RelayEvent(&move);
  EXPECT_TRUE(tips.IsWindowVisible());
  tips.Pop();
  EXPECT_FALSE(tips.IsWindowVisible());
}
