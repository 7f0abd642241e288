/*
 * Ties each CWnd object to the WindowState record behind its handle and routes messages between
 * the two. The tie has two ends, m_hWnd in the object and wnd in the record, and attaching,
 * detaching and destroying must keep them in step. Most methods look the record up again with
 * stateOf and give a zero, null or FALSE answer when there is none. A message enters at
 * WindowProc, passes through OnWndMsg to the message maps, with notifications offered first to the
 * control that sent them, and falls to DefWindowProc when nobody takes it.
 */
#include "mfc/wnd.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "mfc/list_ctrl_defs.h"
#include "mfc/window_state.h"
#include "win/message_box.h"

using pwui::stateOf;
using pwui::WindowState;

CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", static_cast<int>(sizeof(CCmdTarget)), nullptr, nullptr};
CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return &classCCmdTarget; }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The entry with nMessage 0 ends the scan in DispatchToMap, and the null base pointer in the map
  // ends its walk up the classes.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Searches the map from GetMessageMap, then each base map in turn. The first matching entry
// decides: its return value ends the search even when false, so a base class entry for the same
// message is not tried.
bool CCmdTarget::DispatchToMap(AfxMessage& message, UINT mapMessage, UINT code, UINT id) {
  // Commands and notifications must match the code and fall in the entry's id range, ends
  // included: nID 100 and nLastID 105 take id 103. Reflected ones match on the code alone, as the
  // control is itself the target. Other messages match on the number only.
  const bool byId = mapMessage == WM_COMMAND || mapMessage == WM_NOTIFY;
  const bool byCode = byId || mapMessage == WM_REFLECT_BASE + WM_COMMAND || mapMessage == WM_REFLECT_BASE + WM_NOTIFY;
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage; ++e) {
      if (e->nMessage != mapMessage) continue;
      if (byCode && e->nCode != code) continue;
      if (byId && (id < e->nID || id > e->nLastID)) continue;
      // An _EX handler may decline; the message then goes on past this class.
      return e->pfn(this, message);
    }
  }
  return false;
}

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

// The range test relies on Windows numbering these messages consecutively, with the edit message
// lowest and the static one highest.
bool isCtlColor(UINT message) { return message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC; }

// The class library's index of a control-colour message (CTLCOLOR_EDIT, ...).
UINT ctlColorIndex(UINT message) {
  switch (message) {
    case WM_CTLCOLOREDIT: return 1;
    case WM_CTLCOLORLISTBOX: return 2;
    case WM_CTLCOLORBTN: return 3;
    case WM_CTLCOLORDLG: return 4;
    default: return 6;
  }
}

// Wrappers of handles that are not windows of this layer (a host's main window); never
// destroyed, as nothing here owns those windows.
std::map<HWND, CWnd*>& foreignWrappers() {
  // Allocated on first use and not freed, so the map outlives the destructors of static objects
  // that may still ask for a wrapper.
  static auto* wrappers = new std::map<HWND, CWnd*>;
  return *wrappers;
}

// Looks at direct children only, and the first match in list order wins when an id occurs twice. A
// null parent is accepted, so callers can pass the result of stateOf unchecked.
WindowState* childById(const WindowState* parent, int id) {
  if (!parent) return nullptr;
  for (const auto& c : parent->children)
    if (c->id == id) return c.get();
  return nullptr;
}

}  // namespace

CWnd::CWnd() = default;

// The derived parts are already gone here, so a virtual call would reach CWnd's own versions. Both
// ends of the tie are therefore cut before destroyWindow, which works from the local s.
CWnd::~CWnd() {
  if (WindowState* s = stateOf(m_hWnd)) {
    // No message reaches an object that is going away.
    if (s->wnd == this) s->wnd = nullptr;
    m_hWnd = nullptr;
    pwui::destroyWindow(s);
  }
}

// May create an object: a live window without one gets a default wrapper, and a handle without a
// record gets a plain CWnd kept by handle, so later calls return the same pointer.
CWnd* CWnd::FromHandle(HWND window) {
  if (!window) return nullptr;
  WindowState* s = stateOf(window);
  if (!s) {
    // The reference is to the map slot itself, which operator[] creates as null, so assigning w
    // below also stores the wrapper.
    CWnd*& w = foreignWrappers()[window];
    if (!w) {
      w = new CWnd;
      w->m_hWnd = window;
    }
    return w;
  }
  if (!s->wnd) pwui::attachDefaultWrapper(s);
  return s->wnd;
}

// Unlike FromHandle, this creates nothing. The result can still be the window's ownWrapper, since
// Detach puts that back into wnd.
CWnd* CWnd::FromHandlePermanent(HWND window) {
  WindowState* s = stateOf(window);
  return s ? s->wnd : nullptr;
}

// Refuses when this object already holds a window or the handle has no record.
BOOL CWnd::Attach(HWND window) {
  WindowState* s = stateOf(window);
  if (!s || m_hWnd) return FALSE;
  // The displaced object must lose its handle, or its destructor would destroy a window that now
  // belongs to this object.
  if (s->wnd && s->wnd != this) s->wnd->m_hWnd = nullptr;
  s->wnd = this;
  m_hWnd = window;
  return TRUE;
}

// Gives the window up without destroying it. If the record has an ownWrapper, that wrapper takes
// over and gets the handle back, undoing what Attach did to it. Otherwise the window is left
// without an object until FromHandle makes one.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (WindowState* s = stateOf(h); s && s->wnd == this) {
    s->wnd = nullptr;
    if (s->ownWrapper) {
      s->wnd = s->ownWrapper.get();
      s->ownWrapper->m_hWnd = h;
    }
  }
  m_hWnd = nullptr;
  return h;
}

// The hook runs after Attach, so an override can already use m_hWnd.
BOOL CWnd::SubclassWindow(HWND window) {
  if (!Attach(window)) return FALSE;
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  WindowState* c = childById(stateOf(parent->m_hWnd), static_cast<int>(id));
  return c ? SubclassWindow(pwui::handleOf(c)) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

// Goes through the virtual CreateEx, so a class that overrides that one affects both ways of
// creating a window. The context argument is not passed on.
BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID) {
  return CreateEx(0, className, windowName, style, rect, parent, id, nullptr);
}

// Needs an object without a window. The order matters: PreCreateWindow may alter the request, the
// window is made from the altered values, the object is tied to it, and only then does WM_CREATE
// go out.
BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
  if (m_hWnd) return FALSE;
  WindowState* parentState = parent ? stateOf(parent->m_hWnd) : nullptr;
  CREATESTRUCT create;
  create.lpCreateParams = param;
  create.hwndParent = parentState;
  create.x = rect.left;
  create.y = rect.top;
  // The structure holds a size where the rectangle holds edges: left 10 and right 110 give cx 100.
  // The conversion is reversed below, after PreCreateWindow may have changed the numbers.
  create.cx = rect.right - rect.left;
  create.cy = rect.bottom - rect.top;
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  // The class may change styles and place before the window exists.
  if (!PreCreateWindow(create)) return FALSE;
  style = static_cast<DWORD>(create.style);
  // Tested only now because PreCreateWindow may have added or removed WS_CHILD.
  if ((style & WS_CHILD) && !parentState) return FALSE;
  const std::wstring cls = create.lpszClass ? create.lpszClass : L"";
  const RECT place{create.x, create.y, create.x + create.cx, create.y + create.cy};
  WindowState* s = pwui::createWindow(pwui::kindOfClass(cls), cls, windowName ? windowName : L"", style,
                                      create.dwExStyle, place, (style & WS_CHILD) ? parentState : nullptr,
                                      static_cast<int>(id));
  // A window that is not a child gets the given parent as its owner instead, which GetParent and
  // GetOwner both take into account.
  if (!(style & WS_CHILD)) s->owner = parentState;
  // Tied before WM_CREATE is sent, so the class's own handler receives it and finds a usable
  // m_hWnd.
  s->wnd = this;
  m_hWnd = s;
  if (pwui::send(s, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    pwui::destroyWindow(s);
    m_hWnd = nullptr;
    return FALSE;
  }
  // A WM_CREATE handler may have destroyed the window without returning -1, so the record is
  // looked up once more.
  return stateOf(s) ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return FALSE;
  // PostNcDestroy may delete this object while the window goes down, so no member is touched after
  // the call.
  pwui::destroyWindow(s);
  return TRUE;
}

void CWnd::SetWindowText(LPCWSTR text) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")); }

int CWnd::GetWindowText(LPWSTR buffer, int size) const {
  return static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

void CWnd::GetWindowText(CString& text) const {
  const WindowState* s = stateOf(m_hWnd);
  text = s ? CString(pwui::windowText(s)) : CString();
}

int CWnd::GetWindowTextLength() const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? static_cast<int>(pwui::windowText(s).size()) : 0;
}

void CWnd::SetDlgItemText(int id, LPCWSTR text) {
  if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  // Emptied first, so a missing control yields an empty text and length 0 rather than the caller's
  // old content.
  text.Empty();
  if (CWnd* c = GetDlgItem(id)) c->GetWindowText(text);
  return text.GetLength();
}

int CWnd::GetDlgItemText(int id, LPWSTR buffer, int size) const {
  CWnd* c = GetDlgItem(id);
  if (!c) {
    if (buffer && size > 0) buffer[0] = L'\0';
    return 0;
  }
  return c->GetWindowText(buffer, size);
}

// The whole trimmed text must be a number: "+12" gives 12, while "12a" and an empty text fail.
// "-5" passes only when isSigned is set. Failure also returns 0, so only translated tells it from
// a real zero.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  CString text;
  GetDlgItemText(id, text);
  text.Trim();
  const std::string narrow = WideToAnsi(text.view());
  const char* first = narrow.c_str();
  const char* last = first + narrow.size();
  // from_chars accepts a minus sign but no plus sign, so the plus is stepped over by hand.
  if (first != last && *first == '+') ++first;
  // Wider than the result so that unsigned values above the int range, such as 4294967295, can be
  // parsed.
  long long value = 0;
  const auto r = std::from_chars(first, last, value);
  const bool ok = r.ec == std::errc() && r.ptr == last && (isSigned || value >= 0);
  if (translated) *translated = ok ? TRUE : FALSE;
  return ok ? static_cast<UINT>(value) : 0;
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  // The same bits give different texts: 0xFFFFFFFF is "-1" when signed and "4294967295" when not.
  const std::wstring text = isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
  SetDlgItemText(id, text.c_str());
}

CWnd* CWnd::GetDlgItem(int id) const {
  WindowState* c = childById(stateOf(m_hWnd), id);
  return c ? FromHandle(pwui::handleOf(c)) : nullptr;
}

void CWnd::GetDlgItem(int id, HWND* window) const {
  if (!window) return;
  WindowState* c = childById(stateOf(m_hWnd), id);
  *window = c ? pwui::handleOf(c) : nullptr;
}

int CWnd::GetDlgCtrlID() const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? s->id : 0;
}

int CWnd::SetDlgCtrlID(int id) {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return 0;
  const int old = s->id;
  s->id = id;
  return old;
}

// Prefers the parent and falls back on the owner; GetOwner asks in the opposite order.
CWnd* CWnd::GetParent() const {
  const WindowState* s = stateOf(m_hWnd);
  if (!s) return nullptr;
  return FromHandle(pwui::handleOf(s->parent ? s->parent : s->owner));
}

CWnd* CWnd::GetOwner() const {
  const WindowState* s = stateOf(m_hWnd);
  if (!s) return nullptr;
  return FromHandle(pwui::handleOf(s->owner ? s->owner : s->parent));
}

// Follows parent links only, so an owned window that is not a child counts as its own top level.
CWnd* CWnd::GetTopLevelParent() const {
  const WindowState* s = stateOf(m_hWnd);
  if (!s) return nullptr;
  while (s->parent) s = s->parent;
  return FromHandle(pwui::handleOf(s));
}

CWnd* CWnd::GetWindow(UINT command) const {
  const WindowState* s = stateOf(m_hWnd);
  if (!s) return nullptr;
  // Child and owner are answered before the parent test below, because a top-level window can have
  // both; the remaining commands need siblings and so a parent.
  if (command == GW_CHILD) return s->children.empty() ? nullptr : FromHandle(s->children.front().get());
  if (command == GW_OWNER) return s->owner ? FromHandle(s->owner) : nullptr;
  if (!s->parent) return nullptr;
  const auto& sib = s->parent->children;
  // A window with a parent is expected in that parent's child list; the next and previous steps
  // depend on this search finding it.
  auto it = std::find_if(sib.begin(), sib.end(), [s](const auto& p) { return p.get() == s; });
  switch (command) {
    case GW_HWNDFIRST: return FromHandle(sib.front().get());
    case GW_HWNDLAST: return FromHandle(sib.back().get());
    case GW_HWNDNEXT: return it + 1 < sib.end() ? FromHandle((it + 1)->get()) : nullptr;
    case GW_HWNDPREV: return it != sib.begin() ? FromHandle((it - 1)->get()) : nullptr;
    default: return nullptr;
  }
}

// Tries the children in a circle and returns the first that is a tab stop, shown and enabled. With
// four children and control at index 1, the order is 2, 3, 0, 1 forwards and 0, 3, 2, 1 backwards,
// so control itself comes last. An unknown or null control starts at index 0 forwards and at the
// last child backwards.
CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  const WindowState* s = stateOf(m_hWnd);
  if (!s || s->children.empty()) return nullptr;
  const int n = static_cast<int>(s->children.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (control && s->children[static_cast<size_t>(i)].get() == control->m_hWnd) at = i;
  for (int k = 1; k <= n; ++k) {
    // Adding 2 * n keeps the left side of % from going negative: at 0, k 1 and n 4 give 7 % 4 = 3.
    const int i = previous ? ((at < 0 ? 0 : at) - k + 2 * n) % n : (at + k) % n;
    WindowState* c = s->children[static_cast<size_t>(i)].get();
    if ((c->style & WS_TABSTOP) && pwui::isShown(c) && !(c->style & WS_DISABLED)) return FromHandle(c);
  }
  return nullptr;
}

// Counts descendants at any depth. The walk starts at the parent, so a window is not its own
// child.
BOOL CWnd::IsChild(const CWnd* window) const {
  const WindowState* c = window ? stateOf(window->m_hWnd) : nullptr;
  for (const WindowState* w = c ? c->parent : nullptr; w; w = w->parent)
    if (w == m_hWnd) return TRUE;
  return FALSE;
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

DWORD CWnd::GetStyle() const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? s->style : 0;
}

DWORD CWnd::GetExStyle() const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? s->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return FALSE;
  // Bits are removed before others are added, so a bit named in both ends up set. An unchanged
  // style returns FALSE and causes no repaint.
  const DWORD style = (s->style & ~remove) | add;
  if (style == s->style) return FALSE;
  s->style = style;
  pwui::invalidate(s, true);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return FALSE;
  const DWORD style = (s->exStyle & ~remove) | add;
  if (style == s->exStyle) return FALSE;
  s->exStyle = style;
  return TRUE;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? static_cast<HFONT>(*font) : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
  const WindowState* s = stateOf(m_hWnd);
  return s && s->font ? CFont::FromHandle(s->font) : nullptr;
}

CWnd* CWnd::SetFocus() {
  // Read before the change, since the return value is the window that had the focus until now.
  WindowState* old = pwui::focus();
  pwui::setFocus(stateOf(m_hWnd));
  return old ? FromHandle(old) : nullptr;
}

CWnd* CWnd::GetFocus() {
  WindowState* f = pwui::focus();
  return f ? FromHandle(f) : nullptr;
}

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }

void CWnd::ScreenToClient(LPRECT rect) const {
  // The four numbers of a RECT are passed on as two points, top left and bottom right, hence the
  // count of 2. A null window stands for the screen.
  if (!rect) return;
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::ClientToScreen(LPRECT rect) const {
  if (!rect) return;
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // A null insertAfter means the top of the order, not "leave as is"; that takes SWP_NOZORDER in
  // flags.
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, flags);
}

BOOL CWnd::IsIconic() const {
  const WindowState* s = stateOf(m_hWnd);
  return s && s->sizeType == SIZE_MINIMIZED;
}

BOOL CWnd::IsZoomed() const {
  const WindowState* s = stateOf(m_hWnd);
  return s && s->sizeType == SIZE_MAXIMIZED;
}

void CWnd::Invalidate(BOOL erase) { pwui::invalidate(stateOf(m_hWnd), erase != FALSE); }
// The rectangle is ignored and the whole window is marked.
void CWnd::InvalidateRect(LPCRECT, BOOL erase) { Invalidate(erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

// Marks first and paints second, so the default flags repaint the window before returning. Without
// RDW_ALLCHILDREN only this window is painted, and only if it is marked invalid.
BOOL CWnd::RedrawWindow(LPCRECT, void*, UINT flags) {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return FALSE;
  if (flags & RDW_INVALIDATE) {
    pwui::invalidate(s, (flags & RDW_ERASE) != 0);
    if (flags & RDW_ALLCHILDREN)
      for (const auto& c : s->children) pwui::invalidate(c.get(), (flags & RDW_ERASE) != 0);
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    if (flags & RDW_ALLCHILDREN)
      pwui::paintPending(s);
    else if (s->invalid)
      pwui::paintNow(s);
  }
  return TRUE;
}

// The caller holds the returned object until it passes it to ReleaseDC, which deletes it; the
// pointer is dead after that.
CDC* CWnd::GetDC() {
  HDC dc = ::GetDC(m_hWnd);
  if (!dc) return nullptr;
  auto* wrapper = new CDC;
  wrapper->Attach(dc);
  return wrapper;
}

int CWnd::ReleaseDC(CDC* dc) {
  if (!dc) return 0;
  delete dc;
  return 1;
}

// Keeps the handle rather than the CWnd pointer, so the destructor can end the paint without
// touching the window object.
CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) {
  Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // EndPaint has finished with the context by now, so the handle is dropped before the base
  // destructor runs.
  Detach();
}

CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

// Detach empties this object and yields the handle in one step, leaving the base destructor
// nothing to release.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return pwui::send(stateOf(m_hWnd), message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return FALSE;
  pwui::post(s, message, wParam, lParam);
  return TRUE;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return pwui::send(childById(stateOf(m_hWnd), id), message, wParam, lParam);
}

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) { return ::MessageBox(m_hWnd, text, caption, type); }

void CWnd::CheckDlgButton(int id, UINT check) { SendDlgItemMessage(id, BM_SETCHECK, check); }

UINT CWnd::IsDlgButtonChecked(int id) const {
  return static_cast<UINT>(pwui::send(childById(stateOf(m_hWnd), id), BM_GETCHECK));
}

void CWnd::CheckRadioButton(int first, int last, int checked) {
  // Both ends are included, and ids without a control are skipped. With 10 to 12 and checked 11,
  // the buttons 10 and 12 are cleared and 11 is set.
  for (int id = first; id <= last; ++id)
    if (childById(stateOf(m_hWnd), id)) CheckDlgButton(id, id == checked ? BST_CHECKED : BST_UNCHECKED);
}

// Returns the lowest id in the range with a nonzero check state, or 0 when there is none.
int CWnd::GetCheckedRadioButton(int first, int last) const {
  for (int id = first; id <= last; ++id)
    if (IsDlgButtonChecked(id)) return id;
  return 0;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Default processing runs only when OnWndMsg reports the message as not taken; a handler that
// wants it as well calls Default.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return pwui::defaultProc(stateOf(m_hWnd), message, wParam, lParam);
}

// TRUE means taken, with the answer in result if the caller gave one. Commands and notifications
// leave early because they are matched by code and id as well, which OnCommand and OnNotify
// extract.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT r = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (result) *result = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    if (!OnNotify(wParam, lParam, &r)) return FALSE;
    if (result) *result = r;
    return TRUE;
  }
  if (message == WM_DRAWITEM || message == WM_MEASUREITEM) {
    // Owner drawing is the control's own business: offered to it reflected.
    CWnd* child = nullptr;
    // WM_DRAWITEM names the control's window, but WM_MEASUREITEM carries only its id, so that
    // control is looked up among the children. If the control declines, the message goes on to
    // this window's own map.
    if (message == WM_DRAWITEM && lParam)
      child = FromHandlePermanent(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem);
    else if (lParam)
      child = GetDlgItem(static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID));
    if (child && child != this && child->OnChildNotify(message, wParam, lParam, &r)) {
      if (result) *result = r;
      return TRUE;
    }
  }
  AfxMessage m{message, wParam, lParam, 0};
  UINT mapMessage = message;
  if (isCtlColor(message)) {
    // Every control-colour message reaches the one handler with the kind of control.
    mapMessage = WM_CTLCOLORSTATIC;
    // Carries the kind in to the handler and the answer back out: WM_CTLCOLORBTN is looked up as
    // WM_CTLCOLORSTATIC with 3 here, while m.message keeps the original number.
    m.result = static_cast<LRESULT>(ctlColorIndex(message));
  }
  if (!DispatchToMap(m, mapMessage, 0, 0)) return FALSE;
  if (result) *result = m.result;
  return TRUE;
}

// A nonzero lParam is the control that sent the command, and that control gets the first offer; if
// it accepts, this window's map is not searched. The id is the low word and the code the high
// word: 0x00020065 is code 2 from id 101.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const auto control = reinterpret_cast<HWND>(lParam);
  if (control) {
    CWnd* child = FromHandlePermanent(control);
    LRESULT r = 0;
    if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
  }
  AfxMessage m{WM_COMMAND, wParam, lParam, 0};
  return DispatchToMap(m, WM_COMMAND, HIWORD(wParam), LOWORD(wParam)) ? TRUE : FALSE;
}

// The same order as OnCommand, but the code and id come from the NMHDR, so a null header cannot be
// dispatched.
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  CWnd* child = FromHandlePermanent(header->hwndFrom);
  if (child && child != this && child->OnChildNotify(WM_NOTIFY, wParam, lParam, result)) return TRUE;
  AfxMessage m{WM_NOTIFY, wParam, lParam, 0};
  if (!DispatchToMap(m, WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom))) return FALSE;
  if (result) *result = m.result;
  return TRUE;
}

// Runs on the control that sent the notification, not on its parent. Returning FALSE lets the
// parent handle it.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  AfxMessage m{message, wParam, lParam, 0};
  UINT code = 0;
  UINT mapMessage = message;
  if (message == WM_COMMAND) {
    code = HIWORD(wParam);
  } else if (message == WM_NOTIFY) {
    code = reinterpret_cast<NMHDR*>(lParam)->code;
  } else if (isCtlColor(message)) {
    mapMessage = WM_CTLCOLORSTATIC;
    m.result = static_cast<LRESULT>(ctlColorIndex(message));
  } else {
    // Owner drawing ends here too, so a control that draws itself has to override this method to
    // receive it.
    return FALSE;
  }
  // The offset keeps a reflected message apart from the same message sent to this window by its
  // own children. The id is 0 because reflected entries are not matched by id.
  if (!DispatchToMap(m, WM_REFLECT_BASE + mapMessage, code, 0)) return FALSE;
  if (result) *result = m.result;
  return TRUE;
}

// Repeats the message now being delivered with its original parameters, so values a handler
// changed in its own arguments have no effect. Returns 0 outside a delivery, or when the current
// message belongs to another window.
LRESULT CWnd::Default() {
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  if (!pwui::currentMessage(window, message, wParam, lParam) || window != m_hWnd) return 0;
  return DefWindowProc(message, wParam, lParam);
}

void CWnd::OnNcDestroy() {
  // Clears the record only if it still points here, as Attach may have given the window to another
  // object. Both ends are cut before PostNcDestroy, which must stay last because no member may be
  // used after it.
  if (WindowState* s = stateOf(m_hWnd); s && s->wnd == this) s->wnd = nullptr;
  m_hWnd = nullptr;
  PostNcDestroy();  // may delete this
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

