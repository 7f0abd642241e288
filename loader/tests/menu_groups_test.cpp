// The menu loader against the host's menu groups: in the process for the routines no
// command runs, and in pwhost for the module and its command.
#include "loader/plugin/menu_groups.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "grdx/tests/civil_fixture.h"
#include "loader/plugin/profile_store.h"
#include "loader/plugin/support_setup.h"
#include "pwsdk/ed/ed_menu.h"
#include "pwsdk/editor.h"
#include "testing/scratch_folder.h"
#include "win/console.h"
#include "win/environment.h"
#include "win/registry.h"

namespace {

// Runs the loader's routines against the menu groups kept in this process. That list and the
// search path outlive a test, so both are reset before and after each one. Tests write menu files
// into m_folder, the only folder on the search path unless a test sets another, and compare the
// exact command line text and the order of the groups.
class MenuLoader : public grdx::testing::CivilDrawing {
 protected:
  void SetUp() override {
    CivilDrawing::SetUp();
    pwhost::MenuGroups::instance().clear();
    pwhost::setSearchPath({Utf8ToWide(m_folder.path().string())});
  }
  void TearDown() override {
    pwhost::MenuGroups::instance().clear();
    pwhost::setSearchPath({});
    CivilDrawing::TearDown();
  }
  // Writes a menu file with one menu block for each name in the comma-separated list: "Alpha,Beta"
  // gives a block for Alpha and one for Beta, each with the same single item.
  void menuFile(const std::string& file, const std::string& group, const std::string& menus = "Main") {
    std::string text = "group " + group + "\n";
    for (const char* m = menus.c_str(); *m;) {
      const char* end = std::strchr(m, ',');
      const std::string name = end ? std::string(m, end) : std::string(m);
      text += "menu " + name + "\n  item Line = LINE\nend\n";
      // Steps past the comma, or onto the ending zero after the last name, which ends the loop.
      m = end ? end + 1 : m + std::strlen(m);
    }
    m_folder.write(file, text);
  }
  // Loads straight into the host, past the loader, to set up what a test starts from. A failed
  // assertion here leaves only this helper; the test itself runs on.
  void load(const std::string& file) {
    std::wstring error;
    ASSERT_GE(pwhost::MenuGroups::instance().load(Utf8ToWide(m_folder.path(file).string()), false, error), 0)
        << WideToUtf8(error);
  }
  // Names in the host's order, so that comparing them also checks the positions.
  std::vector<std::wstring> groupNames() const {
    std::vector<std::wstring> names;
    for (const auto& g : pwhost::MenuGroups::instance().groups()) names.push_back(g.name);
    return names;
  }
  velm::testing::ScratchFolder m_folder;
};

// The group to unload is the file name without its extension in upper case, GWX_EXTENSION,
// compared with case. Of the three groups only the one at position 1 matches.
TEST_F(MenuLoader, LoadingUnloadsEveryGroupOfTheUpperCaseNameOnceAndLoadsAgain) {
  menuFile("GWX_Extension.cui", "GWX_EXTENSION");
  menuFile("other.cui", "GWX_Extension");  // mixed case: a different group, left alone
  menuFile("first.cui", "FIRST");
  load("first.cui");  // the group at position 0 must be walked too
  load("GWX_Extension.cui");
  load("other.cui");
  pwin::TranscriptCapture out;
  loader::LoadMenuGroup(L"GWX_Extension.cui", false);
  EXPECT_EQ(out.text(), L"\nUnloading... GWX_EXTENSION -> OK\nLoading... GWX_Extension.cui -> OK");
  // The group loaded again goes to the end, behind the mixed-case one that moved up when it was
  // unloaded.
  EXPECT_EQ(groupNames(), (std::vector<std::wstring>{L"FIRST", L"GWX_Extension", L"GWX_EXTENSION"}));
  EXPECT_TRUE(pwhost::MenuGroups::instance().menuBar().empty()) << "menus stay out of the menu bar";
}

// Position 0 is a valid find. Were it taken for "not found", the Unloading line would be missing
// from the output.
TEST_F(MenuLoader, TheOnlyGroupAtPositionZeroIsUnloadedBeforeTheLoad) {
  menuFile("GWX_Extension.cui", "GWX_EXTENSION");
  load("GWX_Extension.cui");
  pwin::TranscriptCapture out;
  loader::LoadMenuGroup(L"GWX_Extension.cui", false);
  EXPECT_EQ(out.text(), L"\nUnloading... GWX_EXTENSION -> OK\nLoading... GWX_Extension.cui -> OK");
  EXPECT_EQ(groupNames(), std::vector<std::wstring>{L"GWX_EXTENSION"});
}

// The host names an unnamed group by its file in upper case; the loader finds it by the
// same rule, letters beyond ASCII included, whatever the locale.
TEST_F(MenuLoader, AGroupNamedWithAnUmlautIsFoundToUnloadAndLoadAgain) {
  // The literal is split after \x9f because a hex escape takes in every hex digit that follows,
  // and the "e" of "enb" is one.
  m_folder.write("Stra\xc3\x9f" "enb\xc3\xb6schung.cui", "menu Main\n  item Line = LINE\nend\n");
  load("Stra\xc3\x9f" "enb\xc3\xb6schung.cui");
  ASSERT_EQ(groupNames(), std::vector<std::wstring>{L"STRA\u00dfENB\u00d6SCHUNG"});
  pwin::TranscriptCapture out;
  loader::LoadMenuGroup(L"Stra\u00dfenb\u00f6schung.cui", false);
  EXPECT_EQ(out.text(), L"\nUnloading... STRA\u00dfENB\u00d6SCHUNG -> OK\nLoading... Stra\u00dfenb\u00f6schung.cui -> OK");
  out.clear();
  // Given in lower case and with its extension, the name still leads to the same group.
  loader::UnloadMenuGroup(L"stra\u00dfenb\u00f6schung.cui");
  EXPECT_EQ(out.text(), L"\nUnloading... STRA\u00dfENB\u00d6SCHUNG -> OK");
  EXPECT_TRUE(groupNames().empty());
}

// The missing file is reported by the name that was asked for, and the group already loaded stays.
TEST_F(MenuLoader, AMissingFileIsReportedAndNothingChanges) {
  menuFile("first.cui", "FIRST");
  load("first.cui");
  pwin::TranscriptCapture out;
  loader::LoadMenuGroup(L"GWX_Extension.cui", false);
  EXPECT_EQ(out.text(), L"\nError... GWX_Extension.cui missing.\n");
  EXPECT_EQ(groupNames(), std::vector<std::wstring>{L"FIRST"});
}

// No group of that name is loaded yet, so the output starts with Loading and has no Unloading
// line. The menus are added in the file's order, Alpha before Beta.
TEST_F(MenuLoader, AddingToTheMenuBarPutsEachMenuOfTheGroupThere) {
  menuFile("Tools.cui", "Tools", "Alpha,Beta");
  pwin::TranscriptCapture out;
  loader::LoadMenuGroup(L"Tools.cui", true);
  EXPECT_EQ(out.text(), L"\nLoading... Tools.cui -> OK\nAdding... Alpha menu to menu bar -> OK\n"
                        L"\nAdding... Beta menu to menu bar -> OK\n");
  EXPECT_EQ(pwhost::MenuGroups::instance().menuBar().size(), 2u);
}

// The groups to go stand at positions 0 and 2 with one to keep between them, so the walk has to
// cope with a list that shrinks while it unloads.
TEST_F(MenuLoader, ZarnGroupsAreUnloadedAndLeaveTheOthers) {
  menuFile("a.cui", "ZARN_GWX");
  menuFile("b.cui", "GWX_EXTENSION");
  menuFile("c.cui", "ZARN_GWXRIBBON");
  for (const char* f : {"a.cui", "b.cui", "c.cui"}) load(f);
  pwin::TranscriptCapture out;
  loader::UnloadZarnMenuGroups();
  // This routine prints nothing, unlike UnloadMenuGroup below.
  EXPECT_EQ(out.text(), L"");
  EXPECT_EQ(groupNames(), std::vector<std::wstring>{L"GWX_EXTENSION"});

  // The capture is not cleared: the exact text expected next also shows that loading through the
  // host directly prints nothing.
  load("a.cui");
  loader::UnloadMenuGroup(L"zarn_gwx.cui");
  EXPECT_EQ(out.text(), L"\nUnloading... ZARN_GWX -> OK");
  EXPECT_EQ(groupNames(), std::vector<std::wstring>{L"GWX_EXTENSION"});
}

// Both files are looked for before a group is unloaded. With the ribbon file missing, ZARN_OLD
// therefore survives the first run; once both are there, the second run removes it, though neither
// file bears its name.
TEST_F(MenuLoader, FixingTheZarnMenusReloadsBothFilesOrChangesNothingWhenOneIsMissing) {
  menuFile("ZARN_GWX.cui", "ZARN_GWX", "Zarn");
  menuFile("old.cui", "ZARN_OLD");
  load("old.cui");
  pwin::TranscriptCapture out;
  loader::FixZarnMenuAndRibbon();
  EXPECT_EQ(out.text(), L"\nFixing ZARN menu and ribbon.\nError... ZARN_GWX.cui or ZARN_GWXRIBBON.cui missing.\n");
  EXPECT_EQ(groupNames(), std::vector<std::wstring>{L"ZARN_OLD"});

  menuFile("ZARN_GWXRIBBON.cui", "ZARN_GWXRIBBON", "Ribbon");
  out.clear();
  loader::FixZarnMenuAndRibbon();
  // The ribbon file is loaded first and the menu file second. Only the menu file's menu goes to
  // the menu bar: there is no Adding line for "Ribbon".
  EXPECT_EQ(out.text(), L"\nFixing ZARN menu and ribbon.\nUnloading... ZARN_OLD -> OK"
                        L"\nLoading... ZARN_GWXRIBBON.cui -> OK\nLoading... ZARN_GWX.cui -> OK"
                        L"\nAdding... Zarn menu to menu bar -> OK\n");
  EXPECT_EQ(groupNames(), (std::vector<std::wstring>{L"ZARN_GWXRIBBON", L"ZARN_GWX"}));
}

// Folder 1 is on the path already in another case and is skipped. Folders 0, 2 and 3 are appended
// in lower case behind the three entries there, which makes six.
TEST_F(MenuLoader, SupportPathsAppendOnlyFoldersNotThereAsWholeEntries) {
  // "c:\prod\program data x" holds the text of folder 0, but is another folder.
  pwhost::setSearchPath({L"C:\\Tools", L"c:\\prod\\program data x", L"c:\\prod\\program data\\pwhost 2011"});
  std::vector<std::wstring> folders = {L"C:\\Prod\\Program Data", L"C:\\Prod\\Program Data\\PWHOST 2011",
                                       L"A\\ZARN\\Turnova 2011 deu", L"P\\ZARN\\Turnova 2011 deu"};
  ASSERT_TRUE(loader::AddSupportPaths(folders));
  EXPECT_EQ(pwhost::supportPath(),
            L"C:\\Tools;c:\\prod\\program data x;c:\\prod\\program data\\pwhost 2011;c:\\prod\\program data;"
            L"a\\zarn\\turnova 2011 deu;p\\zarn\\turnova 2011 deu");
  EXPECT_EQ(folders[0], L"c:\\prod\\program data") << "the caller's folders are lowered too";
  // The folders are lower case by now and must still match their entries.
  ASSERT_TRUE(loader::AddSupportPaths(folders));
  EXPECT_EQ(pwhost::searchPath().size(), 6u) << "a second run appends nothing";
  // Three folders are one short of the four needed, so the call fails without changing the path.
  std::vector<std::wstring> three(3);
  EXPECT_FALSE(loader::AddSupportPaths(three));
}

// Follows the whole setup from registry to copied file: a first run, a second one that must change
// nothing, and one for a version that has no key.
TEST_F(MenuLoader, TheSweptPathProductsFoldersComeFromTheRegistryAndTheUserDataIsCopiedOnce) {
  const std::string root = m_folder.path().string();
  std::filesystem::create_directories(m_folder.path("Prod/UserDataCache/Symbols"));
  m_folder.write("Prod/UserDataCache/Symbols/a.txt", "template");
  std::wstring error;
  // Only the 32-bit view has the product.
  ASSERT_TRUE(pwin::Registry::instance().loadText(
      L"[HKLM\\SOFTWARE\\Wow6432Node\\ZARN\\Turnova\\8.0]\n\"Lang\"=\"deu\"\n"
      L"[HKLM\\SOFTWARE\\Wow6432Node\\ZARN\\Turnova\\8.0\\deu]\n\"InstallDirectory\"=\"" + Utf8ToWide(root) +
          L"/Prod/\"\n",
      L"test.reg", error))
      << WideToUtf8(error);
  pwin::setEnvironmentVariable(L"APPDATA", Utf8ToWide(root + "/AppData"));
  pwin::setEnvironmentVariable(L"ALLUSERSPROFILE", Utf8ToWide(root + "/All"));
  // Major version 6 selects the shared folder directly under ALLUSERSPROFILE; version 5 would put
  // "Application Data" in between.
  pwin::setOsVersion(6, 1, 7601);
  pwhost::setSearchPath({L"/support"});

  loader::SetupTurnovaPaths(L"8.0");
  const std::vector<std::wstring> path = pwhost::searchPath();
  // The one entry set above plus the four product folders.
  ASSERT_EQ(path.size(), 5u) << WideToUtf8(pwhost::supportPath());
  // The slash comes from the install directory, "/Prod/", which is joined to the folder name as it
  // stands. The last 13 characters are compared because the scratch folder in front varies.
  EXPECT_EQ(path[1].substr(path[1].size() - 13), L"/program data");
  EXPECT_EQ(path[4].substr(path[4].size() - 47), L"\\zarn\\turnova 2011 deu\\symbols\\tc_turningcurves");
  const std::string copied = root + "/AppData/ZARN/Turnova 2011 deu/Symbols/a.txt";
  // Read back in mixed case: the copy goes to the folder as first spelled, while the entry on the
  // support path is lower case.
  EXPECT_EQ(m_folder.contents("AppData/ZARN/Turnova 2011 deu/Symbols/a.txt"), "template") << copied;

  // The user folder exists now, so the second run skips the copy and this text must survive.
  m_folder.write("AppData/ZARN/Turnova 2011 deu/Symbols/a.txt", "changed by the user");
  loader::SetupTurnovaPaths(L"8.0");
  EXPECT_EQ(pwhost::searchPath().size(), 5u) << "nothing appended twice";
  EXPECT_EQ(m_folder.contents("AppData/ZARN/Turnova 2011 deu/Symbols/a.txt"), "changed by the user");

  // Without a key for 9.0 the setup returns before it asks the host for anything.
  loader::SetupTurnovaPaths(L"9.0");
  EXPECT_EQ(pwhost::searchPath().size(), 5u) << "no key, no change";
  // TearDown does not reset the registry or the environment, so the test does it for those that
  // follow.
  pwin::Registry::instance().clear();
  pwin::resetEnvironment();
}

// Goes through the host's real search path: no file gives kind 0, DIRARUDEZERIVOZER.XML gives kind
// 2, and adding the second file brings the kind back to 0.
TEST_F(MenuLoader, TheProfileStoreUsesTheFileOnTheSearchPath) {
  EXPECT_EQ(loader::openMenuProfiles()->GetFileKind(), 0) << "no profile file";
  m_folder.write("DIRARUDEZERIVOZER.XML", "");
  auto store = loader::openMenuProfiles();
  ASSERT_EQ(store->GetFileKind(), 2);
  ASSERT_TRUE(store->AddProfile(L"Strasse"));
  // A second store reads from the file, which shows that AddProfile wrote the profile at once and
  // not when the first store is destroyed.
  auto again = loader::openMenuProfiles();
  ASSERT_EQ(again->profiles().size(), 1u);
  EXPECT_EQ(again->profiles()[0]->ExtensionsRibbonOn, 1);
  m_folder.write("VARNHOLDMENU.XML", "");
  EXPECT_EQ(loader::openMenuProfiles()->GetFileKind(), 0) << "both files: none is used";
}

// Loading the module loads the menu, so the command finds the group there and must unload it
// before it loads again.
TEST(MenuLoaderInPwhost, TheModuleLoadsTheMenuAndTheCommandLoadsItAgainOnce) {
  velm::testing::ScratchFolder folder;
  const auto r = velm::testing::runPwhost(folder, "BrennicRibbon\nMENUGROUPS\n",
                                          "--search-path '" + std::string(VELM_SUPPORT) + "' --load GWX_Loader");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("Loading... GWX_Extension.cui -> OK\"GWX_Loader.pwx\" loaded.")) << r.transcript;
  EXPECT_TRUE(r.says("Command: BrennicRibbon\n\nUnloading... GWX_EXTENSION -> OK\nLoading... GWX_Extension.cui -> OK"))
      << r.transcript;
  // Looks at the MENUGROUPS listing: the group must appear, and a search from just behind the
  // first hit must find no second one.
  const size_t first = r.transcript.find("Menu group GWX_EXTENSION");
  ASSERT_NE(first, std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find("Menu group GWX_EXTENSION", first + 1), std::string::npos) << "loaded once";
}

// No search path is given, so the menu file cannot be found. The module reports that, yet the exit
// status stays 0 and its command is registered.
TEST(MenuLoaderInPwhost, WithoutTheMenuFileTheModuleStillLoads) {
  velm::testing::ScratchFolder folder;
  const auto r = velm::testing::runPwhost(folder, "COMMANDS ZRKloader9\n", "--load GWX_Loader");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("Error... GWX_Extension.cui missing.")) << r.transcript;
  EXPECT_TRUE(r.says("1 command(s) in the group ZRKloader9.")) << r.transcript;
}

}  // namespace
