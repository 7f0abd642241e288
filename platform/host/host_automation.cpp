/*
 * Presents the host's menu table and support path as COM automation objects. A menu or group
 * object stores names rather than pointers or positions, and most operations look the group up
 * again in the shared MenuGroups instance, so an object that outlives its group fails cleanly
 * instead of reading stale data. Child objects are created on request and leave through handOut,
 * which gives the caller its reference.
 */
#include "host/host_automation.h"

#include <string>

#include "pwsdk/ed/ed_menu.h"
#include "pwsdk/ed/ut_printf.h"

namespace {

pwhost::MenuGroups& menus() { return pwhost::MenuGroups::instance(); }

// The string is a fresh copy, which the caller frees with SysFreeString as usual in COM.
HRESULT giveString(const std::wstring& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocString(text.c_str());
  return S_OK;
}

// Takes over a newly made object. With nowhere to put it, the object is deleted, as nobody holds a
// reference yet; otherwise AddRef counts the one that the caller must release.
template <typename I, typename T>
HRESULT handOut(T* made, I** out) {
  if (!out) {
    delete made;
    return E_POINTER;
  }
  *out = made;
  made->AddRef();
  return S_OK;
}

class PopupMenu : public ComObject<IPwPopupMenu> {
 public:
  PopupMenu(std::wstring group, std::wstring name) : m_group(std::move(group)), m_name(std::move(name)) {}
  HRESULT get_Name(BSTR* name) override { return giveString(m_name, name); }
  HRESULT get_OnMenuBar(VARIANT_BOOL* on) override {
    if (!on) return E_POINTER;
    *on = VARIANT_FALSE;
    for (const pwhost::MenuBarEntry& e : menus().menuBar())
      if (e.group == m_group && e.menu == m_name) *on = VARIANT_TRUE;
    return S_OK;
  }

 private:
  std::wstring m_group, m_name;
};

class PopupMenus : public ComObject<IPwPopupMenus> {
 public:
  explicit PopupMenus(std::wstring group) : m_group(std::move(group)) {}
  HRESULT get_Count(long* count) override {
    if (!count) return E_POINTER;
    const int g = menus().find(m_group);
    // A negative position means the group is no longer loaded. It must be ruled out before `g` is
    // used as an index.
    if (g < 0) return E_FAIL;
    *count = static_cast<long>(menus().groups()[g].menus.size());
    return S_OK;
  }
  HRESULT Item(long index, IPwPopupMenu** menu) override {
    if (!menu) return E_POINTER;
    *menu = nullptr;
    const int g = menus().find(m_group);
    if (g < 0) return E_FAIL;
    const auto& list = menus().groups()[g].menus;
    // Negative positions are refused here too, before the signed index reaches the vector.
    if (index < 0 || index >= static_cast<long>(list.size())) return E_INVALIDARG;
    return handOut(new PopupMenu(m_group, list[index].name), menu);
  }
  HRESULT InsertMenuInMenuBar(BSTR menuName, long position, IPwPopupMenu** menu) override {
    // The out pointer is optional in this call: the menu is inserted either way, and an object is
    // made only when the caller wants one.
    if (menu) *menu = nullptr;
    const int g = menus().find(m_group);
    if (g < 0) return E_FAIL;
    const std::wstring name = menuName ? menuName : L"";
    const auto& list = menus().groups()[g].menus;
    for (size_t i = 0; i < list.size(); ++i) {
      // The comparison is exact, case included, and the first menu of that name is the one
      // inserted.
      if (list[i].name != name) continue;
      if (!menus().insertInMenuBar(g, static_cast<int>(i), static_cast<int>(position))) return E_FAIL;
      return menu ? handOut(new PopupMenu(m_group, name), menu) : S_OK;
    }
    // Reached when the loop has found no menu of that name, which includes a null name unless a
    // menu has an empty one.
    return E_INVALIDARG;
  }
  HRESULT RemoveMenuFromMenuBar(long index) override {
    const int g = menus().find(m_group);
    if (g < 0) return E_FAIL;
    return menus().removeFromMenuBar(g, static_cast<int>(index)) ? S_OK : E_INVALIDARG;
  }

 private:
  std::wstring m_group;
};

class MenuGroup : public ComObject<IPwMenuGroup> {
 public:
  explicit MenuGroup(std::wstring name) : m_name(std::move(name)) {}
  HRESULT get_Name(BSTR* name) override {
    // The name is already held here, but the table is asked so that an unloaded group fails
    // instead of still answering.
    if (menus().find(m_name) < 0) return E_FAIL;
    return giveString(m_name, name);
  }
  HRESULT get_MenuFileName(BSTR* path) override {
    const int g = menus().find(m_name);
    if (g < 0) return E_FAIL;
    return giveString(menus().groups()[g].file, path);
  }
  HRESULT get_Menus(IPwPopupMenus** list) override {
    if (!list) return E_POINTER;
    *list = nullptr;
    if (menus().find(m_name) < 0) return E_FAIL;
    return handOut(new PopupMenus(m_name), list);
  }
  HRESULT Unload() override { return menus().unload(m_name) ? S_OK : E_FAIL; }

 private:
  std::wstring m_name;
};

class MenuGroups : public ComObject<IPwMenuGroups> {
 public:
  HRESULT get_Count(long* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<long>(menus().groups().size());
    return S_OK;
  }
  HRESULT Item(long index, IPwMenuGroup** group) override {
    if (!group) return E_POINTER;
    *group = nullptr;
    if (index < 0 || index >= static_cast<long>(menus().groups().size())) return E_INVALIDARG;
    // The position is turned into a name at once, so the object still means the same group if
    // positions shift later.
    return handOut(new MenuGroup(menus().groups()[index].name), group);
  }
  HRESULT Load(BSTR menuFile, VARIANT_BOOL baseMenu, IPwMenuGroup** group) override {
    if (group) *group = nullptr;
    std::wstring error;
    const int index = menus().load(menuFile ? menuFile : L"", baseMenu != VARIANT_FALSE, error);
    // The HRESULT carries no text, so the reason is printed on the command line before failing.
    if (index < 0) {
      pwutPrintf(L"\n%ls", error.c_str());
      return E_FAIL;
    }
    // A caller may pass no out pointer and just have the file loaded.
    return group ? handOut(new MenuGroup(menus().groups()[index].name), group) : S_OK;
  }
};

class PreferencesFiles : public ComObject<IPwPreferencesFiles> {
 public:
  HRESULT get_SupportPath(BSTR* path) override { return giveString(pwhost::supportPath(), path); }
  HRESULT put_SupportPath(BSTR path) override {
    // A null path is stored as an empty one.
    pwhost::setSupportPath(path ? path : L"");
    return S_OK;
  }
};

class Preferences : public ComObject<IPwPreferences> {
 public:
  HRESULT get_Files(IPwPreferencesFiles** files) override {
    if (!files) return E_POINTER;
    // The object holds no state of its own; it reads and writes the host's support path directly,
    // so all such objects show the same value.
    return handOut(new PreferencesFiles, files);
  }
};

}  // namespace

namespace pwhost {

HRESULT makeMenuGroups(IPwMenuGroups** groups) {
  if (!groups) return E_POINTER;
  // Inside this namespace a plain MenuGroups would name pwhost::MenuGroups; the leading :: reaches
  // the class defined above.
  return handOut(new ::MenuGroups, groups);  // the automation object, not the host's table
}

HRESULT makePreferences(IPwPreferences** preferences) {
  if (!preferences) return E_POINTER;
  return handOut(new Preferences, preferences);
}

}  // namespace pwhost
