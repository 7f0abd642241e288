#include "volume/ui/grid_cell_editors.h"

#include "mfc/list_ctrl.h"
#include "mfc/ui.h"
#include "volume/core/material_defs.h"

namespace vol {

namespace {

// Return and Escape go to the editor itself, never to the dialog's default buttons.
bool dispatchOwnKeys(MSG* message, bool allKeysWithControl) {
  if (message->message != WM_KEYDOWN) return false;
  const bool own = message->wParam == VK_RETURN || message->wParam == VK_ESCAPE ||
                   (allKeysWithControl && (message->wParam == VK_DELETE || GetKeyState(VK_CONTROL) != 0));
  if (!own) return false;
  ::TranslateMessage(message);
  ::DispatchMessage(message);
  return true;
}

}  // namespace

void notifyCellEdit(CWnd* list, int row, int column, const CString* text, LPARAM data) {
  // The notification comes from the list, so its owner finds it under the list's id.
  NMLVDISPINFO info{};
  info.hdr.hwndFrom = list->m_hWnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(list->GetDlgCtrlID());
  info.hdr.code = LVN_ENDLABELEDIT;
  info.item.mask = LVIF_TEXT | (data != 0 ? LVIF_PARAM : 0u);
  info.item.iItem = row;
  info.item.iSubItem = column;
  info.item.pszText = text != nullptr ? const_cast<LPWSTR>(text->GetString()) : nullptr;
  info.item.cchTextMax = text != nullptr ? text->GetLength() : 0;
  info.item.lParam = data;
  list->GetParent()->SendMessage(WM_NOTIFY, static_cast<WPARAM>(list->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
}

BEGIN_MESSAGE_MAP(CListEditCtrl, CEdit)
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CListEditCtrl::PreTranslateMessage(MSG* message) {
  if (dispatchOwnKeys(message, true)) return TRUE;
  return CEdit::PreTranslateMessage(message);
}

bool CListEditCtrl::open(CWnd* list, const CRect& cell, UINT id) {
  if (!Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell, list, id)) return false;
  SetFont(list->GetFont());
  SetWindowText(m_initial);
  SetFocus();
  SetSel(0, 0);
  return true;
}

void CListEditCtrl::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_ESCAPE || ch == VK_RETURN) {
    if (ch == VK_ESCAPE) m_cancelled = 1;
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
  notifyCellEdit(list, m_row, m_column, m_cancelled ? nullptr : &text);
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
  text.Format(L"%.3f", value);
  SetWindowText(text);
  return true;
}

BEGIN_MESSAGE_MAP(CComboInListView, CComboBox)
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
  ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

BOOL CComboInListView::PreTranslateMessage(MSG* message) {
  if (dispatchOwnKeys(message, false)) return TRUE;
  return CComboBox::PreTranslateMessage(message);
}

bool CComboInListView::open(CWnd* list, const CRect& cell, const CString& current) {
  CRect r(cell);
  r.bottom = r.top + 120;
  if (!Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, r, list, kChoiceEditorId)) return false;
  SetFont(list->GetFont());
  for (const CString& c : m_choices) AddString(c);
  SetCurSel(FindStringExact(-1, current));
  SetFocus();
  return true;
}

void CComboInListView::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_ESCAPE || ch == VK_RETURN) {
    if (ch == VK_ESCAPE) m_cancelled = 1;
    GetParent()->SetFocus();
    return;
  }
  CComboBox::OnChar(ch, repeat, flags);
}

void CComboInListView::OnCloseUp() { GetParent()->SetFocus(); }

void CComboInListView::OnKillFocus(CWnd* next) {
  const int selected = GetCurSel();
  CComboBox::OnKillFocus(next);
  CString text;
  if (selected >= 0) {
    GetLBText(selected, text);
    notifyCellEdit(GetParent(), m_row, m_column, m_cancelled ? nullptr : &text,
                   static_cast<LPARAM>(GetItemData(selected)));
  }
  PostMessage(WM_CLOSE);
}

}  // namespace vol
