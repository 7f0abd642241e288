/*
 * Reports a finished cell edit to the list's parent as a list-view notification, and hands an
 * in-place editor its own keys before the dialog can use them.
 */
#include "common/ui/cell_edit_notice.h"

namespace velm {

void notifyCellEdit(CWnd* list, UINT_PTR fromId, int row, int column, const CString* text, LPARAM data) {
  if (list == nullptr) return;
  CWnd* owner = list->GetParent();
  if (owner == nullptr) return;
  NMLVDISPINFO info{};
  info.hdr.hwndFrom = list->m_hWnd;
  info.hdr.idFrom = fromId;
  info.hdr.code = LVN_ENDLABELEDIT;
  info.item.mask = LVIF_TEXT | (data != 0 ? LVIF_PARAM : 0u);
  info.item.iItem = row;
  info.item.iSubItem = column;
  // The owner gets a pointer to the caller's text, valid only until SendMessage returns.
  info.item.pszText = text != nullptr ? const_cast<LPWSTR>(text->GetString()) : nullptr;
  info.item.cchTextMax = text != nullptr ? text->GetLength() : 0;
  info.item.lParam = data;
  owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(list->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
}

// TranslateMessage posts the WM_CHAR that an editor's OnChar acts on; a true result tells the
// caller not to dispatch again.
bool dispatchEditorKeys(MSG* message, bool allWithControl) {
  if (message->message != WM_KEYDOWN) return false;
  const bool own = message->wParam == VK_RETURN || message->wParam == VK_ESCAPE ||
                   (allWithControl && (message->wParam == VK_DELETE || (GetKeyState(VK_CONTROL) & 0x8000)));
  if (!own) return false;
  ::TranslateMessage(message);
  ::DispatchMessage(message);
  return true;
}

}  // namespace velm
