// ZTable: a report list whose cells are edited in place. A first click selects a row,
// a second click on a cell of the focused row opens an editor over the cell. Scrolling
// takes the focus first, which ends an open edit. The list's own label editing stays
// off. A plug-in's table says which cells are editable, which editor a cell gets and
// what an ended edit does.
#pragma once

#include "common/ui/z_edit.h"
#include "mfc/ui.h"

namespace velm {

class ZTable : public CListCtrl {
 public:
  inline static constexpr UINT kEditId = 500;

  // The row under a point of the client area, and its column; -1 for none.
  int hitTestCell(CPoint point, int* column);
  // Opens a ZEdit over the cell; null when the cell cannot be shown.
  ZEdit* editCell(int row, int column, DWORD extraStyle = 0);
  // Where an editor of the cell goes (scrolled into view); false when it cannot be shown.
  virtual bool cellRect(int row, int column, CRect& rect);

 protected:
  // No click reaches the cells meanwhile (not even to select).
  virtual bool clicksIgnored() const { return false; }
  virtual bool cellEditable(int row, int column) const;
  virtual void openCellEditor(int row, int column) { editCell(row, column); }
  // An edit ended with text; by default the text is stored.
  virtual void cellEdited(int row, int column, const CString& text) { SetItemText(row, column, text); }

  void OnLButtonDown(UINT flags, CPoint point);
  void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  void OnEndLabelEdit(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};

}  // namespace velm
