/*
 * Loads, reloads and unloads menu groups through the host's automation interface and prints the
 * outcome. The entry points first get the group collection; the loading ones also look up their
 * files on the search path, and give up before changing anything when either is missing. Old
 * groups are then unloaded by name, the files loaded, and popup menus put into the menu bar where
 * wanted. No state is kept between calls, and interface pointers are released by their CComPtr
 * holders.
 */
#include "loader/plugin/menu_groups.h"

#include <functional>

#include "com/com.h"
#include "common/plugin/host_application.h"
#include "common/plugin/search_path.h"
#include "grdx/automation/civil_applications.h"
#include "pwsdk/editor.h"
#include "text/case_folding.h"

namespace loader {
namespace {

// The file on the search path; empty when it is not there or its path is longer than
// 255 characters.
std::wstring findSupportFile(const std::wstring& name) { return findFileOnSearchPath(name, 256).value_or(L""); }

// The host's menu groups, or null while its automation does not run.
CComPtr<IPwMenuGroups> hostMenuGroups() {
  CComPtr<IPwApplication> app = hostApplication();
  CComPtr<IPwMenuGroups> groups;
  if (!app || FAILED(app->get_MenuGroups(&groups))) return {};
  return groups;
}

// A name that cannot be read comes back empty, so callers need no separate error path.
std::wstring groupName(IPwMenuGroup* group) {
  CComBSTR name;
  if (FAILED(group->get_Name(&name)) || name.m_str == nullptr) return {};
  return name.m_str;
}

// Unloads every group the test picks. The collection counts from 0 and closes up
// behind an unloaded group, so the walk runs from the last position down: each group
// is seen once and none is skipped.
void unloadGroupsWhere(IPwMenuGroups* groups, const std::function<bool(const std::wstring&)>& wanted, bool print) {
  // Starting from 0 means that a failed get_Count leaves the loop with nothing to do.
  long count = 0;
  groups->get_Count(&count);
  for (long i = count - 1; i >= 0; --i) {
    CComPtr<IPwMenuGroup> group;
    if (FAILED(groups->Item(i, &group))) continue;
    // The name is copied before Unload because the message below still needs it afterwards.
    const std::wstring name = groupName(group);
    if (!wanted(name)) continue;
    const bool ok = SUCCEEDED(group->Unload());
    if (print) pwutPrintf(L"\nUnloading... %ls%ls", name.c_str(), ok ? L" -> OK" : L" -> NOK");
  }
}

// `path` is the full path handed to the host, while `loadingText` is only printed. A failed load
// is reported here, so callers just decide whether to go on.
bool loadGroup(IPwMenuGroups* groups, const std::wstring& path, const std::wstring& loadingText) {
  CComPtr<IPwMenuGroup> loaded;
  const bool ok = SUCCEEDED(groups->Load(CComBSTR(path.c_str()), VARIANT_FALSE, &loaded));
  pwutPrintf(L"%ls%ls", loadingText.c_str(), ok ? L" -> OK" : L" -> NOK");
  return ok;
}

// Puts the popup menus of every group of that name into the menu bar.
void addMenusToMenuBar(IPwMenuGroups* groups, const std::wstring& name) {
  long count = 0;
  groups->get_Count(&count);
  for (long i = 0; i < count; ++i) {
    CComPtr<IPwMenuGroup> group;
    // Names are compared exactly, case included. A group or menu that cannot be read is passed
    // over, and the rest are still handled.
    if (FAILED(groups->Item(i, &group)) || groupName(group) != name) continue;
    CComPtr<IPwPopupMenus> menus;
    if (FAILED(group->get_Menus(&menus))) continue;
    long menuCount = 0;
    menus->get_Count(&menuCount);
    for (long k = 0; k < menuCount; ++k) {
      CComPtr<IPwPopupMenu> menu;
      CComBSTR menuName;
      if (FAILED(menus->Item(k, &menu)) || FAILED(menu->get_Name(&menuName))) continue;
      CComPtr<IPwPopupMenu> inserted;
      const bool ok = SUCCEEDED(menus->InsertMenuInMenuBar(menuName, 99, &inserted));
      pwutPrintf(L"\nAdding... %ls menu to menu bar%ls\n", menuName.m_str, ok ? L" -> OK" : L" -> NOK");
    }
  }
}

// Cuts four characters without looking at them, so the extension must be a dot and three letters:
// "ZARN_GWX.cui" gives "ZARN_GWX". A name of four characters or fewer gives an empty text.
std::wstring withoutExtension(const std::wstring& fileName) {
  return fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : std::wstring();
}

// Case counts. A name shorter than the prefix simply compares unequal, so an unreadable, empty
// name is not picked.
bool isZarnGroup(const std::wstring& name) { return name.compare(0, 5, L"ZARN_") == 0; }

}  // namespace

void LoadMenuGroup(const std::wstring& fileName, bool addToMenuBar) {
  CComPtr<IPwMenuGroups> groups = hostMenuGroups();
  const std::wstring path = findSupportFile(fileName);
  const std::wstring loadingText = L"\nLoading... " + fileName;
  // Checked before the unloading below, so a missing file does not cost the user a group that is
  // already loaded.
  if (!groups || path.empty()) {
    pwutPrintf(L"\nError... %ls missing.\n", fileName.c_str());
    pwedCommandFailedAsShown((L"Error... " + fileName + L" missing.").c_str());
    return;
  }
  const std::wstring base = withoutExtension(fileName);
  const std::wstring baseUpper = FoldedUpper(base);
  // The group name is expected in upper case: for "GWX_Extension.cui" the group "GWX_EXTENSION" is
  // unloaded.
  unloadGroupsWhere(groups, [&](const std::wstring& name) { return name == baseUpper; }, true);
  if (loadGroup(groups, path, loadingText) && addToMenuBar) addMenusToMenuBar(groups, base);
}

void FixZarnMenuAndRibbon() {
  const std::wstring menuFile = L"ZARN_GWX.cui";
  const std::wstring ribbonFile = L"ZARN_GWXRIBBON.cui";
  pwutPrintf(L"\nFixing ZARN menu and ribbon.");
  const std::wstring menuPath = findSupportFile(menuFile);
  const std::wstring ribbonPath = findSupportFile(ribbonFile);
  CComPtr<IPwMenuGroups> groups = hostMenuGroups();
  // Both files must be found before any group is touched; with one of them missing, the present
  // groups stay loaded.
  if (!groups || menuPath.empty() || ribbonPath.empty()) {
    pwutPrintf(L"\nError... %ls or %ls missing.\n", menuFile.c_str(), ribbonFile.c_str());
    pwedCommandFailedAsShown((L"Error... " + menuFile + L" or " + ribbonFile + L" missing.").c_str());
    return;
  }
  // The prefix test also picks groups other than the two loaded below, and those are not brought
  // back here.
  unloadGroupsWhere(groups, isZarnGroup, true);
  loadGroup(groups, ribbonPath, L"\nLoading... " + ribbonFile);
  // The menu bar step depends on the menu file alone; a ribbon that failed to load does not stop
  // it.
  if (loadGroup(groups, menuPath, L"\nLoading... " + menuFile)) addMenusToMenuBar(groups, L"ZARN_GWX");
}

void UnloadZarnMenuGroups() {
  // Prints nothing, and does nothing when the host's automation is not available.
  if (CComPtr<IPwMenuGroups> groups = hostMenuGroups()) unloadGroupsWhere(groups, isZarnGroup, false);
}

// Works from the name alone, so the file need not be on the search path any more. Unlike
// LoadMenuGroup, it returns without a message when the host's groups cannot be reached.
void UnloadMenuGroup(const std::wstring& fileName) {
  CComPtr<IPwMenuGroups> groups = hostMenuGroups();
  if (!groups) return;
  const std::wstring baseUpper = FoldedUpper(withoutExtension(fileName));
  unloadGroupsWhere(groups, [&](const std::wstring& name) { return name == baseUpper; }, true);
}

}  // namespace loader
