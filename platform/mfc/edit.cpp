/*
 * Implements the edit control in two halves that share one WindowState. EditKind answers window
 * messages and script verbs for windows of the class EDIT, and CEdit gives the program its methods
 * over the same text, selection, limit and modified flag. Changes made through either half end
 * with EN_UPDATE and then EN_CHANGE to the parent. CEdit looks its state up on each call, so its
 * methods do nothing or return a default when there is no window.
 */
#include "mfc/edit.h"

#include <algorithm>

#include "mfc/dialog_script.h"
#include "mfc/keyboard.h"
#include "mfc/window_state.h"

using pwui::stateOf;
using pwui::WindowState;

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace pwui {
namespace {

class EditKind : public ControlKind {
 public:
  std::wstring_view className() const override { return L"EDIT"; }
  std::wstring kindName(const WindowState*) const override { return L"edit"; }
  std::unique_ptr<ControlData> makeData() const override { return nullptr; }
  std::unique_ptr<CWnd> makeWrapper() const override { return std::make_unique<CEdit>(); }
  void tellFocus(WindowState* s, bool gained) const override { notifyParent(s, gained ? EN_SETFOCUS : EN_KILLFOCUS); }
  UINT ctlColorMessage() const override { return WM_CTLCOLOREDIT; }

  bool handle(WindowState* s, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const override {
    switch (message) {
      case WM_SETTEXT:
        // A text set by the program tells the parent as typing does.
        s->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        invalidate(s, true);
        // Unlike typing, a text set by the program puts the caret at the start and clears the
        // modified flag, both before the parent hears of the change.
        s->selStart = s->selEnd = 0;
        s->modified = false;
        notifyParent(s, EN_UPDATE);
        notifyParent(s, EN_CHANGE);
        result = TRUE;
        return true;
      case WM_CHAR:
        // A read-only edit swallows the character: the message counts as handled although nothing
        // changes.
        if (!(s->style & ES_READONLY)) typeChar(s, static_cast<wchar_t>(wParam));
        return true;
      case WM_KEYDOWN:
        if (!(s->style & ES_READONLY) && wParam == VK_DELETE) {
          // Without a selection, Delete selects the character after the caret and then erases it
          // as Backspace would. With the caret at 1 in "abc", the range 1 to 2 is erased; at the
          // end of the text the range stays empty and nothing happens.
          if (s->selStart == s->selEnd) s->selEnd = std::min(s->selEnd + 1, static_cast<int>(s->text.size()));
          if (s->selStart != s->selEnd) typeChar(s, static_cast<wchar_t>(VK_BACK));
        }
        return true;
      case WM_GETDLGCODE:
        // A multi-line edit that wants Return keeps it from the dialog.
        result = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
        if ((s->style & ES_MULTILINE) && (s->style & ES_WANTRETURN)) result |= DLGC_WANTALLKEYS;
        return true;
      default: return false;
    }
  }

  bool scriptAction(WindowState* s, const std::wstring& verb, const std::wstring& argument, std::wstring& refusal,
                    bool& handled) const override {
    // "set" is the only verb taken here; for others handled stays false and the caller words the
    // refusal.
    handled = verb == L"set";
    return handled && typeText(s, argument, refusal);
  }

  std::wstring description(const WindowState* s) const override {
    const bool hidden = (s->style & ES_PASSWORD) != 0;
    // A password appears as one asterisk per character, so the transcript shows its length but not
    // its text.
    std::wstring line = L" " + quoted(hidden ? std::wstring(s->text.size(), L'*') : s->text);
    if (s->style & ES_READONLY) line += L" [read-only]";
    return line;
  }
};

const ControlKindRegistration<EditKind> kEditKind;

}  // namespace
}  // namespace pwui

namespace {
constexpr UINT kDefaultLimit = 30000;  // characters
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"EDIT", L"", style, rect, parent, id);
}

void CEdit::LimitText(int chars) {
  // Zero and negative values are stored as 0, which means no set limit and which GetLimitText
  // reports as kDefaultLimit.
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
  // SetSel may store a start behind the end, so the two are put in order here; ReplaceSel relies
  // on that for its length.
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
  // A negative start drops the selection and leaves the caret at its former end.
  if (start < 0) {
    s->selStart = s->selEnd = std::clamp(s->selEnd, 0, n);
    return;
  }
  s->selStart = std::min(start, n);
  // A negative end means the end of the text, so SetSel(0, -1) selects everything.
  s->selEnd = end < 0 ? n : std::min(end, n);
}

void CEdit::SetSel(DWORD selection, BOOL noScroll) {
  // The casts to short keep the sign: a high word of 0xFFFF becomes -1 and so selects to the end.
  SetSel(static_cast<short>(LOWORD(selection)), static_cast<short>(HIWORD(selection)), noScroll);
}

void CEdit::ReplaceSel(LPCWSTR text, BOOL) {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return;
  int a = 0, b = 0;
  GetSel(a, b);
  const std::wstring t = text ? text : L"";
  // Replacing 1 to 3 of "hello" with "XY" gives "hXYlo" and puts the caret at 3. A null text just
  // deletes the selection.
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
  // With nothing selected the text stays untouched, and the parent gets no notifications.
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
