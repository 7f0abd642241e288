// The list view's state and geometry (internal to the dialog layer; list_ctrl.h
// describes the control). list_view.cpp holds its default handling, script lines and
// transcript line; list_ctrl.cpp the class interface over it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mfc/list_ctrl.h"
#include "mfc/window_state.h"

namespace pwui::listview {

struct Column {
  std::wstring text;
  int width = 0;
  int format = LVCFMT_LEFT;
  int subItem = 0;
};

struct Row {
  std::vector<std::wstring> cells;  // by sub-item
  DWORD_PTR data = 0;
  UINT state = 0;
  int image = 0;
  int indent = 0;
};

struct Hit {
  int row = -1;
  int subItem = -1;
  UINT flags = LVHT_NOWHERE;
};

// A left button pressed on the list and not yet let go.
struct Press {
  bool pending = false;
  Hit hit;
  POINT at{};
  bool again = false;  // on the row that was already selected and focused
};

struct ListData : ControlData {
  std::vector<Column> columns;  // by column index
  std::vector<int> order;       // column indexes from left to right
  std::vector<Row> rows;
  int mark = -1;
  int top = 0;
  int scrollX = 0;
  DWORD extended = 0;
  bool redraw = true;
  int measuredHeight = 0;  // owner-drawn rows: the parent's answer to WM_MEASUREITEM
  HIMAGELIST images[3] = {};
  HWND labelEdit = nullptr;
  std::vector<std::wstring> drawn;
  std::unique_ptr<CHeaderCtrl> header;
  Press press;
};

ListData* listOf(HWND list);
TEXTMETRIC metricsOf(const WindowState* list);
int headerHeight(const WindowState* list);
int rowHeight(WindowState* list, ListData* d);
int perPage(WindowState* list, ListData* d);
// A column's left and right edge (by column index) in client pixels; false without it.
bool columnSpan(const ListData* d, int column, int& left, int& right);
RECT rowBounds(WindowState* list, ListData* d, int row);
// The rectangle of a cell by LVIR_ code; false for a row or sub-item that is not there.
bool cellRect(WindowState* list, ListData* d, int row, int subItem, int code, RECT& r);
Hit hitTest(WindowState* list, ListData* d, POINT p);
// Sends a notification of the list to its parent; the parent's answer.
LRESULT notify(WindowState* list, NMHDR& header, UINT code);
// The state of one row (or of every row for -1), told before (LVN_ITEMCHANGING, which
// may refuse) and after (LVN_ITEMCHANGED).
void changeOne(WindowState* list, ListData* d, int row, UINT state, UINT mask);
void changeState(WindowState* list, ListData* d, int row, UINT state, UINT mask);
bool ensureVisible(WindowState* list, ListData* d, int row, bool partialOk);
void scrollTo(WindowState* list, ListData* d, int top, int x);
CEdit* beginLabelEdit(WindowState* list, ListData* d, int row);

}  // namespace pwui::listview
