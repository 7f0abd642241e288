// The tree grid through a user's clicks and keys on a modal dialog: expand boxes, the
// editors each kind of cell opens, Return and the arrow keys, Delete and the keypad,
// double clicks and scrolling. The sample grid is that of grid_fixture.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_fixture.h"
#include "mfc/tests/dlg_session.h"

using namespace vol;
using gridtest::ScriptedGridDialog;
using Session = DlgSession;

namespace {

// What the transcript shows after a script line, up to the next line.
std::wstring echo(const Session& s, const std::wstring& line, int occurrence = 0) {
  const std::wstring prompt = L"Grid> " + line + L"\n";
  size_t at = s.transcript().find(prompt);
  for (int i = 0; i < occurrence && at != std::wstring::npos; ++i) at = s.transcript().find(prompt, at + 1);
  if (at == std::wstring::npos) return L"<no line " + line + L">";
  at += prompt.size();
  const size_t end = s.transcript().find(L"Grid> ", at);
  return s.transcript().substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
}

bool has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

std::string narrow(const std::wstring& text) { return WideToUtf8(text); }

const wchar_t kAllRows[] =
    L"     #0 Materialien | \n     #1 Damm | \n     #2 Boden | Untere\n     #3 Schuettung | Obere\n"
    L"     #4 Kies | 0.000\n     #5 Decke | \n";

TEST(SuperGridInput, ABoxToggles_ALockedRowAndTheEmptyAreaSelectNothing) {
  Session s(L"dlg click 4097 @24,46\ndlg click 4097 @24,46\n"
            L"dlg click 4097 Decke\ndlg click 4097 below\n"
            L"dlg click 4097 Kies\ndlg click 4097 below\ndlg click 4097 Decke\ncancel\n");
  ScriptedGridDialog d;
  EXPECT_EQ(d.DoModal(), IDCANCEL) << narrow(s.error());
  // Damm's box (centred at 24,46) folds and unfolds it; no row is selected by it.
  EXPECT_EQ(echo(s, L"dlg click 4097 @24,46"),
            L"  4097 list view [Name | Rolle] 4 rows\n     #0 Materialien | \n     #1 Damm | \n     #2 Kies | 0.000\n"
            L"     #3 Decke | \n");
  EXPECT_EQ(echo(s, L"dlg click 4097 @24,46", 1), std::wstring(L"  4097 list view [Name | Rolle] 6 rows\n") + kAllRows);
  for (const wchar_t* line : {L"dlg click 4097 Decke", L"dlg click 4097 below"}) EXPECT_EQ(echo(s, line), L"") << narrow(line);
  EXPECT_TRUE(has(echo(s, L"dlg click 4097 Kies"), L"    *#4 Kies | 0.000"));
  EXPECT_EQ(echo(s, L"dlg click 4097 below", 1), L"");
  EXPECT_EQ(echo(s, L"dlg click 4097 Decke", 1), L"");
}

TEST(SuperGridInput, EachCellOpensItsEditor) {
  Session s(
      // Text: the first click selects, the second opens the editor over the label.
      L"dlg click 4097 Damm\ndlg click 4097 Damm\ndlg click IDC_CHECK\ndlg set 4659 Dammkern\ndlg focus IDC_NAME\n"
      L"dlg click 4097 Materialien\ndlg click 4097 Materialien\ndlg click IDC_CHECK\ndlg key 4659 Escape\n"
      // A choice opens at once, dropped down, on the cell's text.
      L"dlg click 4097 Boden 1\ndlg click IDC_CHECK\ndlg select 4661 Links\ndlg focus IDC_NAME\n"
      // A number on the second click, over the cell; it keeps the focus until it holds one.
      L"dlg click 4097 Kies 1\ndlg click 4097 Kies 1\ndlg click IDC_CHECK\ndlg set 4659 abc\ndlg focus IDC_NAME\n"
      L"dlg set 4659 2.5\ndlg focus IDC_NAME\ncancel\n");
  ScriptedGridDialog d;
  std::vector<CRect> editors;
  d.check = [&](CSuperGridCtrl& g) {
    CWnd* editor = g.GetDlgItem(4659) != nullptr ? g.GetDlgItem(4659) : g.GetDlgItem(4661);
    ASSERT_NE(editor, nullptr);
    CRect r;
    editor->GetWindowRect(&r);
    g.ScreenToClient(&r);
    editors.push_back(r);
  };
  EXPECT_EQ(d.DoModal(), IDCANCEL) << narrow(s.error());
  EXPECT_FALSE(has(echo(s, L"dlg click 4097 Damm"), L"4659"));
  EXPECT_TRUE(has(echo(s, L"dlg click 4097 Damm", 1), L"4659 edit \"Damm\""));
  EXPECT_TRUE(has(echo(s, L"dlg click 4097 Boden 1"), L"4661 drop-down list \"Untere\" of [Untere | Obere | Links | Rechts]"))
      << narrow(s.transcript());
  EXPECT_TRUE(has(echo(s, L"dlg click 4097 Kies 1", 1), L"4659 edit \"0.000\""));
  // "abc" is no number: the editor stays open.
  EXPECT_EQ(echo(s, L"dlg focus IDC_NAME", 2), L"") << narrow(s.transcript());
  EXPECT_EQ(d.edits, (std::vector<std::wstring>{L"1,0=Dammkern", L"0,0 cancelled", L"2,1=Links", L"4,1=2.500"}));
  EXPECT_TRUE(has(s.transcript(), L"#1 Dammkern | \n     #2 Boden | Links\n"));
  // Over the label of Damm moved left by 3; of the top row by the image and 7; the
  // choice over its cell, room for 11 rows below it; the number over its cell.
  ASSERT_EQ(editors.size(), 4u);
  EXPECT_EQ(editors[0], CRect(45, 38, 150, 55));
  EXPECT_EQ(editors[1], CRect(9, 21, 150, 38));
  EXPECT_EQ(editors[2], CRect(150, 55, 250, 55 + 11 * 17));
  EXPECT_EQ(editors[3], CRect(150, 89, 250, 106));
}

TEST(SuperGridInput, ReturnEditsTheCurrentColumnAsTextAndTheArrowsMoveIt) {
  Session s(L"dlg click 4097 Boden 1\ndlg key 4661 Escape\n"
            L"dlg key 4097 Return\ndlg click IDC_CHECK\ndlg key 4660 Escape\n"
            L"dlg key 4097 Right\ndlg key 4097 Return\ndlg key 4660 Escape\n"
            L"dlg key 4097 Left\ndlg key 4097 Return\ndlg key 4659 Escape\n"
            L"dlg key 4097 Left\ndlg key 4097 Return\ndlg key 4659 Escape\ncancel\n");
  ScriptedGridDialog d;
  DWORD style = 0;
  d.check = [&](CSuperGridCtrl& g) {
    if (CWnd* editor = g.GetDlgItem(4660)) style = editor->GetStyle();
  };
  EXPECT_EQ(d.DoModal(), IDCANCEL) << narrow(s.error());
  // A plain text editor on the choice cell, aligned like its column.
  EXPECT_TRUE(has(echo(s, L"dlg key 4097 Return"), L"4660 edit \"Untere\"")) << narrow(s.transcript());
  EXPECT_EQ(style & ES_RIGHT, ES_RIGHT);
  // Right at the last column stays there; Left at the first too.
  EXPECT_TRUE(has(echo(s, L"dlg key 4097 Return", 1), L"4660 edit \"Untere\""));
  EXPECT_TRUE(has(echo(s, L"dlg key 4097 Return", 2), L"4659 edit \"Boden\""));
  EXPECT_TRUE(has(echo(s, L"dlg key 4097 Return", 3), L"4659 edit \"Boden\""));
  EXPECT_EQ(echo(s, L"dlg key 4097 Right"), L"");
  EXPECT_EQ(d.edits, (std::vector<std::wstring>{L"2,1 cancelled", L"2,1 cancelled", L"2,1 cancelled", L"2,0 cancelled",
                                                L"2,0 cancelled"}));
}

TEST(SuperGridInput, DeleteAndTheKeypadRemoveAndFoldRows) {
  Session s(L"dlg click 4097 Kies\ndlg key 4097 Delete\ndlg key 4097 Delete\n"
            L"dlg click 4097 Materialien\ndlg key 4097 Delete\n"
            L"dlg key 4097 Subtract\ndlg key 4097 Add\ndlg key 4097 Multiply\ncancel\n");
  ScriptedGridDialog d;
  EXPECT_EQ(d.DoModal(), IDCANCEL) << narrow(s.error());
  // The row that takes the removed one's place is selected; after the last row, the one above.
  EXPECT_TRUE(has(echo(s, L"dlg key 4097 Delete"), L"    *#4 Decke | \n")) << narrow(s.transcript());
  EXPECT_TRUE(has(echo(s, L"dlg key 4097 Delete", 1), L"    *#3 Schuettung | Obere\n"));
  // The top row stays.
  EXPECT_EQ(echo(s, L"dlg key 4097 Delete", 2), L"");
  EXPECT_TRUE(has(echo(s, L"dlg key 4097 Subtract"), L"1 rows\n"));
  EXPECT_TRUE(has(echo(s, L"dlg key 4097 Add"), L"2 rows\n    *#0 Materialien | \n     #1 Damm | \n"));
  EXPECT_TRUE(has(echo(s, L"dlg key 4097 Multiply"), L"4 rows\n"));
}

TEST(SuperGridInput, TheKeypadExpandsALockedRowThatClicksLeaveAlone) {
  Session s(L"dlg dblclick 4097 Decke\ndlg select 4097 Decke\ndlg dblclick 4097 Decke\ndlg key 4097 Add\ncancel\n");
  ScriptedGridDialog d;
  EXPECT_EQ(d.DoModal(), IDCANCEL) << narrow(s.error());
  EXPECT_EQ(echo(s, L"dlg dblclick 4097 Decke"), L"");
  EXPECT_EQ(echo(s, L"dlg dblclick 4097 Decke", 1), L"");
  EXPECT_TRUE(has(echo(s, L"dlg key 4097 Add"), L"    *#5 Decke | \n     #6 Belag | \n"));
}

TEST(SuperGridInput, DoubleClicksToggleTheRowOnceAndTheBoxNotAtAll) {
  Session s(L"dlg dblclick 4097 Damm\ndlg dblclick 4097 Damm\ndlg dblclick 4097 @24,46\ncancel\n");
  ScriptedGridDialog d;
  EXPECT_EQ(d.DoModal(), IDCANCEL) << narrow(s.error());
  EXPECT_TRUE(has(echo(s, L"dlg dblclick 4097 Damm"), L"4 rows\n     #0 Materialien | \n    *#1 Damm | \n     #2 Kies"));
  // Open again, each child once.
  EXPECT_TRUE(has(echo(s, L"dlg dblclick 4097 Damm", 1), L"6 rows\n")) << narrow(s.transcript());
  EXPECT_FALSE(has(echo(s, L"dlg dblclick 4097 Damm", 1), L"#6"));
  // On the box the click folds and the double click unfolds again.
  EXPECT_FALSE(has(echo(s, L"dlg dblclick 4097 @24,46"), L"rows"));
}

TEST(SuperGridInput, AScrollEndsTheOpenEditorFirst) {
  Session s(L"dlg click 4097 Damm\ndlg click 4097 Damm\ndlg set 4659 Kern\ndlg scroll 4097 0 17\ncancel\n");
  ScriptedGridDialog d;
  EXPECT_EQ(d.DoModal(), IDCANCEL) << narrow(s.error());
  EXPECT_EQ(d.edits, (std::vector<std::wstring>{L"1,0=Kern"}));
}

}  // namespace
