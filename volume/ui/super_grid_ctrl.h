// A tree shown in a report list: every shown tree item is one row, indented by its
// level, with text columns beside the tree column. Cells are edited in place by the
// editor their row names per column; the end of an edit reaches the owner as the
// list's end-of-label-edit notification.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "mfc/list_ctrl.h"

namespace vol {

struct CItemInfo {
  enum CONTROLTYPE : int { CT_EDIT = 0, CT_COMBO = 1, CT_NUMERIC = 5 };
  // Keyed by column - 1 (-1: the tree column); no entry: the cell has no editor.
  std::map<int, int> controlTypes;
  std::map<int, COLORREF> cellColors;
  std::map<int, std::vector<CString>> choiceLists;
  CString itemText;
  std::vector<CString> subItems;  // columns 1..
  int locked = 0;                 // 1: mouse clicks pass the row by
  int image = -1;
  COLORREF rowColor = static_cast<COLORREF>(-1);
};

class CSuperGridCtrl : public CListCtrl {
 public:
  static constexpr UINT kGridId = 4097;

  struct CTreeItem {
    std::vector<std::unique_ptr<CTreeItem>> children;
    CTreeItem* parent = nullptr;
    std::unique_ptr<CItemInfo> data;
    int collapsed = 0;
    int rowIndex = -1;
    int indent = 1;
  };

  // Creates the grid as a report list with single selection.
  BOOL create(const RECT& rect, CWnd* parent, UINT id);

  CTreeItem* insertRootItem(std::unique_ptr<CItemInfo> info);
  CTreeItem* insertItem(CTreeItem* parent, std::unique_ptr<CItemInfo> info, bool show);
  int expandItem(CTreeItem* item);
  void collapseItem(CTreeItem* item);
  void expandAll(CTreeItem* item);
  // Removes the item with its descendants; the row above is selected afterwards.
  void deleteRow(CTreeItem* item);
  int rowOfItem(const CTreeItem* item) const;
  int selectedRow() const;
  CTreeItem* itemOfRow(int row) const;
  // Shows the item's data in its row again.
  void refreshRow(CTreeItem* item);
  const std::vector<std::unique_ptr<CTreeItem>>& rootItems() const { return m_rootItems; }

 protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnDoubleClick(NMHDR* header, LRESULT* result);
  void OnListKey(NMHDR* header, LRESULT* result);
  BOOL PreTranslateMessage(MSG* message) override;
  DECLARE_MESSAGE_MAP()

 private:
  void showRow(CTreeItem* item, int row);
  // Removes the rows of every shown descendant; each descendant with children is
  // marked collapsed.
  void hideDescendants(CTreeItem* item);
  static int shownDescendants(const CTreeItem* item);
  void renumberRows();
  int rowImage(const CTreeItem* item) const;
  void openCellEditor(CTreeItem* item, int row, int column);

  std::vector<std::unique_ptr<CTreeItem>> m_rootItems;
  int m_currentColumn = 0;  // the column Return edits
};

}  // namespace vol
