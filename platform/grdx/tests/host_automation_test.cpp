// The host's menu groups and preferences through its automation application, used the
// way the menu loader walks them.
#include "grdx/tests/civil_fixture.h"
#include "pwsdk/editor.h"
#include "testing/scratch_folder.h"

using namespace grdx;
using namespace grdx::testing;

namespace {

// Fixture around one small menu file in a scratch folder. The host's menu groups and search path
// are reached through static calls, not through the fixture, so what one test leaves there would
// meet the next. SetUp therefore starts from no groups, and TearDown clears both even when a test
// ended early.
class HostAutomation : public CivilDrawing {
 protected:
  void SetUp() override {
    CivilDrawing::SetUp();
    // One group with two menus: the counts, the order VELM then Tools and the group name checked
    // below come from this text.
    m_folder.write("GWX_Extension.cui",
                   "group GWX_EXTENSION\nmenu VELM\n item A = LINE\nend\nmenu Tools\n item B = COMMANDS\nend\n");
    pwhost::MenuGroups::instance().clear();
  }
  void TearDown() override {
    pwhost::MenuGroups::instance().clear();
    pwhost::setSearchPath({});
    CivilDrawing::TearDown();
  }
  CComBSTR menuFile() const { return CComBSTR(Utf8ToWide(m_folder.path("GWX_Extension.cui").string()).c_str()); }
  velm::testing::ScratchFolder m_folder;
};

// A BSTR may be a null pointer, from which a std::wstring must not be built, so null reads as the
// empty string.
std::wstring text(const CComBSTR& b) { return b.m_str ? std::wstring(b.m_str) : std::wstring(); }

}  // namespace

TEST_F(HostAutomation, MenuGroupsLoadWalkUnloadAndFillTheMenuBar) {
  CComPtr<IPwMenuGroups> groups;
  ASSERT_EQ(m_host->get_MenuGroups(&groups), S_OK);
  CComPtr<IPwMenuGroup> group;
  ASSERT_EQ(groups->Load(menuFile(), VARIANT_FALSE, &group), S_OK);
  CComPtr<IPwMenuGroup> twice;
  EXPECT_EQ(groups->Load(menuFile(), VARIANT_FALSE, &twice), E_FAIL) << "loaded once";
  long count = 0;
  groups->get_Count(&count);
  EXPECT_EQ(count, 1);

  // Walk the group's menus by position and put each into the menu bar at 99.
  CComPtr<IPwPopupMenus> menus;
  ASSERT_EQ(group->get_Menus(&menus), S_OK);
  menus->get_Count(&count);
  ASSERT_EQ(count, 2);
  for (long i = 0; i < count; ++i) {
    CComPtr<IPwPopupMenu> menu;
    ASSERT_EQ(menus->Item(i, &menu), S_OK);
    CComBSTR name;
    menu->get_Name(&name);
    CComPtr<IPwPopupMenu> inserted;
    // 99 lies past the end of the bar, so each menu lands behind those already there: VELM first,
    // then Tools, as the listing below shows.
    EXPECT_EQ(menus->InsertMenuInMenuBar(name, 99, &inserted), S_OK);
    VARIANT_BOOL on = VARIANT_FALSE;
    inserted->get_OnMenuBar(&on);
    EXPECT_EQ(on, VARIANT_TRUE);
  }
  CComPtr<IPwPopupMenu> none;
  // Positions count from 0, so with two menus 2 is the first one refused.
  EXPECT_EQ(menus->Item(2, &none), E_INVALIDARG);
  EXPECT_EQ(pwhost::MenuGroups::instance().listing().back(), L"Menu bar: VELM (GWX_EXTENSION) Tools (GWX_EXTENSION)");

  // Unloading: the group object and its menus answer no more.
  CComPtr<IPwMenuGroup> first;
  // A second reference to the loaded group. Unloading through it has to reach group and menus too,
  // which were fetched earlier and are still held.
  ASSERT_EQ(groups->Item(0, &first), S_OK);
  CComBSTR name;
  first->get_Name(&name);
  EXPECT_EQ(text(name), L"GWX_EXTENSION");
  EXPECT_EQ(first->Unload(), S_OK);
  EXPECT_EQ(group->Unload(), E_FAIL);
  EXPECT_EQ(menus->get_Count(&count), E_FAIL);
  groups->get_Count(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(pwhost::MenuGroups::instance().listing().back(), L"Menu bar:");
}

TEST_F(HostAutomation, PreferencesReadAndWriteTheSupportPath) {
  pwhost::setSearchPath({L"C:\\Tools", L"c:\\prod\\program data"});
  CComPtr<IPwPreferences> preferences;
  ASSERT_EQ(m_host->get_Preferences(&preferences), S_OK);
  CComPtr<IPwPreferencesFiles> files;
  ASSERT_EQ(preferences->get_Files(&files), S_OK);
  CComBSTR path;
  ASSERT_EQ(files->get_SupportPath(&path), S_OK);
  // The folders are joined by semicolons in their order, without quotes around the one with a
  // space.
  EXPECT_EQ(text(path), L"C:\\Tools;c:\\prod\\program data");
  ASSERT_EQ(files->put_SupportPath(CComBSTR(L"C:\\Tools;c:\\prod\\program data;c:\\prod\\program data\\pwhost 2011")),
            S_OK);
  // Writing replaces the whole list: three parts give three folders, not the two from before plus
  // three.
  EXPECT_EQ(pwhost::searchPath().size(), 3u);
  EXPECT_EQ(pwhost::searchPath()[2], L"c:\\prod\\program data\\pwhost 2011");
}
