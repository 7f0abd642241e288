// Message boxes and file dialogs answered from the input stream.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dlg_session.h"
#include "dlg_templates.h"
#include "mfc/ui.h"
#include "testing/scratch_folder.h"
#include "win/command_failure.h"

namespace {

// A folder of its own for the files a test chooses.
class Folder {
 public:
  // Returns a full path in the scratch folder. With create the file is also written, with one
  // character, so that a test can choose between an existing name and one that is merely possible.
  std::wstring file(const std::wstring& name, bool create) const {
    const std::string p = m_scratch.path().string() + "/" + WideToUtf8(name);
    if (create) std::ofstream(p) << "x";
    return Utf8ToWide(p);
  }

 private:
  velm::testing::ScratchFolder m_scratch;
};

// Shows an error box while it is set up; closes at once when told to.
class RefusingDialog : public CDialog {
 public:
  explicit RefusingDialog(bool closeAtOnce) : CDialog(kDdxDialog), m_closeAtOnce(closeAtOnce) {}

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The box comes up inside DoModal, before the dialog reads any line, so the script must answer
    // it with "msg ok" first.
    AfxMessageBox(L"Error opening text file: legend.txt", MB_OK | MB_ICONERROR);
    // Ending the dialog during its setup means that it never asks for a line of its own.
    if (m_closeAtOnce) EndDialog(IDCANCEL);
    return TRUE;
  }

 private:
  bool m_closeAtOnce;
};

// Names and patterns alternate between bars, and a double bar ends the list. The first entry holds
// two patterns separated by a semicolon.
const wchar_t* kFilter = L"021 files (*.021); K21 files (*.K21)|*.021; *.K21|All files (*.*)|*.*||";

}  // namespace

TEST(DlgMessageBox, AnswersChooseAButtonOfTheBox) {
  struct Case {
    UINT type;
    const wchar_t* answer;
    int result;
    bool fits;
  };
  // Case and outer blanks of an answer do not matter. An answer that does not fit still yields a
  // result, the declining button where there is one: IDNO for yes/no, IDCANCEL for ok/cancel, and
  // IDOK for a box with nothing else.
  const Case cases[] = {
      {MB_OK, L"msg ok", IDOK, true},
      {MB_OK, L"msg cancel", IDOK, true},  // Escape closes a box that has only OK
      {MB_OKCANCEL | MB_ICONWARNING, L"MSG Cancel", IDCANCEL, true},
      {MB_YESNO | MB_ICONQUESTION, L"msg no", IDNO, true},
      {MB_YESNOCANCEL, L"  msg yes  ", IDYES, true},
      {MB_ABORTRETRYIGNORE, L"msg retry", IDRETRY, true},
      {MB_YESNO, L"msg cancel", IDNO, false},  // no Cancel to give: the run stops
      {MB_OKCANCEL, L"ok", IDCANCEL, false},
      {MB_OK, L"dlg click 1", IDOK, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Each case gets its own session, so an aborted run does not carry over to the next answer.
    DlgSession session(std::wstring(c.answer) + L"\n");
    EXPECT_EQ(AfxMessageBox(L"Question?", c.type), c.result);
    EXPECT_EQ(session.aborted(), !c.fits);
    if (!c.fits) {
      // rfind with position 0 tests for a prefix only; the rest of the message is left open
      // because the cases have different buttons.
      EXPECT_EQ(session.error().rfind(L"t.scr:1: the message box takes msg ", 0), 0u) << session.error();
    }
  }
}

TEST(DlgMessageBox, TheTranscriptShowsIconCaptionTextAndButtons) {
  DlgSession session(L"msg ok\nmsg yes\n");
  CString text;
  text.Format(L"File %s already exists and will be overwritten!", L"/data/a.021");
  EXPECT_EQ(AfxMessageBox(text, MB_OKCANCEL | MB_ICONWARNING), IDOK);
  EXPECT_EQ(MessageBox(nullptr, L"First line\nsecond line", L"Read REB021", MB_YESNO | MB_ICONQUESTION), IDYES);
  // A caption is shown only for the box that was given one, and further lines of a text are
  // indented by two blanks.
  EXPECT_EQ(session.transcript(),
            L"Message box (warning): File /data/a.021 already exists and will be overwritten!\n"
            L"Answer (ok/cancel): msg ok\n"
            L"Message box (question) \"Read REB021\": First line\n"
            L"  second line\n"
            L"Answer (yes/no): msg yes\n");
}

TEST(DlgFileDialog, APathLineIsTheAnswer) {
  Folder folder;
  const std::wstring existing = folder.file(L"axis.021", true);
  struct Case {
    BOOL open;
    DWORD flags;
    std::wstring answer;
    INT_PTR result;
    std::wstring path;
  };
  // An answer without an extension gets the default one, while "a.K21" keeps its own and passes
  // although no such file exists. An empty line and "cancel" both cancel quietly. A missing file
  // under OFN_FILEMUSTEXIST stops the run instead.
  const Case cases[] = {
      {TRUE, OFN_HIDEREADONLY, folder.file(L"axis", false), IDOK, existing},  // the default extension
      {TRUE, OFN_HIDEREADONLY, folder.file(L"a.K21", false), IDOK, folder.file(L"a.K21", false)},
      {TRUE, OFN_HIDEREADONLY, L"", IDCANCEL, L""},
      {TRUE, OFN_HIDEREADONLY, L"cancel", IDCANCEL, L""},
      {TRUE, OFN_FILEMUSTEXIST, folder.file(L"missing.021", false), IDCANCEL, L""},
      {FALSE, OFN_OVERWRITEPROMPT, folder.file(L"new", false), IDOK, folder.file(L"new.021", false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    DlgSession session(c.answer + L"\n");
    CFileDialog dlg(c.open, L"021", nullptr, c.flags, kFilter);
    EXPECT_EQ(dlg.DoModal(), c.result);
    if (c.result == IDOK) {
      EXPECT_EQ(dlg.GetPathName(), c.path.c_str());
    }
    // This holds because the one case with OFN_FILEMUSTEXIST names a missing file; a case with
    // that flag and an existing file would need its own expected value.
    EXPECT_EQ(session.aborted(), (c.flags & OFN_FILEMUSTEXIST) != 0);
  }
}

TEST(DlgFileDialog, ARelativeNameIsTakenFromTheCurrentFolder) {
  Folder folder;
  const std::wstring file = folder.file(L"x.021", true);
  // The current folder belongs to the whole process, so it is kept here and restored right after
  // the dialog. A failed EXPECT does not leave the test, so the restoring line still runs.
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(WideToUtf8(file.substr(0, file.rfind(L'/'))));
  DlgSession session(L"x\n");
  CFileDialog dlg(TRUE, L"021", nullptr, OFN_FILEMUSTEXIST, kFilter);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  std::filesystem::current_path(here);
  EXPECT_EQ(dlg.GetPathName(), file.c_str());
  EXPECT_EQ(dlg.GetFileName(), L"x.021");
  EXPECT_EQ(dlg.GetFileTitle(), L"x");
  EXPECT_EQ(dlg.GetFileExt(), L"021");
  EXPECT_TRUE(session.shows(
      L"File dialog (open) \"Open\": 021 files (*.021); K21 files (*.K21) | All files (*.*) (default .021)\n"
      L"File name: x\n"));
}

TEST(DlgFileDialog, SavingOverAnExistingFileAsksFirst) {
  Folder folder;
  const std::wstring existing = folder.file(L"out.021", true);
  // Answering no leads back to the file name question, so the script gives the path a second time
  // before it says yes.
  DlgSession session(existing + L"\nmsg no\n" + existing + L"\nmsg yes\n");
  CFileDialog dlg(FALSE, L"021", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), existing.c_str());
  // The closing "File name: " shows that the dialog asked again after the refusal.
  EXPECT_TRUE(session.shows(L"Message box (warning) \"Save As\": out.021 already exists.\n"
                            L"  Do you want to replace it?\nAnswer (yes/no): msg no\nFile name: "));
  EXPECT_FALSE(session.aborted());
}

TEST(DlgMessageBox, AnErrorBoxCountsUnlessTheDialogAskedAfterIt) {
  // A dialog that stays open lets the user put right what the box refused; one that
  // closes while it is set up asked nothing, and its command has failed.
  struct Case {
    bool closeAtOnce;
    const wchar_t* script;
    bool failed;
  };
  // Any line the dialog reads after the box clears the failure, even one that cancels it; only the
  // dialog that closes during setup leaves the failure standing.
  const Case cases[] = {{false, L"msg ok\ndlg click IDOK\n", false},
                        {false, L"msg ok\ndlg click IDCANCEL\n", false},
                        {true, L"msg ok\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    DlgSession session(c.script);
    // The dialog runs between these two calls as if inside a command, so that its error box can
    // count as that command's failure.
    pwin::setCommandRunning(true);
    RefusingDialog dialog(c.closeAtOnce);
    dialog.DoModal();
    pwin::setCommandRunning(false);
    const std::optional<pwin::CommandFailure> failure = pwin::takeCommandFailure();
    EXPECT_FALSE(session.aborted()) << session.error();
    // ASSERT ends the whole test at a mismatch, so later cases are then not run.
    ASSERT_EQ(failure.has_value(), c.failed);
    if (failure) {
      EXPECT_EQ(failure->reason, L"Error opening text file: legend.txt");
    }
  }
}
