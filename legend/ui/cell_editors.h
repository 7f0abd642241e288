// The in-place editors of a table cell: an edit box and a drop-down list of choices.
// Each reports its text to the list as an end-of-label-edit notification (no text
// after Escape) when it loses the focus, then deletes itself.
#pragma once

#include <vector>

#include "mfc/ui.h"

namespace legend {

inline constexpr UINT kCellEditorId = 500;

class ZEdit : public CEdit {
 public:
  ZEdit(int row, int column) : m_row(row), m_column(column) {}
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* next);
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  int m_row;
  int m_column;
  bool m_escaped = false;
};

class CComboInListView : public CComboBox {
 public:
  CComboInListView(int row, int column) : m_row(row), m_column(column) {}
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  void OnKillFocus(CWnd* next);
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  int m_row;
  int m_column;
  bool m_escaped = false;
};

// Tells the list that owns the editor where it lies how the edit of a cell ended.
void reportCellEdit(CWnd& editor, int row, int column, const CString* text);

}  // namespace legend
