// The list view: its default handling (mouse, keys, scrolling, owner drawing, label
// editing), its script lines and its transcript line (list_ctrl.h describes them).
#include "mfc/list_view.h"

#include <algorithm>
#include <charconv>

#include "mfc/edit.h"
#include "mfc/keyboard.h"
#include "mfc/menu.h"
#include "mfc/recording_dc.h"

namespace pwui::listview {
namespace {

constexpr int kHeaderExtra = 8;  // pixels of the header beyond a line of the font
constexpr int kRowExtra = 4;     // pixels of a row beyond a line of the font
constexpr int kLabelEditId = 1;
constexpr size_t kMaxRowsShown = 20;
constexpr UINT kMouseLeft = 0x0001;   // MK_LBUTTON
constexpr UINT kMouseRight = 0x0002;  // MK_RBUTTON
constexpr int kScrollLineUp = 0;      // SB_LINEUP
constexpr int kScrollLineDown = 1;    // SB_LINEDOWN
constexpr int kScrollThumb = 4;       // SB_THUMBPOSITION

}  // namespace

// Takes a handle instead of a state so that code which outlived a notification can look the list
// up afresh, as the label edit does after asking the parent.
ListData* listOf(HWND h) { return pwui::dataOf<ListData>(stateOf(h)); }

bool isReport(const WindowState* s) { return (s->style & LVS_TYPEMASK) == LVS_REPORT; }

// A window without a font, or whose font object can't be read, is measured with a default LOGFONT,
// so the heights below have metrics to work from either way.
TEXTMETRIC metricsOf(const WindowState* s) {
  LOGFONT lf;
  if (s->font && ::GetObject(s->font, sizeof lf, &lf)) return pwin::fontMetrics(lf);
  return pwin::fontMetrics(LOGFONT{});
}

// Zero outside report view or with LVS_NOCOLUMNHEADER, and the first row then starts at the
// client's top edge.
int headerHeight(const WindowState* s) {
  return (s->style & LVS_NOCOLUMNHEADER) || !isReport(s) ? 0 : metricsOf(s).tmHeight + kHeaderExtra;
}

// Divides in perPage, hitTest and the script's scroll, so it must stay above zero. Not const: an
// owner-drawn list asks its parent on first use and keeps the answer in measuredHeight.
int rowHeight(WindowState* s, ListData* d) {
  if (s->style & LVS_OWNERDRAWFIXED) {
    if (d->measuredHeight <= 0 && s->parent) {
      MEASUREITEMSTRUCT mis;
      mis.CtlType = ODT_LISTVIEW;
      mis.CtlID = static_cast<UINT>(s->id);
      // The usual row height is offered first, so a parent that leaves the struct alone gets
      // ordinary rows.
      mis.itemHeight = static_cast<UINT>(metricsOf(s).tmHeight + kRowExtra);
      pwui::send(s->parent, WM_MEASUREITEM, static_cast<WPARAM>(s->id), reinterpret_cast<LPARAM>(&mis));
      // At least one pixel, which also marks the question as answered: a stored 0 would make the
      // next call ask again.
      d->measuredHeight = std::max(1, static_cast<int>(mis.itemHeight));
    }
    if (d->measuredHeight > 0) return d->measuredHeight;
  }
  int h = metricsOf(s).tmHeight + kRowExtra;
  int cx = 0;
  int cy = 0;
  // Small icons can only raise the height: with a 16-pixel font a row is 20, but 32-pixel icons
  // make it 33.
  if (ImageList_GetIconSize(d->images[LVSIL_SMALL], &cx, &cy)) h = std::max(h, cy + 1);
  return h;
}

int smallImageWidth(const ListData* d) {
  int cx = 0;
  int cy = 0;
  return ImageList_GetIconSize(d->images[LVSIL_SMALL], &cx, &cy) ? cx : 0;
}

int totalWidth(const ListData* d) {
  int w = 0;
  for (const Column& c : d->columns) w += c.width;
  return w;
}

int perPage(WindowState* s, ListData* d) {
  const RECT client = pwui::clientRect(s);
  // Counts whole rows only: a client 210 high with a 24-pixel header and 20-pixel rows gives 186 /
  // 20 = 9. A client shorter than the header gives 0, so callers that page or scroll raise the
  // result to 1 themselves.
  return std::max(0, (client.bottom - headerHeight(s)) / rowHeight(s, d));
}

// The left edge of a column (by index) in client pixels; -1 index or none: -1 with ok false.
bool columnSpan(const ListData* d, int column, int& left, int& right) {
  // Starts left of the client by the scrolled amount and adds up widths in display order, since a
  // column's index doesn't tell where it stands on screen.
  int x = -d->scrollX;
  for (int index : d->order) {
    const int w = d->columns[static_cast<size_t>(index)].width;
    if (index == column) {
      left = x;
      right = x + w;
      return true;
    }
    x += w;
  }
  return false;
}

// Plain arithmetic with no check of the row, so a row above the top gets a negative offset and one
// past the end the slot it would fill; the script's "below" relies on that. With a 24-pixel
// header, 20-pixel rows and top 3, row 5 spans 64 to 84.
RECT rowBounds(WindowState* s, ListData* d, int row) {
  const int h = rowHeight(s, d);
  const int top = headerHeight(s) + (row - d->top) * h;
  return RECT{-d->scrollX, top, -d->scrollX + totalWidth(d), top + h};
}

// The row must exist, as its indent is read. Each indent step is one icon wide: indent 2 with
// 16-pixel icons puts the icon at 32 to 48 from the column's left edge. Without small images the
// rectangle has no width and the indent moves nothing.
RECT iconRect(WindowState* s, ListData* d, int row) {
  RECT r = rowBounds(s, d, row);
  int left = 0;
  int right = 0;
  // Column 0 may have been moved away from the left, so its edge comes from the display order and
  // not from the row.
  if (columnSpan(d, 0, left, right)) r.left = left;
  r.left += d->rows[static_cast<size_t>(row)].indent * smallImageWidth(d);
  r.right = r.left + smallImageWidth(d);
  return r;
}

RECT labelRect(WindowState* s, ListData* d, int row) {
  RECT r = rowBounds(s, d, row);
  int left = 0;
  int right = 0;
  if (columnSpan(d, 0, left, right)) r.right = right;
  r.left = iconRect(s, d, row).right;
  // A deep indent can push the icon past the column's right edge; the label then becomes empty
  // instead of inverted.
  if (r.right < r.left) r.right = r.left;
  return r;
}

// The code matters only for sub-item 0, where the icon, the label and the whole row differ; other
// sub-items give their column's full width whatever the code. On false, r is left as it was.
bool cellRect(WindowState* s, ListData* d, int row, int subItem, int code, RECT& r) {
  if (row < 0 || row >= static_cast<int>(d->rows.size())) return false;
  if (subItem == 0) {
    switch (code) {
      case LVIR_ICON: r = iconRect(s, d, row); return true;
      case LVIR_LABEL: r = labelRect(s, d, row); return true;
      default: r = rowBounds(s, d, row); return true;
    }
  }
  // Columns are looked up by their subItem, which need not equal their index; if two share one,
  // the later column is used.
  int index = -1;
  for (size_t i = 0; i < d->columns.size(); ++i)
    if (d->columns[i].subItem == subItem) index = static_cast<int>(i);
  int left = 0;
  int right = 0;
  if (index < 0 || !columnSpan(d, index, left, right)) return false;
  r = rowBounds(s, d, row);
  r.left = left;
  r.right = right;
  return true;
}



// Settles the vertical position first, then walks the columns. A row is reported only when the
// point lies on a column too; otherwise row and subItem stay -1 and the flags tell where the point
// fell.
Hit hitTest(WindowState* s, ListData* d, POINT p) {
  Hit hit;
  const RECT client = pwui::clientRect(s);
  const int header = headerHeight(s);
  if (p.y < header) {
    hit.flags = p.y < 0 ? LVHT_ABOVE : LVHT_NOWHERE;
    return hit;
  }
  if (p.y >= client.bottom) {
    hit.flags = LVHT_BELOW;
    return hit;
  }
  // With top 3, a 24-pixel header and 20-pixel rows, y = 70 gives 3 + 46 / 20 = row 5.
  const int row = d->top + (p.y - header) / rowHeight(s, d);
  if (row >= static_cast<int>(d->rows.size())) return hit;
  int x = -d->scrollX;
  for (int index : d->order) {
    const int w = d->columns[static_cast<size_t>(index)].width;
    if (p.x >= x && p.x < x + w) {
      hit.row = row;
      hit.subItem = d->columns[static_cast<size_t>(index)].subItem;
      hit.flags = LVHT_ONITEMLABEL;
      // Only a list with small images tells the parts of column 0 apart; without them the whole
      // cell counts as label.
      if (hit.subItem == 0 && d->images[LVSIL_SMALL]) {
        const RECT icon = iconRect(s, d, row);
        // The indent space before the icon is reported as the state icon.
        if (p.x < icon.left) hit.flags = LVHT_ONITEMSTATEICON;
        else if (p.x < icon.right) hit.flags = LVHT_ONITEMICON;
      }
      return hit;
    }
    x += w;
  }
  // The point is level with a row but beside the columns, so the row stays -1.
  hit.flags = p.x < 0 ? LVHT_TOLEFT : LVHT_TORIGHT;
  return hit;
}

// The header must be the first part of the notification's struct, as the parent gets only its
// address and reads the rest through it. Without a parent the answer is 0, which lets a state
// change or a label edit go ahead but does not accept an edited text.
LRESULT notify(WindowState* s, NMHDR& header, UINT code) {
  header.hwndFrom = pwui::handleOf(s);
  header.idFrom = static_cast<UINT_PTR>(s->id);
  header.code = code;
  if (!s->parent) return 0;
  return pwui::send(s->parent, WM_NOTIFY, static_cast<WPARAM>(s->id), reinterpret_cast<LPARAM>(&header));
}

// One row's state, told before and after.
void changeOne(WindowState* s, ListData* d, int row, UINT state, UINT mask) {
  if (row < 0 || row >= static_cast<int>(d->rows.size())) return;
  const UINT old = d->rows[static_cast<size_t>(row)].state;
  // Only bits in the mask change: a focused and selected row (3) with state 0 and mask
  // LVIS_SELECTED (2) becomes 1, still focused.
  const UINT wanted = (old & ~mask) | (state & mask);
  // A change that alters nothing sends nothing, so callers can sweep over all rows without
  // flooding the parent.
  if (wanted == old) return;
  NMLISTVIEW nm;
  nm.iItem = row;
  nm.uOldState = old;
  nm.uNewState = wanted;
  nm.uChanged = LVIF_STATE;
  nm.lParam = static_cast<LPARAM>(d->rows[static_cast<size_t>(row)].data);
  // A nonzero answer refuses the change, before this row or the others have been touched.
  if (notify(s, nm.hdr, LVN_ITEMCHANGING) != 0) return;
  // The parent's handler may have closed the list or removed rows, so both are checked again
  // before going on.
  if (!stateOf(pwui::handleOf(s)) || row >= static_cast<int>(d->rows.size())) return;
  // One row has the focus; a single-selection list one selected row.
  if ((wanted & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
    for (int i = 0; i < static_cast<int>(d->rows.size()); ++i)
      if (i != row) changeOne(s, d, i, 0, LVIS_FOCUSED);
  // The nested calls only clear bits, so they don't enter these two branches themselves. The other
  // rows' notifications thus come between this row's before and after.
  if ((wanted & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (s->style & LVS_SINGLESEL))
    for (int i = 0; i < static_cast<int>(d->rows.size()); ++i)
      if (i != row) changeOne(s, d, i, 0, LVIS_SELECTED);
  // Clearing the other rows ran the parent's handlers again, and these can shorten the list.
  if (row >= static_cast<int>(d->rows.size())) return;
  // Worked out from the row's present state and not from wanted, so bits that a handler changed
  // meanwhile outside the mask survive.
  d->rows[static_cast<size_t>(row)].state = (d->rows[static_cast<size_t>(row)].state & ~mask) | (state & mask);
  pwui::invalidate(s, true);
  nm.uNewState = d->rows[static_cast<size_t>(row)].state;
  notify(s, nm.hdr, LVN_ITEMCHANGED);
}

void changeState(WindowState* s, ListData* d, int row, UINT state, UINT mask) {
  if (row >= 0) {
    changeOne(s, d, row, state, mask);
    return;
  }
  // The count is read anew on each pass because handlers may remove rows while the loop runs.
  for (int i = 0; i < static_cast<int>(d->rows.size()); ++i) changeOne(s, d, i, state, mask);
}

// Scrolls as little as possible. A row above the view becomes the top one; a row below it becomes
// the last whole one: with 9 rows a page, row 12 moves top to 4, showing 4 to 12. True means the
// row exists, not that the list moved.
bool ensureVisible(WindowState* s, ListData* d, int row, bool partialOk) {
  if (row < 0 || row >= static_cast<int>(d->rows.size())) return false;
  // With a page of 0 the sum below would put top one past the wanted row.
  const int page = std::max(1, perPage(s, d));
  const int h = rowHeight(s, d);
  const RECT client = pwui::clientRect(s);
  // Only the row right after the full page can be cut off by the bottom edge, and only if some
  // pixels are left there.
  const bool partlyShown = row == d->top + page && headerHeight(s) + page * h < client.bottom;
  if (row < d->top)
    d->top = row;
  else if (row >= d->top + page && !(partialOk && partlyShown))
    d->top = row - page + 1;
  pwui::invalidate(s, true);
  return true;
}

// Out-of-range positions are pulled to the nearest end, so callers need not check theirs: 30 rows
// at 9 a page allow top 0 to 21, and a request for 25 gives 21. Columns that fit in the client
// keep scrollX at 0.
void scrollTo(WindowState* s, ListData* d, int top, int x) {
  const int page = std::max(1, perPage(s, d));
  const int maxTop = std::max(0, static_cast<int>(d->rows.size()) - page);
  const int maxX = std::max(0, totalWidth(d) - pwui::clientRect(s).right);
  d->top = std::clamp(top, 0, maxTop);
  d->scrollX = std::clamp(x, 0, maxX);
  pwui::invalidate(s, true);
}

// A user's selection of one row: the others lose theirs, the row gets the focus.
void selectOnly(WindowState* s, ListData* d, int row) {
  for (int i = 0; i < static_cast<int>(d->rows.size()); ++i)
    if (i != row) changeOne(s, d, i, 0, LVIS_SELECTED);
  // Both bits go in one call so that the parent hears of one change for the row; changeOne takes
  // the focus from its former row.
  changeOne(s, d, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  d->mark = row;
}

UINT keyFlags() {
  UINT flags = 0;
  // GetKeyState sets the top bit while a key is down, which makes its short result negative.
  if (GetKeyState(VK_CONTROL) < 0) flags |= LVKF_CONTROL;
  if (GetKeyState(VK_SHIFT) < 0) flags |= LVKF_SHIFT;
  return flags;
}

void sendActivate(WindowState* s, UINT code, const Hit& hit, POINT p) {
  NMITEMACTIVATE nm;
  nm.iItem = hit.row;
  // A click off the rows is told with iItem -1 but sub-item 0.
  nm.iSubItem = hit.subItem < 0 ? 0 : hit.subItem;
  nm.ptAction = p;
  nm.uKeyFlags = keyFlags();
  notify(s, nm.hdr, code);
}

int focusedRow(const ListData* d) {
  for (size_t i = 0; i < d->rows.size(); ++i)
    if (d->rows[i].state & LVIS_FOCUSED) return static_cast<int>(i);
  return -1;
}

// The list's own label edit: ends on Return, Escape or the loss of the focus.
class LabelEdit : public CEdit {
 public:
  LabelEdit(HWND list, int row) : m_list(list), m_row(row) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Keeps the dialog from taking Return and Escape for its own buttons, so that they arrive
    // below as WM_CHAR.
    if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    if (message == WM_CHAR && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
      // The key only records the outcome and gives the focus back; the WM_KILLFOCUS this causes
      // does the finishing, so all endings share one path.
      m_cancelled = wParam == VK_ESCAPE;
      ::SetFocus(m_list);
      return 0;
    }
    // The base class must see the message first: finish() destroys the window, which deletes this
    // object, so after it only the local r may be used.
    const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
    if (message == WM_KILLFOCUS) finish();
    return r;
  }
  // The object owns itself once its window exists, and goes with it.
  void PostNcDestroy() override { delete this; }

 private:
  void finish() {
    // Destroying the window or a handler's own focus change can bring another WM_KILLFOCUS; the
    // flag lets the parent be asked once.
    if (m_done) return;
    m_done = true;
    CString text;
    GetWindowText(text);
    WindowState* s = stateOf(m_list);
    ListData* d = listOf(m_list);
    if (s && d) {
      NMLVDISPINFO info;
      info.item.mask = LVIF_TEXT;
      info.item.iItem = m_row;
      // A null text tells the parent that the edit was cancelled.
      info.item.pszText = m_cancelled ? nullptr : const_cast<LPWSTR>(text.GetString());
      info.item.cchTextMax = text.GetLength();
      if (m_row >= 0 && m_row < static_cast<int>(d->rows.size()))
        info.item.lParam = static_cast<LPARAM>(d->rows[static_cast<size_t>(m_row)].data);
      const LRESULT keep = notify(s, info.hdr, LVN_ENDLABELEDIT);
      d = listOf(m_list);
      // The new text is stored only if the parent answers nonzero and the row is still there; an
      // edit whose parent answers 0 leaves the cell as it was.
      if (d && !m_cancelled && keep && m_row >= 0 && m_row < static_cast<int>(d->rows.size())) {
        d->rows[static_cast<size_t>(m_row)].cells[0] = text.str();
        pwui::invalidate(stateOf(m_list), true);
      }
      if (d) d->labelEdit = nullptr;
    }
    DestroyWindow();
  }

  HWND m_list;
  int m_row;
  bool m_cancelled = false;
  bool m_done = false;
};

CEdit* beginLabelEdit(WindowState* s, ListData* d, int row) {
  if (!(s->style & LVS_EDITLABELS) || row < 0 || row >= static_cast<int>(d->rows.size())) return nullptr;
  if (stateOf(d->labelEdit)) pwui::setFocus(s);  // ends the open edit
  // Must come before labelRect below, whose result depends on the scroll position.
  ensureVisible(s, d, row, false);
  NMLVDISPINFO info;
  info.item.mask = LVIF_TEXT | LVIF_PARAM;
  info.item.iItem = row;
  // A copy, so a handler that writes through pszText doesn't alter the row.
  std::wstring text = d->rows[static_cast<size_t>(row)].cells[0];
  info.item.pszText = text.data();
  info.item.lParam = static_cast<LPARAM>(d->rows[static_cast<size_t>(row)].data);
  // Here a nonzero answer forbids the edit, the reverse of LVN_ENDLABELEDIT.
  if (notify(s, info.hdr, LVN_BEGINLABELEDIT) != 0) return nullptr;
  if (!stateOf(pwui::handleOf(s)) || row >= static_cast<int>(d->rows.size())) return nullptr;
  auto* edit = new LabelEdit(pwui::handleOf(s), row);
  CWnd* list = CWnd::FromHandle(pwui::handleOf(s));
  if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, labelRect(s, d, row), list, kLabelEditId)) {
    delete edit;
    return nullptr;
  }
  // Reads the cell again instead of using the copy, so a text changed by the handler is the one
  // edited.
  edit->SetWindowText(d->rows[static_cast<size_t>(row)].cells[0].c_str());
  edit->SetSel(0, -1);
  d->labelEdit = edit->m_hWnd;
  edit->SetFocus();
  return edit;
}

// Drawing is left to the parent, one WM_DRAWITEM per row in view; a list that isn't owner-drawn,
// or has redraw off, returns here and keeps the former drawn lines.
void paintRows(WindowState* s, ListData* d, HDC dc) {
  if (!(s->style & LVS_OWNERDRAWFIXED) || !d->redraw || !s->parent) return;
  // The rows' part of the paint's record.
  const size_t before = pwui::recordedLines(dc).size();
  // One row more than the whole ones, for the row cut off at the bottom.
  const int last = std::min(static_cast<int>(d->rows.size()), d->top + perPage(s, d) + 1);
  for (int row = d->top; row < last; ++row) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_LISTVIEW;
    dis.CtlID = static_cast<UINT>(s->id);
    dis.itemID = static_cast<UINT>(row);
    dis.itemAction = ODA_DRAWENTIRE;
    const UINT state = d->rows[static_cast<size_t>(row)].state;
    // A row keeps LVIS_FOCUSED while the focus is elsewhere, but is drawn focused only while the
    // list has it.
    dis.itemState = ((state & LVIS_SELECTED) ? ODS_SELECTED : 0) |
                    ((state & LVIS_FOCUSED) && pwui::focus() == s ? ODS_FOCUS : 0);
    dis.hwndItem = pwui::handleOf(s);
    dis.hDC = dc;
    dis.rcItem = rowBounds(s, d, row);
    dis.itemData = d->rows[static_cast<size_t>(row)].data;
    pwui::send(s->parent, WM_DRAWITEM, static_cast<WPARAM>(s->id), reinterpret_cast<LPARAM>(&dis));
    if (!stateOf(pwui::handleOf(s))) return;
  }
  const std::vector<std::wstring>& lines = pwui::recordedLines(dc);
  // Keeps just the lines the rows added: 5 before and 12 after leave the last 7. The min guards
  // against a record that became shorter meanwhile.
  d->drawn.assign(lines.begin() + static_cast<std::ptrdiff_t>(std::min(before, lines.size())), lines.end());
}

// The parent hears of the key first, even in an empty list. Moves go through selectOnly, so they
// replace the selection whether or not Shift or Ctrl is held. With no focused row, current is -1
// and Down lands on row 0.
void keyDown(WindowState* s, ListData* d, UINT key) {
  NMLVKEYDOWN nm;
  nm.wVKey = static_cast<WORD>(key);
  notify(s, nm.hdr, LVN_KEYDOWN);
  if (!stateOf(pwui::handleOf(s))) return;
  const int count = static_cast<int>(d->rows.size());
  if (count == 0) return;
  const int current = focusedRow(d);
  int next = current;
  switch (key) {
    case VK_UP: next = std::max(0, current - 1); break;
    case VK_DOWN: next = std::min(count - 1, current + 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    // A page step is one less than the page, so with 9 rows shown it moves 8 and one row stays in
    // view as a link.
    case VK_PRIOR: next = std::max(0, current - std::max(1, perPage(s, d) - 1)); break;
    case VK_NEXT: next = std::min(count - 1, current + std::max(1, perPage(s, d) - 1)); break;
    case VK_F2:
      if (current >= 0) beginLabelEdit(s, d, current);
      return;
    default: return;
  }
  if (next < 0) next = 0;
  selectOnly(s, d, next);
  ensureVisible(s, d, next, false);
}

// The whole text must be a number: "-5" passes, while "", "+5", "12a" and values too large for an
// int fail. After a failure value may still have been written, as "12a" stores 12, so callers must
// go by the result.
bool parseInt(const std::wstring& text, int& value) {
  const std::string narrow = WideToAnsi(text);
  const auto r = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  return !narrow.empty() && r.ec == std::errc() && r.ptr == narrow.data() + narrow.size();
}

// Keeps a cell on one transcript line: a line feed becomes a backslash and an n, and carriage
// returns are dropped.
std::wstring shown(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\n') out += L"\\n";
    else if (c != L'\r') out += c;
  }
  return out;
}

// Connects the list to the window layer. Messages go through handle(), and most script verbs are
// turned into those same messages, so a scripted click takes the path of a real one. The object
// has no state of its own; all of it lives in each window's ListData.
class ListKind : public pwui::ControlKind {
 public:
  std::wstring_view className() const override { return L"SysListView32"; }
  std::wstring kindName(const WindowState*) const override { return L"list view"; }
  std::unique_ptr<ControlData> makeData() const override { return std::make_unique<ListData>(); }
  std::unique_ptr<CWnd> makeWrapper() const override { return std::make_unique<CListCtrl>(); }
  void tellFocus(WindowState* s, bool gained) const override {
    NMHDR nm;
    notify(s, nm, gained ? NM_SETFOCUS : NM_KILLFOCUS);
  }
  UINT ctlColorMessage() const override { return WM_CTLCOLOREDIT; }

  // True means the message was dealt with and result holds any answer; false leaves it to the
  // caller. The point is taken from lParam up front but means something only for mouse messages.
  bool handle(WindowState* s, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const override {
    ListData* d = pwui::dataOf<ListData>(s);
    if (!d) return false;
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
      case WM_LBUTTONDOWN: {
        // The click takes effect when the button goes up: a handler that runs before
        // the default handling of the press sees the row as it was.
        if (pwui::focus() != s) pwui::setFocus(s);
        if (!stateOf(pwui::handleOf(s))) return true;
        const Hit hit = hitTest(s, d, p);
        d->press = Press{true, hit, p, false};
        if (hit.row >= 0) {
          const UINT before = d->rows[static_cast<size_t>(hit.row)].state;
          // Noted before the release changes the state: only a click on a row that was already
          // selected and focused may open the label edit.
          d->press.again = (before & LVIS_FOCUSED) && (before & LVIS_SELECTED);
        }
        return true;
      }
      case WM_LBUTTONUP: {
        // A release without a press does nothing, such as the second one of a double click.
        if (!d->press.pending) return true;
        // Copied and cleared before any notification goes out, so a handler that causes another
        // release can't run the click twice.
        const Press press = d->press;
        d->press.pending = false;
        // Covers a press off the rows and also rows removed between press and release; both clear
        // the selection.
        if (press.hit.row < 0 || press.hit.row >= static_cast<int>(d->rows.size())) {
          changeState(s, d, -1, 0, LVIS_SELECTED);
          sendActivate(s, NM_CLICK, Hit{}, press.at);
          return true;
        }
        selectOnly(s, d, press.hit.row);
        sendActivate(s, NM_CLICK, press.hit, press.at);
        // The NM_CLICK handler may have closed the list or moved the focus, and then no edit
        // opens.
        if (press.again && press.hit.subItem == 0 && press.hit.flags == LVHT_ONITEMLABEL &&
            stateOf(pwui::handleOf(s)) && pwui::focus() == s)
          beginLabelEdit(s, d, press.hit.row);
        return true;
      }
      case WM_LBUTTONDBLCLK:
        sendActivate(s, NM_DBLCLK, hitTest(s, d, p), p);
        return true;
      case WM_RBUTTONDOWN: {
        if (pwui::focus() != s) pwui::setFocus(s);
        if (!stateOf(pwui::handleOf(s))) return true;
        const Hit hit = hitTest(s, d, p);
        // A right click on a selected row keeps the whole selection, so a menu can act on several
        // rows.
        if (hit.row >= 0 && !(d->rows[static_cast<size_t>(hit.row)].state & LVIS_SELECTED)) selectOnly(s, d, hit.row);
        NMITEMACTIVATE nm;
        nm.iItem = hit.row;
        nm.iSubItem = hit.subItem < 0 ? 0 : hit.subItem;
        nm.ptAction = p;
        // A nonzero answer means the parent has dealt with the click, and no WM_CONTEXTMENU
        // follows.
        if (notify(s, nm.hdr, NM_RCLICK) == 0 && stateOf(pwui::handleOf(s))) {
          const POINT o = pwui::clientOrigin(s);
          // WM_CONTEXTMENU carries screen coordinates, hence the client's origin is added.
          pwui::send(s, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pwui::handleOf(s)), MAKELPARAM(o.x + p.x, o.y + p.y));
        }
        return true;
      }
      case WM_KEYDOWN: keyDown(s, d, static_cast<UINT>(wParam)); return true;
      case WM_GETDLGCODE: result = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
      case WM_VSCROLL:
      case WM_HSCROLL: {
        const bool vertical = message == WM_VSCROLL;
        int position = vertical ? d->top : d->scrollX;
        // Vertical positions count rows, horizontal ones pixels, so a line step is one row or one
        // average character.
        const int step = vertical ? 1 : metricsOf(s).tmAveCharWidth;
        switch (LOWORD(wParam)) {
          case kScrollLineUp: position -= step; break;
          case kScrollLineDown: position += step; break;
          case kScrollThumb: position = HIWORD(wParam); break;
          default: return true;
        }
        if (vertical) scrollTo(s, d, position, d->scrollX);
        else scrollTo(s, d, d->top, position);
        return true;
      }
      case WM_SETREDRAW:
        d->redraw = wParam != 0;
        if (d->redraw) pwui::invalidate(s, true);
        return true;
      case WM_PAINT:
        paintRows(s, d, reinterpret_cast<HDC>(wParam));
        return true;
      default: return false;
    }
  }

  // A verb that isn't the list's clears handled; otherwise false comes with the reason in refusal.
  // True can also mean that a handler closed the list on the way.
  bool scriptAction(WindowState* s, const std::wstring& verb, const std::wstring& argument, std::wstring& refusal,
                    bool& handled) const override {
    ListData* d = pwui::dataOf<ListData>(s);
    handled = true;
    std::vector<std::wstring> words;
    for (size_t pos = 0; pos < argument.size();) {
      while (pos < argument.size() && argument[pos] == L' ') ++pos;
      const size_t start = pos;
      // A row given by its text may hold blanks when quoted.
      if (pos < argument.size() && argument[pos] == L'"') {
        const size_t end = argument.find(L'"', pos + 1);
        // A quote left open takes the rest of the argument as one word.
        words.push_back(argument.substr(pos + 1, end == std::wstring::npos ? std::wstring::npos : end - pos - 1));
        pos = end == std::wstring::npos ? argument.size() : end + 1;
        continue;
      }
      while (pos < argument.size() && argument[pos] != L' ') ++pos;
      if (pos > start) words.push_back(argument.substr(start, pos - start));
    }
    const std::wstring who = L"control " + std::to_wstring(s->id) + L" (list view)";
    const bool mouse = verb == L"click" || verb == L"dblclick" || verb == L"rclick";
    if (!mouse && verb != L"select" && verb != L"unselect" && verb != L"drag" && verb != L"scroll") {
      handled = false;
      return false;
    }
    if (verb == L"scroll") {
      int dx = 0;
      int dy = 0;
      if (words.size() != 2 || !parseInt(words[0], dx) || !parseInt(words[1], dy)) {
        refusal = L"dlg scroll takes the pixels to scroll across and down: dlg scroll ID dx dy";
        return false;
      }
      if (dy) {
        // The division drops the remainder: with 20-pixel rows, 50 pixels move 2 rows and 15 move
        // none.
        const int rows = dy / rowHeight(s, d);
        // The thumb position travels in an unsigned 16-bit half, where a negative number would
        // arrive as a large one; hence the floor at 0.
        pwui::send(s, WM_VSCROLL, MAKEWPARAM(kScrollThumb, std::max(0, d->top + rows)), 0);
      }
      if (dx && stateOf(pwui::handleOf(s)))
        pwui::send(s, WM_HSCROLL, MAKEWPARAM(kScrollThumb, std::max(0, d->scrollX + dx)), 0);
      return true;
    }
    if (words.empty()) {
      refusal = L"dlg " + verb + L" names a row of " + who + L": #n or its text";
      return false;
    }
    const bool below = mouse && words[0] == L"below";
    // "@x,y": a point in the list's client pixels (an expand box, an icon).
    const bool atPoint = mouse && words[0].size() > 1 && words[0][0] == L'@';
    int row = -1;
    if (verb == L"unselect" && words[0] == L"#all") {
      changeState(s, d, -1, 0, LVIS_SELECTED);
      return true;
    }
    POINT given{};
    if (atPoint) {
      const size_t comma = words[0].find(L',');
      int x = 0;
      int y = 0;
      // For "@12,34" the comma is at 3, so the parts are the two characters from 1 and everything
      // from 4.
      if (comma == std::wstring::npos || !parseInt(words[0].substr(1, comma - 1), x) ||
          !parseInt(words[0].substr(comma + 1), y)) {
        refusal = L"dlg " + verb + L" takes a point as @x,y in pixels, not: " + words[0];
        return false;
      }
      given = POINT{x, y};
    } else if (!below) {
      row = rowIndex(d, words[0]);
      if (row < 0) {
        refusal = who + L" has no row " + words[0] + L" (it has " + std::to_wstring(d->rows.size()) + L")";
        return false;
      }
    }
    if (verb == L"select" || verb == L"unselect") {
      if (pwui::focus() != s) pwui::setFocus(s);
      if (!stateOf(pwui::handleOf(s))) return true;
      if (verb == L"unselect") {
        // Only the selection goes; the row keeps the focus.
        changeOne(s, d, row, 0, LVIS_SELECTED);
        return true;
      }
      selectOnly(s, d, row);
      ensureVisible(s, d, row, false);
      return true;
    }
    if (verb == L"drag") {
      NMLISTVIEW nm;
      nm.iItem = row;
      const RECT r = rowBounds(s, d, row);
      nm.ptAction = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      nm.lParam = static_cast<LPARAM>(d->rows[static_cast<size_t>(row)].data);
      // Sends the notification alone, without mouse messages, so no click or selection goes with
      // it.
      notify(s, nm.hdr, LVN_BEGINDRAG);
      return true;
    }
    int subItem = 0;
    if (words.size() > 1 && !parseInt(words[1], subItem)) {
      refusal = L"dlg " + verb + L" takes a row and a column number: " + argument;
      return false;
    }
    POINT p = given;
    if (atPoint) {
      const RECT client = pwui::clientRect(s);
      if (!PtInRect(&client, p)) {
        refusal = L"the point " + words[0].substr(1) + L" is outside " + who;
        return false;
      }
    } else if (below) {
      const int count = static_cast<int>(d->rows.size());
      // Asks for the slot just past the last row: 5 unscrolled rows of 20 under a 24-pixel header
      // put it at 124, and the click at y = 125.
      const RECT last = rowBounds(s, d, std::max(count, d->top));
      p = POINT{std::max(1, last.left + 1), last.top + 1};
      if (p.y >= pwui::clientRect(s).bottom) {
        refusal = who + L" has no empty area below its rows";
        return false;
      }
    } else {
      // Scrolled first, because the cell's rectangle is worked out from the new top.
      ensureVisible(s, d, row, false);
      RECT r{};
      // The label part is used for column 0, so that the click doesn't land on the icon.
      if (!cellRect(s, d, row, subItem, subItem == 0 ? LVIR_LABEL : LVIR_BOUNDS, r)) {
        refusal = who + L" has no column " + std::to_wstring(subItem);
        return false;
      }
      const RECT client = pwui::clientRect(s);
      // Clipped before taking the middle, so the point is in view: a column from -30 to 50 is
      // clicked at x = 25, not 10.
      r.left = std::max(r.left, client.left);
      r.right = std::min(r.right, client.right);
      if (r.right <= r.left) {
        refusal = L"column " + std::to_wstring(subItem) + L" of " + who + L" is scrolled out of view";
        return false;
      }
      p = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    const LPARAM at = MAKELPARAM(p.x, p.y);
    // Taken before the first message, since a handler may close the list and the handle is what
    // the checks between messages need.
    HWND h = pwui::handleOf(s);
    if (verb == L"rclick") {
      pwui::send(s, WM_RBUTTONDOWN, kMouseRight, at);
      if (stateOf(h)) pwui::send(s, WM_RBUTTONUP, 0, at);
      return true;
    }
    pwui::send(s, WM_LBUTTONDOWN, kMouseLeft, at);
    if (stateOf(h)) pwui::send(s, WM_LBUTTONUP, 0, at);
    if (verb == L"dblclick") {
      if (stateOf(h)) pwui::send(s, WM_LBUTTONDBLCLK, kMouseLeft, at);
      if (stateOf(h)) pwui::send(s, WM_LBUTTONUP, 0, at);
    }
    return true;
  }

  std::wstring description(const WindowState* s) const override {
    const ListData* d = pwui::dataOf<ListData>(s);
    std::wstring line = L" [";
    for (size_t i = 0; i < d->order.size(); ++i)
      line += (i ? L" | " : L"") + shown(d->columns[static_cast<size_t>(d->order[i])].text);
    line += L"] " + std::to_wstring(d->rows.size()) + L" rows";
    if (s->style & LVS_EDITLABELS) line += L" [editable]";
    if (d->top > 0) line += L" [scrolled to #" + std::to_wstring(d->top) + L"]";
    for (size_t r = 0; r < d->rows.size() && r < kMaxRowsShown; ++r) {
      const Row& row = d->rows[r];
      line += L"\n    " + std::wstring((row.state & LVIS_SELECTED) ? L"*" : L" ") + L"#" + std::to_wstring(r);
      for (size_t i = 0; i < d->order.size(); ++i) {
        // A row may have fewer cells than there are columns; the missing ones are written as
        // blank.
        const size_t sub = static_cast<size_t>(d->columns[static_cast<size_t>(d->order[i])].subItem);
        line += (i ? L" | " : L" ") + shown(sub < row.cells.size() ? row.cells[sub] : std::wstring());
      }
    }
    if (d->rows.size() > kMaxRowsShown)
      line += L"\n    ... " + std::to_wstring(d->rows.size() - kMaxRowsShown) + L" more rows";
    return line;
  }

 private:
  // "#n" is a zero-based index, and out of range gives -1 without trying it as text. Anything
  // else, even "#abc", must equal the text of a row's first cell exactly; among duplicates the
  // first row wins.
  static int rowIndex(const ListData* d, const std::wstring& token) {
    int index = -1;
    if (token.size() > 1 && token[0] == L'#' && parseInt(token.substr(1), index))
      return index >= 0 && index < static_cast<int>(d->rows.size()) ? index : -1;
    for (size_t i = 0; i < d->rows.size(); ++i)
      if (!d->rows[i].cells.empty() && d->rows[i].cells[0] == token) return static_cast<int>(i);
    return -1;
  }
};

const pwui::ControlKindRegistration<ListKind> kListKind;

}  // namespace pwui::listview
