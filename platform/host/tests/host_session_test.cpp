// The host session in-process: modules, commands, locks and the pick-first selection.
#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

#include "host/host_session.h"
#include "mfc/cstring.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "testing/scratch_folder.h"
#include "win/console.h"

using pwin::Console;

namespace {

// Drives a whole host session inside the test process: run() hands script text to the console as
// t.scr, starts the session, by default with the test plug-in, and keeps the exit status of the
// commands. The tests then judge by the captured transcript, the console's error and the host's
// command and module lists. Script lines serve both as commands and as answers to prompts, so one
// answer too many or too few shifts everything after it. The console source and the system
// variables are not part of the session object, so TearDown resets them after ending it.
class HostSession : public testing::Test {
 protected:
  void TearDown() override {
    // Ending the session unloads the module, which still prints. Tests that ended the session
    // themselves come through here a second time, so end() has to bear being repeated.
    session.end();
    Console::instance().setSource(nullptr);
    pwhost::resetSystemVariables();
  }

  // Starts with the test module and runs the lines as the script.
  void run(const std::wstring& lines, bool withModule = true) {
    pwhost::Options options;
    options.searchPath = {Utf8ToWide(VELM_BIN_DIR)};
    if (withModule) options.modules = {L"HOST_TEST_PLUGIN"};
    Console::instance().setSource(pwin::textSource(lines, L"t.scr"));
    // ASSERT_TRUE leaves only run(), not the calling test; status then keeps its former value, -1
    // on a first run.
    ASSERT_TRUE(session.start(options)) << session.error();
    status = session.runCommands();
  }

  bool contains(const std::wstring& text) const { return capture.text().find(text) != std::wstring::npos; }

  // Declared before session, so it is destroyed after it and is still there while the session goes
  // down.
  pwin::TranscriptCapture capture;
  pwhost::Session session;
  int status = -1;
};

}  // namespace

TEST_F(HostSession, AModuleIsLoadedByNameToldOfTheDrawingAndUnloaded) {
  run(L"");
  EXPECT_EQ(status, pwhost::kExitOk);
  const auto modules = pwhost::loadedModules();
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(modules[0].name, L"host_test_plugin.pwx");
  // Both flags come from the plug-in's init, which calls unlockApplication and registerAppMDIAware
  // on the linker.
  EXPECT_TRUE(modules[0].unlocked);
  EXPECT_TRUE(modules[0].mdiAware);
  EXPECT_TRUE(pwrxAppIsLoaded(L"host_test_plugin"));
  ASSERT_NE(pwedCommandStack()->lookupCmd(L"picken"), nullptr);
  EXPECT_STREQ(pwedCommandStack()->lookupCmd(L"picken")->globalName(), L"TESTPICK");
  // One unbroken string, so it also fixes the order: init message, drawing message, then the
  // host's own line.
  EXPECT_TRUE(contains(L"host_test_plugin: init, a second LINE: eDuplicateKey\n"
                       L"host_test_plugin: drawing opened\n"
                       L"\"host_test_plugin.pwx\" loaded.\n"));

  session.end();
  EXPECT_TRUE(contains(L"host_test_plugin: unload, group removed: eOk\n"));
  EXPECT_TRUE(pwhost::loadedModules().empty());
  EXPECT_EQ(pwedCommandStack()->lookupCmd(L"TESTPICK"), nullptr);
  // The host's own LINE goes with the session as well, not just the module's group.
  EXPECT_EQ(pwedCommandStack()->lookupCmd(L"LINE"), nullptr);
}

TEST_F(HostSession, AModuleThatRefusesToLoadLeavesNothingBehind) {
  // Started without the module, because its init reads USERS1 and the variable must be set before
  // the load.
  run(L"", false);
  resbuf refuse{nullptr, RTSTR, {.rstring = const_cast<wchar_t*>(L"refuse")}};
  ASSERT_EQ(pwedSetVar(L"USERS1", &refuse), RTNORM);
  EXPECT_FALSE(pwrxLoadApp(L"host_test_plugin", true));
  EXPECT_EQ(pwhost::moduleError(), L"\"host_test_plugin.pwx\" refused to load.");
  // The count is 1 because init adds TESTREFUSED and returns kRetError before it reaches the other
  // commands.
  EXPECT_TRUE(contains(L"\"host_test_plugin.pwx\" left 1 command(s) registered; they are removed.\n"));
  EXPECT_FALSE(pwrxAppIsLoaded(L"host_test_plugin"));
  EXPECT_EQ(pwedCommandStack()->lookupCmd(L"TESTREFUSED"), nullptr);
}

TEST_F(HostSession, CommandsRunInsideAWriteLockThatIsAlwaysBalanced) {
  run(L"TESTKEEPLOCK\n");
  EXPECT_EQ(status, pwhost::kExitOk);
  // One lock is the host's own around the command, the second is taken by TESTKEEPLOCK; the host
  // releases the surplus one and the count ends at 0.
  EXPECT_TRUE(contains(L"locks held 2\n*** TESTKEEPLOCK left 1 document lock(s) held; they are released.\n"));
  EXPECT_EQ(pwDocManagerPtr()->curDocument()->lockCount(), 0);
}

TEST_F(HostSession, TheCommandLineFindsCommandsAndReportsTheRest) {
  // The empty line ends LINE. The pick at 5,0 hits the middle of the line from 0,0 to 10,0 and
  // prints 5100; PICKEN, the local name of TESTPICK, gets an empty answer and prints -5001.
  run(L"line\n0,0\n10,0\n\n_TESTPICK\npick 5,0\npicken\n\nQUIT\nLINE\n");
  EXPECT_EQ(status, pwhost::kExitOk);
  EXPECT_TRUE(contains(L"Created LINE "));
  EXPECT_TRUE(contains(L"pick 5100 "));
  EXPECT_TRUE(contains(L"pick -5001 "));
  // Nothing after QUIT is read.
  EXPECT_EQ(capture.text().find(L"Command: LINE\n", capture.text().find(L"QUIT")), std::wstring::npos);
}

TEST_F(HostSession, OnlyCommandsThatAskForItSeeThePickFirstSelection) {
  // The first selection goes straight to TESTPICKFIRST, which sees one entity. After the second,
  // LAYER runs in between and does not ask for the selection, so it is gone when TESTPICKFIRST
  // runs again.
  run(L"LINE\n0,0\n10,0\n\nselect 5,0\nTESTPICKFIRST\nselect 5,0\nLAYER\nRoads\n\nTESTPICKFIRST\n");
  EXPECT_EQ(status, pwhost::kExitOk);
  const size_t first = capture.text().find(L"selected RTNORM 1: ");
  ASSERT_NE(first, std::wstring::npos);
  EXPECT_NE(capture.text().find(L"selected RTERROR 0:", first), std::wstring::npos);
}

TEST_F(HostSession, ACommandThatThrowsIsStoppedWithALine) {
  run(L"TESTTHROW\nLAYER\nAfter\n\n");
  EXPECT_EQ(status, pwhost::kExitStopped);
  EXPECT_EQ(Console::instance().error(), L"t.scr:1: the command TESTTHROW failed: deliberate failure");
  EXPECT_FALSE(contains(L"After"));
  resbuf rb{};
  // The running command's name must be cleared even when the command leaves by an exception. The
  // string returned belongs to the caller, hence the free below.
  ASSERT_EQ(pwedGetVar(L"CMDNAMES", &rb), RTNORM);
  EXPECT_STREQ(rb.resval.rstring, L"");
  std::free(rb.resval.rstring);
}

TEST_F(HostSession, ACommandThatReportsAFailureStopsTheScriptAtItsLine) {
  run(L"LAYER\nBefore\n\nTESTFAIL\nLAYER\nAfter\n\n");
  EXPECT_EQ(status, pwhost::kExitStopped);
  EXPECT_EQ(Console::instance().error(), L"t.scr:4: the command TESTFAIL failed: deliberate refusal");
  EXPECT_TRUE(contains(L"Before"));
  EXPECT_FALSE(contains(L"After"));
  // Outside a command the host runs, the reason only goes to the transcript.
  capture.clear();
  pwedCommandFailed(L"said outside");
  EXPECT_EQ(capture.text(), L"*** said outside\n");
}

TEST_F(HostSession, AnErrorBoxOrAFailedWriteFailsTheCommandAndNothingElseDoes) {
  velm::testing::ScratchFolder folder;
  // The folder "missing" is never created, so a write there has to fail.
  const std::wstring missing = Utf8ToWide((folder.path() / "missing" / "out.txt").string());
  const std::wstring good = Utf8ToWide((folder.path() / "out.txt").string());
  struct Case {
    std::wstring lines;  // the command with its answers; the script goes on with LAYER After
    std::wstring error;  // the run's error when the command failed; empty when it did not
  };
  // The error carries the line of the last answer read: TESTBOX with three answers gives 4,
  // TESTWRITE with its path gives 2.
  const Case cases[] = {
      {L"TESTBOX\nerror\nThe file a.reb cannot be read.\nmsg ok\n",
       L"t.scr:4: the command TESTBOX failed: The file a.reb cannot be read."},
      {L"TESTBOX\nwarning\nTwo points coincide.\nmsg ok\n", L""},
      {L"TESTBOX\ninformation\n12 records written.\nmsg ok\n", L""},
      // A script that answers a question goes on, whatever the answer.
      {L"TESTBOX\nquestion\nReplace the surface?\nmsg no\n", L""},
      {L"TESTWRITE\n" + missing + L"\n",
       L"t.scr:2: the command TESTWRITE failed: Cannot write the file " + missing + L": No such file or directory."},
      {L"TESTWRITE\n" + good + L"\n", L""},
      // A cancel is not a failure.
      {L"TESTPROMPTS\ncancel\n", L""},
      // The explicit report.
      {L"TESTFAIL\n", L"t.scr:1: the command TESTFAIL failed: deliberate refusal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << WideToUtf8(c.lines));
    capture.clear();
    // Each case starts a new session on the same fixture, so the transcript is cleared before it
    // and the session ended after it.
    run(c.lines + L"LAYER\nAfter\n\n");
    EXPECT_EQ(status, c.error.empty() ? pwhost::kExitOk : pwhost::kExitStopped);
    EXPECT_EQ(Console::instance().error(), c.error);
    EXPECT_EQ(contains(L"Current layer: After"), c.error.empty()) << "the script stops at the failed command";
    session.end();
  }
}

TEST_F(HostSession, APickFindsWhatMoveAndUndoLeftWhereTheyLeftIt) {
  // The first pick indexes the drawing; MOVE and UNDO change it afterwards.
  run(L"LINE\n0,0\n10,0\n\nTESTPICK\npick 5,0\n"
      L"MOVE\nselect 5,0\n0,0\n0,20\n"
      L"TESTPICK\npick 5,0\nTESTPICK\npick 5,20\n"
      L"UNDO\n"
      L"TESTPICK\npick 5,20\nTESTPICK\npick 5,0\n");
  EXPECT_EQ(status, pwhost::kExitOk);
  std::vector<int> results;
  // Picks change nothing, so UNDO reaches back past two of them to MOVE. Stepping on by 5 passes
  // the "pick " just found.
  for (size_t at = 0; (at = capture.text().find(L"pick ", at)) != std::wstring::npos; at += 5) {
    // For the echo "pick 5,0" the scan succeeds with 5, which is neither code, so it is dropped.
    int rc = 0;
    // The answers echoed ("pick 5,0") read as other numbers.
    if (std::swscanf(capture.text().c_str() + at, L"pick %d ", &rc) == 1 && (rc == RTNORM || rc == RTERROR))
      results.push_back(rc);
  }
  EXPECT_EQ(results, (std::vector<int>{RTNORM, RTERROR, RTNORM, RTERROR, RTNORM}));
}

TEST_F(HostSession, UndoPutsBackWhatACommandTookOutOfADictionaryOrPutInIt) {
  run(L"TESTRECORDSET\nTEST_A\nfirst\n"
      L"TESTRECORDSET\nTEST_B\nsecond\n"
      L"TESTRECORDDROP\nTEST_A\nTESTRECORDS\n"
      L"UNDO\nTESTRECORDS\n"
      L"TESTRECORDSET\nTEST_B\nthird\nTESTRECORDS\n"
      L"TESTRECORDDROP\nTEST_X\n"  // opens the dictionary, changes nothing
      L"UNDO\nTESTRECORDS\n"
      L"UNDO\nTESTRECORDS\n"
      L"TESTRECORDDROP\nTEST_A\nTESTRECORDS\n");
  EXPECT_EQ(status, pwhost::kExitOk);
  // Dropping the unknown TEST_X must leave no undo step, so the next UNDO has to name the
  // TESTRECORDSET before it.
  EXPECT_TRUE(contains(L"dropped TEST_X: eKeyNotFound\nCommand: UNDO\nUndone: TESTRECORDSET\n")) << capture.text();
  std::vector<std::wstring> lists;
  for (size_t at = 0; (at = capture.text().find(L"records:", at)) != std::wstring::npos;) {
    const size_t end = capture.text().find(L'\n', at);
    lists.push_back(capture.text().substr(at, end - at));
    at = end;
  }
  // A record the dictionary does not own would be listed with "(no owner)", so these lines check
  // ownership too.
  EXPECT_EQ(lists, (std::vector<std::wstring>{
                       L"records: TEST_B=second",                // A taken out and erased
                       L"records: TEST_A=first TEST_B=second",   // undone: back, and owned
                       L"records: TEST_A=first TEST_B=third",    // B replaced
                       L"records: TEST_A=first TEST_B=second",   // undone: the old B again
                       L"records: TEST_A=first",                 // undone: B's adding
                       L"records:",                              // the restored A drops again
                   }))
      << capture.text();
}
