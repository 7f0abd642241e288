// The legend dialog's table: a report list whose cells are edited in place, by a
// drop-down list for a column with choices, by an edit box otherwise. It always ends
// with a new-row line (message 1120 in its first cell); choosing a block there makes
// it a row and adds a new new-row line. Delete and Insert (and the context menu, whose
// items the owner adds) delete and copy the selected row.
#pragma once

#include <vector>

#include "legend/ui/cell_editors.h"
#include "mfc/ui.h"

namespace legend {

inline constexpr UINT kDeleteRowCommand = 30001;
inline constexpr UINT kCopyRowCommand = 30002;

class ZTable : public CListCtrl {
 public:
  using Column = std::vector<CString>;

  explicit ZTable(int columnCount);
  ~ZTable() override;

  // Choices of a column (null: edited by an edit box); the lists stay the owner's.
  void setColumnChoices(int column, const Column* choices);
  CMenu& rowMenu() { return m_rowMenu; }

  void SetTableStrings(const std::vector<Column>& columns);
  void GetTableStrings(std::vector<Column>& columns) const;

  CComboInListView* EditCellWithCombo(int row, int column, const Column& choices);
  ZEdit* EditCellWithEdit(int row, int column);
  bool cellRect(int row, int column, CRect& rect);
  int hitTestCell(CPoint point, int& column) const;
  void deleteSelectedRow();
  void duplicateSelectedRow();

  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnContextMenu(CWnd* window, CPoint point);
  void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  void OnEndLabelEdit(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  int selectedRow() const;
  bool isNewRowLine(int row) const { return row >= GetItemCount() - 1; }
  void appendNewRowLine();

  int m_columnCount;
  std::vector<const Column*> m_columnChoices;
  CMenu m_rowMenu;
};

}  // namespace legend
