// The text and number editors laid over one cell of the grid. Each reports its result
// to the list's parent as an end-of-label-edit notification (no text when cancelled)
// and deletes itself once its window is gone. Choices use the shared drop-down list.
#pragma once

#include <vector>

#include "common/ui/combo_in_list_view.h"
#include "mfc/edit.h"

namespace vol {

// Window ids of the editors: text and number editors opened by a click, the text
// editor opened by Return, the choice editor.
inline constexpr UINT kCellEditorId = 4659;
inline constexpr UINT kReturnEditorId = 4660;
inline constexpr UINT kChoiceEditorId = 4661;

class CListEditCtrl : public CEdit {
 public:
  CListEditCtrl(int row, int column, const CString& text) : m_row(row), m_column(column), m_initial(text) {}
  BOOL PreTranslateMessage(MSG* message) override;
  // Creates the window over the cell (its text aligned by ES_LEFT, ES_CENTER or
  // ES_RIGHT) and takes the focus.
  bool open(CWnd* list, const CRect& cell, UINT id = kCellEditorId, DWORD align = ES_LEFT);

 protected:
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* next);
  void PostNcDestroy() override { delete this; }
  // Sends the result; false keeps the editor open (the number editor's refusal).
  virtual bool finish(CString& text);
  DECLARE_MESSAGE_MAP()

  int m_row;
  int m_column;
  CString m_initial;
  int m_cancelled = 0;
};

// Takes a number only; the value is written with three decimals. A decimal comma
// counts as the decimal point.
class CNumEditCtrl : public CListEditCtrl {
 public:
  using CListEditCtrl::CListEditCtrl;

 protected:
  bool finish(CString& text) override;
};

using velm::CComboInListView;

}  // namespace vol
