/*
 * Reads menu text files into groups of menus and items, keeps the loaded groups together with the
 * menu bar, and turns the host's search path into one text and back. A file is parsed completely
 * before the new group joins the list, so a load that fails in parsing leaves the loaded groups
 * and the bar as they were. The bar refers to menus by group and menu name, while callers name
 * them by index. Those indexes hold only until a group is unloaded or the list is cleared.
 */
#include "pwsdk/ed/ed_menu.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "mfc/cstring.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ed_parse.h"
#include "win/file_read.h"

namespace pwhost {

// Parses line by line, with menu as the state: null between menus, otherwise the open menu that
// takes items. The group is emptied once the file has been read, so after a later failure it may
// be partly filled and should not be used.
bool readMenuFile(const std::wstring& path, MenuGroup& group, std::wstring& error) {
  const std::filesystem::path file(WideToUtf8(path));
  std::string text;
  std::wstring reason;
  if (!pwin::readWholeFile(file.string(), text, reason)) {
    error = L"Cannot read the menu file " + path + L": " + reason + L".";
    return false;
  }
  std::istringstream in(text);
  group = MenuGroup{};
  group.file = path;
  PopupMenu* menu = nullptr;
  bool sawMenu = false;
  std::string raw;
  int lineNumber = 0;
  // Returns false so that a caller can report and leave in one statement; lineNumber is captured
  // by reference and names the line being read.
  auto fail = [&](const std::wstring& what) {
    error = path + L":" + std::to_wstring(lineNumber) + L": " + what;
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::wstring wide = Utf8ToWide(raw);
    const std::wstring_view line = Trimmed(wide);
    if (line.empty() || line.front() == L'#') continue;
    if (const auto rest = pwed::afterKeyword(line, L"group")) {
      if (sawMenu || !group.name.empty()) return fail(L"the group is named once, before its menus");
      group.name = std::wstring(Trimmed(*rest));
      if (group.name.empty()) return fail(L"the group needs a name");
    } else if (const auto rest = pwed::afterKeyword(line, L"menu")) {
      // Refusing nested menus also keeps the pointer sound: push_back may move the stored menus,
      // and at that moment no pointer to one is held.
      if (menu) return fail(L"a menu starts before the last one ended");
      group.menus.push_back({std::wstring(Trimmed(*rest)), {}});
      menu = &group.menus.back();
      sawMenu = true;
      if (menu->name.empty()) return fail(L"the menu needs a name");
    } else if (const auto rest = pwed::afterKeyword(line, L"item")) {
      if (!menu) return fail(L"an item outside a menu");
      const std::wstring text(*rest);
      // The first equals sign divides the line, so a command may contain more of them: "Go = A =
      // B" gives the label "Go" and the command "A = B".
      const size_t eq = text.find(L'=');
      if (eq == std::wstring::npos) return fail(L"an item is LABEL = COMMAND");
      MenuItem item;
      item.label = std::wstring(Trimmed(std::wstring_view(text).substr(0, eq)));
      item.command = std::wstring(Trimmed(std::wstring_view(text).substr(eq + 1)));
      if (item.label.empty() || item.command.empty()) return fail(L"an item is LABEL = COMMAND");
      menu->items.push_back(std::move(item));
    } else if (CString(std::wstring(line).c_str()).CompareNoCase(L"separator") == 0) {
      // The whole line has to be the word, unlike the keywords above that take text after them;
      // "separator x" ends up in the last branch as an error.
      if (!menu) return fail(L"a separator outside a menu");
      MenuItem item;
      item.separator = true;
      menu->items.push_back(item);
    } else if (CString(std::wstring(line).c_str()).CompareNoCase(L"end") == 0) {
      if (!menu) return fail(L"an end without a menu");
      menu = nullptr;
    } else {
      return fail(L"expected group, menu, item, separator or end");
    }
  }
  // Reached at the end of the file, so the line number reported is that of the last line read.
  if (menu) return fail(L"the menu " + menu->name + L" has no end");
  if (!sawMenu) {
    error = path + L": the file holds no menu.";
    return false;
  }
  // The fallback for a file without a group line: "tools.txt" becomes the group "TOOLS".
  if (group.name.empty()) group.name = FoldedUpper(Utf8ToWide(file.stem().string()));
  return true;
}

MenuGroups& MenuGroups::instance() {
  static MenuGroups groups;
  return groups;
}

// Compares case-sensitively, unlike findItem, so "Tools" and "TOOLS" count as two different
// groups.
int MenuGroups::find(const std::wstring& name) const {
  for (size_t i = 0; i < m_groups.size(); ++i)
    if (m_groups[i].name == name) return static_cast<int>(i);
  return -1;
}

int MenuGroups::load(const std::wstring& path, bool baseMenu, std::wstring& error) {
  MenuGroup group;
  if (!readMenuFile(path, group, error)) return -1;
  return add(std::move(group), baseMenu, error);
}

int MenuGroups::add(MenuGroup group, bool baseMenu, std::wstring& error) {
  // Clearing comes before the duplicate check, so a base menu can replace a loaded group of its
  // own name and gets index 0.
  if (baseMenu) clear();
  if (find(group.name) >= 0) {
    error = L"The menu group " + group.name + L" is loaded already.";
    return -1;
  }
  m_groups.push_back(std::move(group));
  return static_cast<int>(m_groups.size()) - 1;
}

bool MenuGroups::unload(const std::wstring& name) {
  const int index = find(name);
  if (index < 0) return false;
  // The bar entries go together with their group; left behind, they would name a menu that is no
  // longer loaded. Groups after the erased one move down by one index.
  std::erase_if(m_bar, [&](const MenuBarEntry& e) { return e.group == name; });
  m_groups.erase(m_groups.begin() + index);
  return true;
}

bool MenuGroups::insertInMenuBar(int group, int menu, int position) {
  if (group < 0 || group >= static_cast<int>(m_groups.size())) return false;
  const MenuGroup& g = m_groups[group];
  if (menu < 0 || menu >= static_cast<int>(g.menus.size())) return false;
  // The entry copies the names, so it stays right when unloading another group shifts the indexes.
  const MenuBarEntry entry{g.name, g.menus[menu].name};
  for (const MenuBarEntry& e : m_bar)
    if (e.group == entry.group && e.menu == entry.menu) return false;
  // A negative position means the front, and a position past the end is cut to the size: with two
  // entries, 7 inserts at 2. The sign is tested first because a negative number cast to size_t
  // would become huge.
  const size_t at = position < 0 ? 0 : std::min(static_cast<size_t>(position), m_bar.size());
  m_bar.insert(m_bar.begin() + static_cast<std::ptrdiff_t>(at), entry);
  return true;
}

bool MenuGroups::removeFromMenuBar(int group, int menu) {
  if (group < 0 || group >= static_cast<int>(m_groups.size())) return false;
  const MenuGroup& g = m_groups[group];
  if (menu < 0 || menu >= static_cast<int>(g.menus.size())) return false;
  // The size before erasing is kept to tell whether an entry was really removed.
  const size_t before = m_bar.size();
  std::erase_if(m_bar, [&](const MenuBarEntry& e) { return e.group == g.name && e.menu == g.menus[menu].name; });
  return m_bar.size() != before;
}

void MenuGroups::clear() {
  m_groups.clear();
  m_bar.clear();
}

bool MenuGroups::findItem(const std::wstring& menu, const std::wstring& label, std::wstring& command,
                          std::wstring& problem) const {
  // Menus of the same name may exist in several groups, so the search goes on after a menu without
  // the item. The flag only selects the message at the end: menu unknown, or item unknown.
  bool menuFound = false;
  for (const MenuGroup& g : m_groups) {
    for (const PopupMenu& m : g.menus) {
      if (CString(m.name.c_str()).CompareNoCase(menu.c_str()) != 0) continue;
      menuFound = true;
      for (const MenuItem& item : m.items) {
        // Separators have no label and are passed over, so an empty label cannot select one.
        if (!item.separator && CString(item.label.c_str()).CompareNoCase(label.c_str()) == 0) {
          command = item.command;
          return true;
        }
      }
    }
  }
  problem = menuFound ? L"the menu " + menu + L" has no item " + label : L"no loaded menu is named " + menu;
  return false;
}

std::vector<std::wstring> MenuGroups::listing() const {
  std::vector<std::wstring> lines;
  if (m_groups.empty()) lines.push_back(L"No menu group is loaded.");
  for (const MenuGroup& g : m_groups) {
    lines.push_back(L"Menu group " + g.name + L" from " + g.file + L": " + std::to_wstring(g.menus.size()) +
                    L" menu(s)");
    for (const PopupMenu& m : g.menus) {
      std::wstring line = L"  " + m.name + L":";
      for (const MenuItem& item : m.items) line += item.separator ? L" |" : L" [" + item.label + L" = " + item.command + L"]";
      lines.push_back(line);
    }
  }
  // The bar line is added even when no group is loaded or the bar is empty.
  std::wstring bar = L"Menu bar:";
  for (const MenuBarEntry& e : m_bar) bar += L" " + e.menu + L" (" + e.group + L")";
  lines.push_back(bar);
  return lines;
}

std::wstring supportPath() {
  std::wstring text;
  for (const std::wstring& folder : searchPath()) text += (text.empty() ? L"" : L";") + folder;
  return text;
}

// Replaces the whole search path. Pieces are trimmed and blank ones dropped, so "a; ;b" gives the
// two folders "a" and "b"; a folder name containing a semicolon would be split.
void setSupportPath(const std::wstring& text) {
  std::vector<std::wstring> folders;
  std::wstringstream in(text);
  for (std::wstring piece; std::getline(in, piece, L';');) {
    const std::wstring_view trimmed = Trimmed(piece);
    if (!trimmed.empty()) folders.emplace_back(trimmed);
  }
  setSearchPath(std::move(folders));
}

}  // namespace pwhost
