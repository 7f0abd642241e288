/*
 * Runs the text and number editors over a grid cell from opening to result. Return, Escape and a
 * click elsewhere all end in OnKillFocus, which lets finish check the text, notifies the list's
 * parent and destroys the window.
 */
#include "volume/ui/grid_cell_editors.h"

#include "common/ui/cell_edit_notice.h"
#include "mfc/list_ctrl.h"
#include "mfc/ui.h"
#include "volume/core/material_defs.h"

namespace vol {

BEGIN_MESSAGE_MAP(CListEditCtrl, CEdit)
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CListEditCtrl::PreTranslateMessage(MSG* message) {
  if (velm::dispatchEditorKeys(message, true)) return TRUE;
  return CEdit::PreTranslateMessage(message);
}

bool CListEditCtrl::open(CWnd* list, const CRect& cell, UINT id, DWORD align) {
  if (!Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | align, cell, list, id)) return false;
  SetFont(list->GetFont());
  SetWindowText(m_initial);
  SetFocus();
  SetSel(0, 0);
  return true;
}

void CListEditCtrl::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_ESCAPE || ch == VK_RETURN) {
    if (ch == VK_ESCAPE) m_cancelled = 1;
    // Losing the focus does the rest: OnKillFocus reports the text, or none if the flag is set.
    GetParent()->SetFocus();
    return;
  }
  CEdit::OnChar(ch, repeat, flags);
  // Widen with the text, never beyond the list.
  CString text;
  GetWindowText(text);
  const int width = static_cast<CListCtrl*>(GetParent())->GetStringWidth(text) + 5;
  CRect r;
  GetWindowRect(&r);
  GetParent()->ScreenToClient(&r);
  CRect client;
  GetParent()->GetClientRect(&client);
  if (r.Width() < width) {
    // MoveWindow takes the parent's coordinates, hence the conversion above.
    r.right = std::min(r.left + width, client.right);
    MoveWindow(&r);
  }
}

bool CListEditCtrl::finish(CString& text) {
  (void)text;
  return true;
}

void CListEditCtrl::OnKillFocus(CWnd* next) {
  CEdit::OnKillFocus(next);
  CString text;
  GetWindowText(text);
  if (!finish(text)) return;
  CWnd* list = GetParent();
  velm::notifyCellEdit(list, static_cast<UINT_PTR>(list->GetDlgCtrlID()), m_row, m_column, m_cancelled ? nullptr : &text);
  // Must stay last: it leads to PostNcDestroy, which deletes this object.
  DestroyWindow();
}

bool CNumEditCtrl::finish(CString& text) {
  double value = 0;
  if (!isUserNumber(text, &value)) {
    // Not a number: the editor stays until it holds one.
    SetSel(0, -1);
    SetFocus();
    return false;
  }
  // The report carries the normalised text, so 2.5 arrives as 2.500.
  text.Format(L"%.3f", value);
  SetWindowText(text);
  return true;
}

}  // namespace vol
