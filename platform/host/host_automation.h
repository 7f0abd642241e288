// The host's own automation beside the civil applications: its menu groups, the menus
// of each group and the menu bar, and the file settings of its preferences with the
// support path. They stand on the host's menus and search path (pwsdk/ed/ed_menu.h).
//
// Collections count from 0. A position past the end gives E_INVALIDARG. A group or menu
// object stands for the group or menu of that name: once the group is unloaded its
// operations give E_FAIL.
#pragma once

#include "com/com.h"

struct IPwPopupMenu : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xe4f85afb, 0xa51d, 0x4070, {0x9b, 0x90, 0xbd, 0x43, 0x55, 0x41, 0xe7, 0xf1}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  // Whether the menu is in the menu bar.
  virtual HRESULT get_OnMenuBar(VARIANT_BOOL* on) = 0;
};

struct IPwPopupMenus : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x92775298, 0x8950, 0x48f7, {0xac, 0x57, 0xd5, 0xb9, 0x1e, 0x18, 0xc2, 0xd7}};
  virtual HRESULT get_Count(long* count) = 0;
  virtual HRESULT Item(long index, IPwPopupMenu** menu) = 0;
  // Puts the menu of that name into the menu bar at the position (past the end
  // appends). E_INVALIDARG for no such menu; E_FAIL when it is in the bar already.
  virtual HRESULT InsertMenuInMenuBar(BSTR menuName, long position, IPwPopupMenu** menu) = 0;
  virtual HRESULT RemoveMenuFromMenuBar(long index) = 0;
};

struct IPwMenuGroup : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x4f4ae5c3, 0x6fe9, 0x4dd3, {0x9d, 0x33, 0x85, 0xc6, 0x98, 0x37, 0x72, 0xec}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_MenuFileName(BSTR* path) = 0;
  virtual HRESULT get_Menus(IPwPopupMenus** menus) = 0;
  virtual HRESULT Unload() = 0;
};

struct IPwMenuGroups : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x2db47473, 0xb7cc, 0x4550, {0x80, 0x21, 0xdc, 0xf4, 0x2b, 0xe1, 0x4a, 0xd6}};
  virtual HRESULT get_Count(long* count) = 0;
  virtual HRESULT Item(long index, IPwMenuGroup** group) = 0;
  // Loads a menu file (full path). E_FAIL when it cannot be read or its group is loaded
  // already (the reason is printed on the command line).
  virtual HRESULT Load(BSTR menuFile, VARIANT_BOOL baseMenu, IPwMenuGroup** group) = 0;
};

struct IPwPreferencesFiles : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x4c3e058e, 0x592c, 0x4ba3, {0x96, 0x66, 0xe6, 0x5b, 0x41, 0x4c, 0x90, 0x10}};
  // Folders separated by ";".
  virtual HRESULT get_SupportPath(BSTR* path) = 0;
  virtual HRESULT put_SupportPath(BSTR path) = 0;
};

struct IPwPreferences : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xb7550d60, 0xf65a, 0x415b, {0x92, 0x13, 0xa1, 0x24, 0x3a, 0x72, 0x6c, 0x69}};
  virtual HRESULT get_Files(IPwPreferencesFiles** files) = 0;
};

namespace pwhost {
HRESULT makeMenuGroups(IPwMenuGroups** groups);
HRESULT makePreferences(IPwPreferences** preferences);
}  // namespace pwhost
