/*
 * Drives modal dialogs with scripted lines and checks both the values their handlers stored and
 * the transcript of what was shown. A DlgSession is made before DoModal, which takes its lines
 * from that session. Handlers copy control contents into public members, because the controls are
 * gone when the test looks at them. A line that does not fit ends the run with IDCANCEL and leaves
 * its reason in the session. One dialog opens a second from a handler, and another hosts two pages
 * that repeat a control id.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <vector>

#include "dlg_session.h"
#include "dlg_templates.h"
#include "mfc/ui.h"

namespace {

// The map sorts its keys, and '*' comes before letters, so "*None*" is the first entry and the one
// selected at the start. It has no views, which covers the empty list.
const std::map<std::wstring, std::vector<std::wstring>> kViews = {
    {L"Site A", {L"PV1"}}, {L"Site B", {L"PV2", L"PV3"}}, {L"*None*", {}}};

class InnerDialog : public CDialog {
 public:
  explicit InnerDialog(CWnd* parent) : CDialog(kInnerDialog, parent) {}
  CString text;

 protected:
  // The default OK handler runs this exchange to read the edit into text before the dialog ends;
  // the same function fills the edit when the dialog opens.
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 201, text); }
};

class TestDialog : public CDialog {
 public:
  TestDialog() : CDialog(kTestDialog) {}

  // density starts with a valid value because OnDensityDone falls back to the last good one.
  CString code, site, view, density = L"2", inner;
  int upper = 0;
  int action = 0;
  int okRuns = 0;
  int cancelRuns = 0;
  // Stays -1 until OnOK has stored 0 or 1, so a dialog that never got that far can be told apart.
  int cut = -1;
  std::vector<CString> chosen;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* sites = static_cast<CComboBox*>(GetDlgItem(104));
    for (const auto& [name, views] : kViews) sites->AddString(name.c_str());
    sites->SetCurSel(0);
    // Selecting by code sends no change notification, so the handler is called directly to fill
    // the views of the first site.
    OnSiteChange();
    auto* list = static_cast<CListBox*>(GetDlgItem(106));
    for (const wchar_t* k : {L"A1", L"B2", L"C3"}) list->AddString(k);
    SetDlgItemText(111, density);
    CheckRadioButton(112, 113, 113);
    return TRUE;
  }

  // Returning without EndDialog keeps the dialog open, which is how an empty code is refused.
  // Otherwise the controls are read first and the dialog ended last.
  void OnOK() override {
    ++okRuns;
    GetDlgItemText(102, code);
    if (code.IsEmpty()) {
      AfxMessageBox(L"Kennzahl invalid or already exists!", MB_ICONERROR);
      return;
    }
    auto* sites = static_cast<CComboBox*>(GetDlgItem(104));
    sites->GetLBText(sites->GetCurSel(), site);
    GetDlgItemText(105, view);
    GetDlgItemText(111, density);
    cut = GetCheckedRadioButton(112, 113) == 112 ? 1 : 0;
    auto* list = static_cast<CListBox*>(GetDlgItem(106));
    int items[8];
    // Returns how many selected indexes it wrote, at most the eight there is room for; the list
    // has three items.
    const int n = list->GetSelItems(8, items);
    for (int i = 0; i < n; ++i) {
      CString k;
      list->GetText(items[i], k);
      chosen.push_back(k);
    }
    action = 1;
    EndDialog(IDOK);
  }

  // Counts only cancels that reach the handler. Tests use it to tell a cancel line from a run that
  // was stopped.
  void OnCancel() override {
    ++cancelRuns;
    CDialog::OnCancel();
  }

  // At most two characters stand in the code.
  void OnCodeChange() {
    CString t;
    GetDlgItemText(102, t);
    // Setting the text causes another change notification and enters this handler again. By then
    // the length is 2, so it stops: "abc" becomes "ab" in one extra round.
    if (t.GetLength() > 2) SetDlgItemText(102, t.Left(2));
  }
  void OnUpper() { upper = IsDlgButtonChecked(103); }
  void OnSiteChange() {
    auto* sites = static_cast<CComboBox*>(GetDlgItem(104));
    auto* views = static_cast<CComboBox*>(GetDlgItem(105));
    CString name;
    sites->GetLBText(sites->GetCurSel(), name);
    // The old views are removed first, or those of the previous site would stay in the list.
    views->ResetContent();
    // at() throws for an unknown name, so the combo may hold only keys of kViews.
    for (const std::wstring& v : kViews.at(name.str())) views->AddString(v.c_str());
    views->SetCurSel(0);
  }
  // Ends with IDOK but without OnOK, so action is 2 and the other members keep their starting
  // values.
  void OnPick() {
    action = 2;
    EndDialog(IDOK);
  }
  void OnMore() {
    InnerDialog dlg(this);
    // The nested DoModal returns before this handler does. A cancelled inner dialog leaves the
    // earlier text alone.
    if (dlg.DoModal() == IDOK) inner = dlg.text;
  }
  // A density is a positive number written shortest; anything else goes back.
  void OnDensityDone() {
    CString t;
    GetDlgItemText(111, t);
    const std::string n = WideToAnsi(t.view());
    double x = 0;
    // from_chars reads a decimal point whatever the locale. "2.50" gives 2.5, which %g below
    // writes as "2.5".
    const auto r = std::from_chars(n.data(), n.data() + n.size(), x);
    if (r.ec == std::errc() && x > 0) {
      CString shortest;
      shortest.Format(L"%g", x);
      density = shortest;
    }
    // Written back in both cases: an accepted number appears in its short form, and a refused one
    // is replaced by the last good value.
    SetDlgItemText(111, density);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
  ON_EN_CHANGE(102, OnCodeChange)
  ON_BN_CLICKED(103, OnUpper)
  ON_CBN_SELCHANGE(104, OnSiteChange)
  ON_BN_CLICKED(107, OnPick)
  ON_BN_CLICKED(110, OnMore)
  ON_EN_KILLFOCUS(111, OnDensityDone)
END_MESSAGE_MAP()

// Shows the page of the selected tab.
class TabDialog : public CDialog {
 public:
  TabDialog() : CDialog(kTabDialog) {}
  // Both pages are created with the dialog and stay alive behind the tabs, so text typed on one
  // page survives a switch to the other.
  CDialog pages[2];
  CString vol[2];

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* tab = static_cast<CTabCtrl*>(GetDlgItem(300));
    tab->InsertItem(0, L"Drawing");
    tab->InsertItem(1, L"Files");
    pages[0].Create(kPageOne, this);
    pages[1].Create(kPageTwo, this);
    // Creating the tabs sends no selection change, so the first page is shown by hand. The null
    // arguments are fine because showPage uses neither.
    showPage(nullptr, nullptr);
    return TRUE;
  }
  void showPage(NMHDR*, LRESULT*) {
    auto* tab = static_cast<CTabCtrl*>(GetDlgItem(300));
    CRect area;
    tab->GetWindowRect(&area);
    // The pages are children of the dialog, so the tab's screen rectangle has to become dialog
    // coordinates first. AdjustRect with FALSE then shrinks it to the area inside the tabs.
    ScreenToClient(&area);
    tab->AdjustRect(FALSE, &area);
    for (int i = 0; i < 2; ++i) {
      pages[i].MoveWindow(&area);
      pages[i].ShowWindow(i == tab->GetCurSel() ? SW_SHOW : SW_HIDE);
    }
  }
  void OnOK() override {
    // Asks each page for its own 113, as the id alone would not say which page is meant. The
    // hidden page is read too, and all before the base class ends the dialog.
    for (int i = 0; i < 2; ++i) pages[i].GetDlgItemText(113, vol[i]);
    CDialog::OnOK();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TabDialog, CDialog)
  ON_NOTIFY(TCN_SELCHANGE, 300, showPage)
END_MESSAGE_MAP()

}  // namespace

TEST(DlgScript, HandlersRunOnDlgLines) {
  // Positions count from zero, so "#1" is the second view, PV3. C3 is chosen before A1, yet the
  // result further down lists A1 first, since the selection is read in list order.
  DlgSession session(
      L"dlg set IDC_CODE abc\n"
      L"dlg check 103 1\n"
      L"dlg select 104 Site B\n"
      L"dlg select 105 #1\n"
      L"dlg select 106 C3\n"
      L"dlg select 106 a1\n"
      L"dlg check 112 1\n"
      L"dlg set IDC_DENSITY 2.50\n"
      L"dlg click IDOK\n");
  TestDialog dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK) << session.transcript();
  EXPECT_EQ(dlg.code, L"ab");  // the change handler cut the third character
  EXPECT_EQ(dlg.upper, 1);
  EXPECT_EQ(dlg.site, L"Site B");
  EXPECT_EQ(dlg.view, L"PV3");  // the list was refilled for site B
  EXPECT_EQ(dlg.chosen, (std::vector<CString>{L"A1", L"C3"}));
  EXPECT_EQ(dlg.cut, 1);        // choosing Cut cleared Fill
  EXPECT_EQ(dlg.density, L"2.5");  // the edit heard it lost the focus to OK
  EXPECT_FALSE(session.aborted());
  // The dialog as it opened, then what each line changed.
  EXPECT_TRUE(session.shows(L"Dialog 900 \"Test Dialog\"\n  1 button \"OK\" [default]\n  2 button \"Cancel\"\n"
                            L"  101 label \"Code:\"\n  102 edit \"\"\n"));
  EXPECT_TRUE(session.shows(L"  104 drop-down list \"*None*\" of [*None* | Site A | Site B]\n"));
  EXPECT_TRUE(session.shows(L"  109 button \"Never\" [disabled]\n"));
  EXPECT_FALSE(session.shows(L"  108 edit"));  // hidden controls are not shown
  EXPECT_TRUE(session.shows(L"Test Dialog> dlg set IDC_CODE abc\n  102 edit \"ab\"\n"));
  EXPECT_TRUE(session.shows(L"  105 combo \"PV2\" of [PV2 | PV3]\n"));
  EXPECT_TRUE(session.shows(L"  106 multi-list [A1 | C3] of [A1 | B2 | C3]\n"));
  EXPECT_TRUE(session.shows(L"Dialog \"Test Dialog\" closed: OK\n"));
}

TEST(DlgScript, FailedOkCheckKeepsTheDialogOpenAndShowsItsMessageBox) {
  // The first click finds the code empty and opens the message box, which takes the msg line. The
  // second click passes, so OnOK has run twice.
  DlgSession session(
      L"dlg click 1\n"
      L"msg ok\n"
      L"dlg set 102 a\n"
      L"dlg click 1\n");
  TestDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.okRuns, 2);
  EXPECT_EQ(dlg.code, L"a");
  EXPECT_TRUE(session.shows(L"Test Dialog> dlg click 1\n"
                            L"Message box (error): Kennzahl invalid or already exists!\n"
                            L"Answer (ok): msg ok\n"
                            L"Test Dialog> dlg set 102 a\n"));
}

TEST(DlgScript, ALineThatDoesNotFitStopsTheRunNamingItAndCancels) {
  struct Case {
    const wchar_t* line;
    const wchar_t* reason;
  };
  // Lines of the wrong kind, controls that are unknown, hidden or disabled, items not in the list,
  // and actions a control does not offer.
  const Case cases[] = {
      {L"LINE", L"the dialog \"Test Dialog\" is open and takes dlg lines or cancel, not: LINE"},
      {L"msg ok", L"the dialog \"Test Dialog\" is open and takes dlg lines or cancel, not: msg ok"},
      {L"dlg click 999", L"the dialog \"Test Dialog\" has no control 999"},
      {L"dlg click IDC_NOTHING", L"the dialog \"Test Dialog\" has no control IDC_NOTHING"},
      {L"dlg set 108 x", L"control 108 (edit) is hidden"},
      {L"dlg click 109", L"control 109 (button) is disabled"},
      {L"dlg set 104 x", L"control 104 (drop-down list) takes no typed text; choose with dlg select"},
      {L"dlg select 104 Site C", L"control 104 (drop-down list) has no item \"Site C\""},
      {L"dlg select 104 #3", L"control 104 (drop-down list) has no item #3 (it has 3)"},
      {L"dlg check 101 1", L"control 101 (label) is not a check box or radio button"},
      {L"dlg check 103 yes", L"dlg check takes 0 or 1, not: yes"},
      {L"dlg click 101", L"control 101 (label) cannot be clicked"},
      {L"dlg unselect 104 Site A", L"control 104 (drop-down list) has no multiple selection"},
      {L"dlg stir 102", L"control 102 (edit) does not take dlg stir"},
      {L"dlg", L"a dlg line names what to do and a control: dlg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The tested line stands second, which gives the "t.scr:2: " in the error. The code before it
    // is valid, so the click after it would end with IDOK if it were still run.
    DlgSession session(L"dlg set 102 a\n" + std::wstring(c.line) + L"\ndlg click 1\n");
    TestDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(session.aborted());
    EXPECT_EQ(session.error(), L"t.scr:2: " + std::wstring(c.reason));
    EXPECT_EQ(dlg.okRuns, 0);      // no later line ran
    EXPECT_EQ(dlg.cancelRuns, 0);  // and the dialog's own Cancel did not run either
    EXPECT_TRUE(session.shows(L"Dialog \"Test Dialog\" closed: Cancel\n"));
  }
}

TEST(DlgScript, ARadioButtonIsNotClearedByAClick) {
  DlgSession session(L"dlg check 112 1\ndlg check 112 0\n");
  TestDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(session.error(), L"t.scr:2: control 112 (radio) is cleared by choosing another radio button, not by a click");
}

TEST(DlgScript, CancelAndAnEndingInputBothCancel) {
  {
    // A cancel line goes through the dialog's own OnCancel and is a normal end; input that runs
    // out, in the second block, skips the handler and counts as aborted.
    DlgSession session(L"cancel\n");
    TestDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.cancelRuns, 1);
    EXPECT_FALSE(session.aborted());
  }
  {
    DlgSession session(L"dlg set 102 ab\n");
    TestDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.cancelRuns, 0);
    EXPECT_TRUE(session.aborted());
  }
}

TEST(DlgScript, ADialogOpenedByAHandlerTakesTheLinesUntilItEnds) {
  // The inner dialog takes the second and third lines. The click on 1 closes only that dialog, so
  // 107 is looked up in the outer one again.
  DlgSession session(
      L"dlg click 110\n"
      L"dlg set 201 inner text\n"
      L"dlg click 1\n"
      L"dlg click 107\n");
  TestDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.inner, L"inner text");
  EXPECT_EQ(dlg.action, 2);
  EXPECT_TRUE(session.shows(L"Inner> dlg click 1\nDialog \"Inner\" closed: OK\nTest Dialog> dlg click 107\n"));
}

TEST(DlgScript, ControlsOfTheVisiblePageAreFoundWhenIdsRepeat) {
  // Selecting the tab runs showPage, which swaps the visible page. The same "set 113" therefore
  // reaches a different edit before and after it.
  DlgSession session(
      L"dlg set 113 drawing.vol\n"
      L"dlg select 300 Files\n"
      L"dlg set 113 files.vol\n"
      L"dlg click 1\n");
  TabDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK) << session.transcript();
  EXPECT_EQ(dlg.vol[0], L"drawing.vol");
  EXPECT_EQ(dlg.vol[1], L"files.vol");
  EXPECT_TRUE(session.shows(L"  300 tabs \"Drawing\" of [Drawing | Files]\n  1 button \"OK\" [default]\n"
                            L"  2 button \"Cancel\"\n  page 910 \"Drawing\"\n    -1 label \"VOL:\"\n    113 edit \"\"\n"));
  EXPECT_TRUE(session.shows(L"  page 911 \"Files\"\n    -1 label \"VOL:\"\n    113 edit \"\"\n  page 910 hidden\n"));
}

TEST(DlgScript, AMissingTemplateGivesMinusOne) {
  DlgSession session(L"");
  CDialog dlg(12345u);
  // The failure comes before any input is needed, so the empty script does not matter; the reason
  // goes to the transcript.
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_TRUE(session.shows(L"The dialog template 12345 is in none of the resource modules."));
}
