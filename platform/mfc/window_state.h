// The window system behind CWnd (internal to the dialog layer).
//
// A window handle (HWND) points to a WindowState. Children belong to their parent and
// are kept in creation order, which is also the tab and drawing order; top-level
// windows (dialogs, tooltips) belong to the system. Each window has at most one
// permanent CWnd object: a control built from a template gets one of its class (so
// that GetDlgItem(id) is really a CComboBox for a combo box), which a member object of
// the dialog replaces when it is bound with DDX_Control or SubclassDlgItem.
//
// Each control kind is a registered object (control_kind.h) with its own state; the
// fields below that several kinds share (text and selection of edit fields, items of
// list boxes, combo boxes and tabs, check state and picture of buttons) stay here, where
// the shared helpers of this header reach them.
//
// Coordinates: a child's rectangle is in its parent's client coordinates, a top-level
// window's in screen coordinates. A control's client area is its whole rectangle; a
// dialog's is its rectangle less the frame and the caption (win/system_metrics.h).
//
// Pixels: a window that is given a device context (to paint, or by GetDC) gets a
// 32-bit surface of its client size, black until painted, which its contexts paint on
// (win/gdi.h). Each window has its own: a parent's surface does not show its children.
// A surface keeps what was painted where the old and new sizes overlap; it is at most
// kMaxSurfaceSide pixels wide and high.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mfc/control_kind.h"
#include "win/dialog_template.h"
#include "win/window_defs.h"

class CWnd;

namespace pwui {

enum class Kind { Dialog, Button, Static, Edit, ComboBox, ListBox, TabControl, ToolTip, ListView, TreeView, Generic };

struct Item {
  std::wstring text;
  DWORD_PTR data = 0;
  bool selected = false;
};

struct WindowState {
  WindowState() = default;
  WindowState(const WindowState&) = delete;
  WindowState& operator=(const WindowState&) = delete;
  ~WindowState();

  Kind kind = Kind::Generic;
  std::wstring className;
  int id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::wstring text;
  std::wstring symbol;  // the template's name of the control
  RECT rect{};
  WindowState* parent = nullptr;
  WindowState* owner = nullptr;
  std::vector<std::unique_ptr<WindowState>> children;
  CWnd* wnd = nullptr;
  std::unique_ptr<CWnd> ownWrapper;  // made by the system when nobody bound a CWnd
  HFONT font = nullptr;
  bool ownsFont = false;
  bool destroying = false;

  // Buttons and pictures.
  int check = 0;
  int buttonState = 0;
  HANDLE image = nullptr;
  UINT imageType = IMAGE_BITMAP;
  bool ownsImage = false;
  // Edits (and the edit field of a combo box).
  int limit = 0;  // 0: the default limit
  bool modified = false;
  int selStart = 0;
  int selEnd = 0;
  // List boxes, combo boxes, tab controls.
  std::vector<Item> items;
  int curSel = -1;
  int caret = 0;
  int anchor = 0;
  int topIndex = 0;
  // Dialogs.
  std::unique_ptr<pwin::DialogTemplate> dialogTemplate;
  SIZE baseUnits{6, 13};
  bool ended = false;
  int result = 0;
  UINT sizeType = SIZE_RESTORED;
  RECT restoreRect{};
  int defaultId = IDOK;
  // Painting: what the last paint asked of the parent, and counts for tests.
  bool invalid = false;
  bool eraseWanted = false;
  int paints = 0;
  int moves = 0;
  bool hasBackground = false;
  COLORREF background = 0;
  HBITMAP surface = nullptr;
  HDC paintDc = nullptr;  // while the window is being painted
  std::vector<std::wstring> drawn;  // what the last paint drew (recording_dc.h)
  LONG_PTR userData = 0;
  // Registered kinds (control_kind.h): the kind and its state.
  const ControlKind* control = nullptr;
  std::unique_ptr<ControlData> data;
};

// The state of a window of a registered kind, as the kind's own type; null for another.
template <typename Data>
Data* dataOf(const WindowState* window) {
  return window ? dynamic_cast<Data*>(window->data.get()) : nullptr;
}

WindowState* stateOf(HWND h);
inline HWND handleOf(const WindowState* s) { return const_cast<WindowState*>(s); }

// Creation and destruction. A child is added to its parent; a null parent makes a
// top-level window.
WindowState* createWindow(Kind kind, std::wstring className, std::wstring text, DWORD style, DWORD exStyle,
                          const RECT& rect, WindowState* parent, int id);
void destroyWindow(WindowState* s);
Kind kindOfClass(std::wstring_view className);

// Gives a window the CWnd object of its kind (CButton, CEdit, ...) when it has none.
void attachDefaultWrapper(WindowState* s);

// Sends a message to the window's CWnd (or its default handling without one).
LRESULT send(WindowState* s, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Posted messages wait until the current script line is done (deliverPosted).
void post(WindowState* s, UINT message, WPARAM wParam, LPARAM lParam);
void deliverPosted();

// Sends WM_COMMAND with the control's id and the code to its parent.
void notifyParent(WindowState* control, int code);
// The default handling of a message by the window's kind.
LRESULT defaultProc(WindowState* s, UINT message, WPARAM wParam, LPARAM lParam);
// The message being handled now (for CWnd::Default).
bool currentMessage(HWND& window, UINT& message, WPARAM& wParam, LPARAM& lParam);

// Geometry.
RECT frameInsets(const WindowState* s);  // left, top, right, bottom widths of the frame
RECT clientRect(const WindowState* s);   // (0, 0, width, height)
POINT clientOrigin(const WindowState* s);  // in screen coordinates
RECT windowRectOnScreen(const WindowState* s);
// Moves and sizes a window (rectangle in the parent's client coordinates, or the
// screen's); sends WM_SIZE when the client size changed.
void placeWindow(WindowState* s, const RECT& rect, bool repaint);

// Focus: one window of the process has it.
WindowState* focus();
void setFocus(WindowState* s);
// The window the mouse is over (its last move), or null; a button under the mouse is
// drawn hot. Setting it repaints the button it leaves and the one it enters.
WindowState* hovered();
void setHovered(WindowState* s);
// Forgets the focus without telling anyone (a modal window opens or closes).
void restoreFocusQuietly(WindowState* s);

// Painting: marks for the next paint, and paints what is marked.
void invalidate(WindowState* s, bool erase);
void paintPending(WindowState* top);
void paintNow(WindowState* s);
// A new device context on the window's surface, with its font; the caller deletes it
// (DeleteDC). Without a window, a context that paints nothing.
HDC windowDc(WindowState* s);
constexpr int kMaxSurfaceSide = 4096;

// Visibility up to the top.
bool isShown(const WindowState* s);
bool isEnabledUpward(const WindowState* s);

// Buttons: the click a user makes (check boxes and radio buttons change their state
// as their style says), then BN_CLICKED.
void clickButton(WindowState* button);
int buttonType(const WindowState* s);

// Lists (list boxes, combo boxes, tab controls).
int addItem(WindowState* s, const std::wstring& text, bool sorted);
int findItem(const WindowState* s, int start, std::wstring_view text, bool exact);
void setCurSel(WindowState* s, int index);

// The text of a control as it reads (a drop-down list shows its selected item).
std::wstring windowText(const WindowState* s);

// Edits and combo boxes with an edit field: one typed character (VK_BACK erases).
void typeChar(WindowState* s, wchar_t ch);
bool isComboEdit(const WindowState* s);
// Buttons and pictures: a new image of the type (IMAGE_BITMAP, IMAGE_ICON); the old one.
LRESULT setImage(WindowState* s, WPARAM type, LPARAM image);
// Sends a WM_COMMAND notification when code is not -1.
void notifyParentIf(WindowState* control, int code);

}  // namespace pwui
