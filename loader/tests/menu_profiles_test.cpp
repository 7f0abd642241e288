/*
 * Checks the menu-profile store against real files in a scratch folder. The store gets its file
 * lookup as a function, and the one here looks in g_searchDir, which the fixture points at the
 * test's folder. Tests write a file, change it through one store and mostly read it back through a
 * fresh one, since only that tells what reached the disk from what stayed in memory.
 */
#include "loader/core/menu_profiles.h"
#include "testing/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace loader {
namespace {

namespace fs = std::filesystem;

// A search path of one folder, for the store's file lookup.
fs::path g_searchDir;
// Answers as the host's lookup does, with an empty string for a file that is not there.
std::wstring findOnSearchPath(const std::wstring& name) {
  fs::path p = g_searchDir / name;
  return fs::exists(p) ? p.wstring() : std::wstring();
}

class MenuProfilesTest : public testing::Test {
 protected:
  // Has to run before a store is made, because the lookup reads this folder.
  void SetUp() override { g_searchDir = m_scratch.path(); }
  void TearDown() override { g_searchDir.clear(); }
  void writeFile(const char* name, const std::string& bytes) { m_scratch.write(name, bytes); }
  std::string readFile(const char* name) { return m_scratch.contents(name); }
  velm::testing::ScratchFolder m_scratch;
};

// The kind depends on which file exists, not on its content: the files here are empty. With both
// present the kind falls back to 0 and AddProfile refuses.
TEST_F(MenuProfilesTest, FileKindFollowsWhichFileIsFound) {
  EXPECT_EQ(CMenuProfiles(findOnSearchPath).GetFileKind(), 0);
  writeFile("DIRARUDEZERIVOZER.XML", "");
  EXPECT_EQ(CMenuProfiles(findOnSearchPath).GetFileKind(), 2);
  writeFile("VARNHOLDMENU.XML", "");
  CMenuProfiles both(findOnSearchPath);
  EXPECT_EQ(both.GetFileKind(), 0) << "both files found: none is used";
  EXPECT_FALSE(both.AddProfile(L"x"));
}

TEST_F(MenuProfilesTest, WrittenProfilesReadBackWithTheirValues) {
  writeFile("VARNHOLDMENU.XML", "");
  {
    CMenuProfiles store(findOnSearchPath);
    ASSERT_TRUE(store.AddProfile(L"Strasse"));
    ASSERT_TRUE(store.AddProfile(L"Bahn"));
    MenuProfile bahn;
    bahn.Name = L"Bahn";
    bahn.RailonRibbonOn = 1;
    bahn.MenuItems = {3, 12};
    // Set in the reverse of the order they were added; the file must still keep Strasse first.
    EXPECT_TRUE(store.SetProfile(L"Bahn", bahn));
    MenuProfile first;
    first.Name = L"Strasse";
    first.VialtoRibbonOn = 1;
    EXPECT_TRUE(store.SetProfile(L"Strasse", first)) << "the first profile is found like any other";
  }
  // The 33 characters are the 11 of the opening line and 22 of the name line, line ends included.
  // Lines end in CR LF.
  EXPECT_EQ(readFile("VARNHOLDMENU.XML").substr(0, 33), "<Profile>\r\n<Name>Strasse</Name>\r\n");
  CMenuProfiles again(findOnSearchPath);
  ASSERT_EQ(again.profiles().size(), 2u);
  EXPECT_EQ(again.profiles()[0]->VialtoRibbonOn, 1);
  EXPECT_EQ(again.profiles()[1]->Name, L"Bahn");
  EXPECT_EQ(again.profiles()[1]->MenuOn, 0);
  EXPECT_EQ(again.profiles()[1]->RailonRibbonOn, 1);
  EXPECT_EQ(again.profiles()[1]->MenuItems, (std::vector<int>{3, 12}));
  // The result is an index, so 0 is a hit and -1 means none. Names are compared with case.
  EXPECT_EQ(again.FindProfile(L"Strasse"), 0);
  EXPECT_EQ(again.FindProfile(L"strasse"), -1);
}

// The four blocks differ on purpose. The second opens with a blank before its tag and is skipped
// together with its name, which leaves three profiles. LF and CR LF are both accepted, blanks
// around a name go, and the empty entry in "1, 5,,7" is dropped.
TEST_F(MenuProfilesTest, ReadingIsLenientWhereTheFormatAllowsAndLosesNothing) {
  std::string longName(400, 'n');
  writeFile("VARNHOLDMENU.XML",
            "<Profile>\n<Name>  A  </Name>\n<MenuOn>1</MenuOn>\n<MenuItems>1, 5,,7</MenuItems>\n</Profile>\n"
            " <Profile>\n<Name>ignored</Name>\n</Profile>\n"
            "<Profile>\r\n<Name>" + longName + "</Name>\r\n<ExtensionsRibbonOn>x</ExtensionsRibbonOn>\r\n</Profile>\r\n"
            "<Profile>\n<Name>after the long line</Name>\n</Profile>\n");
  CMenuProfiles store(findOnSearchPath);
  ASSERT_EQ(store.profiles().size(), 3u);
  EXPECT_EQ(store.profiles()[0]->Name, L"A");
  EXPECT_EQ(store.profiles()[0]->MenuItems, (std::vector<int>{1, 5, 7}));
  EXPECT_EQ(store.profiles()[1]->Name.size(), 400u);
  // Text that is no number reads as 0.
  EXPECT_EQ(store.profiles()[1]->ExtensionsRibbonOn, 0);
  EXPECT_EQ(store.profiles()[2]->Name, L"after the long line");
}

TEST_F(MenuProfilesTest, ResetKeepsOnlyTheNewProfileAndUnknownNamesStayInMemory) {
  writeFile("DIRARUDEZERIVOZER.XML", "");
  CMenuProfiles store(findOnSearchPath);
  store.AddProfile(L"a");
  store.AddProfile(L"b");
  // The reset writes at once: the fresh store below finds c alone, without a and b.
  ASSERT_TRUE(store.ResetProfiles(L"c"));
  CMenuProfiles reread(findOnSearchPath);
  ASSERT_EQ(reread.profiles().size(), 1u);
  EXPECT_EQ(reread.profiles()[0]->ExtensionsRibbonOn, 1) << "the second file kind has the extensions ribbon on";
  MenuProfile other;
  other.Name = L"zz";
  // False means the name was not found in the store. The profile is still added in memory, giving
  // two, while the file keeps its one.
  EXPECT_FALSE(reread.SetProfile(L"zz", other));
  EXPECT_EQ(reread.profiles().size(), 2u);
  EXPECT_EQ(CMenuProfiles(findOnSearchPath).profiles().size(), 1u) << "nothing written";
}

// One byte a character: Latin-1 letters as themselves, a character beyond them as '?',
// never its low byte (the euro's would read back as a negation sign).
TEST_F(MenuProfilesTest, NamesAreWrittenInLatin1WithAQuestionMarkForWhatItCannotHold) {
  writeFile("VARNHOLDMENU.XML", "");
  {
    CMenuProfiles store(findOnSearchPath);
    ASSERT_TRUE(store.AddProfile(L"Stra\u00dfe 5 \u20ac \u0141\u00f3d\u017a"));
  }
  EXPECT_EQ(readFile("VARNHOLDMENU.XML").substr(0, 41), "<Profile>\r\n<Name>Stra\xdf" "e 5 ? ?\xf3" "d?</Name>\r\n");
  CMenuProfiles again(findOnSearchPath);
  ASSERT_EQ(again.profiles().size(), 1u);
  EXPECT_EQ(again.profiles()[0]->Name, L"Stra\u00dfe 5 ? ?\u00f3d?");
}

}  // namespace
}  // namespace loader
