// The shell through the host: resource libraries, the message table it fills, the
// commands it registers and what its unload leaves of the shared group "ZARN_".
#include "reb/commands/shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "grdx/automation/civil_applications.h"
#include "host/host_session.h"
#include "mfc/cstring.h"
#include "mfc/resource_module.h"
#include "mfc/wnd.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/editor.h"
#include "common/plugin/message_table.h"
#include "testing/scratch_folder.h"
#include "win/console.h"
#include "win/module.h"

namespace fs = std::filesystem;
using pwin::Console;

namespace {

// Two separate functions, so that a command's function address tells whose command it is.
void body() {}
void neighbourBody() {}

// The plug-in's table with stand-in bodies, and one command not built yet.
constexpr reb::RebCommand kTable[] = {
    {L"GWX_VOLUMES1", body, true},         {L"GWX_VOLUMES2", body, true},      {L"GWX_REB040IMPORT", body, false},
    {L"GWX_REB050IMPORT", nullptr, false}, {L"GWX_REB021IMPORT", body, false}, {L"GWX_REBDA11EXPORT", body, false},
};

// One shell serves all tests of the process, so what a load sets must be undone by the unload
// before the next test.
reb::RebShell& shell() {
  static reb::RebShell s(kTable);
  return s;
}

PwRx::AppRetCode entry(PwRx::AppMsgCode message, void* appId) { return shell().entryPoint(message, appId); }

// Keeps the order of the command stack, so the tests compare the order of registration as well as
// the names.
std::vector<std::wstring> commandsOf(const wchar_t* group) {
  std::vector<std::wstring> names;
  for (const PwEdCommand* c : pwedCommandStack()->commands())
    if (std::wstring_view(c->groupName()) == group) names.emplace_back(c->globalName());
  return names;
}

class RebShellInHost : public testing::Test {
 protected:
  // The session ends while its console source is still set. The last test has already ended it, so
  // end() is called a second time there.
  void TearDown() override {
    session.end();
    Console::instance().setSource(nullptr);
  }

  // Puts copies of the named resource libraries on the search path and starts the host.
  void start(std::initializer_list<const char*> libraries, const std::wstring& script = L"") {
    // The search path holds the scratch folder alone, so the libraries copied here are the ones a
    // test lets the shell find.
    for (const char* name : libraries) fs::copy_file(fs::path(VELM_REB_RESOURCES) / name, folder / name);
    pwhost::Options options;
    options.searchPath = {folder.wstring()};
    // The script answers the prompts and message boxes, and is in place before the session starts.
    Console::instance().setSource(pwin::textSource(script, L"t.scr"));
    ASSERT_TRUE(session.start(options)) << session.error();
  }
  // The module is registered with its extension but unloaded by the bare name.
  bool load() { return pwhost::registerBuiltInModule(L"GWX_REB.pwx", entry); }
  bool unload() { return pwrxUnloadApp(L"GWX_REB"); }
  bool shows(const std::wstring& text) const { return capture.text().find(text) != std::wstring::npos; }

  // The order matters: members are destroyed from the last to the first, so the session goes
  // before the capture and the folder it works with.
  velm::testing::ScratchFolder m_scratch;
  const fs::path& folder = m_scratch.path();
  pwin::TranscriptCapture capture;
  pwhost::Session session;
};

}  // namespace

TEST_F(RebShellInHost, TheGermanLibraryComesFirst) {
  // With both libraries in the folder, the texts below can tell which was taken.
  start({"GWX_REBdeuRes.so", "GWX_REBRes.so"});
  ASSERT_TRUE(load());
  ASSERT_NE(shell().resourceLibrary(), nullptr);
  EXPECT_EQ(reb::getMessageTableText(2), L"Gradewell wurde nicht gefunden!");
  EXPECT_EQ(reb::getMessageTableText(325),
            L"Warnung: Die Querprofillinie %s liegt an einem Richtungswechsel der Achse.");
  EXPECT_FALSE(shows(L"Message box"));
  EXPECT_TRUE(unload());
  // The handle is null again after the unload, which leaves the static shell ready for the next
  // load.
  EXPECT_EQ(shell().resourceLibrary(), nullptr);
}

TEST_F(RebShellInHost, WithTheEnglishLibraryAloneItsTextsAndThePrismCommandsAreThere) {
  start({"GWX_REBRes.so"});
  ASSERT_TRUE(load());
  EXPECT_EQ(reb::getMessageTableText(2), L"Unable to find Gradewell!");
  EXPECT_EQ(reb::getMessageTableText(352), L"Output file");
  // GWX_REB050IMPORT is missing because its table row has no function; the other five follow in
  // table order.
  EXPECT_EQ(commandsOf(reb::kRebCommandGroup),
            (std::vector<std::wstring>{L"GWX_VOLUMES1", L"GWX_VOLUMES2", L"GWX_REB040IMPORT", L"GWX_REB021IMPORT",
                                       L"GWX_REBDA11EXPORT"}));
  for (const PwEdCommand* c : pwedCommandStack()->commands()) {
    if (std::wstring_view(c->groupName()) != reb::kRebCommandGroup) continue;
    SCOPED_TRACE(c->globalName());
    EXPECT_EQ(c->commandFlags(), 3);
    EXPECT_STREQ(c->localName(), c->globalName());
  }
}

TEST_F(RebShellInHost, WithoutALibraryOneBoxNamesTheLastTriedAndThePrismCommandsAreLeftOut) {
  // The script holds a single "msg ok", for the one box expected.
  start({}, L"msg ok\n");
  ASSERT_TRUE(load());
  EXPECT_EQ(shell().resourceLibrary(), nullptr);
  EXPECT_TRUE(shows(L"Message box (error): Could not load resource dll file: GWX_REBRes.dll\n")) << capture.text();
  // The first and last find agree only when the text occurs once, so a second box for the German
  // library would fail here.
  EXPECT_EQ(capture.text().find(L"Message box"), capture.text().rfind(L"Message box"));
  // The two GWX_VOLUMES commands, whose table rows end in true, are gone; the rows with false need
  // no library.
  EXPECT_EQ(commandsOf(reb::kRebCommandGroup),
            (std::vector<std::wstring>{L"GWX_REB040IMPORT", L"GWX_REB021IMPORT", L"GWX_REBDA11EXPORT"}));
  // Number 6 has a built-in text to fall back on, while 300 has none and stays empty.
  EXPECT_EQ(reb::getMessageTableText(6), L"Syntax error in line %d (file %s).");
  EXPECT_TRUE(reb::getMessageTableText(300).IsEmpty());
}

TEST_F(RebShellInHost, UnloadRemovesOnlyTheShellsOwnCommandsOfTheSharedGroup) {
  start({"GWX_REBRes.so"});
  // Another plug-in of the group was there first; one of its names is also in the table.
  PwEdCommandStack* stack = pwedCommandStack();
  // The neighbour's commands go in before the load, so that the shell meets a name already taken.
  ASSERT_EQ(stack->addCommand(reb::kRebCommandGroup, L"GWX_VOLUME_REB21003", nullptr, 3, neighbourBody), Pwdb::eOk);
  ASSERT_EQ(stack->addCommand(reb::kRebCommandGroup, L"GWX_REB021IMPORT", nullptr, 3, neighbourBody), Pwdb::eOk);
  ASSERT_TRUE(load());
  // Of the five commands with a function, GWX_REB021IMPORT is not recorded, as the neighbour holds
  // that name. What is not recorded here must survive the unload.
  EXPECT_EQ(shell().registeredCommands(),
            (std::vector<std::wstring>{L"GWX_VOLUMES1", L"GWX_VOLUMES2", L"GWX_REB040IMPORT", L"GWX_REBDA11EXPORT"}));
  ASSERT_TRUE(unload());
  EXPECT_EQ(commandsOf(reb::kRebCommandGroup),
            (std::vector<std::wstring>{L"GWX_VOLUME_REB21003", L"GWX_REB021IMPORT"}));
  // The name alone would not show whether the shell had replaced the command; the address does.
  EXPECT_EQ(stack->lookupGlobalCmd(L"GWX_REB021IMPORT")->functionAddr(), &neighbourBody);
  // The neighbour's commands are not the shell's to remove. Left on the stack, they would turn up
  // in the exact lists that other tests compare.
  stack->removeGroup(reb::kRebCommandGroup);
}

TEST_F(RebShellInHost, TheShellUnlocksItselfSoTheHostMayUnloadIt) {
  start({"GWX_REBRes.so"});
  ASSERT_TRUE(load());
  const auto modules = pwhost::loadedModules();
  // back() on an empty vector is undefined, so this check has to stop the test.
  ASSERT_FALSE(modules.empty());
  EXPECT_TRUE(modules.back().unlocked);
  EXPECT_TRUE(modules.back().mdiAware);
}

TEST_F(RebShellInHost, TheHostSessionRunsTheAutomationApplicationAndParentsDialogs) {
  // The plug-in is not loaded here: what follows is the work of the host session alone.
  start({});
  EXPECT_TRUE(grdx::hostApplicationRunning());
  ASSERT_NE(AfxGetMainWnd(), nullptr);
  EXPECT_EQ(AfxGetMainWnd()->GetSafeHwnd(), pwsw_pwhostMainWnd());
  EXPECT_EQ(pwin::librarySearchPath(), std::vector<std::wstring>{folder.wstring()});
  // Ended by hand, so that the test can see the application, main window and search path
  // withdrawn.
  session.end();
  EXPECT_FALSE(grdx::hostApplicationRunning());
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  EXPECT_TRUE(pwin::librarySearchPath().empty());
  grdx::registerHostApplication();  // as the civil model left it for the other tests
}
