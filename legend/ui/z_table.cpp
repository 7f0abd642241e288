/*
 * Maps columns of strings to list rows and back, and opens the fitting editor over a cell. The
 * last line is a placeholder, not data: reading leaves it out, and finishing an edit in it turns
 * it into a row and appends a fresh one. SetTableStrings must therefore run before the table is
 * used, and the columns must already be inserted. Choice lists are borrowed from the owner.
 */
#include "legend/ui/z_table.h"

#include <algorithm>

#include "common/ui/name_selection.h"
#include "legend/plugin/messages.h"

namespace legend {

BEGIN_MESSAGE_MAP(ZTable, velm::ZTable)
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

ZTable::ZTable(int columnCount) : m_columnCount(columnCount), m_columnChoices(columnCount, nullptr) {
  // Created with the object and not with the window, so the owner can add items before the list is
  // shown.
  m_rowMenu.CreatePopupMenu();
}

ZTable::~ZTable() { m_rowMenu.DestroyMenu(); }

void ZTable::setColumnChoices(int column, const Column* choices) {
  if (column >= 0 && column < m_columnCount) m_columnChoices[column] = choices;
}

void ZTable::appendNewRowLine() { InsertItem(GetItemCount(), getMessageText(kMsgNewRow)); }

// The first column sets the number of rows. Shorter columns are filled up with empty text, and
// columns beyond m_columnCount are ignored; no columns at all leave just the new-row line.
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
  // Four lines give three rows. The lower bound of 0 covers a list that has no new-row line yet.
  const int rows = std::max(0, GetItemCount() - 1);
  columns.resize(static_cast<size_t>(m_columnCount));
  for (int j = 0; j < m_columnCount; ++j) {
    columns[j].resize(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) columns[j][i] = GetItemText(i, j);
  }
}

// Computes the editor's place in client coordinates and scrolls the cell into view if needed.
// Columns narrower than 5 pixels are refused. With columns of 150 and no scrolling, column 1 spans
// 154 to 292 before the cut at the client edge.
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
    // bounds was read before the scroll, so its left edge is moved by the same amount.
    bounds.left -= x + bounds.left;
  }
  rect.top = bounds.top - 2;
  rect.bottom = bounds.bottom + 1;
  rect.left = bounds.left + x + 4;
  rect.right = std::min(bounds.left + x + GetColumnWidth(column) - 8, static_cast<int>(client.right));
  return true;
}

// Gives -1 when nothing is selected; callers test for that before using the row.
int ZTable::selectedRow() const { return GetNextItem(-1, LVNI_SELECTED); }

CComboInListView* ZTable::EditCellWithCombo(int row, int column, const Column& choices) {
  const CString text = GetItemText(row, column);
  CRect rect;
  if (!cellRect(row, column, rect)) return nullptr;
  auto* combo = new CComboInListView(row, column, choices);
  if (!combo->create(this, rect, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DISABLENOSCROLL | CBS_SORT | CBS_DROPDOWNLIST,
                     kCellEditorId)) {
    // When create fails no editor is handed out, so the object is freed here.
    delete combo;
    return nullptr;
  }
  // The cell's block or layer: host names, which ignore case.
  velm::selectName(*combo, text, velm::NameMatch::SymbolName);
  combo->ShowDropDown(TRUE);
  return combo;
}

bool ZTable::cellEditable(int row, int column) const {
  // The new-row line is chosen by its first cell only.
  return (GetStyle() & LVS_EDITLABELS) && column >= 0 && column < m_columnCount && (column == 0 || !isNewRowLine(row));
}

// Indexes m_columnChoices unchecked: the column must be in the range that cellEditable accepts.
void ZTable::openCellEditor(int row, int column) {
  if (const Column* choices = m_columnChoices[column])
    EditCellWithCombo(row, column, *choices);
  else
    EditCellWithEdit(row, column);
}

void ZTable::OnContextMenu(CWnd*, CPoint point) {
  const int row = selectedRow();
  if (row < 0 || isNewRowLine(row)) return;
  m_rowMenu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, GetParent());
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

void ZTable::cellEdited(int row, int column, const CString& text) {
  SetItemText(row, column, text);
  // True for the last line alone: of 4 lines, row 3 is greater than 2. The new row takes the first
  // choice in every later column that has choices, and the list grows to 5 lines.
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
  // All texts are read before the insertion, which puts the copy at the selected index and pushes
  // the original one down. The editor then opens on the copy's first cell.
  std::vector<CString> texts;
  for (int c = 0; c < m_columnCount; ++c) texts.push_back(GetItemText(row, c));
  if (texts[0] == getMessageText(kMsgNewRow)) return;
  InsertItem(row, texts[0]);
  for (int c = 1; c < m_columnCount; ++c) SetItemText(row, c, texts[c]);
  if (m_columnChoices[0]) EditCellWithCombo(row, 0, *m_columnChoices[0]);
}

}  // namespace legend
