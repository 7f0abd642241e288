// The kit's menu groups in the host: loading a menu file as a group (first unloading
// the group of its name) and the repair and unload routines of the maker's "ZARN_"
// menus. Everything goes through the host application's automation object; results
// are printed on the command line.
#pragma once

#include <string>

namespace loader {

void LoadMenuGroup(const std::wstring& fileName, bool addToMenuBar);
void FixZarnMenuAndRibbon();
void UnloadZarnMenuGroups();
void UnloadMenuGroup(const std::wstring& fileName);

}  // namespace loader
