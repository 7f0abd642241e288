/*
 * Funnels the ways out of the cell into one: Return, Escape and the closing of the drop-down just
 * give the focus to the parent, and OnKillFocus then reports the entry and closes the box.
 */
#include "common/ui/combo_in_list_view.h"

#include "common/ui/cell_edit_notice.h"

namespace velm {

BEGIN_MESSAGE_MAP(CComboInListView, CComboBox)
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
  ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

BOOL CComboInListView::PreTranslateMessage(MSG* message) {
  if (dispatchEditorKeys(message, false)) return TRUE;
  return CComboBox::PreTranslateMessage(message);
}

bool CComboInListView::create(CWnd* list, const CRect& rect, DWORD style, UINT id) {
  if (!Create(style, rect, list, id)) return false;
  SetFont(list->GetFont());
  for (const CString& choice : m_choices) AddString(choice);
  SetFocus();
  return true;
}

void CComboInListView::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_ESCAPE || ch == VK_RETURN) {
    // Set before the focus moves, because SetFocus runs OnKillFocus before it returns.
    if (ch == VK_ESCAPE) m_cancelled = true;
    GetParent()->SetFocus();
    return;
  }
  CComboBox::OnChar(ch, repeat, flags);
}

void CComboInListView::OnCloseUp() { GetParent()->SetFocus(); }

void CComboInListView::OnKillFocus(CWnd* next) {
  const int selected = GetCurSel();
  CComboBox::OnKillFocus(next);
  // Nothing chosen: the list hears nothing.
  if (selected >= 0) {
    CString text;
    GetLBText(selected, text);
    CWnd* list = GetParent();
    notifyCellEdit(list, static_cast<UINT_PTR>(list->GetDlgCtrlID()), m_row, m_column, m_cancelled ? nullptr : &text,
                   static_cast<LPARAM>(GetItemData(selected)));
  }
  // Posted, not sent: closing ends in `delete this`, which must not happen while this handler is
  // still running.
  PostMessage(WM_CLOSE);
}

}  // namespace velm
