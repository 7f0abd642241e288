// CListCtrl: the list view in report view (LVS_REPORT), the view the system uses.
//
// Columns have an index (their sub-item) and a place in the header order; rows hold the
// text of every sub-item, item data, state (LVIS_SELECTED, LVIS_FOCUSED), an image and
// an indent. Geometry in client pixels: the header is one line of the list's font plus
// 8 pixels high (none with LVS_NOCOLUMNHEADER); rows are the font's line plus 4 high,
// or what the parent answers to WM_MEASUREITEM for LVS_OWNERDRAWFIXED, or the small
// image list's height plus 1 when that is more. Column left edges follow the header
// order, shifted by the horizontal scroll position; the top index is the first shown row.
//
// What a user does (script lines of dialog.h; the control adds its own):
//   dlg select ID row         selects a row (row: "#n" or the text of its first column)
//   dlg click ID row [col]     a left click on a cell (col: a sub-item number, 0 by default;
//                              row "below": the empty area under the rows; "@x,y": that
//                              point in client pixels, with no column)
//   dlg dblclick ID row [col]  a double click on a cell (NM_DBLCLK, then the label edit
//                              of an LVS_EDITLABELS list does not start)
//   dlg rclick ID row [col]    a right click: NM_RCLICK, then WM_CONTEXTMENU
//   dlg drag ID row            begins dragging a row (LVN_BEGINDRAG)
//   dlg scroll ID dx dy        scrolls by dx pixels and dy pixels (rows of the row height)
// A click selects the row and gives it the focus when the button goes up (NM_CLICK),
// so a handler of the press that runs the default handling first still sees the row
// as it was; a click on the first column of the row that already had the focus starts
// the label edit of an LVS_EDITLABELS list. A right click selects on the press.
// Mouse messages go to the control's CWnd first, so a subclass sees them as a user's.
//
// Label editing: EditLabel (or F2, or that second click) asks the parent with
// LVN_BEGINLABELEDIT; a non-zero answer refuses. Otherwise an edit (id 1) opens over the
// label with the item's text and the focus; Return or the loss of the focus ends it with
// LVN_ENDLABELEDIT carrying the text, Escape with no text; a non-zero answer keeps the
// text. The same notification from an editor of the program's own (a child of the list
// sending LVN_ENDLABELEDIT on the list's behalf) reaches the list reflected.
//
// Owner-drawn rows (LVS_OWNERDRAWFIXED): painting the list sends WM_DRAWITEM for every
// shown row to the parent, which reflects it to the control's DrawItem; the device
// context records what is drawn (recordedDrawing).
//
// Programmatic changes of the state send LVN_ITEMCHANGING (a non-zero answer keeps the
// state) and LVN_ITEMCHANGED, as a user's do.
#pragma once

#include <string>
#include <vector>

#include "mfc/image_list.h"
#include "mfc/list_ctrl_defs.h"
#include "mfc/wnd.h"

class CEdit;

// The header of a report-view list: its items are the list's columns. It is no window
// of its own here; the list hands it out and keeps it.
class CHeaderCtrl : public CWnd {
 public:
  explicit CHeaderCtrl(HWND list) : m_list(list) {}
  int GetItemCount() const;
  // The column's rectangle in the header, by column index, in the list's client pixels.
  BOOL GetItemRect(int index, LPRECT rect) const;
  BOOL GetOrderArray(LPINT order, int count) const;
  int OrderToIndex(int order) const;

 private:
  HWND m_list;
};

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Columns.
  int InsertColumn(int column, const LVCOLUMN* info);
  int InsertColumn(int column, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int column);
  BOOL GetColumn(int column, LVCOLUMN* info) const;
  BOOL SetColumn(int column, const LVCOLUMN* info);
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  // The header order: column indexes from left to right.
  BOOL GetColumnOrderArray(LPINT order, int count = -1) const;
  BOOL SetColumnOrderArray(int count, LPINT order);
  int GetColumnCount() const;  // the header's item count
  CHeaderCtrl* GetHeaderCtrl();

  // Items.
  int GetItemCount() const;
  int InsertItem(const LVITEM* item);
  int InsertItem(int index, LPCWSTR text);
  int InsertItem(int index, LPCWSTR text, int image);
  int InsertItem(UINT mask, int index, LPCWSTR text, UINT state, UINT stateMask, int image, LPARAM data);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItem(const LVITEM* item);
  BOOL SetItem(int index, int subItem, UINT mask, LPCWSTR text, int image, UINT state, UINT stateMask,
               LPARAM data);
  CString GetItemText(int index, int subItem) const;
  int GetItemText(int index, int subItem, LPWSTR buffer, int size) const;
  BOOL SetItemText(int index, int subItem, LPCWSTR text);
  DWORD_PTR GetItemData(int index) const;
  BOOL SetItemData(int index, DWORD_PTR data);
  UINT GetItemState(int index, UINT mask) const;
  BOOL SetItemState(int index, UINT state, UINT mask);
  BOOL SetItemState(int index, const LVITEM* item) { return SetItemState(index, item->state, item->stateMask); }
  UINT GetSelectedCount() const;
  int GetNextItem(int start, int flags) const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& position) const;
  int GetSelectionMark() const;
  int SetSelectionMark(int index);

  // Geometry.
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  int HitTest(LVHITTESTINFO* info) const;
  int SubItemHitTest(LVHITTESTINFO* info);
  BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
  BOOL GetSubItemRect(int index, int subItem, int code, CRect& rect) const;
  BOOL EnsureVisible(int index, BOOL partialOK);
  BOOL Scroll(CSize size);
  int GetTopIndex() const;
  int GetCountPerPage() const;
  BOOL GetOrigin(LPPOINT point) const;
  // The width of a text in the list's font, in pixels.
  int GetStringWidth(LPCWSTR text) const;
  BOOL RedrawItems(int first, int last);
  BOOL Update(int index);

  // Styles and images.
  DWORD GetExtendedStyle() const;
  DWORD SetExtendedStyle(DWORD style);
  CImageList* SetImageList(CImageList* list, int which);
  CImageList* GetImageList(int which) const;

  // Label editing: the edit of the list's own label edit (null when none is open).
  CEdit* EditLabel(int index);
  CEdit* GetEditControl() const;

  // Owner-drawn rows: called for each shown row of an LVS_OWNERDRAWFIXED list.
  virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // What the last paint of the rows drew, one line per call (see recording_dc.h).
  std::vector<std::wstring> recordedDrawing() const;
};
