// Resizing through the input stream, and data exchange between members and controls.
#include <gtest/gtest.h>

#include <vector>

#include "dlg_session.h"
#include "dlg_templates.h"
#include "mfc/ui.h"

namespace {

// Widens only: the edit stretches and the button moves with the right edge.
class ResizeDialog : public CDialog {
 public:
  ResizeDialog() : CDialog(kResizeDialog) {}
  std::vector<UINT> sizeTypes;
  CRect editAt, buttonAt, okAt;
  // Starts at -1 so that a 0 in the test shows the size handler ran and counted no moves.
  int okMoves = -1;
  CRect opened;
  CSize minimum;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    GetClientRect(&m_last);
    opened = m_last;
    CRect outer;
    GetWindowRect(&outer);
    minimum = outer.Size();
    return TRUE;
  }
  // Equal minimum and maximum heights pin the height, while only the lower bound of the width is
  // set. A request for 288 x 400 therefore gives 288 x 161, and 100 x 100 gives 248 x 161.
  void OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize = POINT{minimum.cx, minimum.cy};
    info->ptMaxTrackSize.y = minimum.cy;
    info->ptMaxSize.y = minimum.cy;
  }
  void OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    sizeTypes.push_back(type);
    // Minimizing returns before m_last changes, so the following restore is measured against the
    // last real width and its difference is 0. Laying out for the minimized client would squeeze
    // the edit.
    if (type != SIZE_RESTORED && type != SIZE_MAXIMIZED) return;
    const int dw = cx - m_last.Width();
    // Each deferred call may return a different handle, so batch is reassigned every time. The 2
    // is the number of windows to be moved.
    HDWP batch = BeginDeferWindowPos(2);
    CRect r = rectOf(401);
    batch = DeferWindowPos(batch, GetDlgItem(401)->m_hWnd, nullptr, r.left, r.top, r.Width() + dw, r.Height(),
                           SWP_NOZORDER);
    r = rectOf(402);
    batch = DeferWindowPos(batch, GetDlgItem(402)->m_hWnd, nullptr, r.left + dw, r.top, r.Width(), r.Height(),
                           SWP_NOZORDER);
    // Nothing moves before the batch ends.
    EXPECT_EQ(rectOf(402), r);
    EndDeferWindowPos(batch);
    // Updated only after the moves, as the next difference is taken from it. Going from a client
    // width of 240 to 280 gives 40, and going back gives -40.
    m_last = CRect(0, 0, cx, cy);
    editAt = rectOf(401);
    buttonAt = rectOf(402);
    okAt = rectOf(IDOK);
    okMoves = pwui::windowCounts(GetDlgItem(IDOK)).moves;
  }
  // Window rectangles come in screen coordinates, while child windows are positioned in the client
  // coordinates of their parent, hence the conversion.
  CRect rectOf(int id) {
    CRect r;
    GetDlgItem(id)->GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  }
  DECLARE_MESSAGE_MAP()

 private:
  CRect m_last;
};

BEGIN_MESSAGE_MAP(ResizeDialog, CDialog)
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

class DdxDialog : public CDialog {
 public:
  DdxDialog() : CDialog(kDdxDialog) {}
  int count = 3;
  int solid = 1;
  // Zero-based position in the radio group that starts at 503, so 1 stands for 504.
  int choice = 1;
  CString layer = L"Layer B";
  double scale = 2.5;
  CEdit countEdit;
  bool memberBound = false;

 protected:
  // The items are added before the base call because that call runs the first data exchange, which
  // looks for the layer in the list. It also binds countEdit, so memberBound can be read only
  // afterwards.
  BOOL OnInitDialog() override {
    auto* layers = static_cast<CComboBox*>(GetDlgItem(505));
    layers->AddString(L"Layer B");
    layers->AddString(L"Layer A");
    CDialog::OnInitDialog();
    memberBound = GetDlgItem(501) == &countEdit;
    return TRUE;
  }
  // Runs in both directions, members to controls at the start and back on OK. The range check
  // directly follows the exchange of its own field, so a failure is tied to control 501. A failure
  // ends the exchange there, and the dialog stays open for another try.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 501, countEdit);
    DDX_Text(dx, 501, count);
    DDV_MinMaxInt(dx, count, 1, 10);
    DDX_Check(dx, 502, solid);
    DDX_Radio(dx, 503, choice);
    DDX_CBString(dx, 505, layer);
    DDX_Text(dx, 506, scale);
  }
};

}  // namespace

TEST(DlgLayout, ResizingKeepsTheLimitsTheDialogSets) {
  DlgSession session(
      L"dlg size 288 400\n"
      L"dlg size 100 100\n"
      L"dlg size min\n"
      L"dlg size restore\n"
      L"dlg size max\n"
      L"dlg click 1\n");
  ResizeDialog dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK) << session.transcript();
  // 160 x 80 dialog units with an 8-point font, a sizing frame and a caption.
  EXPECT_EQ(dlg.opened, CRect(0, 0, 240, 130));
  // The frame and caption add 8 x 31 to the client: 240 + 8 = 248 and 130 + 31 = 161.
  EXPECT_EQ(dlg.minimum, CSize(248, 161));
  EXPECT_EQ(dlg.sizeTypes, (std::vector<UINT>{SIZE_RESTORED, SIZE_RESTORED, SIZE_MINIMIZED, SIZE_RESTORED,
                                              SIZE_MAXIMIZED}));
  // Maximized: 1936 pixels wide outside, a client 1688 wider than at the start; the height stayed.
  EXPECT_EQ(dlg.editAt, CRect(8, 8, 158 + 1688, 28));
  EXPECT_EQ(dlg.buttonAt.left, 165 + 1688);
  EXPECT_EQ(dlg.okAt.left, 165);  // not anchored, never moved
  EXPECT_EQ(dlg.okMoves, 0);
}

TEST(DlgLayout, ADialogWithoutASizingFrameIsNotResized) {
  DlgSession session(L"dlg size 500 500\n");
  CDialog dlg(kDdxDialog);
  // The refused resize ends the dialog as cancelled, and the error names the script line that
  // caused it.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(session.error(), L"t.scr:1: the dialog \"Exchange\" cannot be resized");
}

TEST(DlgLayout, AWidthThatGrowsAndShrinksPutsControlsBack) {
  DlgSession session(L"dlg size 288 161\ndlg size 248 161\ndlg click 1\n");
  ResizeDialog dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.editAt, CRect(8, 8, 158, 28));
  EXPECT_EQ(dlg.buttonAt, CRect(165, 8, 225, 31));
}

TEST(DlgDataExchange, MembersGoIntoTheControlsAndComeBackChecked) {
  // The value 12x fails as an integer and 12 fails the range 1 to 10, so the first two clicks on
  // OK each bring a message box to answer. Only the third click, with 7, closes the dialog.
  DlgSession session(
      L"dlg set 501 12x\n"
      L"dlg click 1\n"
      L"msg ok\n"
      L"dlg set 501 12\n"
      L"dlg click 1\n"
      L"msg ok\n"
      L"dlg set 501 7\n"
      L"dlg check 502 0\n"
      L"dlg check 503 1\n"
      L"dlg set 505 New Layer\n"
      L"dlg set 506 1e3\n"
      L"dlg click 1\n");
  DdxDialog dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK) << session.transcript();
  EXPECT_TRUE(dlg.memberBound);
  EXPECT_EQ(dlg.countEdit.m_hWnd, nullptr);  // unbound when the dialog went
  EXPECT_EQ(dlg.count, 7);
  EXPECT_EQ(dlg.solid, 0);
  EXPECT_EQ(dlg.choice, 0);
  EXPECT_EQ(dlg.layer, L"New Layer");
  EXPECT_DOUBLE_EQ(dlg.scale, 1000.0);
  EXPECT_TRUE(session.shows(L"  501 edit \"3\"\n  502 check \"Solid\" = 1\n  503 radio \"A\" = 0\n"
                            L"  504 radio \"B\" = 1\n  505 combo \"Layer B\" of [Layer A | Layer B]\n"
                            L"  506 edit \"2.5\"\n"));
  EXPECT_TRUE(session.shows(L"Message box (warning): Please enter an integer.\n"));
  EXPECT_TRUE(session.shows(L"Message box (warning): Please enter an integer between 1 and 10.\n"));
}
