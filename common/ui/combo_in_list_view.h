// CComboInListView: a drop-down list of choices laid over one cell of a list. When it
// loses the focus with an entry chosen, the list's owner hears of the entry (its text,
// none after Escape, and its item data); then it closes and deletes itself.
#pragma once

#include <vector>

#include "mfc/ui.h"

namespace velm {

class CComboInListView : public CComboBox {
 public:
  CComboInListView(int row, int column, std::vector<CString> choices)
      : m_row(row), m_column(column), m_choices(std::move(choices)) {}
  BOOL PreTranslateMessage(MSG* message) override;
  // Creates the box over the cell with the list's font and the choices in their order
  // (a sorted style sorts them) and takes the focus; the caller picks the entry shown.
  bool create(CWnd* list, const CRect& rect, DWORD style, UINT id);

 protected:
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* next);
  void OnCloseUp();
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  int m_row;
  int m_column;
  std::vector<CString> m_choices;
  bool m_cancelled = false;
};

}  // namespace velm
