/*
 * Keeps the process's windows, carries messages between them and paints them in memory. Ownership
 * runs from the top-level list down through each window's children, while a separate set of live
 * windows lets stateOf test a handle that may be stale. Messages pass through send, which goes to
 * the window's CWnd or else to defaultProc, where a registered control kind is asked before the
 * common handling. Handlers may destroy windows, so code that goes on after a send has to look its
 * window up again. Changes only mark a window with invalidate; paintPending later paints the
 * marked ones, parents before children.
 */
#include <algorithm>
#include <set>

#include "mfc/list_ctrl_defs.h"
#include "mfc/menu.h"
#include "mfc/recording_dc.h"
#include "mfc/window_state.h"
#include "mfc/wnd.h"
#include "win/console.h"
#include "win/gdi.h"
#include "win/system_metrics.h"

namespace pwui {
namespace {

// A handler that keeps sending messages to itself would never end: stop the run.
constexpr int kMaxMessageDepth = 256;

// The windows of the process. The list of top-level windows goes first at exit, while
// the set of live windows still answers.
struct Windows {
  // Declared before the top-level list because members are destroyed in reverse order, and each
  // WindowState destructor still erases itself from this set.
  std::set<const WindowState*> live;
  std::vector<std::unique_ptr<WindowState>> topLevel;
};
Windows& windows() {
  static Windows w;
  return w;
}
std::set<const WindowState*>& live() { return windows().live; }
std::vector<std::unique_ptr<WindowState>>& topLevel() { return windows().topLevel; }

// Plain pointers that own nothing. Readers go through focus() and hovered(), which check them
// against the live windows.
WindowState* g_focus = nullptr;
WindowState* g_hovered = nullptr;

struct Current {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// The messages being handled, innermost last. Its size is the nesting depth that send limits, and
// its last entry is what currentMessage reports.
std::vector<Current>& current() {
  static std::vector<Current> stack;
  return stack;
}

// Pushes on construction and pops on destruction, so the stack stays balanced on every way out of
// send, an exception included.
struct Nesting {
  explicit Nesting(const Current& c) { current().push_back(c); }
  ~Nesting() { current().pop_back(); }
};

void notifyFocus(WindowState* s, bool gained) {
  if (s->control) s->control->tellFocus(s, gained);
}

int editLimit(const WindowState* s) { return s->limit > 0 ? s->limit : 0x7FFFFFFE; }

}  // namespace

// The low two style bits hold the combo box type. Only the drop-down list has no field to type in.
bool isComboEdit(const WindowState* s) {
  return s->kind == Kind::ComboBox && (s->style & 0x3) != CBS_DROPDOWNLIST;
}

// Replaces the selection with one character, or erases it for VK_BACK. The selection ends may be
// in either order or beyond the text, so they are sorted and clamped first. Afterwards the caret
// stands behind the change with nothing selected.
void typeChar(WindowState* s, wchar_t ch) {
  std::wstring& text = s->text;
  int a = std::clamp(std::min(s->selStart, s->selEnd), 0, static_cast<int>(text.size()));
  int b = std::clamp(std::max(s->selStart, s->selEnd), 0, static_cast<int>(text.size()));
  if (ch == static_cast<wchar_t>(VK_BACK)) {
    // With nothing selected the character before the caret becomes the range to erase: caret 3
    // gives the range 2 to 3.
    if (a == b && a > 0) --a;
    text.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
  } else {
    if (ch < L' ') return;
    if (s->kind == Kind::Edit && (s->style & ES_NUMBER) && (ch < L'0' || ch > L'9')) return;
    if (s->style & ES_UPPERCASE) ch = FoldUpper(ch);
    if (s->style & ES_LOWERCASE) ch = FoldLower(ch);
    // The selected characters are about to go and do not count. With limit 5 and five characters,
    // typing over two of them gives 5 - 2 + 1 = 4 and is accepted; with no selection it gives 6
    // and is refused.
    if (static_cast<int>(text.size()) - (b - a) + 1 > editLimit(s)) {
      if (s->kind == Kind::Edit) notifyParent(s, EN_MAXTEXT);
      return;
    }
    text.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), 1, ch);
    ++a;
  }
  s->selStart = s->selEnd = a;
  s->modified = true;
  invalidate(s, true);
  if (s->kind == Kind::ComboBox) {
    // Typed text no longer stands for a list item, so the selection in the list is dropped before
    // the parent hears of the change.
    s->curSel = -1;
    notifyParent(s, CBN_EDITUPDATE);
    notifyParent(s, CBN_EDITCHANGE);
  } else {
    notifyParent(s, EN_UPDATE);
    notifyParent(s, EN_CHANGE);
  }
}

LRESULT setImage(WindowState* s, WPARAM type, LPARAM image) {
  // The earlier image is handed back only when it is of the type being set; a caller that sets an
  // icon over a bitmap gets null.
  HANDLE old = s->imageType == type ? s->image : nullptr;
  if (s->ownsImage && s->image && s->image != reinterpret_cast<HANDLE>(image)) {
    // An image the control loaded itself goes when it is replaced.
    DeleteObject(s->image);
    old = nullptr;
  }
  s->image = reinterpret_cast<HANDLE>(image);
  s->imageType = static_cast<UINT>(type);
  // The new image stays the caller's: destroyWindow deletes only images that the control owns.
  s->ownsImage = false;
  invalidate(s, true);
  return reinterpret_cast<LRESULT>(old);
}

void notifyParentIf(WindowState* control, int code) {
  if (code != -1) notifyParent(control, code);
}

namespace {

UINT ctlColorMessage(const WindowState* s) {
  if (s->kind == Kind::Dialog) return WM_CTLCOLORDLG;
  return s->control ? s->control->ctlColorMessage() : WM_CTLCOLORSTATIC;
}

// A button asks its parent (and so, reflected, itself) whether it draws itself: before
// the erase and before the paint. True when the answer skips the default drawing.
bool customDraw(WindowState* s, HDC dc) {
  // One structure serves both stages, so values a handler writes into it at the first are still
  // there at the second, apart from the stage itself.
  NMCUSTOMDRAW nm;
  nm.hdr.hwndFrom = handleOf(s);
  nm.hdr.idFrom = static_cast<UINT_PTR>(s->id);
  nm.hdr.code = NM_CUSTOMDRAW;
  nm.hdc = dc;
  nm.rc = clientRect(s);
  const int type = static_cast<int>(s->style & BS_TYPEMASK);
  nm.uItemState = ((s->style & WS_DISABLED) ? CDIS_DISABLED : 0) | (focus() == s ? CDIS_FOCUS : 0) |
                  ((s->buttonState & BST_PUSHED) ? CDIS_SELECTED : 0) | (hovered() == s ? CDIS_HOT : 0) |
                  (type == static_cast<int>(BS_DEFPUSHBUTTON) ? CDIS_DEFAULT : 0);
  WindowState* parent = s->parent;
  for (const DWORD stage : {CDDS_PREERASE, CDDS_PREPAINT}) {
    nm.dwDrawStage = stage;
    const LRESULT r = send(parent, WM_NOTIFY, static_cast<WPARAM>(s->id), reinterpret_cast<LPARAM>(&nm));
    // The handler may have destroyed the button. True then keeps the caller from drawing it.
    if (!stateOf(s)) return true;
    // Only the answer to the second stage can skip the drawing; the answer to the first is not
    // looked at.
    if (stage == CDDS_PREPAINT && (r & CDRF_SKIPDEFAULT)) return true;
  }
  return false;
}

std::vector<std::unique_ptr<WindowState>>& siblingsOf(WindowState* s) {
  return s->parent ? s->parent->children : topLevel();
}

}  // namespace

WindowState::~WindowState() {
  // A window that goes without being destroyed (at exit) leaves its wrapper unattached.
  if (ownWrapper) ownWrapper->m_hWnd = nullptr;
  if (surface) DeleteObject(surface);
  live().erase(this);
}

// The pointer is only compared with the set and not read, so a handle to a window that is gone
// gives null.
WindowState* stateOf(HWND h) {
  auto* s = static_cast<WindowState*>(h);
  return s && live().count(s) ? s : nullptr;
}

namespace {
// A static inside the function exists from its first use, so a kind can register during static
// initialisation whatever the order of the source files.
std::vector<const ControlKind*>& registeredKinds() {
  static std::vector<const ControlKind*> kinds;
  return kinds;
}
}  // namespace

// Only the pointer is kept, so the kind object must outlive its use here. If two kinds have the
// same class name, findControlKind returns the one registered first.
void registerControlKind(const ControlKind* kind) { registeredKinds().push_back(kind); }

const ControlKind* findControlKind(std::wstring_view className) {
  const CString wanted(std::wstring(className).c_str());
  for (const ControlKind* k : registeredKinds())
    if (wanted.CompareNoCase(std::wstring(k->className()).c_str()) == 0) return k;
  return nullptr;
}

Kind kindOfClass(std::wstring_view name) {
  const CString n(std::wstring(name).c_str());
  if (n.CompareNoCase(L"BUTTON") == 0) return Kind::Button;
  if (n.CompareNoCase(L"EDIT") == 0) return Kind::Edit;
  if (n.CompareNoCase(L"STATIC") == 0) return Kind::Static;
  if (n.CompareNoCase(L"COMBOBOX") == 0) return Kind::ComboBox;
  if (n.CompareNoCase(L"LISTBOX") == 0) return Kind::ListBox;
  if (n.CompareNoCase(L"SysTabControl32") == 0) return Kind::TabControl;
  if (n.CompareNoCase(L"tooltips_class32") == 0) return Kind::ToolTip;
  if (n.CompareNoCase(L"SysListView32") == 0) return Kind::ListView;
  if (n.CompareNoCase(L"SysTreeView32") == 0) return Kind::TreeView;
  if (n.CompareNoCase(L"#32770") == 0) return Kind::Dialog;
  return Kind::Generic;
}

// Builds the state and links it into the tree without sending a message or attaching a CWnd. The
// returned pointer is owned by the parent or by the top-level list.
WindowState* createWindow(Kind kind, std::wstring className, std::wstring text, DWORD style, DWORD exStyle,
                          const RECT& rect, WindowState* parent, int id) {
  auto owned = std::make_unique<WindowState>();
  WindowState* s = owned.get();
  s->kind = kind;
  s->className = std::move(className);
  s->text = std::move(text);
  s->style = style;
  s->exStyle = exStyle;
  s->rect = rect;
  s->id = id;
  s->parent = parent;
  // A child shares its parent's font handle and does not own it, as ownsFont stays false.
  s->font = parent ? parent->font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  s->control = findControlKind(s->className);
  if (s->control) {
    s->data = s->control->makeData();
    // The window is not yet in the live set at this point, so stateOf gives null for it and send
    // or invalidate called from here does nothing.
    s->control->created(s);
  }
  if (parent)
    parent->children.push_back(std::move(owned));
  else
    topLevel().push_back(std::move(owned));
  live().insert(s);
  s->invalid = true;
  s->eraseWanted = true;
  return s;
}

// Takes a window down in a fixed order: WM_DESTROY while its children still exist, then owned
// windows, then children from last to first, then WM_NCDESTROY. Only after that are the CWnd
// detached, the resources deleted and the state freed. The destroying flag makes a second call
// from a handler return at once.
void destroyWindow(WindowState* s) {
  if (!stateOf(s) || s->destroying) return;
  s->destroying = true;
  // Walks up from the focused window, so the focus is also dropped when it lies in a descendant of
  // the window being destroyed.
  for (WindowState* f = g_focus; f; f = f->parent)
    if (f == s) {
      g_focus = nullptr;
      break;
    }
  if (g_hovered == s) g_hovered = nullptr;
  send(s, WM_DESTROY);
  // Windows it owns (tooltips, modeless popups) go with it.
  std::vector<WindowState*> owned;
  for (const auto& w : topLevel())
    if (w->owner == s) owned.push_back(w.get());
  // These were collected first because each call removes an entry from the top-level list. One
  // that has already gone along with another is refused by the check at the top.
  for (WindowState* w : owned) destroyWindow(w);
  while (!s->children.empty()) {
    WindowState* child = s->children.back().get();
    destroyWindow(child);
    // A child whose destruction failed to unlink it is dropped all the same.
    if (!s->children.empty() && s->children.back().get() == child) {
      live().erase(child);
      s->children.pop_back();
    }
  }
  send(s, WM_NCDESTROY);
  if (s->wnd) s->wnd->m_hWnd = nullptr;
  s->wnd = nullptr;
  if (s->ownsImage && s->image) DeleteObject(s->image);
  // Children may share this font, so it is deleted only after they are gone.
  if (s->ownsFont && s->font) DeleteObject(s->font);
  live().erase(s);
  auto& siblings = siblingsOf(s);
  auto it = std::find_if(siblings.begin(), siblings.end(), [s](const auto& p) { return p.get() == s; });
  // Erasing the owning pointer frees the state; s must not be used after this.
  if (it != siblings.end()) siblings.erase(it);
}

LRESULT send(WindowState* s, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!stateOf(s)) return 0;
  // With 256 messages already in progress the next one is not delivered: the run is reported as
  // failed and the sender gets 0.
  if (static_cast<int>(current().size()) >= kMaxMessageDepth) {
    pwin::Console::instance().fail(L"window messages nested too deeply: a handler keeps sending them");
    return 0;
  }
  Nesting nesting({handleOf(s), message, wParam, lParam});
  if (s->wnd) return s->wnd->WindowProc(message, wParam, lParam);
  return defaultProc(s, message, wParam, lParam);
}

void notifyParent(WindowState* control, int code) {
  if (!stateOf(control) || !control->parent) return;
  // The low word carries the id and the high word the code, so id 5 with code 2 arrives as
  // 0x20005.
  send(control->parent, WM_COMMAND, MAKEWPARAM(control->id, code), reinterpret_cast<LPARAM>(handleOf(control)));
}

namespace {
struct Posted {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Posted>& queue() {
  static std::vector<Posted> q;
  return q;
}
// Messages that post again each time they are delivered would never let a line end.
constexpr int kMaxPostedPerLine = 10000;
}  // namespace

// The handle is queued, not the state: deliverPosted looks it up again, and a message to a window
// that has gone by then is dropped.
void post(WindowState* s, UINT message, WPARAM wParam, LPARAM lParam) {
  if (stateOf(s)) queue().push_back(Posted{handleOf(s), message, wParam, lParam});
}

void deliverPosted() {
  for (int delivered = 0; !queue().empty() && delivered < kMaxPostedPerLine; ++delivered) {
    const Posted p = queue().front();
    // Removed before it is sent, because the handler may post more messages and so change the
    // queue.
    queue().erase(queue().begin());
    send(stateOf(p.window), p.message, p.wParam, p.lParam);
  }
  // What still waits after 10000 deliveries is thrown away, not kept for the next line.
  queue().clear();
}

bool currentMessage(HWND& window, UINT& message, WPARAM& wParam, LPARAM& lParam) {
  if (current().empty()) return false;
  const Current& c = current().back();
  window = c.window;
  message = c.message;
  wParam = c.wParam;
  lParam = c.lParam;
  return true;
}

// The registered kind sees each message first and ends the handling by returning true from handle;
// otherwise the common cases below apply.
LRESULT defaultProc(WindowState* s, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!stateOf(s)) return 0;
  if (s->control) {
    LRESULT result = 0;
    if (s->control->handle(s, message, wParam, lParam, result)) return result;
  }
  switch (message) {
    case WM_SETTEXT:
      s->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      invalidate(s, true);
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      const std::wstring text = windowText(s);
      if (!buffer || wParam == 0) return 0;
      // wParam is the buffer's size with the terminator. For "Hello" and a size of 4, three
      // characters are copied, "Hel" is terminated and 3 is returned.
      const size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
      std::copy_n(text.begin(), n, buffer);
      buffer[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(windowText(s).size());
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) invalidate(s, true);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETFOCUS: notifyFocus(s, true); return 0;
    case WM_KILLFOCUS: notifyFocus(s, false); return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
      // The parent offers the message back to the control first.
      WindowState* control = stateOf(reinterpret_cast<HWND>(lParam));
      if (control && control != s && control->wnd) {
        LRESULT r = 0;
        if (control->wnd->OnChildNotify(message, wParam, lParam, &r)) return r;
      }
      // Without an answer from the control, edit fields and list boxes get the window colour and
      // the other kinds the button face.
      const bool white = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
      return reinterpret_cast<LRESULT>(GetSysColorBrush(white ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_ERASEBKGND: return 1;
    case WM_CONTEXTMENU:
      // A child that does not show a menu of its own passes the request up.
      if (s->parent && (s->style & WS_CHILD)) return send(s->parent, WM_CONTEXTMENU, wParam, lParam);
      return 0;
    case WM_CLOSE:
      // A dialog is not destroyed here. It gets the same command as a press of Cancel, so its own
      // handler decides how it ends.
      if (s->kind == Kind::Dialog)
        send(s, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      else
        destroyWindow(s);
      return 0;
    default: return 0;
  }
}

RECT frameInsets(const WindowState* s) {
  if (s->style & WS_CHILD) return RECT{};
  int frame = 0;
  // The first matching style sets the width, so a resizable window uses the sizing frame even when
  // it has a border bit as well.
  if (s->style & WS_THICKFRAME)
    frame = GetSystemMetrics(SM_CXSIZEFRAME);
  else if ((s->style & WS_DLGFRAME) || (s->style & DS_MODALFRAME))
    frame = GetSystemMetrics(SM_CXFIXEDFRAME);
  else if (s->style & WS_BORDER)
    frame = GetSystemMetrics(SM_CXBORDER);
  // WS_CAPTION is made of two bits, the border and the dialog frame. Both must be set, or a window
  // with a plain border would be given a caption.
  const int caption = (s->style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
  return RECT{frame, frame + caption, frame, frame};
}

// With insets of 3, 26, 3 and 3, a window of 200 by 100 has a client area of 194 by 71. A window
// smaller than its frame gives 0, not a negative size.
RECT clientRect(const WindowState* s) {
  if (s->sizeType == SIZE_MINIMIZED) return RECT{};
  const RECT in = frameInsets(s);
  const int w = (s->rect.right - s->rect.left) - in.left - in.right;
  const int h = (s->rect.bottom - s->rect.top) - in.top - in.bottom;
  return RECT{0, 0, std::max(w, 0), std::max(h, 0)};
}

// Adds the client origins of all the parents, ending at the top-level window, whose rectangle is
// already on the screen.
POINT clientOrigin(const WindowState* s) {
  const RECT in = frameInsets(s);
  POINT p{s->rect.left + in.left, s->rect.top + in.top};
  if (s->parent) {
    const POINT o = clientOrigin(s->parent);
    p.x += o.x;
    p.y += o.y;
  }
  return p;
}

// Starts from the parent's client origin, so unlike clientOrigin it leaves the window's own frame
// and caption inside the result.
RECT windowRectOnScreen(const WindowState* s) {
  RECT r = s->rect;
  if (s->parent) {
    const POINT o = clientOrigin(s->parent);
    OffsetRect(&r, o.x, o.y);
  }
  return r;
}

void placeWindow(WindowState* s, const RECT& rect, bool repaint) {
  // Placing a window where it already is does nothing: no message, no repaint and no count in
  // moves.
  if (!stateOf(s) || EqualRect(&s->rect, &rect)) return;
  const RECT before = clientRect(s);
  const bool moved = rect.left != s->rect.left || rect.top != s->rect.top;
  s->rect = rect;
  ++s->moves;
  if (repaint) {
    invalidate(s, true);
    if (s->parent) invalidate(s->parent, true);
  }
  if (moved) send(s, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
  const RECT after = clientRect(s);
  if (stateOf(s) && (after.right != before.right || after.bottom != before.bottom))
    send(s, WM_SIZE, s->sizeType == SIZE_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED,
         MAKELPARAM(after.right, after.bottom));
}

WindowState* focus() { return stateOf(g_focus); }

void setFocus(WindowState* s) {
  s = stateOf(s);
  WindowState* old = focus();
  if (s == old) return;
  // Set before WM_KILLFOCUS goes out, so the handler that loses the focus already sees the new
  // owner through focus(). A null window leaves the focus with nobody.
  g_focus = s;
  if (old) send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handleOf(s)));
  // The old window's handler may have moved the focus on or destroyed the new one.
  if (s && stateOf(s) && g_focus == s) send(s, WM_SETFOCUS, reinterpret_cast<WPARAM>(handleOf(old)));
}

void restoreFocusQuietly(WindowState* s) { g_focus = stateOf(s); }

WindowState* hovered() { return stateOf(g_hovered); }

void setHovered(WindowState* s) {
  WindowState* old = hovered();
  g_hovered = stateOf(s);
  if (old == g_hovered) return;
  for (WindowState* w : {old, g_hovered})
    if (w && w->kind == Kind::Button) invalidate(w, true);
}

void invalidate(WindowState* s, bool erase) {
  if (!stateOf(s)) return;
  s->invalid = true;
  // A request to erase stays until the next paint; a later call with false does not take it back.
  s->eraseWanted = s->eraseWanted || erase;
}

bool isShown(const WindowState* s) {
  // A window that is being destroyed counts as hidden, and so does everything inside it.
  for (const WindowState* w = s; w; w = w->parent)
    if (!(w->style & WS_VISIBLE) || w->destroying) return false;
  return true;
}

bool isEnabledUpward(const WindowState* s) {
  for (const WindowState* w = s; w; w = w->parent)
    if (w->style & WS_DISABLED) return false;
  return true;
}

namespace {

// The surface at the client size, keeping what overlaps of the old one.
void fitSurface(WindowState* s) {
  const RECT client = clientRect(s);
  const int width = std::min<int>(client.right, kMaxSurfaceSide);
  const int height = std::min<int>(client.bottom, kMaxSurfaceSide);
  BITMAP bm;
  if (s->surface && ::GetObject(s->surface, sizeof bm, &bm) && bm.bmWidth == width && bm.bmHeight == height) return;
  // The new bitmap is made before the old one is touched, so a failure leaves the window with its
  // former surface.
  HBITMAP fresh = CreateBitmap(width, height, 1, 32, nullptr);
  if (!fresh) return;
  if (s->surface) {
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    SelectObject(from, s->surface);
    SelectObject(to, fresh);
    BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
    // Both contexts go before the old surface is deleted, because a bitmap should not be deleted
    // while a context has it selected.
    DeleteDC(from);
    DeleteDC(to);
    DeleteObject(s->surface);
  }
  s->surface = fresh;
}

}  // namespace

HDC windowDc(WindowState* s) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!stateOf(s)) return dc;
  // The surface is brought to the current client size before it is selected, so a context taken
  // after a resize covers the new area.
  fitSurface(s);
  pwin::setDcBounds(dc, clientRect(s));
  if (s->font) SelectObject(dc, s->font);
  if (s->surface) SelectObject(dc, s->surface);
  return dc;
}

// Paints one visible window without its children: erase if wanted, ask for the background brush,
// offer a button to custom drawing, then send WM_PAINT. What is drawn on the context is recorded
// on the way and kept in drawn.
void paintNow(WindowState* s) {
  if (!stateOf(s) || !isShown(s)) return;
  // Cleared first, so a handler that invalidates the window while it paints leaves it marked for
  // another round.
  s->invalid = false;
  ++s->paints;
  HDC dc = windowDc(s);
  // BeginPaint in the handlers below gives this context.
  HDC outer = s->paintDc;
  s->paintDc = dc;
  beginRecording(dc);
  if (s->eraseWanted) {
    s->eraseWanted = false;
    send(s, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
  }
  WindowState* asked = s->kind == Kind::Dialog || !s->parent ? s : s->parent;
  const auto brush = reinterpret_cast<HBRUSH>(send(asked, ctlColorMessage(s),
                                                   reinterpret_cast<WPARAM>(dc),
                                                   reinterpret_cast<LPARAM>(handleOf(s))));
  LOGBRUSH lb;
  // Only a solid brush has one colour to report. With another brush, or none, the background noted
  // earlier stays.
  if (stateOf(s) && brush && ::GetObject(brush, sizeof lb, &lb) && lb.lbStyle == BS_SOLID) {
    s->hasBackground = true;
    s->background = lb.lbColor;
  }
  bool drawn = false;
  if (stateOf(s) && s->kind == Kind::Button && s->parent) drawn = customDraw(s, dc);
  if (stateOf(s) && !drawn) send(s, WM_PAINT, reinterpret_cast<WPARAM>(dc));
  std::vector<std::wstring> lines = endRecording(dc);
  if (stateOf(s)) {
    // A paint may run inside another paint of the same window, so the outer context is put back,
    // not null.
    s->paintDc = outer;
    logPaint(s->id, lines);
    s->drawn = std::move(lines);
  }
  DeleteDC(dc);
}

void paintPending(WindowState* top) {
  if (!stateOf(top) || !isShown(top)) return;
  if (top->invalid) paintNow(top);
  // A copy of the pointers, because painting a child can run handlers that add or remove children.
  // An entry that has gone meanwhile is refused by the check at the top of the call.
  std::vector<WindowState*> children;
  for (const auto& c : top->children) children.push_back(c.get());
  for (WindowState* c : children) paintPending(c);
}

int buttonType(const WindowState* s) { return static_cast<int>(s->style & BS_TYPEMASK); }

// Only the automatic button types change their own state. For the others, the parent has to do it
// when BN_CLICKED arrives. Whether the button is enabled is not checked here.
void clickButton(WindowState* b) {
  if (!stateOf(b)) return;
  if (b->kind == Kind::Button) {
    switch (buttonType(b)) {
      case BS_AUTOCHECKBOX: b->check = b->check ? 0 : 1; break;
      // Goes through unchecked, checked and undetermined, 0 to 1 to 2 and back to 0.
      case BS_AUTO3STATE: b->check = (b->check + 1) % 3; break;
      case BS_AUTORADIOBUTTON: {
        b->check = 1;
        auto& siblings = siblingsOf(b);
        size_t at = 0;
        while (at < siblings.size() && siblings[at].get() != b) ++at;
        // A group runs from a control with WS_GROUP up to the next one that has it. With A
        // (group), B, C, D (group), a click on C walks back to A, clears A and B and stops at D.
        size_t first = at;
        while (first > 0 && !(siblings[first]->style & WS_GROUP)) --first;
        for (size_t i = first; i < siblings.size(); ++i) {
          WindowState* w = siblings[i].get();
          if (i > first && (w->style & WS_GROUP)) break;
          if (w != b && w->kind == Kind::Button && buttonType(w) == BS_AUTORADIOBUTTON && w->check) {
            w->check = 0;
            invalidate(w, true);
          }
        }
        break;
      }
      default: break;
    }
    invalidate(b, true);
  }
  notifyParent(b, BN_CLICKED);
}

int addItem(WindowState* s, const std::wstring& text, bool sorted) {
  size_t at = s->items.size();
  if (sorted) {
    const CString t(text.c_str());
    at = 0;
    while (at < s->items.size() && t.CompareNoCase(s->items[at].text.c_str()) >= 0) ++at;
  }
  s->items.insert(s->items.begin() + static_cast<std::ptrdiff_t>(at), Item{text, 0, false});
  const int index = static_cast<int>(at);
  // Keeps the same item selected. With "ant" and "cat" and "cat" selected at 1, adding "bee"
  // sorted puts it at 1 and moves the selection to 2.
  if (s->curSel >= index) ++s->curSel;
  invalidate(s, true);
  return index;
}

// Searches from the item after start and wraps round, so start itself is tried last: with three
// items and start 1 the order is 2, 0, 1. A start out of range begins at the first item. Case is
// ignored, and without exact a matching beginning is enough.
int findItem(const WindowState* s, int start, std::wstring_view text, bool exact) {
  const int n = static_cast<int>(s->items.size());
  if (n == 0) return -1;
  if (start < -1 || start >= n) start = -1;
  const CString wanted(std::wstring(text).c_str());
  for (int k = 1; k <= n; ++k) {
    const int i = (start + k) % n;
    const CString item(s->items[static_cast<size_t>(i)].text.c_str());
    if (exact ? item.CompareNoCase(wanted) == 0 : item.Left(wanted.GetLength()).CompareNoCase(wanted) == 0)
      return i;
  }
  return -1;
}

// An index out of range clears the selection, but the caret then stays where it was. The parent is
// not notified; callers that want that do it themselves.
void setCurSel(WindowState* s, int index) {
  if (index < 0 || index >= static_cast<int>(s->items.size())) index = -1;
  s->curSel = index;
  if (s->kind == Kind::ListBox)
    for (size_t i = 0; i < s->items.size(); ++i) s->items[i].selected = static_cast<int>(i) == index;
  if (index >= 0) s->caret = index;
  // The edit field takes over the item's text, all of it selected, so that the next typed
  // character replaces it. Clearing the selection empties the field.
  if (isComboEdit(s)) {
    s->text = index >= 0 ? s->items[static_cast<size_t>(index)].text : std::wstring();
    s->selStart = 0;
    s->selEnd = static_cast<int>(s->text.size());
  }
  invalidate(s, true);
}

std::wstring windowText(const WindowState* s) {
  // A drop-down list has no text of its own to show, so its text follows the selection and is
  // empty when nothing is selected.
  if (s->kind == Kind::ComboBox && !isComboEdit(s))
    return s->curSel >= 0 && s->curSel < static_cast<int>(s->items.size())
               ? s->items[static_cast<size_t>(s->curSel)].text
               : std::wstring();
  return s->text;
}

}  // namespace pwui
