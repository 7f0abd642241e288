/*
 * Builds dialogs from templates and runs them, the modal ones as a conversation on the console.
 * DoModal finds the template, has build create the window and its controls, calls OnInitDialog,
 * and then reads lines in runModalLoop until the dialog has ended. EndDialog only marks the window
 * state as ended and stores the result; DoModal destroys the window afterwards. Handlers may
 * destroy the window at almost any point, so the code asks stateOf(m_hWnd) again after calls that
 * can run them. Modeless dialogs go through Create and CreateIndirect, which share build but have
 * no loop.
 */
#include "mfc/dialog.h"

#include <exception>

#include "mfc/dialog_script.h"
#include "mfc/resource_module.h"
#include "mfc/window_state.h"
#include "win/command_failure.h"
#include "win/console.h"
#include "win/gdi.h"
#include "win/resources.h"
#include "win/system_metrics.h"

using pwui::stateOf;
using pwui::WindowState;

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

constexpr int kComboEditExtra = 8;  // pixels a closed combo box is taller than its font's line

pwui::Kind kindOf(const pwin::ControlTemplate& c) {
  switch (c.cls) {
    case pwin::ControlClass::Button: return pwui::Kind::Button;
    case pwin::ControlClass::Edit: return pwui::Kind::Edit;
    case pwin::ControlClass::Static: return pwui::Kind::Static;
    case pwin::ControlClass::ComboBox: return pwui::Kind::ComboBox;
    case pwin::ControlClass::ListBox: return pwui::Kind::ListBox;
    case pwin::ControlClass::ListView: return pwui::Kind::ListView;
    case pwin::ControlClass::TreeView: return pwui::Kind::TreeView;
    case pwin::ControlClass::TabControl: return pwui::Kind::TabControl;
    // A custom control is classified by its class name; build also keeps that name for the window
    // instead of taking one from classNameOf.
    case pwin::ControlClass::Custom: return pwui::kindOfClass(c.className);
  }
  return pwui::Kind::Generic;
}

const wchar_t* classNameOf(pwui::Kind kind) {
  switch (kind) {
    case pwui::Kind::Button: return L"BUTTON";
    case pwui::Kind::Edit: return L"EDIT";
    case pwui::Kind::Static: return L"STATIC";
    case pwui::Kind::ComboBox: return L"COMBOBOX";
    case pwui::Kind::ListBox: return L"LISTBOX";
    case pwui::Kind::ListView: return L"SysListView32";
    case pwui::Kind::TreeView: return L"SysTreeView32";
    case pwui::Kind::TabControl: return L"SysTabControl32";
    default: return L"";
  }
}

// A resource name may be a number stored in the pointer, which must not be read as a string. Null
// is tested first, since it would otherwise count as the number 0.
std::wstring templateLabel(LPCWSTR name) {
  if (!name) return L"(none)";
  if (IS_INTRESOURCE(name)) return std::to_wstring(reinterpret_cast<UINT_PTR>(name));
  return name;
}

std::wstring resultName(int result) {
  switch (result) {
    case IDOK: return L"OK";
    case IDCANCEL: return L"Cancel";
    default: return std::to_wstring(result);
  }
}

}  // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_pParentWnd(parent) {}

CDialog::CDialog(LPCWSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

BOOL CDialog::InitModalIndirect(const pwin::DialogTemplate& dialogTemplate, CWnd* parent) {
  // The dialog keeps its own copy, so the caller's template need not outlive this call.
  m_indirect = std::make_unique<pwin::DialogTemplate>(dialogTemplate);
  m_pParentWnd = parent;
  return TRUE;
}

// A template given through InitModalIndirect wins over a name or number; without it, the resource
// modules are searched. Null means there is nothing to build from.
const pwin::DialogTemplate* CDialog::findTemplate() const {
  if (m_indirect) return m_indirect.get();
  if (!m_lpszTemplateName) return nullptr;
  return pwin::findDialogTemplate(AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG), m_lpszTemplateName);
}

// Creates the window and its controls, still hidden, and binds them to this object. It fails if
// the object already has a window, or if a child dialog's parent has none.
bool CDialog::build(const pwin::DialogTemplate& t, CWnd* parent, bool child) {
  if (m_hWnd) return false;
  WindowState* parentState = parent ? stateOf(parent->m_hWnd) : nullptr;
  if (child && !parentState) return false;
  const LOGFONT lf = pwin::pointFont(t.font, t.pointSize);
  HFONT font = CreateFontIndirect(&lf);
  const SIZE base = pwin::dialogBaseUnits(t.pointSize);
  // Templates measure in dialog units: a quarter of the base width across, an eighth of the base
  // height down. With a base of 6 by 13, 50 units across give 75 pixels and 14 down give 23, as
  // MulDiv rounds.
  auto px = [&](int dluX) { return MulDiv(dluX, base.cx, 4); };
  auto py = [&](int dluY) { return MulDiv(dluY, base.cy, 8); };

  // The window starts hidden so that OnInitDialog can fill it first; DoModal or CreateIndirect
  // shows it afterwards.
  DWORD style = t.style & ~WS_VISIBLE;
  if (child) style = (style & ~WS_POPUP) | WS_CHILD;
  WindowState* s = pwui::createWindow(pwui::Kind::Dialog, L"#32770", t.caption, style, 0, RECT{}, child ? parentState : nullptr, 0);
  // For a dialog that is no child, the parent window is only its owner.
  if (!child) s->owner = parentState;
  s->font = font;
  // The controls below get the same font, but only the dialog is marked as its owner, so it is not
  // released twice.
  s->ownsFont = true;
  s->baseUnits = base;
  s->dialogTemplate = std::make_unique<pwin::DialogTemplate>(t);
  // The template gives the size of the inner area, so the frame is added around it. The insets are
  // taken from the created window, which is why it starts with an empty rectangle.
  const RECT in = pwui::frameInsets(s);
  const int width = px(t.cx) + in.left + in.right;
  const int height = py(t.cy) + in.top + in.bottom;
  if (child) {
    s->rect = RECT{px(t.x), py(t.y), px(t.x) + width, py(t.y) + height};
  } else {
    // The template's position is not used here: a window 300 pixels wide on a screen of 1024
    // starts at 362.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    s->rect = RECT{x, y, x + width, y + height};
  }
  s->wnd = this;
  m_hWnd = s;

  const int comboHeight = pwin::fontMetrics(lf).tmHeight + kComboEditExtra;
  for (const pwin::ControlTemplate& c : t.controls) {
    const pwui::Kind kind = kindOf(c);
    // Edges are converted, not widths, so controls that touch in the template also touch in
    // pixels. With a base width of 6, a control at 1 that is 1 wide spans pixels 2 to 3, and a
    // neighbour at 2 starts at 3.
    RECT r{px(c.x), py(c.y), px(c.x + c.cx), py(c.y + c.cy)};
    // A combo box's template height includes its dropped list; the closed box takes its height
    // from the font.
    if (kind == pwui::Kind::ComboBox) r.bottom = r.top + comboHeight;
    const std::wstring cls = c.cls == pwin::ControlClass::Custom ? c.className : classNameOf(kind);
    WindowState* cs = pwui::createWindow(kind, cls, c.text, c.style | WS_CHILD, c.exStyle, r, s, c.id);
    cs->symbol = c.symbol;
    cs->font = font;
    // If several buttons have this style, the last one in the template becomes the default.
    if (kind == pwui::Kind::Button && pwui::buttonType(cs) == static_cast<int>(BS_DEFPUSHBUTTON)) s->defaultId = c.id;
    // For a bitmap control the text is the name of the picture, and the control owns the picture
    // only if loading succeeded.
    if (kind == pwui::Kind::Static && ((c.style & SS_TYPEMASK) == SS_BITMAP) && !c.text.empty()) {
      HBITMAP picture = ::LoadBitmap(AfxFindResourceHandle(c.text.c_str(), RT_BITMAP), c.text.c_str());
      cs->image = picture;
      cs->imageType = IMAGE_BITMAP;
      cs->ownsImage = picture != nullptr;
    }
  }
  return true;
}

// Returns the result given to EndDialog, or -1 when no window could be built.
INT_PTR CDialog::DoModal() {
  pwin::Console& console = pwin::Console::instance();
  const pwin::DialogTemplate* t = findTemplate();
  if (!t) {
    console.writeLine(L"*** The dialog template " + templateLabel(m_lpszTemplateName) +
                      L" is in none of the resource modules.");
    return -1;
  }
  // Taken before build, so that the focus can go back there once the dialog is gone.
  WindowState* previousFocus = pwui::focus();
  if (!build(*t, m_pParentWnd, false)) return -1;
  WindowState* s = stateOf(m_hWnd);
  // Cancel stands until EndDialog stores something else.
  s->result = IDCANCEL;

  BOOL focusFirst = TRUE;
  try {
    focusFirst = OnInitDialog();
  } catch (const std::exception& e) {
    console.fail(L"error while the dialog was set up: " + Utf8ToWide(e.what()));
    // A failed setup ends the dialog at once: the loop below is skipped and the caller gets
    // IDCANCEL.
    EndDialog(IDCANCEL);
  }
  s = stateOf(m_hWnd);
  // A dialog that ends while it is set up never asked the user anything: an error box
  // it showed then was put right by nobody.
  const bool asked = s && !s->ended;
  if (asked) {
    s->style |= WS_VISIBLE;
    pwui::send(s, WM_SHOWWINDOW, TRUE);
    // OnInitDialog returns FALSE when it has set the focus itself; then it is not moved here.
    if (focusFirst && stateOf(m_hWnd)) {
      if (CWnd* first = GetNextDlgTabItem(nullptr)) first->SetFocus();
    }
    pwui::deliverPosted();
    pwui::paintPending(stateOf(m_hWnd));
    if (stateOf(m_hWnd)) {
      pwui::writeDialog(stateOf(m_hWnd));
      runModalLoop();
    }
  }
  // Result and caption must be read before DestroyWindow, since they live in the window state. If
  // a handler has already destroyed the window, the dialog counts as cancelled.
  s = stateOf(m_hWnd);
  const int result = s ? s->result : IDCANCEL;
  const std::wstring caption = s ? s->text : std::wstring();
  console.writeLine(L"Dialog \"" + caption + L"\" closed: " + resultName(result));
  // What an error box refused before has been put right or given up with the dialog.
  if (asked) pwin::settleRefusals();
  DestroyWindow();
  // build refuses an object that has a window, so clearing the handle lets DoModal be called
  // again.
  m_hWnd = nullptr;
  pwui::restoreFocusQuietly(previousFocus);
  return result;
}

// Handles one input line a pass, until the dialog is marked as ended or its window is gone.
void CDialog::runModalLoop() {
  pwin::Console& console = pwin::Console::instance();
  for (;;) {
    WindowState* s = stateOf(m_hWnd);
    if (!s || s->ended) return;
    const std::optional<std::wstring> line = console.ask(s->text + L"> ");
    s = stateOf(m_hWnd);
    if (!s) return;
    if (!line) {
      // A stopped run or an input that ended: cancelled, no handler runs.
      s->ended = true;
      s->result = IDCANCEL;
      return;
    }
    // A snapshot from before the line runs, so that only what the line changed is written at the
    // end of the pass.
    const auto before = pwui::describeDialog(s);
    std::wstring refusal;
    bool fits = false;
    try {
      fits = pwui::runDialogLine(s, *line, refusal);
    } catch (const std::exception& e) {
      console.fail(L"error in a handler of the dialog: " + Utf8ToWide(e.what()));
      // The line was understood and its handler failed, so it must not be reported as a mismatch
      // too.
      fits = true;
    }
    s = stateOf(m_hWnd);
    if (!s) return;
    if (!fits) {
      // The console decides whether a line that does not fit may be followed by another; if not,
      // the dialog is cancelled.
      if (!console.mismatch(refusal)) {
        s->ended = true;
        s->result = IDCANCEL;
        return;
      }
      continue;
    }
    if (console.aborted()) {
      s->ended = true;
      s->result = IDCANCEL;
      return;
    }
    // Posted messages are delivered before the second snapshot, so their effects are part of the
    // reported changes.
    pwui::deliverPosted();
    pwui::paintPending(stateOf(m_hWnd));
    s = stateOf(m_hWnd);
    if (s && !s->ended) pwui::writeChanges(before, pwui::describeDialog(s));
  }
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) { return Create(MAKEINTRESOURCE(templateId), parent); }

BOOL CDialog::Create(LPCWSTR templateName, CWnd* parent) {
  m_lpszTemplateName = templateName;
  if (IS_INTRESOURCE(templateName)) m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(templateName));
  const pwin::DialogTemplate* t = findTemplate();
  return t ? CreateIndirect(*t, parent) : FALSE;
}

BOOL CDialog::CreateIndirect(const pwin::DialogTemplate& dialogTemplate, CWnd* parent) {
  m_pParentWnd = parent;
  // A given parent makes the dialog a child even if its template lacks WS_CHILD; build then swaps
  // WS_POPUP for it.
  const bool child = (dialogTemplate.style & WS_CHILD) != 0 || parent != nullptr;
  if (!build(dialogTemplate, parent, child)) return FALSE;
  // Unlike in DoModal, an exception is only reported: the dialog stays, and the result is TRUE as
  // long as its window exists. The focus wish of OnInitDialog is not used.
  try {
    const BOOL focusFirst = OnInitDialog();
    (void)focusFirst;
  } catch (const std::exception& e) {
    pwin::Console::instance().fail(L"error while the dialog was set up: " + Utf8ToWide(e.what()));
  }
  if (WindowState* s = stateOf(m_hWnd); s && (dialogTemplate.style & WS_VISIBLE)) ShowWindow(SW_SHOW);
  return stateOf(m_hWnd) ? TRUE : FALSE;
}

void CDialog::EndDialog(int result) {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return;
  // The window stays until DoModal has read the result, so a handler can go on using its controls
  // after this call.
  s->ended = true;
  s->result = result;
}

BOOL CDialog::OnInitDialog() {
  // Copies the members into the controls. An override that leaves this out must call
  // UpdateData(FALSE) itself or the controls keep their template contents.
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A refused value keeps the dialog open, with the focus on the control concerned.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

// Skips UpdateData, so what was typed is neither checked nor copied into the members by this call.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const {
  if (CWnd* next = GetNextDlgTabItem(GetFocus(), FALSE)) next->SetFocus();
}

void CDialog::PrevDlgCtrl() const {
  if (CWnd* previous = GetNextDlgTabItem(GetFocus(), TRUE)) previous->SetFocus();
}

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control) control->SetFocus();
}

void CDialog::SetDefID(UINT id) {
  if (WindowState* s = stateOf(m_hWnd)) s->defaultId = static_cast<int>(id);
}

DWORD CDialog::GetDefID() const {
  const WindowState* s = stateOf(m_hWnd);
  // The low word holds the id, so an id of 1 gives 0x534B0001; 0 means there is no window.
  return s ? static_cast<DWORD>(MAKELONG(s->defaultId, 0x534B)) : 0;  // high word: "has a default"
}

// Converts in place with the base units build stored, so the result matches the placement of the
// template's controls: with a base width of 6, a left of 40 becomes 60.
BOOL CDialog::MapDialogRect(LPRECT rect) const {
  const WindowState* s = stateOf(m_hWnd);
  if (!s || !rect) return FALSE;
  rect->left = MulDiv(rect->left, s->baseUnits.cx, 4);
  rect->right = MulDiv(rect->right, s->baseUnits.cx, 4);
  rect->top = MulDiv(rect->top, s->baseUnits.cy, 8);
  rect->bottom = MulDiv(rect->bottom, s->baseUnits.cy, 8);
  return TRUE;
}
