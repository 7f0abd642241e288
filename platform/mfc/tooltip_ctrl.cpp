#include "mfc/tooltip_ctrl.h"

#include <algorithm>

#include "mfc/dialog_script.h"
#include "mfc/window_state.h"

using pwui::stateOf;
using pwui::WindowState;

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace pwui {
namespace {

struct Tool {
  HWND window = nullptr;
  UINT_PTR id = 0;
  std::wstring text;
};

struct ToolTipData : ControlData {
  std::vector<Tool> tools;
  bool active = true;
  int maxTipWidth = -1;
};

class ToolTipKind : public ControlKind {
 public:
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

}  // namespace

BOOL CToolTipCtrl::Create(CWnd* owner, DWORD style) {
  return CWnd::CreateEx(WS_EX_TOPMOST, L"tooltips_class32", L"", WS_POPUP | style, RECT{}, owner, 0);
}

void CToolTipCtrl::Activate(BOOL activate) {
  if (ToolTipData* s = tipsOf(m_hWnd)) s->active = activate != FALSE;
}

BOOL CToolTipCtrl::IsActive() const {
  const ToolTipData* s = tipsOf(m_hWnd);
  return s && s->active;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCWSTR text, LPCRECT, UINT_PTR id) {
  ToolTipData* s = tipsOf(m_hWnd);
  if (!s || !window) return FALSE;
  const std::wstring t = text && text != LPSTR_TEXTCALLBACK ? text : L"";
  if (Tool* tool = findTool(s, window, id))
    tool->text = t;
  else
    s->tools.push_back(Tool{window->m_hWnd, id, t});
  return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, UINT textId, LPCRECT rect, UINT_PTR id) {
  CString text;
  text.LoadString(textId);
  return AddTool(window, text.GetString(), rect, id);
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id) {
  ToolTipData* s = tipsOf(m_hWnd);
  if (!s || !window) return;
  auto& tools = s->tools;
  tools.erase(std::remove_if(tools.begin(), tools.end(),
                             [&](const Tool& t) { return t.window == window->m_hWnd && t.id == id; }),
              tools.end());
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR id) {
  if (Tool* tool = findTool(tipsOf(m_hWnd), window, id)) tool->text = text ? text : L"";
}

void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* window, UINT_PTR id) {
  CString text;
  text.LoadString(textId);
  UpdateTipText(text.GetString(), window, id);
}

void CToolTipCtrl::GetText(CString& text, CWnd* window, UINT_PTR id) const {
  const Tool* tool = findTool(tipsOf(m_hWnd), window, id);
  text = tool ? CString(tool->text) : CString();
}

int CToolTipCtrl::GetToolCount() const {
  const ToolTipData* s = tipsOf(m_hWnd);
  return s ? static_cast<int>(s->tools.size()) : 0;
}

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
