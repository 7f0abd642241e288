// ZTable: the widening table's list control. A first click selects a row, a second
// click on a cell of the focused row edits it in a ZEdit laid over the cell (never the
// origin column or the axis column). A changed station is kept in order between its
// neighbours. The owner dialog gives the four values the table needs.
#pragma once

#include "mfc/ui.h"

namespace lanes {

// What the table reads from its owner.
class ZTableOwner {
 public:
  virtual ~ZTableOwner() = default;
  virtual bool recomputing() const = 0;  // no cell is editable meanwhile
  virtual void setTableEdited() = 0;
  virtual int leftLaneCount() const = 0;
  virtual double stationDirection() const = 0;
};

// The station of a table cell: a plain number, or kilometres and metres joined by "+"
// (or "-" for a negative station).
double stationOfText(const CString& text);

class ZEdit : public CEdit {
 public:
  ZEdit(int item, int subItem, const CString& initialText)
      : m_item(item), m_subItem(subItem), m_initialText(initialText) {}
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* next);
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  int m_item;
  int m_subItem;
  CString m_initialText;
  bool m_escaped = false;
};

class ZTable : public CListCtrl {
 public:
  inline static constexpr int kEditId = 500;
  ZTableOwner* owner = nullptr;

  ZEdit* editCell(int row, int column);
  int hitTestCell(CPoint point, int* column);
  void sortRowsByStation();

 protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  void OnEndEdit(NMHDR* header, LRESULT* result);
  void OnBeginEdit(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};

}  // namespace lanes
