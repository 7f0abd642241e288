/*
 * Edits one cell's text in a box that lives only until it loses the focus. Return, Escape and any
 * other loss of focus end in OnKillFocus, which reports the text, or null after Escape, and then
 * destroys the window. PostNcDestroy deletes the object, so it must be created with new.
 */
#include "common/ui/z_edit.h"

#include <algorithm>

#include "common/ui/cell_edit_notice.h"

namespace velm {

BEGIN_MESSAGE_MAP(ZEdit, CEdit)
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

bool ZEdit::open(CWnd* list, const CRect& cell, DWORD style, UINT id) {
  if (!Create(style, cell, list, id)) return false;
  SetFont(list->GetFont());
  SetWindowText(m_initialText);
  SetSel(0, -1);
  SetFocus();
  return true;
}

BOOL ZEdit::PreTranslateMessage(MSG* message) {
  if (dispatchEditorKeys(message, true)) return TRUE;
  return CEdit::PreTranslateMessage(message);
}

void ZEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_ESCAPE || ch == VK_RETURN) {
    // The flag is set first because SetFocus runs OnKillFocus before it returns. The object is
    // gone by then, so no member may be used afterwards.
    m_escaped = ch == VK_ESCAPE;
    GetParent()->SetFocus();
    return;
  }
  CEdit::OnChar(ch, repeat, flags);
  // The box grows to the right with its text, never beyond the list, never shrinking.
  CWnd* list = GetParent();
  CDC* dc = GetDC();
  if (list == nullptr || dc == nullptr) return;
  CFont* previous = dc->SelectObject(list->GetFont());
  CString text;
  GetWindowText(text);
  // Two underscores are spare room: a text of 90 pixels and underscores of 7 need 104. A box from
  // 40 to 100 would reach 144, but stops at 120 if the list ends there.
  const int needed = dc->GetTextExtent(text).cx + 2 * dc->GetTextExtent(CString(L"_")).cx;
  dc->SelectObject(previous);
  ReleaseDC(dc);
  CRect box, client;
  GetWindowRect(&box);
  list->ScreenToClient(&box);
  list->GetClientRect(&client);
  if (box.Width() >= needed) return;
  const int right = std::min<int>(box.left + needed, client.right);
  if (right > box.right) MoveWindow(box.left, box.top, right - box.left, box.Height());
}

void ZEdit::OnKillFocus(CWnd* next) {
  CEdit::OnKillFocus(next);
  CString text;
  GetWindowText(text);
  notifyCellEdit(GetParent(), static_cast<UINT_PTR>(GetDlgCtrlID()), m_row, m_column, m_escaped ? nullptr : &text);
  DestroyWindow();
}

}  // namespace velm
