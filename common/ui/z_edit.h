// ZEdit: the edit box laid over one cell of a list. Return ends the edit, Escape
// cancels it; either way the list's owner hears of it when the box loses the focus,
// and the box deletes itself.
#pragma once

#include "mfc/ui.h"

namespace velm {

class ZEdit : public CEdit {
 public:
  ZEdit(int row, int column, const CString& initialText)
      : m_row(row), m_column(column), m_initialText(initialText) {}
  BOOL PreTranslateMessage(MSG* message) override;
  // Creates the box over the cell with the list's font, shows the text selected and
  // takes the focus.
  bool open(CWnd* list, const CRect& cell, DWORD style, UINT id);

 protected:
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* next);
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  int m_row;
  int m_column;
  CString m_initialText;
  bool m_escaped = false;
};

}  // namespace velm
