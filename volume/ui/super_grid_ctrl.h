// A tree shown in a report list: every shown tree item is one row, indented by its
// level, with tree lines, expand boxes and row images drawn by the grid itself and text
// columns beside the tree column. Cells are edited in place by the editor their row
// names per column; the end of an edit reaches the owner as the list's
// end-of-label-edit notification.
//
// Geometry, in pixels of the list's client area: the row images are imageWidth wide
// (16, from bitmap 122); a row of level g (1 for a top-level item) has its expand box
// centred at x = row left + g * imageWidth - imageWidth / 2, its image (none for a
// top-level row) at row left + g * imageWidth and its text after that.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "mfc/gdi_objects.h"
#include "mfc/image_list.h"
#include "mfc/list_ctrl.h"

namespace vol {

struct CItemInfo {
  enum CONTROLTYPE : int { CT_EDIT = 0, CT_COMBO = 1, CT_NUMERIC = 5 };
  // Keyed by column - 1 (-1: the tree column); no entry: the cell has no editor.
  std::map<int, int> controlTypes;
  // Backgrounds of the cells of columns 1.., keyed by column - 1.
  std::map<int, COLORREF> cellColors;
  std::map<int, std::vector<CString>> choiceLists;
  CString itemText;
  std::vector<CString> subItems;  // columns 1..
  int locked = 0;                 // 1: mouse clicks pass the row by; keys still reach it
  int image = -1;                 // -1: rowImage chooses
  COLORREF rowColor = static_cast<COLORREF>(-1);  // the tree column's text area; -1: none
};

class CSuperGridCtrl : public CListCtrl {
 public:
  static constexpr UINT kGridId = 4097;
  // Five images of 16 x 16 pixels side by side; cyan is transparent.
  static constexpr UINT kRowImagesBitmap = 122;
  static constexpr COLORREF kRowImagesMask = RGB(0, 255, 255);

  struct CTreeItem {
    std::vector<std::unique_ptr<CTreeItem>> children;
    CTreeItem* parent = nullptr;
    std::unique_ptr<CItemInfo> data;
    int collapsed = 0;
    int rowIndex = -1;  // the list row while the item is shown
    int indent = 1;     // 1 for a top-level item
  };

  CSuperGridCtrl();
  ~CSuperGridCtrl() override;

  // Creates the grid as a report list with single selection and owner-drawn rows; false
  // when the row images cannot be loaded.
  BOOL create(const RECT& rect, CWnd* parent, UINT id);

  CTreeItem* insertRootItem(std::unique_ptr<CItemInfo> info);
  // Appends a child; with show its row is inserted where the tree puts it, otherwise the
  // parent is only marked collapsed.
  CTreeItem* insertItem(CTreeItem* parent, std::unique_ptr<CItemInfo> info, bool show);
  // Shows the direct children of a collapsed item (their own children stay hidden); the
  // last row used.
  int expandItem(CTreeItem* item);
  void collapseItem(CTreeItem* item);
  void expandAll(CTreeItem* item);
  // Expands the ancestors of an item below the top item, from the top down.
  void revealItem(CTreeItem* top, CTreeItem* item);
  // Removes the item with its descendants; the row that takes the removed row's number
  // is selected afterwards, or the one above when there is none (nothing for row 0).
  void deleteRow(CTreeItem* item);
  // The row the item has among the shown rows; -1 when it is hidden.
  int rowOfItem(const CTreeItem* item) const;
  int selectedRow() const;
  CTreeItem* itemOfRow(int row) const;
  // Shows the item's data in its row again.
  void refreshRow(CTreeItem* item);
  const std::vector<std::unique_ptr<CTreeItem>>& rootItems() const { return m_rootItems; }

  // The text as drawn in a width: cut from the end with "..." appended when it and the
  // margin do not fit (texts longer than 259 characters are cut to 259 first).
  static CString shortenText(CDC* dc, const CString& text, int width, int margin);
  // A click on a row's expand box toggles the row; false when the point is on no box.
  bool toggleOnSign(int row, CPoint point);
  // Scrolls so that the column at this place of the header order is in view.
  void scrollColumnIntoView(int position);
  // The expand box of a shown row (empty for a row without children).
  CRect expandBox(int row) const;
  int imageWidth() const { return m_imageWidth; }
  int imageHeight() const { return m_imageHeight; }
  int currentColumn() const { return m_currentColumn; }

  // The owner's hooks, with what the materials grid does.
  virtual std::unique_ptr<CItemInfo> cloneRowData(const CItemInfo& info) const;
  // The row's own image, else 2 for an item without children, 1 collapsed, 0 expanded.
  virtual int rowImage(const CTreeItem* item) const;
  virtual COLORREF focusCellColor() const { return RGB(192, 0, 0); }
  // Keeps an accepted text in the item and its cell.
  virtual void storeEditedText(CTreeItem* item, int column, const CString& text);
  // How many of the item's siblings with a choice list in the column show the text.
  virtual int countSameChoice(const CTreeItem* item, int column, const CString& text) const;
  // Opens the editor the cell names: a choice at once, text and numbers only on a row
  // that was selected before the click.
  virtual void openCellEditor(CTreeItem* item, int row, int column, bool wasSelected);
  virtual CImageList* makeDragImage(int row) { (void)row; return nullptr; }
  virtual bool canExpandRow(const CTreeItem* item) const { return item->data->locked == 0; }
  virtual bool rowExpanded(CTreeItem* item) { (void)item; return true; }
  virtual bool canCollapseRow(const CTreeItem* item) const { (void)item; return true; }
  virtual bool rowCollapsed(CTreeItem* item) { (void)item; return true; }
  // A top-level row (the root of the materials) is never removed.
  virtual bool canDeleteRow(const CTreeItem* item) const { return item->parent != nullptr; }
  virtual bool canExpandAll(const CTreeItem* item) const { (void)item; return true; }
  virtual bool canCollapseByKey(const CTreeItem* item) const { (void)item; return true; }
  virtual bool canExpandByKey(const CTreeItem* item) const { (void)item; return true; }
  virtual bool handleReturnKey() { return false; }
  virtual bool acceptClick() const { return true; }

  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnDoubleClick(NMHDR* header, LRESULT* result);
  void OnListKey(NMHDR* header, LRESULT* result);
  void OnBeginDrag(NMHDR* header, LRESULT* result);
  void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  BOOL PreTranslateMessage(MSG* message) override;
  DECLARE_MESSAGE_MAP()

 private:
  void showRow(CTreeItem* item, int row);
  // Removes the rows of every shown descendant; each descendant with children is
  // marked collapsed.
  void hideDescendants(CTreeItem* item);
  static int shownDescendants(const CTreeItem* item);
  void renumberRows();
  // Expands or collapses a row as a click on its box or a double click does.
  void toggleRow(CTreeItem* item, int row);
  void openChoiceEditor(int row, int column, const std::vector<CString>& choices, const CString& text);
  // The label rectangle an editor of the tree column covers.
  CRect treeEditorRect(const CTreeItem* item, int row) const;
  CString cellText(const CTreeItem* item, int column) const;
  // The column index at a place of the header order; -1 when there is none.
  int columnAt(int position);
  void drawTreeLines(CDC* dc, const CTreeItem* item, const CRect& row, int treeWidth);

  std::vector<std::unique_ptr<CTreeItem>> m_rootItems;
  CImageList m_imageList;
  int m_imageWidth = 0;
  int m_imageHeight = 0;
  int m_currentColumn = 0;  // place in the header order of the column Return edits
  CPen m_linePen;
  CPen m_boxPen;
  CPen m_glyphPen;
  CBrush m_boxBrush;
};

}  // namespace vol
