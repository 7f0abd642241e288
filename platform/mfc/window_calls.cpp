// The Windows-style calls on window handles, and deferred placement.
#include <algorithm>
#include <memory>
#include <set>

#include "mfc/window_state.h"
#include "mfc/wnd.h"

using pwui::stateOf;
using pwui::WindowState;

namespace {

// Looks at direct children only, so a control nested deeper is not found. With duplicate ids the
// first in the child list wins, and reorder can change which one that is.
WindowState* childById(const WindowState* parent, int id) {
  if (!parent) return nullptr;
  for (const auto& c : parent->children)
    if (c->id == id) return c.get();
  return nullptr;
}

// One postponed setWindowPos call. It holds the handle rather than a checked state, because the
// window may be gone by the time the batch runs; EndDeferWindowPos looks it up again.
struct DeferredMove {
  HWND window;
  HWND after;
  int x, y, cx, cy;
  UINT flags;
};
// Batches begun and not yet ended. A batch handle is looked up here before use, so an ended or
// foreign pointer is refused without being read.
std::set<std::vector<DeferredMove>*>& batches() {
  static std::set<std::vector<DeferredMove>*> b;
  return b;
}

// Moves a child within its parent's list. The owning pointer is taken out before the slot is
// erased, so the window itself survives the move. A top-level window keeps its place.
void reorder(WindowState* s, HWND after) {
  auto& siblings = s->parent ? s->parent->children : s->children;
  if (!s->parent) return;
  auto it = std::find_if(siblings.begin(), siblings.end(), [s](const auto& p) { return p.get() == s; });
  if (it == siblings.end()) return;
  std::unique_ptr<WindowState> self = std::move(*it);
  siblings.erase(it);
  if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    siblings.insert(siblings.begin(), std::move(self));
  } else if (after == HWND_BOTTOM) {
    siblings.push_back(std::move(self));
  } else {
    // The window's own slot is already gone here. Moving A after C in A, B, C, D searches B, C, D,
    // finds C at 1 and inserts at 2, giving B, C, A, D. A handle that is no sibling puts the
    // window last.
    auto at = std::find_if(siblings.begin(), siblings.end(), [after](const auto& p) { return p.get() == after; });
    siblings.insert(at == siblings.end() ? siblings.end() : at + 1, std::move(self));
  }
}

// Moving keeps the size and sizing keeps the top left corner, so the move must come first. From
// 10,10-60,30, a call with x 20, y 15, cx 40, cy 20 gives 20,15-70,35 and then 20,15-60,35.
// Negative sizes count as 0.
BOOL setWindowPos(WindowState* s, HWND after, int x, int y, int cx, int cy, UINT flags) {
  if (!s) return FALSE;
  RECT r = s->rect;
  if (!(flags & SWP_NOMOVE)) OffsetRect(&r, x - r.left, y - r.top);
  if (!(flags & SWP_NOSIZE)) {
    r.right = r.left + std::max(cx, 0);
    r.bottom = r.top + std::max(cy, 0);
  }
  if (!(flags & SWP_NOZORDER)) reorder(s, after);
  pwui::placeWindow(s, r, !(flags & SWP_NOREDRAW));
  // The window is looked up again before each step, because handlers run by the placement or by
  // the showing may have destroyed it.
  if (stateOf(s) && (flags & SWP_SHOWWINDOW)) ShowWindow(s, SW_SHOW);
  if (stateOf(s) && (flags & SWP_HIDEWINDOW)) ShowWindow(s, SW_HIDE);
  return TRUE;
}

}  // namespace

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return pwui::send(stateOf(window), message, wParam, lParam);
}

BOOL IsWindow(HWND window) { return stateOf(window) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND window) {
  const WindowState* s = stateOf(window);
  return s && pwui::isShown(s) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  const WindowState* s = stateOf(window);
  return s && !(s->style & WS_DISABLED) ? TRUE : FALSE;
}

// Returns whether the window was disabled before, not whether the call worked: FALSE stands for an
// enabled window as well as for an unknown handle. WM_ENABLE goes out only when the state really
// changes.
BOOL EnableWindow(HWND window, BOOL enable) {
  WindowState* s = stateOf(window);
  if (!s) return FALSE;
  const BOOL wasDisabled = (s->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable)
    s->style &= ~WS_DISABLED;
  else
    s->style |= WS_DISABLED;
  if (wasDisabled != !enable) {
    pwui::invalidate(s, true);
    pwui::send(s, WM_ENABLE, enable ? TRUE : FALSE);
  }
  return wasDisabled;
}

// Each command other than SW_HIDE simply shows the window. The result is the earlier visibility by
// the window's own style bit, whatever its parents are.
BOOL ShowWindow(HWND window, int command) {
  WindowState* s = stateOf(window);
  if (!s) return FALSE;
  const BOOL wasVisible = (s->style & WS_VISIBLE) ? TRUE : FALSE;
  const bool show = command != SW_HIDE;
  if (show)
    s->style |= WS_VISIBLE;
  else
    s->style &= ~WS_VISIBLE;
  if (wasVisible != static_cast<BOOL>(show)) {
    pwui::invalidate(s, true);
    // The parent is marked too, since the area the child covers or uncovers is the parent's.
    if (s->parent) pwui::invalidate(s->parent, true);
    pwui::send(s, WM_SHOWWINDOW, show ? TRUE : FALSE);
  }
  return wasVisible;
}

HWND GetDlgItem(HWND dialog, int id) { return childById(stateOf(dialog), id); }

// A child answers with its parent, a top-level window with its owner, which may be null.
HWND GetParent(HWND window) {
  const WindowState* s = stateOf(window);
  return s ? pwui::handleOf(s->parent ? s->parent : s->owner) : nullptr;
}

HWND SetFocus(HWND window) {
  WindowState* old = pwui::focus();
  pwui::setFocus(stateOf(window));
  return old;
}

HWND GetFocus() { return pwui::focus(); }

BOOL GetWindowRect(HWND window, LPRECT rect) {
  const WindowState* s = stateOf(window);
  if (!s || !rect) return FALSE;
  *rect = pwui::windowRectOnScreen(s);
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  const WindowState* s = stateOf(window);
  if (!s || !rect) return FALSE;
  *rect = pwui::clientRect(s);
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  const WindowState* s = stateOf(window);
  if (!s || !point) return FALSE;
  const POINT o = pwui::clientOrigin(s);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  const WindowState* s = stateOf(window);
  if (!s || !point) return FALSE;
  const POINT o = pwui::clientOrigin(s);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

// Shifts points by the difference of the two client origins; an unknown or null handle counts as
// the screen's 0,0. From origin 100,50 to origin 30,20 the shift is 70,30, so 5,5 becomes 75,35.
// The shift is returned even when no points are given.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{}, b{};
  if (const WindowState* s = stateOf(from)) a = pwui::clientOrigin(s);
  if (const WindowState* s = stateOf(to)) b = pwui::clientOrigin(s);
  const int dx = a.x - b.x;
  const int dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(dx, dy);
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  WindowState* s = stateOf(window);
  if (!s) return FALSE;
  pwui::placeWindow(s, RECT{x, y, x + width, y + height}, repaint != FALSE);
  return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return setWindowPos(stateOf(window), insertAfter, x, y, cx, cy, flags);
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL erase) {
  WindowState* s = stateOf(window);
  if (!s) return FALSE;
  pwui::invalidate(s, erase != FALSE);
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  WindowState* s = stateOf(window);
  if (!s) return FALSE;
  if (s->invalid) pwui::paintNow(s);
  return TRUE;
}

BOOL DestroyWindow(HWND window) {
  WindowState* s = stateOf(window);
  if (!s) return FALSE;
  pwui::destroyWindow(s);
  return TRUE;
}

// The count only reserves room; a batch may grow past it.
HDWP BeginDeferWindowPos(int count) {
  auto* batch = new std::vector<DeferredMove>;
  batch->reserve(count > 0 ? static_cast<size_t>(count) : 0);
  batches().insert(batch);
  return batch;
}

// A move for an unknown window is left out and the batch stays usable.
HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  auto* b = static_cast<std::vector<DeferredMove>*>(batch);
  if (!batches().count(b) || !stateOf(window)) return batch;
  b->push_back(DeferredMove{window, insertAfter, x, y, cx, cy, flags});
  return batch;
}

BOOL EndDeferWindowPos(HDWP batch) {
  auto* b = static_cast<std::vector<DeferredMove>*>(batch);
  if (!batches().count(b)) return FALSE;
  // Taken off the list before the moves run, so a handler that ends the same batch again gets
  // FALSE instead of running it twice.
  batches().erase(b);
  const std::unique_ptr<std::vector<DeferredMove>> owned(b);
  for (const DeferredMove& m : *owned) setWindowPos(stateOf(m.window), m.after, m.x, m.y, m.cx, m.cy, m.flags);
  return TRUE;
}

HDC GetDC(HWND window) { return pwui::windowDc(stateOf(window)); }

// GetDC makes a new context on each call, so releasing one means deleting it.
int ReleaseDC(HWND, HDC dc) { return DeleteDC(dc); }

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  WindowState* s = stateOf(window);
  if (!s || !paint) return nullptr;
  *paint = PAINTSTRUCT{};
  paint->hdc = s->paintDc ? s->paintDc : pwui::windowDc(s);
  paint->rcPaint = pwui::clientRect(s);
  // Cleared when painting begins, so that an invalidation made while painting still asks for
  // another paint.
  s->invalid = false;
  return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint || !paint->hdc) return FALSE;
  const WindowState* s = stateOf(window);
  // A context of the paint in progress goes with that paint.
  if (!s || paint->hdc != s->paintDc) DeleteDC(paint->hdc);
  return TRUE;
}

namespace pwui {

WindowCounts windowCounts(const CWnd* window) {
  const WindowState* s = window ? stateOf(window->m_hWnd) : nullptr;
  return s ? WindowCounts{s->moves, s->paints} : WindowCounts{};
}

// Reads what the last painting left on the surface; it does not paint first.
COLORREF clientPixel(const CWnd* window, int x, int y) {
  const WindowState* s = window ? stateOf(window->m_hWnd) : nullptr;
  if (!s || !s->surface) return CLR_INVALID;
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, s->surface);
  const COLORREF colour = GetPixel(dc, x, y);
  DeleteDC(dc);
  return colour;
}

std::vector<std::wstring> recordedDrawing(const CWnd* window) {
  const WindowState* s = window ? stateOf(window->m_hWnd) : nullptr;
  return s ? s->drawn : std::vector<std::wstring>{};
}

// The caller's colour is left as it was when the result is false.
bool paintedBackground(const CWnd* window, COLORREF& colour) {
  const WindowState* s = window ? stateOf(window->m_hWnd) : nullptr;
  if (!s || !s->hasBackground) return false;
  colour = s->background;
  return true;
}

}  // namespace pwui
