// Key strokes with scan codes, the dialog's own keys, pop-up menus answered from the
// input stream and the custom drawing a button is offered.
#include <gtest/gtest.h>

#include <array>

#include "dlg_session.h"
#include "mfc/ui.h"
#include "table_dialog.h"

namespace {

// Drives dialogs and menus with scripted keys, answers and mouse moves, then compares what the
// members collected with what the session reports. Where a test uses a script, its DlgSession is
// built before the modal call or menu that reads it. Key and mouse messages are observed in
// PreTranslateMessage, which then hands them to the base class so that the dialog still acts on
// them. The custom-draw tests attach a ThemedButton to the OK button and choose through its answer
// whether the default drawing follows.
constexpr UINT kScanX = 0x2D;
constexpr UINT kScanY = 0x15;
constexpr UINT kScanZ = 0x2C;

// Shows its hidden text once three keys are held down together, as told by the key
// messages' scan codes passing through the dialog.
class ChordDialog : public CDialog {
 public:
  ChordDialog() { InitModalIndirect(tabletest::tableTemplate()); }
  bool shown = false;
  std::vector<std::wstring> log;

  BOOL PreTranslateMessage(MSG* message) override {
    const UINT m = message->message;
    if (m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP) {
      // Bits 16 to 23 of lParam hold the scan code; the mask keeps the index within the 256
      // entries of m_down.
      const UINT scan = static_cast<UINT>((message->lParam >> 16) & 0xFF);
      // Bit 31 is clear on a press and set on a release, so repeats of a held key leave its entry
      // true.
      m_down[scan] = (message->lParam & (1L << 31)) == 0;
      // The Ctrl press itself is left out. Ctrl+Z logs wParam 90 and scan 44, which is 0x2C.
      if (m == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && message->wParam != VK_CONTROL)
        log.push_back(L"ctrl " + std::to_wstring(message->wParam) + L" scan " + std::to_wstring(scan));
      // Tested after the update above, so the third press itself completes the chord. Once shown
      // is set the text is not written again, and releasing the keys does not take it back.
      if (!shown && m_down[kScanX] && m_down[kScanY] && m_down[kScanZ]) {
        shown = true;
        SetDlgItemText(tabletest::kNoteId, L"credits");
      }
    }
    return CDialog::PreTranslateMessage(message);
  }

 private:
  std::array<bool, 256> m_down{};
};

}  // namespace

TEST(DlgKeys, ScanCodesReachTheDialogAndReturnAndEscapeEndIt) {
  struct Case {
    const char* what;
    const wchar_t* script;
    bool shown;
    INT_PTR result;
  };
  // In the first case X and Y are still down when Z is pressed; in the second each key is released
  // before the next, so the three entries are never true together.
  const Case cases[] = {
      {"three keys held together", L"dlg keydown 701 X\ndlg keydown 701 Y\ndlg key 701 Z\ndlg keyup 701 X\n"
                                   L"dlg keyup 701 Y\ndlg key 701 Return\n", true, IDOK},
      {"pressed one after the other", L"dlg key 701 X\ndlg key 701 Y\ndlg key 701 Z\ndlg key 701 Escape\n", false,
       IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DlgSession session(c.script);
    ChordDialog dialog;
    EXPECT_EQ(dialog.DoModal(), c.result) << WideToAnsi(session.error());
    EXPECT_EQ(dialog.shown, c.shown);
    EXPECT_EQ(session.shows(L"credits"), c.shown);
    // The low bit is the toggle state and may remain set after an odd number of presses; the two
    // sides are equal only if the down bit is clear.
    EXPECT_EQ(GetKeyState('X'), GetKeyState('X') & 1);  // no key stays down
  }
}

TEST(DlgKeys, ModifiersAreHeldWhileTheKeyGoesAndTypingFollowsTheKeys) {
  DlgSession session(L"dlg key 701 Ctrl+Z\ndlg type 701 x1,5\ndlg key 701 Back\ndlg click IDOK\n");
  ChordDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.log, (std::vector<std::wstring>{L"ctrl 90 scan 44"}));
  EXPECT_TRUE(session.shows(L"  701 edit \"x1,\"")) << WideToAnsi(session.transcript());
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST(DlgMenus, APopupMenuIsShownAndAnsweredByIdTextOrCancel) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  CMenu layers;
  layers.CreatePopupMenu();
  layers.AppendMenu(MF_STRING, 10, L"&Sand");
  layers.AppendMenu(MF_STRING | MF_GRAYED, 11, L"Clay");
  // Detach gives the handle up to the parent menu, so the destructor of layers does not destroy a
  // submenu that is still in use.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(layers.Detach()), L"&Layers");
  menu.AppendMenu(MF_STRING, 12, L"&Delete\tDel");
  menu.CheckMenuItem(12, MF_CHECKED);
  EXPECT_EQ(menu.GetMenuItemCount(), 2u);
  EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemID(1), 11u);
  struct Case {
    const wchar_t* answer;
    int chosen;
    bool aborted;
  };
  // Text answers match without regard to case, the & marker or the part after the tab. A disabled
  // item and a line that is no menu answer give 0 and abort the session, while cancel and an empty
  // line give 0 without aborting.
  const Case cases[] = {{L"menu 12", 12, false}, {L"menu sand", 10, false}, {L"menu Delete", 12, false},
                        {L"cancel", 0, false},   {L"", 0, false},           {L"menu clay", 0, true},
                        {L"dlg click 1", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToAnsi(c.answer));
    DlgSession session(std::wstring(c.answer) + L"\n");
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command, so 0 stands
    // for no choice.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), c.chosen);
    EXPECT_EQ(session.aborted(), c.aborted);
    EXPECT_TRUE(session.shows(L"Menu: \"Layers\" > [10 \"Sand\" | 11 \"Clay\" [disabled]] | 12 \"Delete\" [checked]"))
        << WideToAnsi(session.transcript());
  }
  // Position 0 is the whole Layers submenu, so its two items go with it and one entry remains.
  EXPECT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
  EXPECT_EQ(menu.GetMenuItemCount(), 1u);
}

namespace {

// A button that is told when it is drawn and may draw itself.
class ThemedButton : public CButton {
 public:
  std::vector<DWORD> stages;
  UINT itemState = 0;
  LRESULT answer = CDRF_DODEFAULT;
  int paints = 0;

 protected:
  // The chosen answer and the fill apply to the paint stage only; any other stage gets the default
  // reply. itemState is overwritten on each call, so it holds the state seen at the last stage.
  void OnCustomDraw(NMHDR* header, LRESULT* result) {
    const auto* nm = reinterpret_cast<NMCUSTOMDRAW*>(header);
    stages.push_back(nm->dwDrawStage);
    itemState = nm->uItemState;
    if (nm->dwDrawStage == CDDS_PREPAINT && answer == CDRF_SKIPDEFAULT)
      CDC::FromHandle(nm->hdc)->FillSolidRect(&nm->rc, (nm->uItemState & CDIS_HOT) ? RGB(0, 0, 255) : RGB(0, 0, 128));
    *result = nm->dwDrawStage == CDDS_PREPAINT ? answer : CDRF_DODEFAULT;
  }
  // Default passes the message on to the button's own painting. The count stays 0 when the
  // custom-draw answer skips the default.
  void OnPaint() {
    ++paints;
    Default();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ThemedButton, CButton)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
  ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

TEST(DlgCustomDraw, AButtonIsOfferedItsDrawingBeforeEraseAndPaint) {
  // There is no visual-styles library: a button that would draw with it takes its fallback.
  EXPECT_EQ(LoadLibrary(L"UxTheme.dll"), nullptr);
  for (const LRESULT answer : {CDRF_DODEFAULT, CDRF_SKIPDEFAULT}) {
    SCOPED_TRACE(answer);
    CDialog dialog;
    pwin::DialogTemplate t = tabletest::tableTemplate();
    t.style |= WS_VISIBLE;
    ASSERT_TRUE(dialog.CreateIndirect(t, nullptr));
    ThemedButton button;
    button.answer = answer;
    ASSERT_TRUE(button.SubclassDlgItem(IDOK, &dialog));
    button.RedrawWindow();
    EXPECT_EQ(button.stages, (std::vector<DWORD>{CDDS_PREERASE, CDDS_PREPAINT}));
    EXPECT_EQ(button.itemState & CDIS_DEFAULT, CDIS_DEFAULT);
    EXPECT_EQ(button.paints, answer == CDRF_SKIPDEFAULT ? 0 : 1);
    // The button object is destroyed before the dialog, so it lets go of the control while the
    // window still exists.
    button.UnsubclassWindow();
  }
}

namespace {

// The table dialog with its OK button drawn by the test.
class HoverDialog : public CDialog {
 public:
  HoverDialog() { InitModalIndirect(tabletest::tableTemplate()); }
  ThemedButton ok;
  std::vector<UINT> hot;  // CDIS_HOT of each time the button was drawn

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Set before subclassing, so the first drawing through this object already uses the fill.
    ok.answer = CDRF_SKIPDEFAULT;
    ok.SubclassDlgItem(IDOK, this);
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* message) override {
    // Filtered by window: the hover over IDCANCEL is not kept, so three hovers leave two entries.
    if (message->message == WM_MOUSEMOVE && message->hwnd == ok.m_hWnd) moves.push_back(message->lParam);
    return CDialog::PreTranslateMessage(message);
  }

 public:
  std::vector<LPARAM> moves;
};

}  // namespace

TEST(DlgCustomDraw, AButtonUnderTheMouseIsDrawnHotAndWhatItDrawsIsRecorded) {
  DlgSession session(L"dlg hover IDOK\ndlg hover IDOK @3,4\ndlg hover IDCANCEL\ncancel\n");
  HoverDialog dialog;
  pwui::DrawingLog log;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << WideToAnsi(session.error());
  // The move reaches the dialog's PreTranslateMessage with its point in the button.
  ASSERT_EQ(dialog.moves.size(), 2u);
  EXPECT_EQ(dialog.moves[1], MAKELPARAM(3, 4));
  // Drawn when shown, hot when the mouse came, plain again when it left.
  std::vector<std::wstring> fills;
  // Keeps the text from the last space of a paint's last line, so "fill 0,0-75,23 #000080" gives "
  // #000080" with its space.
  for (const auto& paint : log.paints())
    if (paint.id == IDOK && !paint.lines.empty()) fills.push_back(paint.lines.back().substr(paint.lines.back().rfind(L' ')));
  EXPECT_EQ(fills, (std::vector<std::wstring>{L" #000080", L" #0000FF", L" #000080"}));
  EXPECT_EQ(log.lastPaint(IDOK), (std::vector<std::wstring>{L"fill 0,0-75,23 #000080"}));
}
