// Editors laid over one cell of a report list. Each reports its result to the list's
// parent as an end-of-label-edit notification (no text when cancelled) and deletes
// itself once its window is gone.
#pragma once

#include <vector>

#include "mfc/combo_box.h"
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
  // Creates the window over the cell and takes the focus.
  bool open(CWnd* list, const CRect& cell, UINT id = kCellEditorId);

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

class CComboInListView : public CComboBox {
 public:
  CComboInListView(int row, int column, std::vector<CString> choices)
      : m_row(row), m_column(column), m_choices(std::move(choices)) {}
  BOOL PreTranslateMessage(MSG* message) override;
  bool open(CWnd* list, const CRect& cell, const CString& current);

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
  int m_cancelled = 0;
};

// Sends the end-of-label-edit notification of a cell for the list.
void notifyCellEdit(CWnd* list, int row, int column, const CString* text, LPARAM data = 0);

}  // namespace vol
