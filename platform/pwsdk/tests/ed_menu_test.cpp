// Menu groups from menu files, the menu bar and the support path.
#include <gtest/gtest.h>

#include "mfc/cstring.h"
#include "pwsdk/editor.h"
#include "testing/scratch_folder.h"

namespace {

class Menus : public ::testing::Test {
 protected:
  // The groups live in one shared instance, so it is emptied before a test as well as after it.
  void SetUp() override { pwhost::MenuGroups::instance().clear(); }
  void TearDown() override {
    pwhost::MenuGroups::instance().clear();
    pwhost::setSearchPath({});
  }
  // Returns the full path in the wide form that load() takes. Writing the same name again replaces
  // the text, which the table of bad files relies on.
  std::wstring write(const char* name, const char* text) {
    m_folder.write(name, text);
    return Utf8ToWide(m_folder.path(name).string());
  }
  velm::testing::ScratchFolder m_folder;
};

constexpr char kExtension[] =
    "# partial menu\n"
    "group GWX_EXTENSION\n"
    "menu VELM\n"
    "  item Import = GWX_REB021IMPORT\n"
    "  separator\n"
    "  item Volumes = GWX_VOLUMES1\n"
    "end\n"
    "menu Tools\n"
    "  item List = COMMANDS\n"
    "end\n";

TEST_F(Menus, AGroupLoadsOnceGoesIntoTheMenuBarAndLeavesItWhenUnloaded) {
  pwhost::MenuGroups& groups = pwhost::MenuGroups::instance();
  std::wstring error;
  const std::wstring file = write("GWX_Extension.cui", kExtension);
  // load() answers the index of the new group, counted from 0, or -1 with the reason in error.
  ASSERT_EQ(groups.load(file, false, error), 0) << WideToUtf8(error);
  const pwhost::MenuGroup& g = groups.groups()[0];
  EXPECT_EQ(g.name, L"GWX_EXTENSION");
  ASSERT_EQ(g.menus.size(), 2u);
  ASSERT_EQ(g.menus[0].items.size(), 3u);
  // The separator takes a place of its own: Import is 0, the separator 1 and Volumes 2.
  EXPECT_EQ(g.menus[0].items[2].command, L"GWX_VOLUMES1");
  EXPECT_TRUE(g.menus[0].items[1].separator);

  EXPECT_EQ(groups.load(file, false, error), -1);
  EXPECT_EQ(error, L"The menu group GWX_EXTENSION is loaded already.");

  // A file without a group line is named after the file.
  const std::wstring other = write("zarn_gwx.cui", "menu Z\nend\n");
  ASSERT_EQ(groups.load(other, false, error), 1);
  EXPECT_EQ(groups.groups()[1].name, L"ZARN_GWX");

  // The arguments are group, menu and position. 99 lies past the end and appends, giving Tools,
  // then Tools Z. Inserting VELM at 0 puts it in front, so the bar reads VELM Tools Z.
  EXPECT_TRUE(groups.insertInMenuBar(0, 1, 99));
  EXPECT_TRUE(groups.insertInMenuBar(1, 0, 99));
  EXPECT_TRUE(groups.insertInMenuBar(0, 0, 0));
  EXPECT_FALSE(groups.insertInMenuBar(0, 0, 5)) << "once in the bar";
  // Group 0 has the menus 0 and 1 only.
  EXPECT_FALSE(groups.insertInMenuBar(0, 2, 0));
  EXPECT_EQ(groups.listing().back(), L"Menu bar: VELM (GWX_EXTENSION) Tools (GWX_EXTENSION) Z (ZARN_GWX)");
  EXPECT_FALSE(groups.unload(L"gwx_extension")) << "names compare exactly";
  EXPECT_TRUE(groups.unload(L"GWX_EXTENSION"));
  EXPECT_EQ(groups.listing().back(), L"Menu bar: Z (ZARN_GWX)");

  // Loading as the base menu replaces every group.
  ASSERT_EQ(groups.load(file, true, error), 0);
  EXPECT_EQ(groups.groups().size(), 1u);
}

TEST_F(Menus, AMenuFileThatDoesNotReadNamesFileAndLine) {
  // The message is the part after the path. Its line number counts from 1 and includes blank and
  // comment lines; a file without a menu is refused as a whole, with no number.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"menu A\nitem no command\nend\n", ":2: an item is LABEL = COMMAND"},
      {"item X = Y\n", ":1: an item outside a menu"},
      {"menu A\nmenu B\n", ":2: a menu starts before the last one ended"},
      {"menu A\n", ":1: the menu A has no end"},
      {"menu A\nend\ngroup LATE\n", ":3: the group is named once, before its menus"},
      {"\n# fine\nsubmenu A\n", ":3: expected group, menu, item, separator or end"},
      {"", ": the file holds no menu."},
      {"# only a comment\ngroup G\n", ": the file holds no menu."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::wstring file = write("bad.cui", c.text);
    std::wstring error;
    EXPECT_EQ(pwhost::MenuGroups::instance().load(file, false, error), -1);
    EXPECT_EQ(WideToUtf8(error), WideToUtf8(file) + c.message);
  }
  std::wstring error;
  EXPECT_EQ(pwhost::MenuGroups::instance().load(L"/no/such/menu.cui", false, error), -1);
  EXPECT_EQ(error, L"Cannot read the menu file /no/such/menu.cui: it does not exist.");
  const std::wstring folder = Utf8ToWide(m_folder.path().string());
  EXPECT_EQ(pwhost::MenuGroups::instance().load(folder, false, error), -1);
  EXPECT_EQ(error, L"Cannot read the menu file " + folder + L": it is a folder.");
  // A refused file leaves nothing behind, not even a menu that was complete before the bad line.
  EXPECT_TRUE(pwhost::MenuGroups::instance().groups().empty());
}

TEST_F(Menus, TheSupportPathIsTheSearchPath) {
  pwhost::setSearchPath({L"/opt/velm/support", L"/home/u/tools"});
  EXPECT_EQ(pwhost::supportPath(), L"/opt/velm/support;/home/u/tools");
  // Blank and empty entries between semicolons are dropped, while a blank inside a folder name and
  // the backslashes stay as written.
  pwhost::setSupportPath(L"/a; ;/b;;c:\\prod\\program data");
  EXPECT_EQ(pwhost::searchPath(), (std::vector<std::wstring>{L"/a", L"/b", L"c:\\prod\\program data"}));
}

}  // namespace
