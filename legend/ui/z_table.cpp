#include "legend/ui/z_table.h"

#include <algorithm>

#include "legend/plugin/messages.h"

namespace legend {

BEGIN_MESSAGE_MAP(ZTable, CListCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, OnBeginLabelEdit)
  ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
END_MESSAGE_MAP()

ZTable::ZTable(int columnCount) : m_columnCount(columnCount), m_columnChoices(columnCount, nullptr) {
  m_rowMenu.CreatePopupMenu();
}

ZTable::~ZTable() { m_rowMenu.DestroyMenu(); }

void ZTable::setColumnChoices(int column, const Column* choices) {
  if (column >= 0 && column < m_columnCount) m_columnChoices[column] = choices;
}

void ZTable::appendNewRowLine() { InsertItem(GetItemCount(), getMessageText(kMsgNewRow)); }

void ZTable::SetTableStrings(const std::vector<Column>& columns) {
  DeleteAllItems();
  if (!columns.empty()) {
    for (size_t i = 0; i < columns[0].size(); ++i) {
      const int row = InsertItem(static_cast<int>(i), columns[0][i]);
      for (size_t j = 1; j < columns.size() && j < static_cast<size_t>(m_columnCount); ++j)
        SetItemText(row, static_cast<int>(j), i < columns[j].size() ? columns[j][i].GetString() : L"");
    }
  }
  appendNewRowLine();
}

void ZTable::GetTableStrings(std::vector<Column>& columns) const {
  const int rows = std::max(0, GetItemCount() - 1);
  columns.resize(static_cast<size_t>(m_columnCount));
  for (int j = 0; j < m_columnCount; ++j) {
    columns[j].resize(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) columns[j][i] = GetItemText(i, j);
  }
}

bool ZTable::cellRect(int row, int column, CRect& rect) {
  if (!EnsureVisible(row, TRUE)) return false;
  if (column < 0 || column >= GetColumnCount() || GetColumnWidth(column) < 5) return false;
  int x = 0;
  for (int c = 0; c < column; ++c) x += GetColumnWidth(c);
  CRect bounds, client;
  GetItemRect(row, &bounds, LVIR_BOUNDS);
  GetClientRect(&client);
  if (x + bounds.left < 0 || x + bounds.left > client.right) {
    Scroll(CSize(x + bounds.left, 0));
    bounds.left -= x + bounds.left;
  }
  rect.top = bounds.top - 2;
  rect.bottom = bounds.bottom + 1;
  rect.left = bounds.left + x + 4;
  rect.right = std::min(bounds.left + x + GetColumnWidth(column) - 8, static_cast<int>(client.right));
  return true;
}

int ZTable::hitTestCell(CPoint point, int& column) const {
  column = 0;
  const int hit = HitTest(point);
  if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT) return hit;
  const int last = std::min(GetTopIndex() + GetCountPerPage(), GetItemCount());
  for (int row = GetTopIndex(); row < last; ++row) {
    CRect bounds;
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    if (!bounds.PtInRect(point)) continue;
    int left = bounds.left;
    const int columns = isNewRowLine(row) ? 1 : m_columnCount;
    for (int c = 0; c < columns; ++c) {
      const int width = GetColumnWidth(c);
      if (point.x >= left && point.x <= left + width) {
        column = c;
        return row;
      }
      left += width;
    }
    return -1;
  }
  return -1;
}

int ZTable::selectedRow() const { return GetNextItem(-1, LVNI_SELECTED); }

CComboInListView* ZTable::EditCellWithCombo(int row, int column, const Column& choices) {
  const CString text = GetItemText(row, column);
  CRect rect;
  if (!cellRect(row, column, rect)) return nullptr;
  auto* combo = new CComboInListView(row, column);
  if (!combo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DISABLENOSCROLL | CBS_SORT | CBS_DROPDOWNLIST, rect,
                     this, kCellEditorId)) {
    delete combo;
    return nullptr;
  }
  for (const CString& choice : choices) combo->AddString(choice);
  combo->SelectString(-1, text);
  combo->SetFocus();
  combo->ShowDropDown(TRUE);
  return combo;
}

ZEdit* ZTable::EditCellWithEdit(int row, int column) {
  CRect rect;
  if (!cellRect(row, column, rect)) return nullptr;
  auto* edit = new ZEdit(row, column);
  if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT, rect, this, kCellEditorId)) {
    delete edit;
    return nullptr;
  }
  edit->SetWindowText(GetItemText(row, column));
  edit->SetSel(0, -1);
  edit->SetFocus();
  return edit;
}

void ZTable::OnLButtonDown(UINT flags, CPoint point) {
  CListCtrl::OnLButtonDown(flags, point);
  int column = 0;
  const int row = hitTestCell(point, column);
  if (row < 0) return;
  if (GetItemState(row, LVIS_FOCUSED) && column >= 0) {
    if (!(GetStyle() & LVS_EDITLABELS)) return;
    if (const Column* choices = m_columnChoices[column])
      EditCellWithCombo(row, column, *choices);
    else
      EditCellWithEdit(row, column);
    return;
  }
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void ZTable::OnContextMenu(CWnd*, CPoint point) {
  const int row = selectedRow();
  if (row < 0 || isNewRowLine(row)) return;
  m_rowMenu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, GetParent());
}

void ZTable::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  if (GetFocus() != this) SetFocus();  // ends an open edit first
  CListCtrl::OnHScroll(code, position, bar);
}

void ZTable::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  if (GetFocus() != this) SetFocus();
  CListCtrl::OnVScroll(code, position, bar);
}

BOOL ZTable::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN && (message->wParam == VK_INSERT || message->wParam == VK_DELETE)) {
    if (message->wParam == VK_INSERT)
      duplicateSelectedRow();
    else
      deleteSelectedRow();
    ::TranslateMessage(message);
    ::DispatchMessage(message);
    return TRUE;
  }
  return CListCtrl::PreTranslateMessage(message);
}

void ZTable::OnBeginLabelEdit(NMHDR*, LRESULT* result) { *result = 1; }

void ZTable::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
  *result = 0;
  if (info->item.pszText == nullptr) return;
  const int row = info->item.iItem;
  SetItemText(row, info->item.iSubItem, info->item.pszText);
  if (row > GetItemCount() - 2) {
    for (int c = 1; c < m_columnCount; ++c)
      if (m_columnChoices[c] && !m_columnChoices[c]->empty()) SetItemText(row, c, m_columnChoices[c]->front());
    appendNewRowLine();
  }
}

void ZTable::deleteSelectedRow() {
  const int row = selectedRow();
  if (row >= 0 && !isNewRowLine(row)) DeleteItem(row);
}

void ZTable::duplicateSelectedRow() {
  const int row = selectedRow();
  if (row < 0) return;
  std::vector<CString> texts;
  for (int c = 0; c < m_columnCount; ++c) texts.push_back(GetItemText(row, c));
  if (texts[0] == getMessageText(kMsgNewRow)) return;
  InsertItem(row, texts[0]);
  for (int c = 1; c < m_columnCount; ++c) SetItemText(row, c, texts[c]);
  if (m_columnChoices[0]) EditCellWithCombo(row, 0, *m_columnChoices[0]);
}

}  // namespace legend
