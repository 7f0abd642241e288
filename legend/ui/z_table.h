// The legend dialog's table: the shared in-place table whose cells of a column with
// choices are edited by a drop-down list. It always ends with a new-row line (message
// 1120 in its first cell); choosing a block there makes it a row and adds a new
// new-row line. Delete and Insert (and the context menu, whose items the owner adds)
// delete and copy the selected row.
#pragma once

#include <vector>

#include "common/ui/combo_in_list_view.h"
#include "common/ui/z_table.h"
#include "mfc/ui.h"

namespace legend {

using velm::CComboInListView;
using velm::ZEdit;

inline constexpr UINT kCellEditorId = velm::ZTable::kEditId;
inline constexpr UINT kDeleteRowCommand = 30001;
inline constexpr UINT kCopyRowCommand = 30002;

class ZTable : public velm::ZTable {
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
  ZEdit* EditCellWithEdit(int row, int column) { return editCell(row, column, ES_RIGHT); }
  bool cellRect(int row, int column, CRect& rect) override;
  void deleteSelectedRow();
  void duplicateSelectedRow();

  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  bool cellEditable(int row, int column) const override;
  void openCellEditor(int row, int column) override;
  void cellEdited(int row, int column, const CString& text) override;
  void OnContextMenu(CWnd* window, CPoint point);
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
