// Run-time class information and message maps.
//
// A class that handles messages declares DECLARE_MESSAGE_MAP() and lists its handlers
// between BEGIN_MESSAGE_MAP(Class, Base) and END_MESSAGE_MAP(): a message goes to the
// first entry that fits, searching the class's own map, then its base's, up to CWnd's.
// Handlers are members of the class with the signatures the entries name
// (ON_BN_CLICKED(id, OnPick) calls void OnPick()); each entry is type-checked when
// the map is compiled.
//
// Notifications of a control reach the control's own map first as reflected entries
// (ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT, ON_WM_CTLCOLOR_REFLECT); a plain reflected
// entry keeps the notification from the parent, an _EX entry returning FALSE lets the
// parent see it too.
#pragma once

#include "mfc/coll.h"
#include "mfc/geometry.h"
#include "win/window_defs.h"

// Forward declarations are enough here because macro bodies are compiled only where a map uses
// them. A file using ON_WM_ERASEBKGND needs the full CDC there, and one using ON_WM_SETFOCUS the
// full CWnd.
class CCmdTarget;
class CWnd;
class CDC;
class CScrollBar;

// One message as the map sees it; a handler may set the result.
struct AfxMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // Also an input for the colour entries: ON_WM_CTLCOLOR and ON_WM_CTLCOLOR_REFLECT pass its old
  // value to the handler as the control type before storing the brush in it.
  LRESULT result = 0;
};

using AfxHandler = bool (*)(CCmdTarget* target, AfxMessage& message);

// One row of a map, built by PWUI_ENTRY. A row for a single control has nID equal to nLastID; rows
// for plain window messages leave the code and both ids 0.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // 0 ends the map
  UINT nCode;     // notification code of WM_COMMAND / WM_NOTIFY entries
  UINT nID;       // first control id
  UINT nLastID;   // last control id
  AfxHandler pfn;  // false: the entry declined (an _EX handler returning FALSE)
};

struct AFX_MSGMAP {
  // A function rather than a pointer to the base's map: each map is a static inside such a
  // function, so linking to the base does not depend on the order in which source files are
  // initialised.
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  // No length is stored; the row with message 0 added by END_MESSAGE_MAP ends the array, so
  // message 0 itself cannot be mapped.
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Reflected messages: the parent's message number plus this base.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Describes one class and links to its base. There is one static object per class, and its address
// is the identity of the class; the name is not compared.
struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  // Must be null at the root, as that is what ends the walk in IsDerivedFrom.
  CRuntimeClass* m_pBaseClass;
  // Null for classes that use IMPLEMENT_DYNAMIC; only IMPLEMENT_DYNCREATE fills it in.
  CObject* (*m_pfnCreateObject)();

  // Walks up the base links, starting with the class itself, so a class counts as derived from
  // itself. For CButton asked about CWnd, the first step compares CButton, the second finds CWnd
  // and returns TRUE. A null base gives FALSE.
  BOOL IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
      if (c == base) return TRUE;
    return FALSE;
  }
  // The object comes from new and belongs to the caller. Null means that the class was not set up
  // for creation by IMPLEMENT_DYNCREATE.
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

// Pastes the name, so RUNTIME_CLASS(CButton) is &CButton::classCButton. The argument must be the
// plain class name: one qualified by a namespace would paste into a wrong member name.
#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)

// The override needs a base with a virtual GetRuntimeClass, that is, CCmdTarget or a class below
// it. The access level stays public after the macro, so members that follow need their own label.
#define DECLARE_DYNAMIC(theClass)                       \
 public:                                                \
  static CRuntimeClass class##theClass;                 \
  CRuntimeClass* GetRuntimeClass() const override;

// baseClass must have runtime class information of its own, or RUNTIME_CLASS(baseClass) does not
// compile. Only the address of the base's object is taken, so it need not be initialised yet.
#define IMPLEMENT_DYNAMIC(theClass, baseClass)                                                      \
  CRuntimeClass theClass::class##theClass = {#theClass, static_cast<int>(sizeof(theClass)),         \
                                             RUNTIME_CLASS(baseClass), nullptr};                    \
  CRuntimeClass* theClass::GetRuntimeClass() const { return &theClass::class##theClass; }

// Adds a static factory with the signature that m_pfnCreateObject expects. It does not replace
// CRuntimeClass::CreateObject, which calls it.
#define DECLARE_DYNCREATE(theClass) \
  DECLARE_DYNAMIC(theClass)         \
  static CObject* CreateObject();

// Needs a default constructor that the class itself can call. The result is a CObject pointer, and
// CObject's virtual destructor lets the caller delete it through that.
#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                                    \
  CObject* theClass::CreateObject() { return new theClass; }                                        \
  CRuntimeClass theClass::class##theClass = {#theClass, static_cast<int>(sizeof(theClass)),         \
                                             RUNTIME_CLASS(baseClass), &theClass::CreateObject};    \
  CRuntimeClass* theClass::GetRuntimeClass() const { return &theClass::class##theClass; }

// Uses the language's own type information, not CRuntimeClass, so it also tells apart classes
// without DECLARE_DYNAMIC. The result is null when the object is of another type.
#define DYNAMIC_DOWNCAST(theClass, object) dynamic_cast<theClass*>(object)
// Nothing is checked at run time: the object must really be a theClass.
#define STATIC_DOWNCAST(theClass, object) static_cast<theClass*>(object)

// Root of both mechanisms: IsKindOf rests on the virtual GetRuntimeClass, message dispatch on the
// virtual GetMessageMap. The macros above and below override them in derived classes.
class CCmdTarget : public CObject {
 public:
  static CRuntimeClass classCCmdTarget;
  // Declared by hand because DECLARE_DYNAMIC adds override, and CObject has no such function to
  // override.
  virtual CRuntimeClass* GetRuntimeClass() const;
  // The virtual call gives the object's actual class. A class without DECLARE_DYNAMIC answers as
  // its nearest base that has it.
  BOOL IsKindOf(const CRuntimeClass* c) const { return GetRuntimeClass()->IsDerivedFrom(c); }

  // Virtual, so a call through a base pointer still gives the map of the object's own class, from
  // which the base maps can be followed.
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // Finds the first entry of the maps that fits and runs it. True when a handler took
  // the message; message.result then holds its result.
  bool DispatchToMap(AfxMessage& message, UINT mapMessage, UINT code, UINT id);

 protected:
  // Protected is enough, since a derived class takes this address inside its own
  // GetThisMessageMap.
  static const AFX_MSGMAP* GetThisMessageMap();
};

// The static function hides the base's one of the same name and gives the map of exactly this
// class; the virtual one picks the map by the object. Access is left at protected after the macro.
#define DECLARE_MESSAGE_MAP()                        \
 protected:                                          \
  static const AFX_MSGMAP* GetThisMessageMap();      \
  const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function and an array that END_MESSAGE_MAP closes, so only entry macros may stand
// between them. The entries use ThisClass and the closing macro uses TheBaseClass; maybe_unused
// keeps a map without entries free of warnings.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                    \
    using ThisClass [[maybe_unused]] = theClass;                                       \
    using TheBaseClass = baseClass;                                                    \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Both the array and messageMap are static, so the returned pointer stays valid after the call. No
// comma is needed before this macro because PWUI_ENTRY ends with one.
#define END_MESSAGE_MAP()                                                              \
    {0, 0, 0, 0, nullptr}};                                                            \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                \
  }

// Unchecked cast. It holds because a map is reached from an object of its class or of a class
// derived from it; running an entry on another target would break it.
#define PWUI_THIS(t) static_cast<ThisClass*>(t)
// The lambda captures nothing, so it converts to the plain function pointer AfxHandler; bodies may
// use only t, m and names known at compile time. The casts let negative notification codes into
// the unsigned field: -2 is stored as 0xFFFFFFFE.
#define PWUI_ENTRY(msg, code, first, last, body)                                               \
  {msg, static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last),             \
   [](CCmdTarget* t, AfxMessage& m) -> bool { (void)m; body }},

// Commands and control notifications (WM_COMMAND).
#define ON_COMMAND(id, fn) PWUI_ENTRY(WM_COMMAND, 0, id, id, PWUI_THIS(t)->fn(); return true;)
// The handler gets the id that was sent: a range of 100 to 109 with command 103 calls fn(103).
#define ON_COMMAND_RANGE(first, last, fn) \
  PWUI_ENTRY(WM_COMMAND, 0, first, last, PWUI_THIS(t)->fn(static_cast<UINT>(LOWORD(m.wParam))); return true;)
// WM_COMMAND carries its code in 16 bits, so the entry is cut to the same width: a code of -2 is
// stored as 0xFFFE, as it arrives.
#define ON_CONTROL(code, id, fn) PWUI_ENTRY(WM_COMMAND, static_cast<WORD>(code), id, id, PWUI_THIS(t)->fn(); return true;)
#define ON_CONTROL_RANGE(code, first, last, fn)                                                   \
  PWUI_ENTRY(WM_COMMAND, static_cast<WORD>(code), first, last,                                   \
             PWUI_THIS(t)->fn(static_cast<UINT>(LOWORD(m.wParam))); return true;)
// BN_CLICKED is 0, so this builds the same row as ON_COMMAND for that id; the first of the two in
// a map wins. STN_CLICKED is 0 as well.
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_EDITUPDATE(id, fn) ON_CONTROL(CBN_EDITUPDATE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_SELENDCANCEL(id, fn) ON_CONTROL(CBN_SELENDCANCEL, id, fn)
// Codes are distinct only within one kind of control: LBN_SELCHANGE and CBN_SELCHANGE are both 1,
// and the id alone keeps their entries apart.
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SELCANCEL(id, fn) ON_CONTROL(LBN_SELCANCEL, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)

// WM_NOTIFY: void fn(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, fn) \
  PWUI_ENTRY(WM_NOTIFY, code, id, id, PWUI_THIS(t)->fn(reinterpret_cast<NMHDR*>(m.lParam), &m.result); return true;)
// The sender's id is read from the NMHDR, not from wParam.
#define ON_NOTIFY_RANGE(code, first, last, fn)                                                     \
  PWUI_ENTRY(WM_NOTIFY, code, first, last,                                                        \
             PWUI_THIS(t)->fn(static_cast<UINT>(reinterpret_cast<NMHDR*>(m.lParam)->idFrom),      \
                              reinterpret_cast<NMHDR*>(m.lParam), &m.result);                     \
             return true;)
// The handler's return value decides: FALSE marks the entry as having declined, anything else
// takes the notification.
#define ON_NOTIFY_EX(code, id, fn)                                                                 \
  PWUI_ENTRY(WM_NOTIFY, code, id, id,                                                             \
             return PWUI_THIS(t)->fn(static_cast<UINT>(id), reinterpret_cast<NMHDR*>(m.lParam), &m.result) != 0;)

// Reflected to the control that sent them.
#define ON_CONTROL_REFLECT(code, fn) \
  PWUI_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(code), 0, 0, PWUI_THIS(t)->fn(); return true;)
// The ids are 0 because the control itself is the sender. The base keeps reflected numbers apart
// from those the control receives as a parent: WM_COMMAND, 0x0111, becomes 0xBD11.
#define ON_CONTROL_REFLECT_EX(code, fn) \
  PWUI_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(code), 0, 0, return PWUI_THIS(t)->fn() != 0;)
#define ON_NOTIFY_REFLECT(code, fn)                                                            \
  PWUI_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0,                                          \
             PWUI_THIS(t)->fn(reinterpret_cast<NMHDR*>(m.lParam), &m.result); return true;)
#define ON_NOTIFY_REFLECT_EX(code, fn)                                                         \
  PWUI_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0,                                          \
             return PWUI_THIS(t)->fn(reinterpret_cast<NMHDR*>(m.lParam), &m.result) != 0;)
// One row under the WM_CTLCOLORSTATIC number, with the control type handed over in m.result. A
// null brush counts as declining, unlike in ON_WM_CTLCOLOR.
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
  PWUI_ENTRY(WM_REFLECT_BASE + WM_CTLCOLORSTATIC, 0, 0, 0,                                        \
             HBRUSH b = PWUI_THIS(t)->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(m.wParam)),   \
                                               static_cast<UINT>(m.result));                      \
             m.result = reinterpret_cast<LRESULT>(b); return b != nullptr;)

// Any message: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(msg, fn) PWUI_ENTRY(msg, 0, 0, 0, m.result = PWUI_THIS(t)->fn(m.wParam, m.lParam); return true;)

// Window messages.
#define ON_WM_CREATE() \
  PWUI_ENTRY(WM_CREATE, 0, 0, 0, m.result = PWUI_THIS(t)->OnCreate(reinterpret_cast<LPCREATESTRUCT>(m.lParam)); return true;)
// Like the other entries for void handlers, takes the message and leaves m.result to the handler's
// caller. The base's entry is then not searched, so a handler that wants the base's work must call
// it.
#define ON_WM_DESTROY() PWUI_ENTRY(WM_DESTROY, 0, 0, 0, PWUI_THIS(t)->OnDestroy(); return true;)
#define ON_WM_NCDESTROY() PWUI_ENTRY(WM_NCDESTROY, 0, 0, 0, PWUI_THIS(t)->OnNcDestroy(); return true;)
#define ON_WM_CLOSE() PWUI_ENTRY(WM_CLOSE, 0, 0, 0, PWUI_THIS(t)->OnClose(); return true;)
// Width is the low word and height the high word: lParam 0x00C80140 calls OnSize with 320 and 200.
#define ON_WM_SIZE()                                                                                       \
  PWUI_ENTRY(WM_SIZE, 0, 0, 0,                                                                             \
             PWUI_THIS(t)->OnSize(static_cast<UINT>(m.wParam), GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)); \
             return true;)
#define ON_WM_GETMINMAXINFO() \
  PWUI_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, PWUI_THIS(t)->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(m.lParam)); return true;)
// The handler's return value becomes the result: nonzero says that the background has been erased.
#define ON_WM_ERASEBKGND()                                                                             \
  PWUI_ENTRY(WM_ERASEBKGND, 0, 0, 0,                                                                  \
             m.result = PWUI_THIS(t)->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(m.wParam))); return true;)
#define ON_WM_PAINT() PWUI_ENTRY(WM_PAINT, 0, 0, 0, PWUI_THIS(t)->OnPaint(); return true;)
#define ON_WM_SHOWWINDOW() \
  PWUI_ENTRY(WM_SHOWWINDOW, 0, 0, 0, PWUI_THIS(t)->OnShowWindow(static_cast<BOOL>(m.wParam), static_cast<UINT>(m.lParam)); return true;)
// The window passed is the one losing the focus; in ON_WM_KILLFOCUS it is the one gaining it.
#define ON_WM_SETFOCUS() \
  PWUI_ENTRY(WM_SETFOCUS, 0, 0, 0, PWUI_THIS(t)->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(m.wParam))); return true;)
#define ON_WM_KILLFOCUS() \
  PWUI_ENTRY(WM_KILLFOCUS, 0, 0, 0, PWUI_THIS(t)->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(m.wParam))); return true;)
// Splits lParam into repeat count and flags: 0xC01E0001 gives 1 and 0xC01E. The mask after the
// shift drops sign bits when LPARAM is 64 bits wide.
#define PWUI_KEY_ENTRY(msg, fn)                                                                     \
  PWUI_ENTRY(msg, 0, 0, 0,                                                                          \
             PWUI_THIS(t)->fn(static_cast<UINT>(m.wParam), static_cast<UINT>(m.lParam & 0xFFFF),    \
                              static_cast<UINT>((m.lParam >> 16) & 0xFFFF));                        \
             return true;)
#define ON_WM_CHAR() PWUI_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_KEYDOWN() PWUI_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() PWUI_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define PWUI_MOUSE_ENTRY(msg, fn) \
  PWUI_ENTRY(msg, 0, 0, 0, PWUI_THIS(t)->fn(static_cast<UINT>(m.wParam), CPoint(m.lParam)); return true;)
#define ON_WM_LBUTTONDOWN() PWUI_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() PWUI_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() PWUI_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() PWUI_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_MOUSEMOVE() PWUI_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_RBUTTONUP() PWUI_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_SYSKEYDOWN() PWUI_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() PWUI_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
// WM_CONTEXTMENU (mfc/menu.h): void fn(CWnd* window, CPoint screenPoint).
#define ON_WM_CONTEXTMENU()                                                                          \
  PWUI_ENTRY(WM_CONTEXTMENU, 0, 0, 0,                                                                \
             PWUI_THIS(t)->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(m.wParam)), CPoint(m.lParam)); \
             return true;)
// The position has only the 16 bits of the high word, so larger ones do not fit. The cast to
// CScrollBar checks nothing and also compiles where that class is only declared.
#define PWUI_SCROLL_ENTRY(msg, fn)                                                                   \
  PWUI_ENTRY(msg, 0, 0, 0,                                                                           \
             PWUI_THIS(t)->fn(static_cast<UINT>(LOWORD(m.wParam)), static_cast<UINT>(HIWORD(m.wParam)), \
                              reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(m.lParam)))); \
             return true;)
#define ON_WM_HSCROLL() PWUI_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() PWUI_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
// One entry serves all timers of the window; the handler tells them apart by the id.
#define ON_WM_TIMER() PWUI_ENTRY(WM_TIMER, 0, 0, 0, PWUI_THIS(t)->OnTimer(static_cast<UINT_PTR>(m.wParam)); return true;)
// Takes the message even when OnCtlColor returns null, so the result is then 0 and no further
// entry is tried.
#define ON_WM_CTLCOLOR()                                                                               \
  PWUI_ENTRY(WM_CTLCOLORSTATIC, 0, 0, 0,                                                              \
             m.result = reinterpret_cast<LRESULT>(PWUI_THIS(t)->OnCtlColor(                          \
                 CDC::FromHandle(reinterpret_cast<HDC>(m.wParam)),                                   \
                 CWnd::FromHandle(reinterpret_cast<HWND>(m.lParam)), static_cast<UINT>(m.result)));  \
             return true;)
