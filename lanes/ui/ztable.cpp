#include "lanes/ui/ztable.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace lanes {
namespace {
constexpr double kStationGap = 0.01;  // m between neighbouring stations after an edit
constexpr int kNarrowestColumn = 5;   // pixels
}  // namespace

double stationOfText(const CString& text) {
  if (text.IsEmpty()) return 0;
  const wchar_t* s = text.GetString();
  wchar_t* end = nullptr;
  const double lead = std::wcstod(s, &end);
  for (int i = 1; i < text.GetLength(); ++i) {
    const wchar_t c = s[i];
    if ((c == L'+' || c == L'-') && s[i - 1] != L'E' && s[i - 1] != L'e')
      return lead * 1000 + std::wcstod(s + i, nullptr);
  }
  return lead;
}

BEGIN_MESSAGE_MAP(ZEdit, CEdit)
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL ZEdit::PreTranslateMessage(MSG* message) {
  // Return, Escape and Delete belong to the cell, not to the dialog's OK and Cancel.
  if (message->message == WM_KEYDOWN &&
      (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE || message->wParam == VK_DELETE ||
       (GetKeyState(VK_CONTROL) & 0x8000))) {
    ::TranslateMessage(message);
    ::DispatchMessage(message);
    return TRUE;
  }
  return CEdit::PreTranslateMessage(message);
}

void ZEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_ESCAPE || ch == VK_RETURN) {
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
  CWnd* list = GetParent();
  NMLVDISPINFO info;
  info.hdr.hwndFrom = list->m_hWnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  info.hdr.code = LVN_ENDLABELEDIT;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = m_item;
  info.item.iSubItem = m_subItem;
  info.item.pszText = m_escaped ? nullptr : const_cast<LPWSTR>(text.GetString());
  info.item.cchTextMax = text.GetLength();
  list->GetParent()->SendMessage(WM_NOTIFY, static_cast<WPARAM>(list->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
  DestroyWindow();
}

BEGIN_MESSAGE_MAP(ZTable, CListCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndEdit)
  ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, OnBeginEdit)
END_MESSAGE_MAP()

int ZTable::hitTestCell(CPoint point, int* column) {
  LVHITTESTINFO hit;
  hit.pt = point;
  const int row = SubItemHitTest(&hit);
  if (column) *column = row < 0 ? -1 : hit.iSubItem;
  return row;
}

ZEdit* ZTable::editCell(int row, int column) {
  if (!EnsureVisible(row, TRUE) || column >= GetHeaderCtrl()->GetItemCount() || GetColumnWidth(column) < kNarrowestColumn)
    return nullptr;
  CRect cell;
  if (!GetSubItemRect(row, column, LVIR_BOUNDS, cell)) return nullptr;
  auto* editor = new ZEdit(row, column, GetItemText(row, column));
  if (!editor->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell, this, kEditId)) {
    delete editor;
    return nullptr;
  }
  editor->SetWindowText(GetItemText(row, column));
  editor->SetSel(0, -1);
  editor->SetFocus();
  return editor;
}

void ZTable::OnLButtonDown(UINT flags, CPoint point) {
  CListCtrl::OnLButtonDown(flags, point);
  if (owner && owner->recomputing()) return;
  int column = -1;
  const int row = hitTestCell(point, &column);
  if (row < 0) return;
  const int axis = owner ? owner->leftLaneCount() + 2 : -1;
  if (GetItemState(row, LVIS_FOCUSED) && column >= 0 && column != 1 && column != axis) {
    editCell(row, column);
    return;
  }
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void ZTable::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  if (GetFocus() != this) SetFocus();
  CListCtrl::OnVScroll(code, position, bar);
}

void ZTable::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  if (GetFocus() != this) SetFocus();
  CListCtrl::OnHScroll(code, position, bar);
}

void ZTable::OnEndEdit(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
  const int row = info->item.iItem, column = info->item.iSubItem;
  if (info->item.pszText == nullptr || GetItemText(row, column) == info->item.pszText) return;
  if (owner) owner->setTableEdited();
  SetItemText(row, column, info->item.pszText);
  if (column != 0) return;
  const double d = owner ? owner->stationDirection() : 1;
  double b = stationOfText(info->item.pszText);
  CString text;
  if (row > 0) {
    const double p = stationOfText(GetItemText(row - 1, 0));
    if (!(d > 0 ? b > p : b < p)) {
      b = p + kStationGap * d;
      text.Format(L"%.6f", b);
      SetItemText(row, 0, text);
    }
  }
  if (row + 1 < GetItemCount()) {
    const double n = stationOfText(GetItemText(row + 1, 0));
    if (!(d > 0 ? b < n : b > n)) {
      b = n - kStationGap * d;
      text.Format(L"%.6f", b);
      SetItemText(row, 0, text);
    }
  }
}

void ZTable::OnBeginEdit(NMHDR*, LRESULT* result) { *result = 1; }

void ZTable::sortRowsByStation() {
  const double d = owner ? owner->stationDirection() : 1;
  int mark = GetSelectionMark();
  const int columns = GetHeaderCtrl()->GetItemCount();
  double q = 0;
  for (int i = 0; i < GetItemCount(); ++i) {
    const double v = stationOfText(GetItemText(i, 0));
    if (i >= 1 && (d > 0 ? q > v : q < v)) {
      const UINT state = GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED);
      int j = 0;
      while (j < GetItemCount() && !(d > 0 ? stationOfText(GetItemText(j, 0)) > v : stationOfText(GetItemText(j, 0)) < v))
        ++j;
      CStringArray texts;
      for (int c = 0; c < columns; ++c) texts.Add(GetItemText(i, c));
      InsertItem(j, texts[0]);
      SetItemState(j, state, LVIS_SELECTED | LVIS_FOCUSED);
      for (int c = 1; c < columns; ++c) SetItemText(j, c, texts[c]);
      DeleteItem(i + 1);
      if (mark == i) mark = j;
      q = stationOfText(GetItemText(i, 0));
      continue;
    }
    q = v;
  }
  SetSelectionMark(mark);
}

}  // namespace lanes
