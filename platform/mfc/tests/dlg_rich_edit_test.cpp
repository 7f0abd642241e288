// The rich-edit control: face, text and coloured spans in the transcript, and copying
// to the clipboard.
#include <gtest/gtest.h>

#include "dlg_session.h"
#include "mfc/ui.h"

namespace {

constexpr int kReportId = 269;
constexpr int kCopyId = 224;

// A report shown with coloured spans; Copy copies the selection, or all of the text
// when nothing is selected, leaving the selection as it was.
class ReportDialog : public CDialog {
 public:
  ReportDialog() {
    using namespace pwin::ctl;
    pwin::DialogTemplate t;
    t.name = L"REPORT";
    t.caption = L"Report";
    t.font = L"Sans Serif";
    t.cx = 300;
    t.cy = 160;
    const DWORD style = ES_MULTILINE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP;
    t.controls = {custom(kReportId, L"RichEdit20W", L"", style, 5, 5, 290, 130),
                  pushButton(kCopyId, L"Copy to Clipboard", 5, 140, 80, 14),
                  defPushButton(IDOK, L"OK", 245, 140, 50, 14)};
    InitModalIndirect(t);
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* report = static_cast<CRichEditCtrl*>(GetDlgItem(kReportId));
    CHARFORMAT face;
    face.dwMask = CFM_FACE;
    wcscpy(face.szFaceName, L"Courier");
    report->SetDefaultCharFormat(face);
    report->SetWindowText(L"Axis 1\r\nRadius 250 m\r\nOK\r\n");
    const long spans[][3] = {{0, 6, RGB(255, 0, 0)}, {14, 20, RGB(0, 128, 0)}, {16, 18, RGB(0, 0, 255)}};
    for (const auto& s : spans) {
      report->SetSel(s[0], s[1]);
      CHARFORMAT colour;
      colour.dwMask = CFM_COLOR;
      colour.crTextColor = static_cast<COLORREF>(s[2]);
      report->SetSelectionCharFormat(colour);
    }
    report->SetSel(0, 0);
    return TRUE;
  }
  void OnCopy() {
    auto* report = static_cast<CRichEditCtrl*>(GetDlgItem(kReportId));
    long start = 0;
    long end = 0;
    report->GetSel(start, end);
    if (start == end) {
      report->SetSel(0, report->GetTextLength());
      report->Copy();
      report->SetSel(start, end);
    } else {
      report->Copy();
    }
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReportDialog, CDialog)
  ON_BN_CLICKED(kCopyId, OnCopy)
END_MESSAGE_MAP()

}  // namespace

TEST(DlgRichEdit, TheTranscriptShowsTheTextAndItsColouredSpans) {
  pwin::resetClipboard();
  ASSERT_TRUE(AfxInitRichEdit2());
  DlgSession session(
      L"dlg click 224\n"
      L"clipboard\n"
      L"dlg select 269 7 13\n"
      L"dlg key 269 Ctrl+C\n"
      L"clipboard\n"
      L"dlg select 269 9 -1\n"
      L"dlg click 224\n"
      L"clipboard\n"
      L"dlg click IDOK\n");
  ReportDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK) << WideToAnsi(session.error());
  EXPECT_TRUE(session.shows(
      L"  269 rich edit \"Courier\" \"Axis 1\\nRadius 250 m\\nOK\\n\" colours [0-6 #FF0000 | 14-16 #008000 | "
      L"16-18 #0000FF | 18-20 #008000]"))
      << WideToAnsi(session.transcript());
  // Nothing selected: all of it; a selection: that part; line ends as the clipboard has them.
  EXPECT_TRUE(session.shows(L"Clipboard: \"Axis 1\\nRadius 250 m\\nOK\\n\""));
  EXPECT_TRUE(session.shows(L"Clipboard: \"Radius\""));
  EXPECT_TRUE(session.shows(L"Clipboard: \"dius 250 m\\nOK\\n\""));
  pwin::resetClipboard();
}

TEST(DlgRichEdit, ColoursFollowTheTextAsItIsReplaced) {
  CDialog host;
  pwin::DialogTemplate t;
  t.caption = L"Host";
  t.cx = 100;
  t.cy = 50;
  ASSERT_TRUE(host.CreateIndirect(t, nullptr));
  CRichEditCtrl edit;
  ASSERT_TRUE(edit.Create(ES_MULTILINE | WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), &host, 5));
  edit.SetWindowText(L"abcdef");
  edit.SetSel(2, 4);
  CHARFORMAT red;
  red.dwMask = CFM_COLOR;
  red.crTextColor = RGB(255, 0, 0);
  edit.SetSelectionCharFormat(red);
  edit.SetSel(0, 1);
  edit.ReplaceSel(L"XYZ");  // three characters where one was: the red moves on by two
  EXPECT_EQ(edit.colourAt(3), 0u);
  EXPECT_EQ(edit.colourAt(4), RGB(255, 0, 0));
  EXPECT_EQ(edit.colourAt(5), RGB(255, 0, 0));
  EXPECT_EQ(edit.colourAt(6), 0u);
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, L"XYZbcdef");
  edit.SetSel(4, 6);
  EXPECT_EQ(edit.GetSelText(), L"cd");
  edit.SetWindowText(L"new");  // a new text starts in the default colour
  EXPECT_EQ(edit.colourAt(0), 0u);
  EXPECT_EQ(edit.GetTextLength(), 3);
}
