// The host's menus: menu groups loaded from menu files, and the menu bar; and the
// support path of the host's preferences.
//
// A menu file is a text file (UTF-8) of lines; blanks around a line are ignored, empty
// lines and lines starting with '#' are skipped:
//   group NAME             the group's name (once, before the menus; without it the
//                          group is named after the file, upper case, without extension)
//   menu NAME              a popup menu, up to its "end" line
//   item LABEL = COMMAND   an item of the menu: its label and the command line it runs
//   separator              a separator line in the menu
//   end                    the end of the menu
// A line that does not fit makes the load fail with the file and line named; so does a
// file that holds no menu (an empty file) or cannot be read (a folder).
//
// Groups are kept in load order; a group whose name is loaded already is not loaded
// again (unload it first). Loading as the base menu unloads every group first.
// Inserting a popup menu into the menu bar puts it at the position given (past the end
// appends it); unloading a group takes its menus out of the bar.
#pragma once

#include <string>
#include <vector>

namespace pwhost {

struct MenuItem {
  std::wstring label;
  std::wstring command;
  bool separator = false;
};

struct PopupMenu {
  std::wstring name;
  std::vector<MenuItem> items;
};

struct MenuGroup {
  std::wstring name;
  std::wstring file;
  std::vector<PopupMenu> menus;
};

struct MenuBarEntry {
  std::wstring group;
  std::wstring menu;
};

class MenuGroups {
 public:
  static MenuGroups& instance();

  const std::vector<MenuGroup>& groups() const { return m_groups; }
  const std::vector<MenuBarEntry>& menuBar() const { return m_bar; }
  // The index of the group with the name (exact), or -1.
  int find(const std::wstring& name) const;

  // The index of the loaded group, or -1 with the reason in error.
  int load(const std::wstring& path, bool baseMenu, std::wstring& error);
  // The same for a group already read (readMenuFile): -1 when one of its name is loaded.
  int add(MenuGroup group, bool baseMenu, std::wstring& error);
  // False when no group has the name (exact).
  bool unload(const std::wstring& name);
  // False for an unknown group or menu index, or a menu already in the bar.
  bool insertInMenuBar(int group, int menu, int position);
  // False when the menu is not in the bar.
  bool removeFromMenuBar(int group, int menu);
  void clear();

  // The command of an item chosen by its menu and label (case ignored), in the loaded
  // groups in load order; false with the reason when there is none.
  bool findItem(const std::wstring& menu, const std::wstring& label, std::wstring& command,
                std::wstring& problem) const;

  // The lines the host command MENUGROUPS prints.
  std::vector<std::wstring> listing() const;

 private:
  std::vector<MenuGroup> m_groups;
  std::vector<MenuBarEntry> m_bar;
};

// Reads a menu file; false with the reason (file and line) in error.
bool readMenuFile(const std::wstring& path, MenuGroup& group, std::wstring& error);

// The support path of the preferences: the host's search path, folders joined by ";".
std::wstring supportPath();
// Sets the search path from such a text (empty pieces are skipped).
void setSupportPath(const std::wstring& text);

}  // namespace pwhost
