// CWnd: a window of the dialog layer, and the base of dialogs and controls.
//
// A CWnd object is attached to a window (m_hWnd) from its creation, or from
// SubclassDlgItem / DDX_Control for a control of a dialog template, until the window
// is destroyed. Messages go through WindowProc: the message map first (cmd_target.h),
// then DefWindowProc, which does what the window's kind does by itself (an edit takes
// a text and tells its parent EN_CHANGE, a button reports BN_CLICKED, ...).
//
// The handlers named On... are called through the message map; each one's default
// passes the message on to DefWindowProc (Default()).
//
// Two members serve the input stream (see dialog.h): ScriptAction carries out a
// script line on the control and ScriptDescription gives its line in the transcript.
// Controls with cells (lists, trees) override them to add their own lines.
#pragma once

#include <string>
#include <vector>

#include "mfc/cmd_target.h"
#include "mfc/cstring.h"
#include "mfc/gdi_objects.h"
#include "mfc/geometry.h"
#include "win/window_defs.h"

class CDataExchange;
class CFont;
class CDC;

// GetWindow.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }  // NOLINT
  HWND GetSafeHwnd() const { return m_hWnd; }

  // The permanent object of a window, or a wrapper that lives as long as the window.
  static CWnd* FromHandle(HWND window);
  static CWnd* FromHandlePermanent(HWND window);
  BOOL Attach(HWND window);
  HWND Detach();
  BOOL SubclassWindow(HWND window);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // Class names: "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX", "SysTabControl32",
  // "tooltips_class32", "SysListView32", "SysTreeView32"; anything else is a plain window.
  virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      LPVOID context = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();
  // Before Create makes the window: the class may change the styles or the place.
  // FALSE stops the creation.
  virtual BOOL PreCreateWindow(CREATESTRUCT& create) { (void)create; return TRUE; }
  // After SubclassWindow (or SubclassDlgItem, DDX_Control) attached the object.
  virtual void PreSubclassWindow() {}

  // Text.
  void SetWindowText(LPCWSTR text);
  int GetWindowText(LPWSTR buffer, int size) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, LPCWSTR text);
  int GetDlgItemText(int id, CString& text) const;
  int GetDlgItemText(int id, LPWSTR buffer, int size) const;
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);

  // Family.
  CWnd* GetDlgItem(int id) const;
  void GetDlgItem(int id, HWND* window) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  CWnd* GetParent() const;
  CWnd* GetOwner() const;
  CWnd* GetTopLevelParent() const;
  CWnd* GetWindow(UINT command) const;
  CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
  BOOL IsChild(const CWnd* window) const;

  // State.
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();

  // Geometry, in pixels.
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void MapWindowPoints(CWnd* to, LPRECT rect) const;
  void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  BOOL IsIconic() const;
  BOOL IsZoomed() const;

  // Painting.
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  CDC* GetDC();
  int ReleaseDC(CDC* dc);
  // WM_SETREDRAW: a list stops and starts drawing its rows; other windows ignore it.
  void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw ? TRUE : FALSE); }

  // Messages.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Posted messages are delivered when the current script line has been carried out.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = MB_OK);

  // Buttons of a dialog.
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int first, int last, int checked);
  int GetCheckedRadioButton(int first, int last) const;

  // Data exchange: DoDataExchange moves member values into the controls (false) or
  // back (true, with checks). False when a check failed.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  virtual BOOL PreTranslateMessage(MSG* message);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A notification this control sent to its parent, offered back to the control.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual void PostNcDestroy() {}

  // One script line ("set", "select", "check", "click", ... with the rest of the line)
  // carried out on this control. False with the reason when the line does not fit.
  virtual bool ScriptAction(const std::wstring& verb, const std::wstring& argument, std::wstring& refusal);
  // The control's line in the transcript: id, kind, text and value.
  virtual std::wstring ScriptDescription() const;

 protected:
  virtual void DoDataExchange(CDataExchange* dx) { (void)dx; }
  LRESULT Default();

  int OnCreate(LPCREATESTRUCT create) { (void)create; return static_cast<int>(Default()); }
  void OnDestroy() { Default(); }
  void OnNcDestroy();
  void OnClose() { Default(); }
  void OnSize(UINT type, int cx, int cy) { (void)type; (void)cx; (void)cy; Default(); }
  void OnGetMinMaxInfo(MINMAXINFO* info) { (void)info; Default(); }
  BOOL OnEraseBkgnd(CDC* dc) { (void)dc; return static_cast<BOOL>(Default()); }
  void OnPaint() { Default(); }
  void OnShowWindow(BOOL show, UINT status) { (void)show; (void)status; Default(); }
  void OnSetFocus(CWnd* old) { (void)old; Default(); }
  void OnKillFocus(CWnd* next) { (void)next; Default(); }
  void OnChar(UINT ch, UINT repeat, UINT flags) { (void)ch; (void)repeat; (void)flags; Default(); }
  void OnKeyDown(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; Default(); }
  void OnKeyUp(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; Default(); }
  void OnLButtonDown(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnLButtonUp(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnLButtonDblClk(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnRButtonDown(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnRButtonUp(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnContextMenu(CWnd* window, CPoint point) { (void)window; (void)point; Default(); }
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; Default(); }
  void OnSysKeyUp(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; Default(); }
  void OnMouseMove(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar) { (void)code; (void)pos; (void)bar; Default(); }
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) { (void)code; (void)pos; (void)bar; Default(); }
  void OnTimer(UINT_PTR id) { (void)id; Default(); }
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

  DECLARE_MESSAGE_MAP()

};

class CScrollBar : public CWnd {};

// Windows-style calls on handles.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL ShowWindow(HWND window, int command);
HWND GetDlgItem(HWND dialog, int id);
HWND GetParent(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL ScreenToClient(HWND window, LPPOINT point);
BOOL ClientToScreen(HWND window, LPPOINT point);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND window);
BOOL DestroyWindow(HWND window);
// Deferred placement: the moves of one batch happen together at EndDeferWindowPos.
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL EndDeferWindowPos(HDWP batch);
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint{};
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[32] = {};
};
// While the window is being painted, its paint's context; otherwise a new context that
// EndPaint deletes. The window counts as painted. The background was erased before.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// The context of a window's paint, for OnPaint (BeginPaint and EndPaint).
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps;

 protected:
  HWND m_hWnd = nullptr;
};

// A context on a window's client area outside its paint (GetDC and ReleaseDC).
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
  ~CClientDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

namespace pwui {
// For tests and transcripts: how often a window was moved and painted.
struct WindowCounts {
  int moves = 0;
  int paints = 0;
};
WindowCounts windowCounts(const CWnd* window);
// The background colour the window's last paint used (from its parent's or its own
// control-colour handling); false before the first paint.
bool paintedBackground(const CWnd* window, COLORREF& colour);
// A pixel of the window's surface (window_state.h), in client coordinates;
// CLR_INVALID outside it or before the window was given a context.
COLORREF clientPixel(const CWnd* window, int x, int y);
// What the window's last paint drew (recording_dc.h): its custom or owner drawing.
std::vector<std::wstring> recordedDrawing(const CWnd* window);
}  // namespace pwui
