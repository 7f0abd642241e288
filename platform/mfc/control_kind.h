// Control kinds that carry their own state, default handling, script lines and
// transcript line in one object, so that a new control is one file.
//
// A kind registers itself by its window class name (registerControlKind at static
// initialisation). A window created with that class gets the kind and a fresh state
// from it; its messages pass through ControlKind::handle before the common default
// handling, its dlg lines through scriptAction, its transcript line through
// description. What every window does alike (text, font, focus, colours, painting)
// stays in window_system.cpp; a kind adds what is its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "win/window_defs.h"

class CWnd;

namespace pwui {

struct WindowState;

// The per-window state of a registered kind.
struct ControlData {
  virtual ~ControlData() = default;
};

class ControlKind {
 public:
  virtual ~ControlKind() = default;
  // The window class, compared ignoring case: "SysListView32", "RichEdit20W".
  virtual std::wstring_view className() const = 0;
  // The word for the kind in transcripts and refusals: "list view".
  virtual std::wstring kindName(const WindowState* window) const = 0;
  virtual std::unique_ptr<ControlData> makeData() const = 0;
  // The CWnd object of a window nobody bound (a CListCtrl for a list view).
  virtual std::unique_ptr<CWnd> makeWrapper() const = 0;
  // Called once the window exists, before WM_CREATE.
  virtual void created(WindowState* window) const { (void)window; }
  // Tells the parent that the control gained or lost the focus, as the kind does.
  virtual void tellFocus(WindowState* window, bool gained) const { (void)window, (void)gained; }
  // The control-colour message its parent is asked when the control is painted.
  virtual UINT ctlColorMessage() const { return WM_CTLCOLORSTATIC; }
  // The kind's default handling of a message; false passes it to the common handling.
  virtual bool handle(WindowState* window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const {
    (void)window, (void)message, (void)wParam, (void)lParam, (void)result;
    return false;
  }
  // A dlg line's verb on the control; false with the reason when it does not fit.
  // handled = false passes the verb on to the common verbs (set, select, click, ...).
  virtual bool scriptAction(WindowState* window, const std::wstring& verb, const std::wstring& argument,
                            std::wstring& refusal, bool& handled) const {
    (void)window, (void)verb, (void)argument, (void)refusal;
    handled = false;
    return false;
  }
  // The control's line in the transcript after "ID kind".
  virtual std::wstring description(const WindowState* window) const = 0;
};

void registerControlKind(const ControlKind* kind);
const ControlKind* findControlKind(std::wstring_view className);

// Registers a kind for the life of the process from a static object of a .cpp file.
template <typename Kind>
struct ControlKindRegistration {
  ControlKindRegistration() { registerControlKind(&kind); }
  Kind kind;
};

}  // namespace pwui
