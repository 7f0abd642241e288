/*
 * Implements the Win32 menu functions and CMenu over plain heap records: an HMENU is the address
 * of a list of items, registered in a set of live menus for as long as the record exists.
 * Functions resolve the handle through that set, then find an item by position in one menu or by
 * command id through its sub-menus. TrackPopupMenu prints the items as text, asks the console for
 * a line and turns the answer into a command. Destroying a menu also destroys the sub-menus its
 * items hold.
 */
#include "mfc/menu.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "mfc/window_state.h"
#include "text/trim.h"
#include "mfc/wnd.h"
#include "win/console.h"

namespace {

struct MenuItem {
  UINT flags = 0;
  UINT_PTR id = 0;
  std::wstring text;
  HMENU sub = nullptr;
};

struct MenuData {
  std::vector<MenuItem> items;
};

// A local static is built on first use, so menus can be created during static initialisation too.
std::set<MenuData*>& liveMenus() {
  static std::set<MenuData*> menus;
  return menus;
}

// Looks the address up without reading through it, so null or a handle no longer in the set gives
// null.
MenuData* menuOf(HMENU h) {
  auto* m = static_cast<MenuData*>(h);
  return m && liveMenus().count(m) ? m : nullptr;
}

HMENU newMenu() {
  auto* m = new MenuData;
  liveMenus().insert(m);
  return m;
}

MenuItem makeItem(UINT flags, UINT_PTR id, LPCWSTR text) {
  MenuItem item;
  // MF_BYPOSITION says how InsertMenu reads its position and is no property of the item; if kept,
  // it would show up in GetMenuState.
  item.flags = flags & ~MF_BYPOSITION;
  // For a pop-up the id argument is really the sub-menu's handle. The item takes it over, and
  // destroying the parent destroys it.
  if (flags & MF_POPUP) {
    item.sub = reinterpret_cast<HMENU>(id);
    item.id = static_cast<UINT_PTR>(-1);
  } else {
    item.id = id;
  }
  if (!(flags & MF_SEPARATOR) && text) item.text = text;
  return item;
}

// The item an id or position names, with the menu that holds it (searched in sub-menus
// for ids).
MenuItem* findItem(MenuData* m, UINT item, UINT flags, MenuData** holder = nullptr, size_t* at = nullptr) {
  if (!m) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (holder) *holder = m;
    if (at) *at = item;
    return &m->items[item];
  }
  // Ids are searched depth first in item order, so of duplicate ids the earliest wins, even inside
  // an earlier item's sub-menu. The returned pointer goes into the items vector and must not be
  // used after an insert or erase there.
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    if (!it.sub && !(it.flags & MF_SEPARATOR) && it.id == item) {
      if (holder) *holder = m;
      if (at) *at = i;
      return &it;
    }
    // The call that finds the item fills holder and at, so they name the sub-menu to edit, not the
    // menu the search began in.
    if (MenuItem* inner = findItem(menuOf(it.sub), item, flags, holder, at)) return inner;
  }
  return nullptr;
}

// Gives a label's visible name: "Save &As" becomes "Save As". "A && B" becomes "A & B", because
// the first & of the pair is kept and the second, followed by a blank, is skipped.
std::wstring plain(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size() && text[i + 1] != L'&') continue;
    if (text[i] == L'\t') break;  // the accelerator's text is not part of the name
    out += text[i];
  }
  return out;
}

std::wstring describe(const MenuData* m) {
  std::wstring out;
  for (const MenuItem& it : m->items) {
    if (!out.empty()) out += L" | ";
    if (it.flags & MF_SEPARATOR) {
      out += L"-";
      continue;
    }
    if (it.sub) {
      const MenuData* sub = menuOf(it.sub);
      out += L"\"" + plain(it.text) + L"\" > [" + (sub ? describe(sub) : std::wstring()) + L"]";
    } else {
      out += std::to_wstring(it.id) + L" \"" + plain(it.text) + L"\"";
    }
    if (it.flags & (MF_GRAYED | MF_DISABLED)) out += L" [disabled]";
    if (it.flags & MF_CHECKED) out += L" [checked]";
  }
  return out;
}

// The item a menu line names, by id or text, in the menu or its sub-menus.
const MenuItem* chosen(const MenuData* m, const std::wstring& word) {
  if (!m) return nullptr;
  UINT_PTR id = 0;
  const std::string narrow = WideToAnsi(word);
  const auto r = std::from_chars(narrow.data(), narrow.data() + narrow.size(), id);
  // The word is an id when the whole of it parses as a number: "32802" is compared with ids, but
  // for "2 columns" parsing stops after the 2 and names are compared. An item whose name is a bare
  // number must be chosen by its id.
  const bool byId = !narrow.empty() && r.ec == std::errc() && r.ptr == narrow.data() + narrow.size();
  for (const MenuItem& it : m->items) {
    if (it.flags & MF_SEPARATOR) continue;
    if (it.sub) {
      if (const MenuItem* inner = chosen(menuOf(it.sub), word)) return inner;
      continue;
    }
    // A disabled item is returned too, so that TrackPopupMenu can tell it from an unknown one.
    if (byId ? it.id == id : CString(plain(it.text).c_str()).CompareNoCase(word.c_str()) == 0) return &it;
  }
  return nullptr;
}

}  // namespace

HMENU CreatePopupMenu() { return newMenu(); }
HMENU CreateMenu() { return newMenu(); }

// Sub-menus go first, while the item list can still be read. One that was destroyed earlier fails
// the menuOf check in its own call and is passed over.
BOOL DestroyMenu(HMENU h) {
  MenuData* m = menuOf(h);
  if (!m) return FALSE;
  for (const MenuItem& it : m->items)
    if (it.sub) DestroyMenu(it.sub);
  liveMenus().erase(m);
  delete m;
  return TRUE;
}

BOOL IsMenu(HMENU h) { return menuOf(h) ? TRUE : FALSE; }

BOOL AppendMenu(HMENU h, UINT flags, UINT_PTR id, LPCWSTR text) {
  MenuData* m = menuOf(h);
  if (!m) return FALSE;
  m->items.push_back(makeItem(flags, id, text));
  return TRUE;
}

BOOL InsertMenu(HMENU h, UINT position, UINT flags, UINT_PTR id, LPCWSTR text) {
  MenuData* m = menuOf(h);
  if (!m) return FALSE;
  // By position, a number past the end appends. By command, the search moves holder to the
  // sub-menu containing the id, and the new item goes before it there; an unknown id inserts
  // nothing.
  size_t at = m->items.size();
  MenuData* holder = m;
  if (flags & MF_BYPOSITION) {
    if (position < m->items.size()) at = position;
  } else if (!findItem(m, position, MF_BYCOMMAND, &holder, &at)) {
    return FALSE;
  }
  holder->items.insert(holder->items.begin() + static_cast<std::ptrdiff_t>(at), makeItem(flags, id, text));
  return TRUE;
}

// A removed item's sub-menu stays alive and becomes the caller's to destroy; DeleteMenu destroys
// it with the item.
BOOL RemoveMenu(HMENU h, UINT position, UINT flags) {
  MenuData* holder = nullptr;
  size_t at = 0;
  if (!findItem(menuOf(h), position, flags, &holder, &at)) return FALSE;
  holder->items.erase(holder->items.begin() + static_cast<std::ptrdiff_t>(at));
  return TRUE;
}

BOOL DeleteMenu(HMENU h, UINT position, UINT flags) {
  MenuData* holder = nullptr;
  size_t at = 0;
  MenuItem* it = findItem(menuOf(h), position, flags, &holder, &at);
  if (!it) return FALSE;
  // Must come before the erase, after which the pointer no longer refers to this item.
  if (it->sub) DestroyMenu(it->sub);
  holder->items.erase(holder->items.begin() + static_cast<std::ptrdiff_t>(at));
  return TRUE;
}

int GetMenuItemCount(HMENU h) {
  const MenuData* m = menuOf(h);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU h, int position) {
  const MenuData* m = menuOf(h);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return static_cast<UINT>(-1);
  const MenuItem& it = m->items[static_cast<size_t>(position)];
  if (it.sub) return static_cast<UINT>(-1);
  return (it.flags & MF_SEPARATOR) ? 0 : static_cast<UINT>(it.id);
}

HMENU GetSubMenu(HMENU h, int position) {
  const MenuData* m = menuOf(h);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return nullptr;
  return m->items[static_cast<size_t>(position)].sub;
}

// MF_ENABLED is 0, so passing it clears both bits. On a checked item (0x0008), MF_GRAYED gives
// 0x0009 and returns 0; MF_ENABLED then gives 0x0008 again and returns 1.
UINT EnableMenuItem(HMENU h, UINT item, UINT flags) {
  MenuItem* it = findItem(menuOf(h), item, flags);
  if (!it) return static_cast<UINT>(-1);
  const UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

DWORD CheckMenuItem(HMENU h, UINT item, UINT flags) {
  MenuItem* it = findItem(menuOf(h), item, flags);
  if (!it) return static_cast<DWORD>(-1);
  const DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

UINT GetMenuState(HMENU h, UINT item, UINT flags) {
  const MenuItem* it = findItem(menuOf(h), item, flags);
  if (!it) return static_cast<UINT>(-1);
  return it->flags;
}

int GetMenuString(HMENU h, UINT item, LPWSTR buffer, int size, UINT flags) {
  const MenuItem* it = findItem(menuOf(h), item, flags);
  if (!it) return 0;
  const int n = static_cast<int>(it->text.size());
  if (!buffer || size <= 0) return n;
  // One place is kept for the terminator: "Copy all" with size 5 copies min(8, 4) characters,
  // "Copy", and returns 4.
  const int copied = std::min(n, size - 1);
  std::copy_n(it->text.begin(), copied, buffer);
  buffer[copied] = L'\0';
  return copied;
}

BOOL TrackPopupMenu(HMENU h, UINT flags, int, int, int, HWND owner, const RECT*) {
  const MenuData* m = menuOf(h);
  pwin::Console& console = pwin::Console::instance();
  if (!m || m->items.empty() || console.aborted()) return FALSE;
  console.writeLine(L"Menu: " + describe(m));
  for (;;) {
    const std::optional<std::wstring> line = console.ask(L"Menu> ");
    if (!line) return FALSE;
    const std::wstring answer(Trimmed(*line));
    const CString lower = CString(answer.c_str()).MakeLower();
    if (answer.empty() || lower == L"cancel" || lower == L"menu cancel") return FALSE;
    std::wstring refusal;
    if (lower.Left(5) == L"menu ") {
      const std::wstring word(Trimmed(std::wstring_view(answer).substr(5)));
      const MenuItem* it = chosen(m, word);
      m = menuOf(h);  // the menu is still the program's
      if (it && !(it->flags & (MF_GRAYED | MF_DISABLED))) {
        const UINT id = static_cast<UINT>(it->id);
        if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
        // A zero high word marks the WM_COMMAND as coming from a menu. An owner without window
        // state gets no message, but the result is still TRUE.
        if (pwui::WindowState* o = pwui::stateOf(owner))
          pwui::post(o, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        return TRUE;
      }
      refusal = it ? L"the menu item " + word + L" is disabled" : L"the menu has no item " + word;
    } else {
      refusal = L"the menu takes menu ITEM or cancel, not: " + answer;
    }
    if (!console.mismatch(refusal)) return FALSE;
  }
}

// The static list owns the wrappers, so callers must not delete them; repeated calls for a live
// menu return the same one.
CMenu* CMenu::FromHandle(HMENU menu) {
  static std::vector<std::unique_ptr<CMenu>> wrappers;
  if (!menuOf(menu)) return nullptr;
  for (const auto& w : wrappers)
    if (w->m_hMenu == menu) return w.get();
  wrappers.push_back(std::make_unique<CMenu>());
  wrappers.back()->m_hMenu = menu;
  return wrappers.back().get();
}

BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }

// Clearing the member first makes a later call, such as the destructor's, find null and do
// nothing.
BOOL CMenu::DestroyMenu() {
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  return h ? ::DestroyMenu(h) : FALSE;
}

BOOL CMenu::Attach(HMENU menu) {
  if (m_hMenu || !menuOf(menu)) return FALSE;
  m_hMenu = menu;
  return TRUE;
}

// Ends ownership without destroying. A local CMenu appended as a sub-menu needs this before it
// goes out of scope, or its destructor destroys a menu the parent still lists.
HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCWSTR text) { return ::AppendMenu(m_hMenu, flags, id, text); }
BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, LPCWSTR text) {
  return ::InsertMenu(m_hMenu, position, flags, id, text);
}
BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
UINT CMenu::EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
UINT CMenu::CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  wchar_t buffer[256];
  // The buffer cuts names to 255 characters. For a missing item n is 0, so none of the unset
  // buffer is used.
  const int n = ::GetMenuString(m_hMenu, item, buffer, 256, flags);
  text = CString(buffer, n);
  return n;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}
