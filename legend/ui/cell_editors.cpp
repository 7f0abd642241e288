/*
 * Ends an in-place cell edit and passes its result on. Return, Escape or a click elsewhere all
 * lead to the loss of focus, and OnKillFocus is the one place that reports and destroys the
 * editor. m_escaped carries the reason there, so it must be set before the focus moves.
 */
#include "legend/ui/cell_editors.h"

namespace legend {

// Imitates the list's own notification and sends it to the list's parent. SendMessage returns
// after the handler has run, so info and text may live on the caller's stack; a null text means
// cancelled.
void reportCellEdit(CWnd& editor, int row, int column, const CString* text) {
  CWnd* list = editor.GetParent();
  if (list == nullptr) return;
  NMLVDISPINFO info{};
  info.hdr.hwndFrom = list->m_hWnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(list->GetDlgCtrlID());
  info.hdr.code = LVN_ENDLABELEDIT;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = row;
  info.item.iSubItem = column;
  info.item.pszText = text ? const_cast<LPWSTR>(text->GetString()) : nullptr;
  info.item.cchTextMax = text ? text->GetLength() : 0;
  if (CWnd* owner = list->GetParent())
    owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(list->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
}

namespace {

// Return and Escape belong to the editor, not to the dialog's OK and Cancel.
bool takeEditorKey(MSG* message) {
  if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)) {
    ::TranslateMessage(message);
    ::DispatchMessage(message);
    return true;
  }
  return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(ZEdit, CEdit)
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL ZEdit::PreTranslateMessage(MSG* message) {
  if (takeEditorKey(message)) return TRUE;
  return CEdit::PreTranslateMessage(message);
}

void ZEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_ESCAPE || ch == VK_RETURN) {
    // SetFocus runs OnKillFocus before it returns, and that deletes this object; no member may be
    // touched after it.
    m_escaped = ch == VK_ESCAPE;
    GetParent()->SetFocus();
    return;
  }
  CEdit::OnChar(ch, repeat, flags);
}

void ZEdit::OnKillFocus(CWnd* next) {
  CEdit::OnKillFocus(next);
  // The text must be fetched while the window still exists.
  CString text;
  GetWindowText(text);
  reportCellEdit(*this, m_row, m_column, m_escaped ? nullptr : &text);
  DestroyWindow();
}

BEGIN_MESSAGE_MAP(CComboInListView, CComboBox)
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CComboInListView::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)) {
    // The combo box acts on the key press itself, not on a later character message. As in ZEdit,
    // the object is gone once SetFocus returns.
    m_escaped = message->wParam == VK_ESCAPE;
    GetParent()->SetFocus();
    return TRUE;
  }
  return CComboBox::PreTranslateMessage(message);
}

void CComboInListView::OnKillFocus(CWnd* next) {
  CComboBox::OnKillFocus(next);
  CString text;
  const int chosen = GetCurSel();
  if (chosen >= 0) GetLBText(chosen, text);
  // Nothing chosen counts as a cancelled edit.
  reportCellEdit(*this, m_row, m_column, (m_escaped || chosen < 0) ? nullptr : &text);
  DestroyWindow();
}

}  // namespace legend
