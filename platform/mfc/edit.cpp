#include "mfc/edit.h"

#include <algorithm>

#include "mfc/window_state.h"

using pwui::stateOf;
using pwui::WindowState;

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {
constexpr UINT kDefaultLimit = 30000;  // characters
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"EDIT", L"", style, rect, parent, id);
}

void CEdit::LimitText(int chars) {
  if (WindowState* s = stateOf(m_hWnd)) s->limit = chars > 0 ? chars : 0;
}

UINT CEdit::GetLimitText() const {
  const WindowState* s = stateOf(m_hWnd);
  return s && s->limit > 0 ? static_cast<UINT>(s->limit) : kDefaultLimit;
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
  if (!stateOf(m_hWnd)) return FALSE;
  ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
  return TRUE;
}

void CEdit::GetSel(int& start, int& end) const {
  const WindowState* s = stateOf(m_hWnd);
  start = s ? std::min(s->selStart, s->selEnd) : 0;
  end = s ? std::max(s->selStart, s->selEnd) : 0;
}

DWORD CEdit::GetSel() const {
  int a = 0, b = 0;
  GetSel(a, b);
  return static_cast<DWORD>(MAKELONG(a, b));
}

void CEdit::SetSel(int start, int end, BOOL) {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return;
  const int n = static_cast<int>(s->text.size());
  if (start < 0) {
    s->selStart = s->selEnd = std::clamp(s->selEnd, 0, n);
    return;
  }
  s->selStart = std::min(start, n);
  s->selEnd = end < 0 ? n : std::min(end, n);
}

void CEdit::SetSel(DWORD selection, BOOL noScroll) {
  SetSel(static_cast<short>(LOWORD(selection)), static_cast<short>(HIWORD(selection)), noScroll);
}

void CEdit::ReplaceSel(LPCWSTR text, BOOL) {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return;
  int a = 0, b = 0;
  GetSel(a, b);
  const std::wstring t = text ? text : L"";
  s->text.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), t);
  s->selStart = s->selEnd = a + static_cast<int>(t.size());
  s->modified = true;
  pwui::invalidate(s, true);
  pwui::notifyParent(s, EN_UPDATE);
  pwui::notifyParent(s, EN_CHANGE);
}

void CEdit::Clear() {
  int a = 0, b = 0;
  GetSel(a, b);
  if (a != b) ReplaceSel(L"");
}

int CEdit::GetLineCount() const {
  const WindowState* s = stateOf(m_hWnd);
  if (!s || !(s->style & ES_MULTILINE)) return 1;
  return 1 + static_cast<int>(std::count(s->text.begin(), s->text.end(), L'\n'));
}

int CEdit::LineLength(int line) const {
  const WindowState* s = stateOf(m_hWnd);
  if (!s) return 0;
  if (line < 0) return static_cast<int>(s->text.size());
  size_t start = 0;
  for (int i = 0; i < line; ++i) {
    start = s->text.find(L'\n', start);
    if (start == std::wstring::npos) return 0;
    ++start;
  }
  size_t end = s->text.find(L'\n', start);
  if (end == std::wstring::npos) end = s->text.size();
  if (end > start && s->text[end - 1] == L'\r') --end;
  return static_cast<int>(end - start);
}

BOOL CEdit::GetModify() const {
  const WindowState* s = stateOf(m_hWnd);
  return s && s->modified;
}

void CEdit::SetModify(BOOL modified) {
  if (WindowState* s = stateOf(m_hWnd)) s->modified = modified != FALSE;
}
