// A dialog with an editable table, built the way the system's dialogs build theirs:
// a list-control subclass that lays its own editor over a cell on the second click,
// takes the editor's end-of-edit notification reflected, and a context menu that
// selects rows or copies them to the clipboard. Used by the tests in-process and by the
// test module that pwhost loads.
#pragma once

#include <string>
#include <vector>

#include "mfc/ui.h"

namespace tabletest {

constexpr int kTableId = 700;
constexpr int kNoteId = 701;
constexpr int kEditorId = 500;
constexpr UINT kSelectAll = 32801;
constexpr UINT kCopyRows = 32802;
constexpr UINT kDeselectAll = 32803;

// Writes "%s" notes to a log the tests read.
using Log = std::vector<std::wstring>;

// An editor over one cell: Return and Escape go to it before the dialog sees them; it
// reports its text (none after Escape) when it loses the focus, then goes. A text that
// is not a number keeps the focus in it, all of it selected.
class CellEdit : public CEdit {
 public:
  CellEdit(int row, int column) : m_row(row), m_column(column) {}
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

class CellTable : public CListCtrl {
 public:
  Log* log = nullptr;

 protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  void OnEndEdit(NMHDR* header, LRESULT* result);
  void OnBeginEdit(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};

class TableDialog : public CDialog {
 public:
  TableDialog();
  Log log;
  CellTable table;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnContextMenu(CWnd* window, CPoint point);
  void OnSelectAll();
  void OnCopyRows();
  void OnDeselectAll();
  void OnDoubleClick(NMHDR* header, LRESULT* result);
  void OnKey(NMHDR* header, LRESULT* result);
  void OnDrag(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};

pwin::DialogTemplate tableTemplate();

}  // namespace tabletest
