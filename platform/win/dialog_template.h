// Dialog templates as data.
//
// A template gives the dialog's id, caption, font, size in dialog units and style, and
// one entry per control: id, class, style flags, rectangle in dialog units and text.
// A module carries its templates among its resources (win/resources.h); the dialog
// layer builds the controls from them. The control builders below give each kind the
// styles a resource editor would give it (visible, tab stop where the kind takes the
// focus); the modifiers change them:
//
//   pwin::ctl::edit(201, 30, 18, 250, 12).named(L"IDC_FILE")
//   pwin::ctl::bitmapButton(202, 288, 18, 13, 12).hidden().disabled()
//
// The symbolic name (named) is how a script may address the control instead of its
// number. A picture's text names the bitmap resource it shows; it is loaded from the
// current resource module when the control is created.
#pragma once

#include <string>
#include <vector>

#include "win/window_defs.h"

namespace pwin {

enum class ControlClass { Button, Edit, Static, ComboBox, ListBox, ListView, TreeView, TabControl, Custom };

struct ControlTemplate {
  int id = -1;
  ControlClass cls = ControlClass::Static;
  DWORD style = 0;  // window and control style; WS_CHILD is implied
  DWORD exStyle = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  std::wstring text;
  std::wstring symbol;     // name for scripts, e.g. L"IDC_FILE"; may be empty
  std::wstring className;  // window class of a Custom control

  ControlTemplate named(std::wstring name) const { ControlTemplate c(*this); c.symbol = std::move(name); return c; }
  ControlTemplate withStyle(DWORD add) const { ControlTemplate c(*this); c.style |= add; return c; }
  ControlTemplate withoutStyle(DWORD remove) const { ControlTemplate c(*this); c.style &= ~remove; return c; }
  ControlTemplate withExStyle(DWORD add) const { ControlTemplate c(*this); c.exStyle |= add; return c; }
  ControlTemplate hidden() const { return withoutStyle(WS_VISIBLE); }
  ControlTemplate disabled() const { return withStyle(WS_DISABLED); }
  ControlTemplate group() const { return withStyle(WS_GROUP); }
  ControlTemplate noTabStop() const { return withoutStyle(WS_TABSTOP); }
};

struct DialogTemplate {
  UINT id = 0;             // numeric resource id (0 when the template has only a name)
  std::wstring name;       // resource name, or empty
  std::wstring caption;
  std::wstring font = L"Sans";  // the face does not change the measures (win/gdi.h)
  int pointSize = 8;
  int x = 0;               // position of a child dialog in its parent, dialog units
  int y = 0;
  int cx = 0;              // client size in dialog units
  int cy = 0;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  std::vector<ControlTemplate> controls;

  const ControlTemplate* control(int controlId) const {
    for (const ControlTemplate& c : controls)
      if (c.id == controlId) return &c;
    return nullptr;
  }
};

namespace ctl {

inline ControlTemplate make(int id, ControlClass cls, DWORD style, std::wstring text, int x, int y, int cx, int cy) {
  ControlTemplate c;
  c.id = id;
  c.cls = cls;
  c.style = style | WS_VISIBLE;
  c.text = std::move(text);
  c.x = x;
  c.y = y;
  c.cx = cx;
  c.cy = cy;
  return c;
}

inline ControlTemplate pushButton(int id, std::wstring text, int x, int y, int cx, int cy) {
  return make(id, ControlClass::Button, BS_PUSHBUTTON | WS_TABSTOP, std::move(text), x, y, cx, cy);
}
inline ControlTemplate defPushButton(int id, std::wstring text, int x, int y, int cx, int cy) {
  return make(id, ControlClass::Button, BS_DEFPUSHBUTTON | WS_TABSTOP, std::move(text), x, y, cx, cy);
}
inline ControlTemplate bitmapButton(int id, int x, int y, int cx, int cy, std::wstring text = {}) {
  return make(id, ControlClass::Button, BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, std::move(text), x, y, cx, cy);
}
inline ControlTemplate checkBox(int id, std::wstring text, int x, int y, int cx, int cy) {
  return make(id, ControlClass::Button, BS_AUTOCHECKBOX | WS_TABSTOP, std::move(text), x, y, cx, cy);
}
inline ControlTemplate radioButton(int id, std::wstring text, int x, int y, int cx, int cy) {
  return make(id, ControlClass::Button, BS_AUTORADIOBUTTON, std::move(text), x, y, cx, cy);
}
inline ControlTemplate groupBox(int id, std::wstring text, int x, int y, int cx, int cy) {
  return make(id, ControlClass::Button, BS_GROUPBOX, std::move(text), x, y, cx, cy);
}
inline ControlTemplate label(int id, std::wstring text, int x, int y, int cx, int cy) {
  return make(id, ControlClass::Static, SS_LEFT, std::move(text), x, y, cx, cy);
}
// bitmapName names a bitmap resource; empty for a picture without one.
inline ControlTemplate picture(int id, std::wstring bitmapName, int x, int y, int cx, int cy) {
  return make(id, ControlClass::Static, SS_BITMAP, std::move(bitmapName), x, y, cx, cy);
}
inline ControlTemplate frame(int id, int x, int y, int cx, int cy) {
  return make(id, ControlClass::Static, SS_BLACKFRAME, {}, x, y, cx, cy);
}
inline ControlTemplate edit(int id, int x, int y, int cx, int cy) {
  return make(id, ControlClass::Edit, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, {}, x, y, cx, cy);
}
inline ControlTemplate dropDownList(int id, int x, int y, int cx, int cy) {
  return make(id, ControlClass::ComboBox, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, {}, x, y, cx, cy);
}
inline ControlTemplate dropDown(int id, int x, int y, int cx, int cy) {
  return make(id, ControlClass::ComboBox, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, {}, x, y,
              cx, cy);
}
inline ControlTemplate listBox(int id, int x, int y, int cx, int cy) {
  return make(id, ControlClass::ListBox, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, {}, x, y, cx, cy);
}
inline ControlTemplate tabControl(int id, int x, int y, int cx, int cy) {
  return make(id, ControlClass::TabControl, WS_TABSTOP, {}, x, y, cx, cy);
}
inline ControlTemplate listView(int id, int x, int y, int cx, int cy) {
  return make(id, ControlClass::ListView, WS_BORDER | WS_TABSTOP, {}, x, y, cx, cy);
}
inline ControlTemplate treeView(int id, int x, int y, int cx, int cy) {
  return make(id, ControlClass::TreeView, WS_BORDER | WS_TABSTOP, {}, x, y, cx, cy);
}
inline ControlTemplate custom(int id, std::wstring className, std::wstring text, DWORD style, int x, int y, int cx,
                              int cy) {
  ControlTemplate c = make(id, ControlClass::Custom, style, std::move(text), x, y, cx, cy);
  c.className = std::move(className);
  return c;
}

}  // namespace ctl
}  // namespace pwin
