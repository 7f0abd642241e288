/*
 * Turns clicks on a list view into edits of single cells. OnLButtonDown finds the cell and, in the
 * focused row, asks cellEditable before openCellEditor; by default that leads to editCell, which
 * gets the place from cellRect. A reflected LVN_ENDLABELEDIT brings the new text to cellEdited.
 */
#include "common/ui/z_table.h"

namespace velm {
namespace {
constexpr int kNarrowestColumn = 5;  // pixels; a narrower column is hidden
}  // namespace

BEGIN_MESSAGE_MAP(ZTable, CListCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, OnBeginLabelEdit)
  ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
END_MESSAGE_MAP()

int ZTable::hitTestCell(CPoint point, int* column) {
  LVHITTESTINFO hit;
  hit.pt = point;
  const int row = SubItemHitTest(&hit);
  if (column) *column = row < 0 ? -1 : hit.iSubItem;
  return row;
}

bool ZTable::cellRect(int row, int column, CRect& rect) {
  // EnsureVisible comes first because it may scroll the list, and the rectangle must be the one
  // after that. A column 4 pixels wide is refused, one of 5 is accepted.
  if (!EnsureVisible(row, TRUE) || column < 0 || column >= GetHeaderCtrl()->GetItemCount() ||
      GetColumnWidth(column) < kNarrowestColumn)
    return false;
  return GetSubItemRect(row, column, LVIR_BOUNDS, rect) != FALSE;
}

bool ZTable::cellEditable(int, int column) const { return column >= 0; }

// The editor deletes itself when it loses the focus, so a caller must not keep the pointer beyond
// that.
ZEdit* ZTable::editCell(int row, int column, DWORD extraStyle) {
  CRect cell;
  if (!cellRect(row, column, cell)) return nullptr;
  auto* editor = new ZEdit(row, column, GetItemText(row, column));
  if (!editor->open(this, cell, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | extraStyle, kEditId)) {
    delete editor;
    return nullptr;
  }
  return editor;
}

void ZTable::OnLButtonDown(UINT flags, CPoint point) {
  CListCtrl::OnLButtonDown(flags, point);
  if (clicksIgnored()) return;
  int column = -1;
  const int row = hitTestCell(point, &column);
  if (row < 0) return;
  // The base handler has already run, so this is the focus state the click left behind.
  if (GetItemState(row, LVIS_FOCUSED) && column >= 0) {
    if (cellEditable(row, column)) openCellEditor(row, column);
    return;
  }
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void ZTable::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  // An open editor was placed for the cell's position before scrolling, so it has to close before
  // the rows move.
  if (GetFocus() != this) SetFocus();
  CListCtrl::OnVScroll(code, position, bar);
}

void ZTable::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  if (GetFocus() != this) SetFocus();
  CListCtrl::OnHScroll(code, position, bar);
}

void ZTable::OnBeginLabelEdit(NMHDR*, LRESULT* result) { *result = 1; }

void ZTable::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
  // Null text means a cancelled edit: the cell keeps what it had.
  if (info->item.pszText == nullptr) return;
  cellEdited(info->item.iItem, info->item.iSubItem, CString(info->item.pszText));
}

}  // namespace velm
