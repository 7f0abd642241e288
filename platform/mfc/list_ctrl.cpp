// CListCtrl and its header over the list view's state (list_view.h).
#include "mfc/list_ctrl.h"

#include <algorithm>
#include <cwchar>

#include "mfc/edit.h"
#include "mfc/list_view.h"

using pwui::stateOf;
using pwui::WindowState;
using namespace pwui::listview;

// List view operations work on one shared ListData, which listOf finds by window handle on each
// call; the control object holds no rows or columns itself, and CHeaderCtrl reads the same data
// through its list's handle. Three numbers must be kept apart: a column's index in columns, its
// place in order (the header from left to right), and its subItem, which picks the cell of a row.
// Methods reject a missing list or a bad index first, then change the data and invalidate the
// window. Geometry, scrolling and state changes go to the pwui::listview helpers. Notifications
// run program code in the middle of an operation, so the list is looked up again after them.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

WindowState* st(const CListCtrl* c) { return stateOf(c->m_hWnd); }

// Fields with no parameter here keep their defaults, so LVIF_INDENT in the mask would set an
// indent of 0. Casting away const is harmless because InsertItem and SetItem only read the text.
LVITEM itemOf(UINT mask, int index, int subItem, LPCWSTR text, int image, UINT state, UINT stateMask, LPARAM data) {
  LVITEM item;
  item.mask = mask;
  item.iItem = index;
  item.iSubItem = subItem;
  item.pszText = const_cast<LPWSTR>(text);
  item.iImage = image;
  item.state = state;
  item.stateMask = stateMask;
  item.lParam = data;
  return item;
}

// The cell count follows the highest sub-item number, not the number of columns: columns with
// sub-items 0 and 4 need five cells. Starting from 1 guarantees cells[0] even without columns,
// which the sorted insert relies on. Rows never shrink, so existing text is kept.
void growCells(ListData* d, Row& row) {
  size_t n = 1;
  for (const Column& c : d->columns) n = std::max(n, static_cast<size_t>(c.subItem) + 1);
  if (row.cells.size() < n) row.cells.resize(n);
}

}  // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"SysListView32", L"", style, rect, parent, id);
}

// Returns the index the column really got, which is lower than the requested one when that lies
// past the end, or -1 on failure.
int CListCtrl::InsertColumn(int column, const LVCOLUMN* info) {
  ListData* d = listOf(m_hWnd);
  if (!d || !info || column < 0) return -1;
  Column c;
  if (info->mask & LVCF_TEXT) c.text = info->pszText ? info->pszText : L"";
  if (info->mask & LVCF_WIDTH) c.width = std::max(0, info->cx);
  if (info->mask & LVCF_FMT) c.format = info->fmt;
  // The default sub-item is the requested index, taken before clamping: asking for column 5 in an
  // empty list puts the column at index 0 with sub-item 5.
  c.subItem = (info->mask & LVCF_SUBITEM) ? info->iSubItem : column;
  const int at = std::min(column, static_cast<int>(d->columns.size()));
  // The first column is always left-aligned.
  if (at == 0) c.format = (c.format & ~LVCFMT_JUSTIFYMASK) | LVCFMT_LEFT;
  // The order array holds column indexes, so those at or after the new column move up before it is
  // entered. With order {1, 0, 2} and an insert at 1, this gives {2, 0, 3}; entering 1 at place 1
  // then gives {2, 1, 0, 3}.
  for (int& index : d->order)
    if (index >= at) ++index;
  d->columns.insert(d->columns.begin() + at, c);
  // Without LVCF_ORDER the place in the header equals the column index; a place past the end is
  // cut to the end.
  int place = at;
  if ((info->mask & LVCF_ORDER) && info->iOrder >= 0) place = info->iOrder;
  place = std::min(place, static_cast<int>(d->order.size()));
  d->order.insert(d->order.begin() + place, at);
  // Cells are addressed by sub-item, so a column inserted in the middle moves no text; rows only
  // gain empty cells if the new sub-item lies beyond them.
  for (Row& row : d->rows) growCells(d, row);
  pwui::invalidate(st(this), true);
  return at;
}

// A negative width or sub-item leaves its mask bit off, so the other overload uses the column's
// default width, or the column index as sub-item.
int CListCtrl::InsertColumn(int column, LPCWSTR heading, int format, int width, int subItem) {
  LVCOLUMN info;
  info.mask = LVCF_TEXT | LVCF_FMT;
  info.pszText = const_cast<LPWSTR>(heading ? heading : L"");
  info.fmt = format;
  if (width >= 0) {
    info.mask |= LVCF_WIDTH;
    info.cx = width;
  }
  if (subItem >= 0) {
    info.mask |= LVCF_SUBITEM;
    info.iSubItem = subItem;
  }
  return InsertColumn(column, &info);
}

// Row cells are left alone, so the text of the removed column can still be read by its sub-item
// number.
BOOL CListCtrl::DeleteColumn(int column) {
  ListData* d = listOf(m_hWnd);
  if (!d || column < 0 || column >= static_cast<int>(d->columns.size())) return FALSE;
  d->columns.erase(d->columns.begin() + column);
  // The search must succeed, because erasing at end() is undefined; it does as long as order is a
  // permutation of the column indexes. Deleting column 0 from {2, 0, 1} leaves {2, 1}, and the
  // loop below renumbers that to {1, 0}.
  d->order.erase(std::find(d->order.begin(), d->order.end(), column));
  for (int& index : d->order)
    if (index > column) --index;
  pwui::invalidate(st(this), true);
  return TRUE;
}

// The mask on entry selects which fields are filled; the others keep what the caller had in them.
BOOL CListCtrl::GetColumn(int column, LVCOLUMN* info) const {
  const ListData* d = listOf(m_hWnd);
  if (!d || !info || column < 0 || column >= static_cast<int>(d->columns.size())) return FALSE;
  const Column& c = d->columns[static_cast<size_t>(column)];
  if (info->mask & LVCF_FMT) info->fmt = c.format;
  if (info->mask & LVCF_WIDTH) info->cx = c.width;
  if (info->mask & LVCF_SUBITEM) info->iSubItem = c.subItem;
  // This is the inverse of the order array: with order {2, 0, 1}, column 0 reports place 1.
  if (info->mask & LVCF_ORDER)
    info->iOrder = static_cast<int>(std::find(d->order.begin(), d->order.end(), column) - d->order.begin());
  if ((info->mask & LVCF_TEXT) && info->pszText && info->cchTextMax > 0) {
    // One character is kept for the terminator, so a cchTextMax of 4 turns "Status" into "Sta".
    const size_t n = std::min(c.text.size(), static_cast<size_t>(info->cchTextMax) - 1);
    std::copy_n(c.text.begin(), n, info->pszText);
    info->pszText[n] = L'\0';
  }
  return TRUE;
}

BOOL CListCtrl::SetColumn(int column, const LVCOLUMN* info) {
  ListData* d = listOf(m_hWnd);
  if (!d || !info || column < 0 || column >= static_cast<int>(d->columns.size())) return FALSE;
  Column& c = d->columns[static_cast<size_t>(column)];
  if (info->mask & LVCF_TEXT) c.text = info->pszText ? info->pszText : L"";
  if (info->mask & LVCF_WIDTH) c.width = std::max(0, info->cx);
  // A format for column 0 is ignored without an error, which keeps the first column left-aligned
  // as InsertColumn made it.
  if ((info->mask & LVCF_FMT) && column != 0) c.format = info->fmt;
  // Rows are not resized here. Readers check the cell count and see empty text, and SetItem grows
  // a row when it first writes to the new sub-item.
  if (info->mask & LVCF_SUBITEM) c.subItem = info->iSubItem;
  pwui::invalidate(st(this), true);
  return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const {
  const ListData* d = listOf(m_hWnd);
  if (!d || column < 0 || column >= static_cast<int>(d->columns.size())) return 0;
  return d->columns[static_cast<size_t>(column)].width;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  ListData* d = listOf(m_hWnd);
  WindowState* s = st(this);
  if (!d || column < 0 || column >= static_cast<int>(d->columns.size())) return FALSE;
  Column& c = d->columns[static_cast<size_t>(column)];
  // The automatic modes are negative numbers, so they must be recognised before the clamp below,
  // which turns other negative widths into 0.
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    // The widest text of the column (and of its heading), with a margin of 12 pixels.
    const TEXTMETRIC tm = metricsOf(s);
    size_t widest = width == LVSCW_AUTOSIZE_USEHEADER ? c.text.size() : 0;
    for (const Row& row : d->rows)
      if (static_cast<size_t>(c.subItem) < row.cells.size())
        widest = std::max(widest, row.cells[static_cast<size_t>(c.subItem)].size());
    // Text is not measured: the character count times the average width is an estimate. Ten
    // characters at an average of 7 pixels give 82.
    width = static_cast<int>(widest) * tm.tmAveCharWidth + 12;
  }
  c.width = std::max(0, width);
  pwui::invalidate(s, true);
  return TRUE;
}

// A negative count, the default, means the caller vouches that the buffer holds every column; any
// other count must match exactly, or nothing is copied.
BOOL CListCtrl::GetColumnOrderArray(LPINT order, int count) const {
  const ListData* d = listOf(m_hWnd);
  if (!d || !order) return FALSE;
  if (count < 0) count = static_cast<int>(d->order.size());
  if (count != static_cast<int>(d->order.size())) return FALSE;
  std::copy(d->order.begin(), d->order.end(), order);
  return TRUE;
}

// Keeps order a permutation of the column indexes, which DeleteColumn and GetColumn depend on when
// they search it. A refused array leaves the old order in place.
BOOL CListCtrl::SetColumnOrderArray(int count, LPINT order) {
  ListData* d = listOf(m_hWnd);
  if (!d || !order || count != static_cast<int>(d->order.size())) return FALSE;
  std::vector<int> wanted(order, order + count);
  std::vector<int> sorted = wanted;
  // A permutation sorts to 0, 1, 2 and so on. {2, 0, 2} sorts to {0, 2, 2} and fails at position
  // 1.
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < count; ++i)
    if (sorted[static_cast<size_t>(i)] != i) return FALSE;  // not a permutation of the columns
  d->order = wanted;
  pwui::invalidate(st(this), true);
  return TRUE;
}

int CListCtrl::GetColumnCount() const {
  const ListData* d = listOf(m_hWnd);
  return d ? static_cast<int>(d->columns.size()) : 0;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
  ListData* d = listOf(m_hWnd);
  if (!d) return nullptr;
  // Made on the first request and owned by the list's data, so callers share one object and must
  // not delete it.
  if (!d->header) d->header = std::make_unique<CHeaderCtrl>(m_hWnd);
  return d->header.get();
}

// A missing list gives -1 here, while CListCtrl::GetColumnCount gives 0.
int CHeaderCtrl::GetItemCount() const {
  const ListData* d = listOf(m_list);
  return d ? static_cast<int>(d->columns.size()) : -1;
}

BOOL CHeaderCtrl::GetItemRect(int index, LPRECT rect) const {
  ListData* d = listOf(m_list);
  WindowState* s = stateOf(m_list);
  int left = 0;
  int right = 0;
  // The index test comes before columnSpan, so that call sees valid column indexes only; on
  // failure the caller's rectangle is untouched.
  if (!d || !rect || index < 0 || index >= static_cast<int>(d->columns.size()) || !columnSpan(d, index, left, right))
    return FALSE;
  *rect = RECT{left, 0, right, headerHeight(s)};
  return TRUE;
}

// Unlike the list's GetColumnOrderArray, a negative count is refused here.
BOOL CHeaderCtrl::GetOrderArray(LPINT order, int count) const {
  const ListData* d = listOf(m_list);
  if (!d || !order || count != static_cast<int>(d->order.size())) return FALSE;
  std::copy(d->order.begin(), d->order.end(), order);
  return TRUE;
}

// An order outside the header, or a missing list, returns the argument unchanged rather than an
// error value.
int CHeaderCtrl::OrderToIndex(int order) const {
  const ListData* d = listOf(m_list);
  if (!d || order < 0 || order >= static_cast<int>(d->order.size())) return order;
  return d->order[static_cast<size_t>(order)];
}

int CListCtrl::GetItemCount() const {
  const ListData* d = listOf(m_hWnd);
  return d ? static_cast<int>(d->rows.size()) : 0;
}

// Adds a whole row, so a sub-item other than 0 is refused. Callers must use the returned index for
// later calls, because sorting or clamping can place the row elsewhere than asked.
int CListCtrl::InsertItem(const LVITEM* item) {
  ListData* d = listOf(m_hWnd);
  WindowState* s = st(this);
  if (!d || !item || item->iSubItem != 0 || item->iItem < 0) return -1;
  Row row;
  growCells(d, row);
  if ((item->mask & LVIF_TEXT) && item->pszText) row.cells[0] = item->pszText;
  if (item->mask & LVIF_PARAM) row.data = static_cast<DWORD_PTR>(item->lParam);
  if (item->mask & LVIF_IMAGE) row.image = item->iImage;
  if (item->mask & LVIF_INDENT) row.indent = item->iIndent;
  int at = std::min(item->iItem, static_cast<int>(d->rows.size()));
  // A sort style overrides the requested index; if both bits are set, ascending wins.
  if (s->style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
    const bool up = (s->style & LVS_SORTASCENDING) != 0;
    at = 0;
    // The scan stops at the first row that must come after the new one, so equal texts keep their
    // order of insertion. Ascending, "b" among "A", "B", "C" passes "A" and the equal "B", stops
    // at "C" and lands at 2. The comparison ignores case.
    while (at < static_cast<int>(d->rows.size())) {
      const int c = CString(row.cells[0].c_str()).CompareNoCase(d->rows[static_cast<size_t>(at)].cells[0].c_str());
      if (up ? c < 0 : c > 0) break;
      ++at;
    }
  }
  d->rows.insert(d->rows.begin() + at, row);
  // The mark follows its row: a mark of 2 becomes 3 after an insert at 2. No mark is -1, which is
  // below any insert position and stays.
  if (d->mark >= at) ++d->mark;
  NMLISTVIEW nm;
  nm.iItem = at;
  notify(s, nm.hdr, LVN_INSERTITEM);
  // The LVN_INSERTITEM handler may have destroyed the window, hence the new lookup. The state is
  // applied to the row after it is in the list, so that it goes through changeOne like a later
  // change.
  if ((item->mask & LVIF_STATE) && item->stateMask && listOf(m_hWnd))
    changeOne(s, d, at, item->state, item->stateMask);
  pwui::invalidate(s, true);
  return at;
}

int CListCtrl::InsertItem(int index, LPCWSTR text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0); }

int CListCtrl::InsertItem(int index, LPCWSTR text, int image) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
}

// State and state mask come before the image here, while the matching SetItem overload takes the
// image first.
int CListCtrl::InsertItem(UINT mask, int index, LPCWSTR text, UINT state, UINT stateMask, int image, LPARAM data) {
  const LVITEM item = itemOf(mask, index, 0, text, image, state, stateMask, data);
  return InsertItem(&item);
}

// The parent is told before the row goes, so its handler can still read the row and gets the item
// data in lParam.
BOOL CListCtrl::DeleteItem(int index) {
  ListData* d = listOf(m_hWnd);
  WindowState* s = st(this);
  if (!d || index < 0 || index >= static_cast<int>(d->rows.size())) return FALSE;
  NMLISTVIEW nm;
  nm.iItem = index;
  nm.lParam = static_cast<LPARAM>(d->rows[static_cast<size_t>(index)].data);
  notify(s, nm.hdr, LVN_DELETEITEM);
  // The handler may have destroyed the list or deleted rows itself, so both the list and the index
  // are checked again before erasing.
  if (!listOf(m_hWnd) || index >= static_cast<int>(d->rows.size())) return FALSE;
  d->rows.erase(d->rows.begin() + index);
  if (d->mark == index) d->mark = -1;
  else if (d->mark > index) --d->mark;
  // The position asked for is the current one, but the list is now shorter and top may lie past
  // the last row.
  scrollTo(s, d, d->top, d->scrollX);
  return TRUE;
}

// Sends a single LVN_DELETEALLITEMS while the rows still exist, and no LVN_DELETEITEM per row; a
// parent that frees item data has to do it in that handler. Columns and the horizontal scroll
// position stay.
BOOL CListCtrl::DeleteAllItems() {
  ListData* d = listOf(m_hWnd);
  WindowState* s = st(this);
  if (!d) return FALSE;
  NMLISTVIEW nm;
  notify(s, nm.hdr, LVN_DELETEALLITEMS);
  if (!listOf(m_hWnd)) return FALSE;
  d->rows.clear();
  d->mark = -1;
  d->top = 0;
  pwui::invalidate(s, true);
  return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* item) const {
  const ListData* d = listOf(m_hWnd);
  if (!d || !item || item->iItem < 0 || item->iItem >= static_cast<int>(d->rows.size())) return FALSE;
  const Row& row = d->rows[static_cast<size_t>(item->iItem)];
  if (item->mask & LVIF_TEXT) {
    if (item->iSubItem < 0) return FALSE;
    const size_t sub = static_cast<size_t>(item->iSubItem);
    // A sub-item beyond the row's cells reads as empty text and still counts as success.
    const std::wstring text = sub < row.cells.size() ? row.cells[sub] : std::wstring();
    if (item->pszText && item->cchTextMax > 0) {
      const size_t n = std::min(text.size(), static_cast<size_t>(item->cchTextMax) - 1);
      std::copy_n(text.begin(), n, item->pszText);
      item->pszText[n] = L'\0';
    }
  }
  // Data, image, indent and state belong to the row, so they are returned whatever sub-item was
  // asked for.
  if (item->mask & LVIF_PARAM) item->lParam = static_cast<LPARAM>(row.data);
  if (item->mask & LVIF_IMAGE) item->iImage = row.image;
  if (item->mask & LVIF_INDENT) item->iIndent = row.indent;
  // Only bits named in the caller's stateMask are reported; a mask of 0 gives a state of 0.
  if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
  return TRUE;
}

BOOL CListCtrl::SetItem(const LVITEM* item) {
  ListData* d = listOf(m_hWnd);
  WindowState* s = st(this);
  if (!d || !item || item->iItem < 0 || item->iItem >= static_cast<int>(d->rows.size()) || item->iSubItem < 0)
    return FALSE;
  Row& row = d->rows[static_cast<size_t>(item->iItem)];
  if (item->mask & LVIF_TEXT) {
    // A missing cell does not mean a missing column, since SetColumn can assign a new sub-item
    // without resizing rows. The refusal comes before anything is changed.
    if (static_cast<size_t>(item->iSubItem) >= row.cells.size()) {
      // A sub-item with no column takes no text.
      bool known = false;
      for (const Column& c : d->columns) known = known || c.subItem == item->iSubItem;
      if (!known) return FALSE;
      growCells(d, row);
    }
    row.cells[static_cast<size_t>(item->iSubItem)] = item->pszText ? item->pszText : L"";
  }
  // For other sub-items these three fields are skipped without an error.
  if (item->iSubItem == 0) {
    if (item->mask & LVIF_PARAM) row.data = static_cast<DWORD_PTR>(item->lParam);
    if (item->mask & LVIF_IMAGE) row.image = item->iImage;
    if (item->mask & LVIF_INDENT) row.indent = item->iIndent;
  }
  pwui::invalidate(s, true);
  // The state goes last because its notifications may run code that changes the rows, after which
  // the row reference could dangle. The outcome of changeOne is not looked at, so TRUE does not
  // prove that the state changed.
  if (item->mask & LVIF_STATE) changeOne(s, d, item->iItem, item->state, item->stateMask);
  return TRUE;
}

BOOL CListCtrl::SetItem(int index, int subItem, UINT mask, LPCWSTR text, int image, UINT state, UINT stateMask,
                        LPARAM data) {
  const LVITEM item = itemOf(mask, index, subItem, text, image, state, stateMask, data);
  return SetItem(&item);
}

// A bad index, a missing cell and a truly empty text all give an empty string.
CString CListCtrl::GetItemText(int index, int subItem) const {
  const ListData* d = listOf(m_hWnd);
  if (!d || index < 0 || index >= static_cast<int>(d->rows.size()) || subItem < 0) return CString();
  const Row& row = d->rows[static_cast<size_t>(index)];
  return static_cast<size_t>(subItem) < row.cells.size() ? CString(row.cells[static_cast<size_t>(subItem)])
                                                          : CString();
}

// Returns the characters copied, without the terminator. A size of 1 stores just the terminator
// and returns 0.
int CListCtrl::GetItemText(int index, int subItem, LPWSTR buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  const CString text = GetItemText(index, subItem);
  const int n = std::min(text.GetLength(), size - 1);
  std::copy_n(text.GetString(), n, buffer);
  buffer[n] = L'\0';
  return n;
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCWSTR text) {
  return SetItem(index, subItem, LVIF_TEXT, text, 0, 0, 0, 0);
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
  const ListData* d = listOf(m_hWnd);
  if (!d || index < 0 || index >= static_cast<int>(d->rows.size())) return 0;
  return d->rows[static_cast<size_t>(index)].data;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  return SetItem(index, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data));
}

UINT CListCtrl::GetItemState(int index, UINT mask) const {
  const ListData* d = listOf(m_hWnd);
  if (!d || index < 0 || index >= static_cast<int>(d->rows.size())) return 0;
  return d->rows[static_cast<size_t>(index)].state & mask;
}

// Index -1 is let through to changeState, as the platform's list view uses it for all items. TRUE
// means the request was passed on, not that the state changed.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  ListData* d = listOf(m_hWnd);
  if (!d || index < -1 || index >= static_cast<int>(d->rows.size())) return FALSE;
  changeState(st(this), d, index, state, mask);
  return TRUE;
}

UINT CListCtrl::GetSelectedCount() const {
  const ListData* d = listOf(m_hWnd);
  UINT n = 0;
  if (d)
    for (const Row& row : d->rows) n += (row.state & LVIS_SELECTED) ? 1 : 0;
  return n;
}

// The search starts after the given row and does not wrap, so -1 starts at row 0 and the result is
// -1 when nothing follows.
int CListCtrl::GetNextItem(int start, int flags) const {
  const ListData* d = listOf(m_hWnd);
  if (!d) return -1;
  const int count = static_cast<int>(d->rows.size());
  // Above and below are answered by position alone; focus and selection flags given with them are
  // ignored.
  if (flags & LVNI_ABOVE) return start > 0 ? start - 1 : -1;
  if (flags & LVNI_BELOW) return start + 1 < count ? start + 1 : -1;
  // With both flags a row must have both states. With neither, the mask is 0 and the next row
  // matches whatever its state.
  const UINT wanted = ((flags & LVNI_FOCUSED) ? LVIS_FOCUSED : 0) | ((flags & LVNI_SELECTED) ? LVIS_SELECTED : 0);
  for (int i = std::max(start + 1, 0); i < count; ++i)
    if ((d->rows[static_cast<size_t>(i)].state & wanted) == wanted) return i;
  return -1;
}

// The position is the row index plus one, so that row 0 differs from null, which ends the loop.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(first) + 1);
}

// Returns the row the position stands for and moves the position on. With rows 1 and 4 selected,
// position 2 returns 1 and becomes 5, then returns 4 and becomes null. The next row is found
// before returning, so the caller may deselect the returned row, but deleting rows shifts the
// indexes behind the position.
int CListCtrl::GetNextSelectedItem(POSITION& position) const {
  const int current = static_cast<int>(reinterpret_cast<INT_PTR>(position)) - 1;
  const int next = GetNextItem(current, LVNI_SELECTED);
  position = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(next) + 1);
  return current;
}

int CListCtrl::GetSelectionMark() const {
  const ListData* d = listOf(m_hWnd);
  return d ? d->mark : -1;
}

// An index outside the rows clears the mark to -1; the previous mark is returned.
int CListCtrl::SetSelectionMark(int index) {
  ListData* d = listOf(m_hWnd);
  if (!d) return -1;
  const int old = d->mark;
  d->mark = index >= 0 && index < static_cast<int>(d->rows.size()) ? index : -1;
  return old;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info;
  info.pt = point;
  const int row = HitTest(&info);
  if (flags) *flags = info.flags;
  return row;
}

// Always reports sub-item 0, even over another column; SubItemHitTest gives the column that was
// hit, or -1 off the rows.
int CListCtrl::HitTest(LVHITTESTINFO* info) const {
  ListData* d = listOf(m_hWnd);
  if (!d || !info) return -1;
  const Hit hit = hitTest(st(this), d, info->pt);
  info->flags = hit.flags;
  info->iItem = hit.row;
  info->iSubItem = 0;
  return hit.row;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) {
  ListData* d = listOf(m_hWnd);
  if (!d || !info) return -1;
  const Hit hit = hitTest(st(this), d, info->pt);
  info->flags = hit.flags;
  info->iItem = hit.row;
  info->iSubItem = hit.row >= 0 ? hit.subItem : -1;
  return hit.row;
}

// Asks for the cell of sub-item 0, with code choosing the part; the caller's rectangle is written
// only on success.
BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
  ListData* d = listOf(m_hWnd);
  RECT r{};
  if (!d || !rect || !cellRect(st(this), d, index, 0, static_cast<int>(code), r)) return FALSE;
  *rect = r;
  return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int index, int subItem, int code, CRect& rect) const {
  ListData* d = listOf(m_hWnd);
  RECT r{};
  if (!d || !cellRect(st(this), d, index, subItem, code, r)) return FALSE;
  rect = r;
  return TRUE;
}

BOOL CListCtrl::EnsureVisible(int index, BOOL partialOK) {
  ListData* d = listOf(m_hWnd);
  return d && ensureVisible(st(this), d, index, partialOK != FALSE) ? TRUE : FALSE;
}

BOOL CListCtrl::Scroll(CSize size) {
  ListData* d = listOf(m_hWnd);
  WindowState* s = st(this);
  if (!d) return FALSE;
  // The vertical distance is in pixels but moves whole rows, with the remainder dropped: 40 pixels
  // at a row height of 17 scroll two rows, and 10 scroll none.
  scrollTo(s, d, d->top + size.cy / rowHeight(s, d), d->scrollX + size.cx);
  return TRUE;
}

int CListCtrl::GetTopIndex() const {
  const ListData* d = listOf(m_hWnd);
  return d ? d->top : 0;
}

int CListCtrl::GetCountPerPage() const {
  ListData* d = listOf(m_hWnd);
  return d ? perPage(st(this), d) : 0;
}

// Only the horizontal offset is in pixels; vertical scrolling counts rows, see GetTopIndex, so y
// is 0.
BOOL CListCtrl::GetOrigin(LPPOINT point) const {
  const ListData* d = listOf(m_hWnd);
  if (!d || !point) return FALSE;
  *point = POINT{d->scrollX, 0};
  return TRUE;
}

// The same estimate as the automatic column width, without its margin of 12.
int CListCtrl::GetStringWidth(LPCWSTR text) const {
  const WindowState* s = st(this);
  if (!s || !text) return 0;
  return static_cast<int>(std::wcslen(text)) * metricsOf(s).tmAveCharWidth;
}

// The range is ignored and the whole control is repainted, so Update costs as much.
BOOL CListCtrl::RedrawItems(int, int) {
  pwui::invalidate(st(this), true);
  return listOf(m_hWnd) ? TRUE : FALSE;
}

BOOL CListCtrl::Update(int index) { return RedrawItems(index, index); }

DWORD CListCtrl::GetExtendedStyle() const {
  const ListData* d = listOf(m_hWnd);
  return d ? d->extended : 0;
}

// Replaces all extended bits at once; to add one, combine it with GetExtendedStyle first.
DWORD CListCtrl::SetExtendedStyle(DWORD style) {
  ListData* d = listOf(m_hWnd);
  if (!d) return 0;
  const DWORD old = d->extended;
  d->extended = style;
  pwui::invalidate(st(this), true);
  return old;
}

// Only the handle is stored, so the image list must outlive its use here. A null list empties the
// slot, and the replaced list is handed back, not destroyed.
CImageList* CListCtrl::SetImageList(CImageList* list, int which) {
  ListData* d = listOf(m_hWnd);
  if (!d || which < 0 || which > 2) return nullptr;
  HIMAGELIST old = d->images[which];
  d->images[which] = list ? list->GetSafeHandle() : nullptr;
  pwui::invalidate(st(this), true);
  return old ? CImageList::FromHandle(old) : nullptr;
}

CImageList* CListCtrl::GetImageList(int which) const {
  const ListData* d = listOf(m_hWnd);
  if (!d || which < 0 || which > 2 || !d->images[which]) return nullptr;
  return CImageList::FromHandle(d->images[which]);
}

CEdit* CListCtrl::EditLabel(int index) {
  ListData* d = listOf(m_hWnd);
  return d ? beginLabelEdit(st(this), d, index) : nullptr;
}

CEdit* CListCtrl::GetEditControl() const {
  const ListData* d = listOf(m_hWnd);
  // The stored handle may outlast its window, so it is checked against the live window state
  // before use.
  if (!d || !stateOf(d->labelEdit)) return nullptr;
  return static_cast<CEdit*>(CWnd::FromHandle(d->labelEdit));
}

// Draws nothing by default; a subclass overrides it to show owner-drawn rows.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

void CListCtrl::MeasureItem(LPMEASUREITEMSTRUCT) {}

// Owner-draw messages sent to the parent come back here and reach the virtual methods. Returning
// TRUE marks them as handled; the rest goes to CWnd.
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (result) *result = TRUE;
    return TRUE;
  }
  if (message == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    if (result) *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

std::vector<std::wstring> CListCtrl::recordedDrawing() const {
  const ListData* d = listOf(m_hWnd);
  return d ? d->drawn : std::vector<std::wstring>{};
}
