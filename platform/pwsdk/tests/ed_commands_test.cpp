/*
 * Checks how commands are registered, found and removed, which objects the system registry holds,
 * and how a module linked into the process is loaded and unloaded. The CommandStack tests use a
 * stack of their own, while the module test works on the host's shared one, where landModule adds
 * LANDCMD on the init message. Unloading is refused until the module is unlocked by its id, and
 * then has to take that command away too.
 */
#include <gtest/gtest.h>

#include "pwsdk/ed/cmd_stack.h"
#include "pwsdk/db/rb_chain.h"
#include "pwsdk/ed/rx_entry.h"
#include "pwsdk/ed/rx_registry.h"

namespace {

// Handlers that do nothing: the tests compare their addresses and never run a command.
void first() {}
void second() {}

// A command stack of its own, so the host's stack stays as it is.
class CommandStack : public testing::Test {
 protected:
  PwEdCommandStack stack;
};

}  // namespace

TEST_F(CommandStack, AnAlreadyRegisteredNameIsRefusedAndTheFirstStays) {
  ASSERT_EQ(stack.addCommand(L"ZARN_", L"GWX_REB040IMPORT", L"GWX_REB040IMPORT", 3, first), Pwdb::eOk);
  // Another group, the same global name in other case; the same local name.
  EXPECT_EQ(stack.addCommand(L"GWX_", L"gwx_reb040import", L"OTHER", 0, second), Pwdb::eDuplicateKey);
  // The global name is new here; the local name alone, compared without regard to case, causes the
  // refusal.
  EXPECT_EQ(stack.addCommand(L"GWX_", L"GWX_OTHER", L"gwx_REB040IMPORT", 0, second), Pwdb::eDuplicateKey);
  const PwEdCommand* c = stack.lookupGlobalCmd(L"Gwx_Reb040Import");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->functionAddr(), &first);
  EXPECT_STREQ(c->groupName(), L"ZARN_");
  // The 3 given at registration is these two flags together.
  EXPECT_EQ(c->commandFlags(), PWRX_CMD_TRANSPARENT | PWRX_CMD_USEPICKSET);
  EXPECT_EQ(stack.commands().size(), 1u);
}

TEST_F(CommandStack, NamesThatCannotBeTypedAreRefused) {
  // Each row breaks one rule: an empty or null global name, a blank in it, a tab in the local
  // name, an empty group, a null handler.
  struct Case {
    const wchar_t *group, *global, *local;
    PwRxFunctionPtr handler;
  } cases[] = {
      {L"G", L"", L"X", first},        {L"G", nullptr, L"X", first}, {L"G", L"TWO WORDS", L"X", first},
      {L"G", L"X", L"TWO\tWORDS", first}, {L"", L"X", L"X", first},   {L"G", L"X", L"X", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.global ? c.global : L"(null)")));
    EXPECT_EQ(stack.addCommand(c.group, c.global, c.local, 0, c.handler), Pwdb::eInvalidInput);
  }
  EXPECT_TRUE(stack.commands().empty());
}

TEST_F(CommandStack, RemovingAGroupLeavesGroupsThatDifferOnlyInCase) {
  ASSERT_EQ(stack.addCommand(L"GWX_", L"GWX_LANES", nullptr, 3, first), Pwdb::eOk);
  ASSERT_EQ(stack.addCommand(L"gwx_", L"gwx_report", nullptr, 0, first), Pwdb::eOk);
  ASSERT_EQ(stack.addCommand(L"GWX_", L"GWX_COUNTRY", nullptr, 3, first), Pwdb::eOk);
  // Group names are told apart by case and listed in the order in which they first appeared.
  EXPECT_EQ(stack.groupNames(), (std::vector<std::wstring>{L"GWX_", L"gwx_"}));
  EXPECT_EQ(stack.removeGroup(L"GWX_"), Pwdb::eOk);
  // The group went with its commands, so removing it a second time finds nothing.
  EXPECT_EQ(stack.removeGroup(L"GWX_"), Pwdb::eKeyNotFound);
  ASSERT_EQ(stack.commands().size(), 1u);
  EXPECT_STREQ(stack.commands()[0]->globalName(), L"gwx_report");
  // The group has to match exactly, but the command name does not: GWX_ fails here, while gwx_
  // with GWX_REPORT succeeds on the next line.
  EXPECT_EQ(stack.removeCmd(L"GWX_", L"gwx_report"), Pwdb::eKeyNotFound);
  EXPECT_EQ(stack.removeCmd(L"gwx_", L"GWX_REPORT"), Pwdb::eOk);
  EXPECT_TRUE(stack.commands().empty());
}

TEST_F(CommandStack, TheCommandLineFindsGlobalAndLocalNames) {
  ASSERT_EQ(stack.addCommand(L"DTM_TOOLS", L"DTMDEPTH", L"TIEFENZAHLEN", 0, first), Pwdb::eOk);
  // A leading underscore asks for the global name, so _DtmDepth is found and _TIEFENZAHLEN, a
  // local name, is not. The beginning of a name, such as DTM, is not enough.
  struct Case {
    const wchar_t* typed;
    bool found;
  } cases[] = {{L"dtmdepth", true}, {L"_DtmDepth", true}, {L"tiefenzahlen", true},
               {L"_TIEFENZAHLEN", false}, {L"DTM", false}, {L"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
    EXPECT_EQ(stack.lookupCmd(c.typed) != nullptr, c.found);
  }
}

TEST(SystemRegistry, HoldsTheCommandStackAndTheDynamicLinkerByClass) {
  PwRxObject* commands = pwrxSysRegistry()->at(L"PWHOST_REGISTERED_COMMANDS");
  PwRxObject* linker = pwrxSysRegistry()->at(L"DynamicLinker");
  ASSERT_NE(PwEdCommandStack::cast(commands), nullptr);
  ASSERT_NE(PwRxDynamicLinker::cast(linker), nullptr);
  EXPECT_EQ(PwEdCommandStack::cast(commands), pwedCommandStack());
  // Callers check the class before they use what they get.
  EXPECT_EQ(PwEdCommandStack::cast(linker), nullptr);
  // Keys of the registry are compared with case, unlike the names of commands.
  EXPECT_EQ(pwrxSysRegistry()->at(L"dynamiclinker"), nullptr);
}

namespace {
// Globals, because the entry point is a plain function with no object to count in; the test resets
// the counters before it registers the module.
int g_initCount = 0;
int g_unloadCount = 0;
void* g_appId = nullptr;

// On unload it leaves its command registered on purpose, so that the host has to clean up. The id
// from the init message is kept because unlocking needs it.
PwRx::AppRetCode landModule(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) {
    ++g_initCount;
    g_appId = appId;
    pwedCommandStack()->addCommand(L"LAND", L"LANDCMD", nullptr, 0, first);
  }
  if (message == PwRx::kUnloadAppMsg) ++g_unloadCount;
  return PwRx::kRetOK;
}
}  // namespace

TEST(LoadedModules, AModuleLinkedIntoTheProcessIsListedAndUnloadedWithWhatItLeft) {
  g_initCount = g_unloadCount = 0;
  ASSERT_TRUE(pwhost::registerBuiltInModule(L"grdxuiland.pwx", landModule));
  EXPECT_EQ(g_initCount, 1);
  EXPECT_FALSE(pwhost::registerBuiltInModule(L"GrdxUiLand.pwx", landModule));
  // The extension may be left out and case does not matter, but the name has to be whole:
  // grdxuiland40.pwx is another module.
  EXPECT_TRUE(pwrxAppIsLoaded(L"GRDXUILAND"));
  EXPECT_TRUE(pwrxAppIsLoaded(L"grdxuiland.pwx"));
  EXPECT_FALSE(pwrxAppIsLoaded(L"grdxuiland40.pwx"));

  // The list belongs to the caller, who releases it. With no module loaded it is null, as the last
  // check of this test shows.
  resbuf* list = pwrxLoadedApps();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->restype, RTSTR);
  EXPECT_STREQ(list->resval.rstring, L"grdxuiland.pwx");
  EXPECT_EQ(list->rbnext, nullptr);
  pwutRelRb(list);

  // Locked until it unlocks itself.
  EXPECT_FALSE(pwrxUnloadApp(L"grdxuiland"));
  EXPECT_EQ(pwhost::moduleError(), L"\"grdxuiland.pwx\" cannot be unloaded: it did not unlock itself.");
  EXPECT_TRUE(pwrxDynamicLinker()->unlockApplication(g_appId));
  // An address that is no module's id is refused.
  EXPECT_FALSE(pwrxDynamicLinker()->unlockApplication(&g_initCount));
  EXPECT_TRUE(pwrxUnloadApp(L"grdxuiland"));
  EXPECT_EQ(g_unloadCount, 1);
  // The command it did not remove is gone with it.
  EXPECT_EQ(pwedCommandStack()->lookupGlobalCmd(L"LANDCMD"), nullptr);
  EXPECT_EQ(pwrxLoadedApps(), nullptr);
}

TEST(LoadedModules, AModuleThatCannotBeFoundIsNamed) {
  EXPECT_FALSE(pwrxLoadApp(L"no_such_module"));
  EXPECT_EQ(pwhost::moduleError(), L"Cannot find the module \"no_such_module\" on the search path.");
  EXPECT_FALSE(pwrxUnloadApp(L"no_such_module"));
}
