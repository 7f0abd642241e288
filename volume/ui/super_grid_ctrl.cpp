#include "volume/ui/super_grid_ctrl.h"

#include "volume/ui/grid_cell_editors.h"

namespace vol {

BEGIN_MESSAGE_MAP(CSuperGridCtrl, CListCtrl)
  ON_WM_LBUTTONDOWN()
  ON_NOTIFY_REFLECT(NM_DBLCLK, OnDoubleClick)
  ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnListKey)
END_MESSAGE_MAP()

BOOL CSuperGridCtrl::create(const RECT& rect, CWnd* parent, UINT id) {
  return Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                    LVS_SHAREIMAGELISTS,
                rect, parent, id);
}

int CSuperGridCtrl::rowImage(const CTreeItem* item) const {
  if (item == nullptr) return 0;
  if (item->data->image != -1) return item->data->image;
  if (item->children.empty()) return 2;
  return item->collapsed ? 1 : 0;
}

void CSuperGridCtrl::showRow(CTreeItem* item, int row) {
  LVITEM lv{};
  lv.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE | LVIF_INDENT;
  lv.iItem = row;
  lv.pszText = const_cast<LPWSTR>(item->data->itemText.GetString());
  lv.lParam = reinterpret_cast<LPARAM>(item);
  lv.iImage = rowImage(item);
  lv.iIndent = item->indent - 1;
  InsertItem(&lv);
  for (size_t i = 0; i < item->data->subItems.size(); ++i)
    SetItemText(row, static_cast<int>(i + 1), item->data->subItems[i]);
}

void CSuperGridCtrl::refreshRow(CTreeItem* item) {
  const int row = rowOfItem(item);
  if (row < 0) return;
  SetItemText(row, 0, item->data->itemText);
  for (size_t i = 0; i < item->data->subItems.size(); ++i)
    SetItemText(row, static_cast<int>(i + 1), item->data->subItems[i]);
}

void CSuperGridCtrl::renumberRows() {
  for (int r = 0; r < GetItemCount(); ++r) itemOfRow(r)->rowIndex = r;
}

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::insertRootItem(std::unique_ptr<CItemInfo> info) {
  auto item = std::make_unique<CTreeItem>();
  item->data = info ? std::move(info) : std::make_unique<CItemInfo>();
  CTreeItem* raw = item.get();
  m_rootItems.push_back(std::move(item));
  showRow(raw, GetItemCount());
  renumberRows();
  return raw;
}

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::insertItem(CTreeItem* parent, std::unique_ptr<CItemInfo> info, bool show) {
  auto item = std::make_unique<CTreeItem>();
  item->data = info ? std::move(info) : std::make_unique<CItemInfo>();
  item->parent = parent;
  item->indent = parent->indent + 1;
  CTreeItem* raw = item.get();
  parent->children.push_back(std::move(item));
  if (show && rowOfItem(parent) >= 0 && !parent->collapsed) {
    showRow(raw, rowOfItem(raw));
    renumberRows();
  } else {
    parent->collapsed = 1;
  }
  return raw;
}

int CSuperGridCtrl::rowOfItem(const CTreeItem* item) const {
  int row = 0;
  // Tree order over the shown items.
  std::function<bool(const CTreeItem*)> walk = [&](const CTreeItem* at) {
    if (at == item) return true;
    ++row;
    if (at->collapsed) return false;
    for (const auto& c : at->children)
      if (walk(c.get())) return true;
    return false;
  };
  for (const auto& r : m_rootItems)
    if (walk(r.get())) {
      for (const CTreeItem* p = item->parent; p != nullptr; p = p->parent)
        if (p->collapsed) return -1;
      return row;
    }
  return -1;
}

int CSuperGridCtrl::expandItem(CTreeItem* item) {
  int row = rowOfItem(item);
  if (item->children.empty() || !item->collapsed || row < 0) return row;
  item->collapsed = 0;
  for (const auto& c : item->children) {
    c->collapsed = c->children.empty() ? 0 : 1;
    showRow(c.get(), ++row);
  }
  renumberRows();
  return row;
}

int CSuperGridCtrl::shownDescendants(const CTreeItem* item) {
  if (item->collapsed) return 0;
  int count = 0;
  for (const auto& c : item->children) count += 1 + shownDescendants(c.get());
  return count;
}

void CSuperGridCtrl::hideDescendants(CTreeItem* item) {
  // The descendants' rows follow the item's row without a gap, so they all go from
  // the one place after it.
  const int row = rowOfItem(item);
  if (row >= 0)
    for (int n = shownDescendants(item); n > 0; --n) DeleteItem(row + 1);
  std::function<void(CTreeItem*)> hide = [&](CTreeItem* at) {
    for (const auto& c : at->children) {
      c->rowIndex = -1;
      if (!c->children.empty()) c->collapsed = 1;
      hide(c.get());
    }
  };
  hide(item);
}

void CSuperGridCtrl::collapseItem(CTreeItem* item) {
  if (item->children.empty()) return;
  hideDescendants(item);
  item->collapsed = 1;
  renumberRows();
}

void CSuperGridCtrl::expandAll(CTreeItem* item) {
  expandItem(item);
  for (const auto& c : item->children) expandAll(c.get());
}

void CSuperGridCtrl::deleteRow(CTreeItem* item) {
  const int row = rowOfItem(item);
  if (row >= 0) {
    collapseItem(item);
    DeleteItem(row);
  }
  auto& siblings = item->parent != nullptr ? item->parent->children : m_rootItems;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == item) {
      siblings.erase(it);
      break;
    }
  }
  renumberRows();
  if (row > 0) SetItemState(row - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int CSuperGridCtrl::selectedRow() const { return GetNextItem(-1, LVNI_SELECTED); }

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::itemOfRow(int row) const {
  if (row < 0 || row >= GetItemCount()) return nullptr;
  return reinterpret_cast<CTreeItem*>(GetItemData(row));
}

void CSuperGridCtrl::openCellEditor(CTreeItem* item, int row, int column) {
  const auto type = item->data->controlTypes.find(column - 1);
  if (type == item->data->controlTypes.end()) return;
  CRect cell;
  if (!GetSubItemRect(row, column, LVIR_LABEL, cell)) return;
  const CString text = column == 0 ? item->data->itemText
                       : static_cast<size_t>(column - 1) < item->data->subItems.size()
                           ? item->data->subItems[static_cast<size_t>(column - 1)]
                           : CString();
  if (type->second == CItemInfo::CT_COMBO) {
    auto* editor = new CComboInListView(row, column, item->data->choiceLists[column - 1]);
    CRect box(cell);
    box.bottom = box.top + 120;  // room for the dropped list
    if (editor->create(this, box, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, kChoiceEditorId))
      editor->SetCurSel(editor->FindStringExact(-1, text));
    else
      delete editor;
  } else if (type->second == CItemInfo::CT_NUMERIC) {
    auto* editor = new CNumEditCtrl(row, column, text);
    if (!editor->open(this, cell)) delete editor;
  } else if (type->second == CItemInfo::CT_EDIT) {
    auto* editor = new CListEditCtrl(row, column, text);
    if (!editor->open(this, cell)) delete editor;
  }
}

void CSuperGridCtrl::OnLButtonDown(UINT flags, CPoint point) {
  (void)flags;
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int row = SubItemHitTest(&hit);
  CTreeItem* item = itemOfRow(row);
  if (item == nullptr || item->data->locked) return;
  if (GetFocus() != this) SetFocus();
  m_currentColumn = hit.iSubItem;
  const bool focused = (GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED) != 0;
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  const auto type = item->data->controlTypes.find(hit.iSubItem - 1);
  if (type == item->data->controlTypes.end()) return;
  // A choice opens at once; text and numbers on the second click.
  if (type->second == CItemInfo::CT_COMBO || focused) openCellEditor(item, row, hit.iSubItem);
}

void CSuperGridCtrl::OnDoubleClick(NMHDR* header, LRESULT* result) {
  (void)header;
  *result = 0;
  CTreeItem* item = itemOfRow(selectedRow());
  if (item == nullptr || item->children.empty() || item->data->locked) return;
  if (item->collapsed) {
    expandItem(item);
  } else {
    collapseItem(item);
  }
}

void CSuperGridCtrl::OnListKey(NMHDR* header, LRESULT* result) {
  const auto* key = reinterpret_cast<NMLVKEYDOWN*>(header);
  *result = 0;
  CTreeItem* item = itemOfRow(selectedRow());
  if (item == nullptr) return;
  switch (key->wVKey) {
    case VK_DELETE:
      // A top-level row (the root of the materials) is never removed.
      if (item->parent != nullptr) deleteRow(item);
      break;
    case VK_MULTIPLY: expandAll(item); break;
    case VK_ADD: expandItem(item); break;
    case VK_SUBTRACT: collapseItem(item); break;
    default: break;
  }
}

BOOL CSuperGridCtrl::PreTranslateMessage(MSG* message) {
  if (message->message != WM_KEYDOWN || message->hwnd != m_hWnd) return CListCtrl::PreTranslateMessage(message);
  const int columns = GetHeaderCtrl()->GetItemCount();
  switch (message->wParam) {
    case VK_LEFT:
      if (m_currentColumn > 0) --m_currentColumn;
      return TRUE;
    case VK_RIGHT:
      if (m_currentColumn < columns - 1) ++m_currentColumn;
      return TRUE;
    case VK_RETURN: {
      // Return edits the current cell as text, whatever its editor.
      const int row = selectedRow();
      CTreeItem* item = itemOfRow(row);
      CRect cell;
      if (item == nullptr || item->data->locked || !GetSubItemRect(row, m_currentColumn, LVIR_LABEL, cell)) return TRUE;
      const size_t sub = static_cast<size_t>(m_currentColumn - 1);
      const CString text = m_currentColumn == 0 ? item->data->itemText
                           : sub < item->data->subItems.size() ? item->data->subItems[sub]
                                                               : CString();
      auto* editor = new CListEditCtrl(row, m_currentColumn, text);
      if (!editor->open(this, cell, kReturnEditorId)) delete editor;
      return TRUE;
    }
    default:
      return CListCtrl::PreTranslateMessage(message);
  }
}

}  // namespace vol
