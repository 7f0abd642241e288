/*
 * Keeps a list of tools, each a window or an area of one with its text, and shows the text of the
 * tool under the mouse. The list and the tool now shown live in the ToolTipData attached to the
 * tooltip window, so calls made before Create do nothing or return a default. RelayEvent picks the
 * tool, and each change of what is shown goes through showTip, which keeps the shown tool, the
 * window text and the visible style in step and writes to the transcript.
 */
#include "mfc/tooltip_ctrl.h"

#include <algorithm>

#include "mfc/dialog_script.h"
#include "mfc/window_state.h"
#include "win/console.h"

using pwui::stateOf;
using pwui::WindowState;

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace pwui {
namespace {

// Window and id together identify a tool; findTool compares both.
struct Tool {
  HWND window = nullptr;
  UINT_PTR id = 0;
  std::wstring text;
  RECT area{};  // of a tool with an id: the part of its window
};

struct ToolTipData : ControlData {
  std::vector<Tool> tools;
  bool active = true;
  int maxTipWidth = -1;
  // Points into tools, so code that adds or erases entries must look it up again or clear it.
  const Tool* shown = nullptr;  // the tool whose text is up
};

class ToolTipKind : public ControlKind {
 public:
  // Must equal the class name that CToolTipCtrl::Create passes to CreateEx.
  std::wstring_view className() const override { return L"tooltips_class32"; }
  std::wstring kindName(const WindowState*) const override { return L"tooltip"; }
  std::unique_ptr<ControlData> makeData() const override { return std::make_unique<ToolTipData>(); }
  std::unique_ptr<CWnd> makeWrapper() const override { return std::make_unique<CToolTipCtrl>(); }
  std::wstring description(const WindowState* s) const override {
    return s->text.empty() ? std::wstring() : L" " + quoted(s->text);
  }
};

const ControlKindRegistration<ToolTipKind> kToolTipKind;

}  // namespace
}  // namespace pwui

namespace {

using pwui::Tool;
using pwui::ToolTipData;

ToolTipData* tipsOf(HWND h) { return pwui::dataOf<ToolTipData>(stateOf(h)); }

Tool* findTool(ToolTipData* s, const CWnd* window, UINT_PTR id) {
  if (!s || !window) return nullptr;
  for (Tool& t : s->tools)
    if (t.window == window->m_hWnd && t.id == id) return &t;
  return nullptr;
}

// Shows the tool's text, or hides the tip for none.
void showTip(HWND tip, const Tool* tool) {
  WindowState* w = stateOf(tip);
  ToolTipData* s = tipsOf(tip);
  if (!w || !s) return;
  const bool up = tool && s->active && !tool->text.empty();
  const std::wstring text = up ? tool->text : std::wstring();
  // True when the tip appears, disappears or changes its text while up. Further moves over the
  // same tool therefore write nothing, but leaving it and coming back writes the line again.
  const bool changed = up != ((w->style & WS_VISIBLE) != 0) || (up && text != w->text);
  s->shown = up ? tool : nullptr;
  w->text = text;
  if (up)
    w->style |= WS_VISIBLE;
  else
    w->style &= ~WS_VISIBLE;
  if (changed && up) pwin::Console::instance().writeLine(L"Tooltip: " + pwui::quoted(text));
}

}  // namespace

BOOL CToolTipCtrl::Create(CWnd* owner, DWORD style) {
  return CWnd::CreateEx(WS_EX_TOPMOST, L"tooltips_class32", L"", WS_POPUP | style, RECT{}, owner, 0);
}

void CToolTipCtrl::Activate(BOOL activate) {
  ToolTipData* s = tipsOf(m_hWnd);
  if (!s) return;
  s->active = activate != FALSE;
  // Only switching off acts at once; after switching on, the tip waits for the next relayed mouse
  // move.
  if (!s->active) showTip(m_hWnd, nullptr);
}

BOOL CToolTipCtrl::IsActive() const {
  const ToolTipData* s = tipsOf(m_hWnd);
  return s && s->active;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCWSTR text, LPCRECT rect, UINT_PTR id) {
  ToolTipData* s = tipsOf(m_hWnd);
  if (!s || !window) return FALSE;
  // LPSTR_TEXTCALLBACK is a marker value and not a readable string, so it is compared before the
  // text is copied. Like null it gives an empty text, which shows no tip.
  const std::wstring t = text && text != LPSTR_TEXTCALLBACK ? text : L"";
  const RECT area = rect ? *rect : RECT{};
  // A window and id already listed get the new text and area in place, so no pair is listed twice.
  if (Tool* tool = findTool(s, window, id)) {
    tool->text = t;
    tool->area = area;
  } else {
    // The shown tool is found again by its window and id after the list grows.
    const HWND shownWindow = s->shown ? s->shown->window : nullptr;
    const UINT_PTR shownId = s->shown ? s->shown->id : 0;
    s->tools.push_back(Tool{window->m_hWnd, id, t, area});
    if (shownWindow) s->shown = findTool(s, CWnd::FromHandle(shownWindow), shownId);
  }
  return TRUE;
}

void CToolTipCtrl::RelayEvent(LPMSG message) {
  ToolTipData* s = tipsOf(m_hWnd);
  if (!s || !message) return;
  if (message->message != WM_MOUSEMOVE) {
    if (message->message == WM_LBUTTONDOWN || message->message == WM_RBUTTONDOWN) showTip(m_hWnd, nullptr);
    return;
  }
  // The point is relative to the window that got the message, and tool areas are tested in those
  // same coordinates.
  const POINT at{GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam)};
  const Tool* over = nullptr;
  // Runs to the end without stopping, so the last match wins: an area added after a tool for its
  // whole window takes precedence inside that area. PtInRect leaves out the right and bottom
  // edges, so an area from 0 to 10 does not contain x = 10.
  for (const Tool& t : s->tools)
    if (t.window == message->hwnd && (t.id == 0 || PtInRect(&t.area, at))) over = &t;
  // Over no tool this passes null, which hides the tip.
  showTip(m_hWnd, over);
}

void CToolTipCtrl::Pop() { showTip(m_hWnd, nullptr); }

BOOL CToolTipCtrl::AddTool(CWnd* window, UINT textId, LPCRECT rect, UINT_PTR id) {
  CString text;
  text.LoadString(textId);
  return AddTool(window, text.GetString(), rect, id);
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id) {
  ToolTipData* s = tipsOf(m_hWnd);
  if (!s || !window) return;
  // Done before the erase, while the shown tool can still be compared.
  if (s->shown && s->shown->window == window->m_hWnd && s->shown->id == id) showTip(m_hWnd, nullptr);
  // Erasing shifts the later tools within the list, so the old pointer must not outlive it.
  s->shown = nullptr;
  auto& tools = s->tools;
  tools.erase(std::remove_if(tools.begin(), tools.end(),
                             [&](const Tool& t) { return t.window == window->m_hWnd && t.id == id; }),
              tools.end());
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR id) {
  ToolTipData* s = tipsOf(m_hWnd);
  Tool* tool = findTool(s, window, id);
  // Also covers a missing tooltip window, since findTool returns null for null data; s is
  // therefore valid below.
  if (!tool) return;
  tool->text = text ? text : L"";
  // Passing the tool through showTip again writes the new text, or hides the tip if the text is
  // now empty.
  if (s->shown == tool) showTip(m_hWnd, tool);
}

void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* window, UINT_PTR id) {
  CString text;
  text.LoadString(textId);
  UpdateTipText(text.GetString(), window, id);
}

void CToolTipCtrl::GetText(CString& text, CWnd* window, UINT_PTR id) const {
  const Tool* tool = findTool(tipsOf(m_hWnd), window, id);
  // An unknown tool and a tool with no text both read back as an empty string.
  text = tool ? CString(tool->text) : CString();
}

int CToolTipCtrl::GetToolCount() const {
  const ToolTipData* s = tipsOf(m_hWnd);
  return s ? static_cast<int>(s->tools.size()) : 0;
}

// Returns the previous width, -1 on the first call. The value is only stored and read back;
// showTip does not use it.
int CToolTipCtrl::SetMaxTipWidth(int width) {
  ToolTipData* s = tipsOf(m_hWnd);
  if (!s) return -1;
  const int old = s->maxTipWidth;
  s->maxTipWidth = width;
  return old;
}

int CToolTipCtrl::GetMaxTipWidth() const {
  const ToolTipData* s = tipsOf(m_hWnd);
  return s ? s->maxTipWidth : -1;
}
