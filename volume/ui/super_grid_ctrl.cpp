/*
 * Shows a tree as the rows of a report list and draws those rows itself. The tree items own the
 * data through unique pointers; a row exists for an item whose ancestors are all open, and it
 * carries a raw pointer to that item. Operations that open, close, add or delete find positions
 * with rowOfItem, change the list and the tree, and finish with renumberRows, so the order of
 * steps inside them matters. Clicks and keys become toggles or in-place editors, and
 * storeEditedText puts a new text into both tree and list. Cells are addressed by column, but the
 * current column is remembered as a display position.
 */
#include "volume/ui/super_grid_ctrl.h"

#include <algorithm>

#include "common/ui/name_selection.h"
#include "mfc/wait_cursor.h"
#include "volume/ui/grid_cell_editors.h"
#include "win/system_metrics.h"

namespace vol {

namespace {

// shortenText works in a buffer of this many characters, terminator included.
constexpr int kShortenBuffer = 260;
constexpr wchar_t kEllipsis[] = L"...";
// Margins of the shortened texts: the tree column's and the other columns'.
constexpr int kTreeTextMargin = 4;
constexpr int kCellTextMargin = 12;
// Pixels the other columns' texts keep from each side of their cell.
constexpr int kCellTextInset = 6;
// Rows a dropped choice list has room for, the choice editor's own row included.
constexpr int kChoiceRows = 11;
// Pixels a choice is wider in the drop-down list than its text.
constexpr int kChoiceExtra = 6;
// Added once to the row height in MeasureItem, so it is shared between the space above and below
// the text.
constexpr int kRowExtra = 4;  // pixels of a row beyond a line of the list's font

constexpr COLORREF kLineColour = RGB(192, 192, 192);
constexpr COLORREF kBoxColour = RGB(198, 198, 198);

}  // namespace

BEGIN_MESSAGE_MAP(CSuperGridCtrl, CListCtrl)
  ON_WM_CREATE()
  ON_WM_LBUTTONDOWN()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_NOTIFY_REFLECT(NM_DBLCLK, OnDoubleClick)
  ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnListKey)
  ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
END_MESSAGE_MAP()

CSuperGridCtrl::CSuperGridCtrl()
    : m_linePen(PS_SOLID, 1, kLineColour),
      m_boxPen(PS_SOLID, 1, kBoxColour),
      m_glyphPen(PS_SOLID, 1, RGB(0, 0, 0)),
      m_boxBrush(RGB(255, 255, 255)) {}

CSuperGridCtrl::~CSuperGridCtrl() {
  // The rows point at the items: the window goes first.
  DestroyWindow();
  m_rootItems.clear();
  // The list was created with LVS_SHAREIMAGELISTS and does not destroy the images, so the grid
  // does it, after the window that used them is gone.
  m_imageList.DeleteImageList();
}

// The owner-draw style is what brings MeasureItem and DrawItem into play. The parent's font is
// taken over when it has one.
BOOL CSuperGridCtrl::create(const RECT& rect, CWnd* parent, UINT id) {
  if (!Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                  LVS_SHAREIMAGELISTS | LVS_OWNERDRAWFIXED,
              rect, parent, id))
    return FALSE;
  if (parent != nullptr && parent->GetFont() != nullptr) SetFont(parent->GetFont());
  return TRUE;
}

int CSuperGridCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CListCtrl::OnCreate(create) == -1) return -1;
  // Returning -1 makes the window's creation fail, so a grid without its images never appears.
  if (!m_imageList.Create(kRowImagesBitmap, 16, 1, kRowImagesMask)) return -1;
  SetImageList(&m_imageList, LVSIL_SMALL);
  // The drawing, the hit test of the box and the editor positions all compute from this size, so
  // it must be known before the first row is drawn.
  ImageList_GetIconSize(m_imageList, &m_imageWidth, &m_imageHeight);
  return 0;
}

std::unique_ptr<CItemInfo> CSuperGridCtrl::cloneRowData(const CItemInfo& info) const {
  (void)info;
  return nullptr;
}

int CSuperGridCtrl::rowImage(const CTreeItem* item) const {
  if (item == nullptr) return 0;
  // An image of -1 means the item has none of its own: 2 is then a row without children, 1 a
  // closed one and 0 an open one.
  if (item->data->image != -1) return item->data->image;
  if (item->children.empty()) return 2;
  return item->collapsed ? 1 : 0;
}

CString CSuperGridCtrl::cellText(const CTreeItem* item, int column) const {
  if (column == 0) return item->data->itemText;
  const size_t sub = static_cast<size_t>(column - 1);
  // An item may have fewer cells than the grid has columns; the rest read as empty.
  return column > 0 && sub < item->data->subItems.size() ? item->data->subItems[sub] : CString();
}

void CSuperGridCtrl::showRow(CTreeItem* item, int row) {
  LVITEM lv{};
  lv.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE | LVIF_INDENT;
  lv.iItem = row;
  lv.pszText = const_cast<LPWSTR>(item->data->itemText.GetString());
  // The row keeps the bare address, so an item must not be freed while its row exists.
  lv.lParam = reinterpret_cast<LPARAM>(item);
  lv.iImage = rowImage(item);
  // The list's indent puts the label where the grid draws the text: after the box and
  // the image of the row's level.
  lv.iIndent = item->indent;
  // Inserting moves the later rows down, so their stored row numbers are stale until the caller
  // runs renumberRows.
  InsertItem(&lv);
  for (size_t i = 0; i < item->data->subItems.size(); ++i)
    SetItemText(row, static_cast<int>(i + 1), item->data->subItems[i]);
}

void CSuperGridCtrl::refreshRow(CTreeItem* item) {
  const int row = rowOfItem(item);
  // A hidden item needs nothing here, because showRow reads its texts again when it appears.
  if (row < 0) return;
  SetItemText(row, 0, item->data->itemText);
  for (size_t i = 0; i < item->data->subItems.size(); ++i)
    SetItemText(row, static_cast<int>(i + 1), item->data->subItems[i]);
}

void CSuperGridCtrl::renumberRows() {
  // Every row is expected to carry an item, as showRow gives it one; the pointer is used without a
  // test.
  for (int r = 0; r < GetItemCount(); ++r) itemOfRow(r)->rowIndex = r;
}

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::insertRootItem(std::unique_ptr<CItemInfo> info) {
  auto item = std::make_unique<CTreeItem>();
  item->data = info ? std::move(info) : std::make_unique<CItemInfo>();
  CTreeItem* raw = item.get();
  m_rootItems.push_back(std::move(item));
  // A new root comes last in tree order, so its row goes after all the others.
  showRow(raw, GetItemCount());
  renumberRows();
  return raw;
}

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::insertItem(CTreeItem* parent, std::unique_ptr<CItemInfo> info, bool show) {
  if (parent == nullptr) return nullptr;
  auto item = std::make_unique<CTreeItem>();
  item->data = info ? std::move(info) : std::make_unique<CItemInfo>();
  item->parent = parent;
  item->indent = parent->indent + 1;
  CTreeItem* raw = item.get();
  parent->children.push_back(std::move(item));
  // Asked after the item has joined the tree, because rowOfItem finds it by walking there. The
  // answer is the place where the row has to be inserted.
  const int row = show ? rowOfItem(raw) : -1;
  if (row >= 0) {
    showRow(raw, row);
    renumberRows();
  } else {
    // Hidden: so is every other child, so that rows and tree stay together.
    collapseItem(parent);
  }
  return raw;
}

// Finds the row by counting shown items in tree order, without using the stored rowIndex. With an
// open root, a first child with two shown children, and a second child, the second child is at row
// 4. An item below a closed ancestor, or not in the tree, gives -1. The cost grows with the number
// of shown items.
int CSuperGridCtrl::rowOfItem(const CTreeItem* item) const {
  if (item == nullptr) return -1;
  for (const CTreeItem* p = item->parent; p != nullptr; p = p->parent)
    if (p->collapsed) return -1;
  int row = 0;
  // Tree order over the shown items.
  std::function<bool(const CTreeItem*)> walk = [&](const CTreeItem* at) {
    if (at == item) return true;
    ++row;
    // What lies below a closed item has no rows and must not be counted.
    if (at->collapsed) return false;
    for (const auto& c : at->children)
      if (walk(c.get())) return true;
    return false;
  };
  for (const auto& r : m_rootItems)
    if (walk(r.get())) return row;
  return -1;
}

// Opens one level and returns the row of the last child it showed. When there is nothing to open,
// the item's own row comes back, or -1 if it is hidden.
int CSuperGridCtrl::expandItem(CTreeItem* item) {
  int row = rowOfItem(item);
  if (item == nullptr || item->children.empty() || !item->collapsed || row < 0) return row;
  item->collapsed = 0;
  for (const auto& c : item->children) {
    // Children with children of their own start closed, since only their own rows are inserted
    // here. The flag is set before showRow, which chooses the image by it.
    c->collapsed = c->children.empty() ? 0 : 1;
    showRow(c.get(), ++row);
  }
  renumberRows();
  return row;
}

// Counts the rows an item occupies below its own. An open item with one closed child and one open
// child that shows two rows gives 1 + 3 = 4.
int CSuperGridCtrl::shownDescendants(const CTreeItem* item) {
  if (item->collapsed) return 0;
  int count = 0;
  for (const auto& c : item->children) count += 1 + shownDescendants(c.get());
  return count;
}

void CSuperGridCtrl::hideDescendants(CTreeItem* item) {
  // The descendants' rows follow the item's row without a gap, so they all go from
  // the one place after it.
  const int row = rowOfItem(item);
  // The count reads the collapsed flags, so the rows must go before the loop below changes those
  // flags.
  if (row >= 0)
    for (int n = shownDescendants(item); n > 0; --n) DeleteItem(row + 1);
  std::function<void(CTreeItem*)> hide = [&](CTreeItem* at) {
    for (const auto& c : at->children) {
      c->rowIndex = -1;
      // Closing an item also closes everything under it, so opening it again shows one level only.
      if (!c->children.empty()) c->collapsed = 1;
      hide(c.get());
    }
  };
  hide(item);
}

void CSuperGridCtrl::collapseItem(CTreeItem* item) {
  if (item == nullptr || item->children.empty()) return;
  hideDescendants(item);
  // Set only now: with the flag already set, hideDescendants would count no rows and leave them in
  // the list.
  item->collapsed = 1;
  renumberRows();
}

void CSuperGridCtrl::expandAll(CTreeItem* item) {
  if (item == nullptr) return;
  // The item opens before its children, because expandItem does nothing for an item that has no
  // row.
  expandItem(item);
  for (const auto& c : item->children) expandAll(c.get());
}

// Opens the levels between top and item so that the item gets a row. The top item itself is not
// opened, so the caller has to see to it that it is.
void CSuperGridCtrl::revealItem(CTreeItem* top, CTreeItem* item) {
  if (top == nullptr || item == nullptr) return;
  std::vector<CTreeItem*> chain;
  CTreeItem* at = item->parent;
  for (; at != nullptr && at != top; at = at->parent) chain.push_back(at);
  if (at != top) return;  // not below the top item
  // The chain was gathered from the item upwards and is opened from the top down, since a hidden
  // ancestor cannot be opened.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) expandItem(*it);
}

// Removes the item with its whole subtree and frees it, so pointers to the item or anything below
// it are dead afterwards. A hidden item has no row to delete and leaves the selection alone.
void CSuperGridCtrl::deleteRow(CTreeItem* item) {
  if (item == nullptr) return;
  const int row = rowOfItem(item);
  SetRedraw(FALSE);
  if (row >= 0) {
    // Closing first takes away the descendants' rows, so one row is left to delete. Rows must go
    // before the erase below, as they point into the subtree that it frees.
    collapseItem(item);
    DeleteItem(row);
  }
  auto& siblings = item->parent != nullptr ? item->parent->children : m_rootItems;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == item) {
      siblings.erase(it);
      break;
    }
  }
  renumberRows();
  if (row >= 1) {
    // The row that moved up is selected, or the one before it when the last was deleted: of rows 0
    // to 4, deleting 4 selects 3. Deleting row 0 selects nothing.
    const int next = row < GetItemCount() ? row : row - 1;
    SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  SetRedraw(TRUE);
}

int CSuperGridCtrl::selectedRow() const { return GetNextItem(-1, LVNI_SELECTED); }

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::itemOfRow(int row) const {
  // Callers pass -1 for no selection or no hit straight in and rely on getting null back.
  if (row < 0 || row >= GetItemCount()) return nullptr;
  return reinterpret_cast<CTreeItem*>(GetItemData(row));
}

// Stores without checking, so limits and number formats have to be applied before the call.
void CSuperGridCtrl::storeEditedText(CTreeItem* item, int column, const CString& text) {
  if (item == nullptr || column < 0) return;
  if (column == 0) {
    item->data->itemText = text;
  } else {
    auto& sub = item->data->subItems;
    // An item with one cell edited in column 3 grows to three cells, the middle one empty.
    if (sub.size() < static_cast<size_t>(column)) sub.resize(static_cast<size_t>(column));
    sub[static_cast<size_t>(column - 1)] = text;
  }
  const int row = rowOfItem(item);
  if (row >= 0) SetItemText(row, column, text);
}

// The item counts as well when it shows the text, so a caller asking about the others has to
// subtract it. Siblings without a choice list in that column are left out.
int CSuperGridCtrl::countSameChoice(const CTreeItem* item, int column, const CString& text) const {
  if (item == nullptr || item->parent == nullptr) return 0;
  int same = 0;
  for (const auto& s : item->parent->children)
    if (s->data->choiceLists.count(column - 1) != 0 && cellText(s.get(), column) == text) ++same;
  return same;
}

// ---------------------------------------------------------------- drawing

CString CSuperGridCtrl::shortenText(CDC* dc, const CString& text, int width, int margin) {
  // The fit is strict: with width 100 and margin 12, a text of 87 pixels stays whole and one of 88
  // is cut. DrawItem compares the result with the original to learn whether it was shortened.
  if (dc->GetTextExtent(text).cx + margin < width) return text;
  CString rest = text.Left(kShortenBuffer - 1);
  const int dots = dc->GetTextExtent(CString(kEllipsis)).cx;
  // One character stays in front of the dots, however narrow the cell is.
  while (rest.GetLength() > 1 && dots + dc->GetTextExtent(rest).cx + margin >= width)
    rest = rest.Left(rest.GetLength() - 1);
  return rest + kEllipsis;
}

// Gives the rectangle of the plus or minus box, used both to draw it and to test clicks, so the
// two cannot drift apart. An item without children gives an empty rectangle, which no point hits.
// With images 16 wide, indent 2 centres the box 24 pixels from the row's left edge, and it spans
// 19 to 30.
CRect CSuperGridCtrl::expandBox(int row) const {
  const CTreeItem* item = itemOfRow(row);
  CRect bounds;
  if (item == nullptr || item->children.empty() || !GetItemRect(row, &bounds, LVIR_BOUNDS)) return CRect();
  const int w = m_imageWidth / 2 + 3;
  const int h = m_imageHeight / 2 + 3;
  const int cx = bounds.left + item->indent * m_imageWidth - m_imageWidth / 2;
  const int cy = bounds.top + (bounds.Height() - m_imageHeight) / 2 + m_imageHeight / 2;
  return CRect(cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h);
}

void CSuperGridCtrl::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  CDC* dc = GetDC();
  if (dc == nullptr) return;
  CFont* font = GetFont();
  // The height has to come from the list's own font, so that font is selected for measuring and
  // the previous one put back before the DC is released.
  CFont* previous = font != nullptr ? dc->SelectObject(font) : nullptr;
  TEXTMETRIC metrics;
  dc->GetTextMetrics(&metrics);
  if (previous != nullptr) dc->SelectObject(previous);
  ReleaseDC(dc);
  // A font 16 pixels high without external leading gives rows of 20.
  measureItem->itemHeight = static_cast<UINT>(metrics.tmHeight + metrics.tmExternalLeading + kRowExtra);
}

void CSuperGridCtrl::drawTreeLines(CDC* dc, const CTreeItem* item, const CRect& row, int treeWidth) {
  const int iw = m_imageWidth;
  const int left = row.left;
  const int ym = row.top + (row.Height() - m_imageHeight) / 2 + iw / 2;
  // The line of a level runs half an image to the left of where that level's images start.
  auto levelX = [&](int k) { return left + k * iw - iw / 2; };
  // A level goes on through the row when an item of it follows below: its last item
  // is not the one in this row's line of ancestors.
  auto followed = [&](const CTreeItem* at) {
    const auto& siblings = at->parent != nullptr ? at->parent->children : m_rootItems;
    return !siblings.empty() && siblings.back().get() != at;
  };
  CPen* previous = dc->SelectObject(&m_linePen);
  const int g = item->indent;
  dc->MoveTo(levelX(g), row.top);
  // The last child's line stops at the middle of the row and forms a corner; with siblings below
  // it runs on to the next row.
  dc->LineTo(levelX(g), followed(item) ? row.bottom : ym);
  dc->MoveTo(levelX(g), ym);
  // Kept inside the tree column, so a narrow column does not get the line drawn across its
  // neighbour.
  dc->LineTo(std::min(left + g * iw, treeWidth), ym);
  for (const CTreeItem* a = item->parent; a != nullptr; a = a->parent) {
    // An ancestor that is the last of its siblings has no line left to continue here, so its level
    // stays blank.
    if (!followed(a)) continue;
    dc->MoveTo(levelX(a->indent), row.top);
    dc->LineTo(levelX(a->indent), row.bottom);
  }
  dc->SelectObject(previous);
}

void CSuperGridCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (GetImageList(LVSIL_SMALL) == nullptr || drawItem->itemAction != ODA_DRAWENTIRE) return;
  const int row = static_cast<int>(drawItem->itemID);
  CTreeItem* item = itemOfRow(row);
  if (item == nullptr) return;
  CDC* dc = CDC::FromHandle(drawItem->hDC);
  const CRect bounds(drawItem->rcItem);
  const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
  const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  const COLORREF foreground = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  const int iw = m_imageWidth;
  const int g = item->indent;
  const int left = bounds.left;
  const int treeWidth = GetColumnWidth(0);

  // The image; the list keeps it too.
  const int image = rowImage(item);
  LVITEM lv{};
  lv.mask = LVIF_IMAGE;
  lv.iItem = row;
  // Written back only when it differs, so that an unchanged row is not altered each time it is
  // drawn.
  if (GetItem(&lv) && lv.iImage != image) {
    lv.iImage = image;
    SetItem(&lv);
  }
  if (item->parent != nullptr) {
    const CPoint at(left + g * iw, bounds.top + (bounds.Height() - m_imageHeight) / 2);
    if (treeWidth - 2 < left + (g + 1) * iw) {
      // Only the part of the image inside the column is drawn. With a column 60 wide and the image
      // at 48, 60 - 2 - 48 leaves 10 of its pixels.
      const int fits = treeWidth - 2 - at.x;
      if (fits > 0) m_imageList.DrawEx(dc, image, at, CSize(fits, m_imageHeight), CLR_DEFAULT, CLR_DEFAULT, ILD_TRANSPARENT);
    } else {
      m_imageList.Draw(dc, image, at, ILD_TRANSPARENT);
    }
    drawTreeLines(dc, item, bounds, treeWidth);
  }

  if (!item->children.empty()) {
    const CRect box = expandBox(row);
    // The pen and brush found here are the ones restored at the end; later pen changes need not
    // keep what they replace.
    CPen* previousPen = dc->SelectObject(&m_boxPen);
    CBrush* previousBrush = dc->SelectObject(&m_boxBrush);
    dc->Rectangle(&box);
    dc->SelectObject(&m_glyphPen);
    const CPoint centre(left + g * iw - iw / 2, box.top + box.Height() / 2);
    dc->MoveTo(centre.x - 2, centre.y);
    // LineTo leaves out its end point, so the stroke covers five pixels, from -2 to +2 around the
    // centre. The upright stroke added for a closed item turns the minus into a plus.
    dc->LineTo(centre.x + 3, centre.y);
    if (item->collapsed) {
      dc->MoveTo(centre.x, centre.y - 2);
      dc->LineTo(centre.x, centre.y + 3);
    } else {
      // Down to the children's line.
      dc->SelectObject(&m_linePen);
      const int x = left + (g + 1) * iw - iw / 2;
      dc->MoveTo(x, bounds.top + (bounds.Height() - m_imageHeight) / 2 + m_imageHeight);
      dc->LineTo(x, bounds.bottom);
    }
    dc->SelectObject(previousBrush);
    dc->SelectObject(previousPen);
  }

  const int textStart =
      item->parent == nullptr ? left + iw + g : std::min(left + (g + 1) * iw + 2, treeWidth);
  // Filling starts to the right of the image and lines already drawn and comes before the texts,
  // which it would otherwise cover.
  dc->FillSolidRect(CRect(textStart, bounds.top, bounds.right, bounds.bottom), background);
  // -1 stands for no colour of its own. A row colour covers the tree column only, and there it
  // also covers the selection colour.
  if (item->data->rowColor != static_cast<COLORREF>(-1))
    dc->FillSolidRect(CRect(textStart, bounds.top, left + treeWidth, bounds.bottom), item->data->rowColor);

  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(foreground);
  CRect label;
  GetItemRect(row, &label, LVIR_LABEL);
  if (item->parent == nullptr)
    label.left -= iw + 2;
  else
    label.left += 2;
  label.right -= 2;
  dc->DrawText(shortenText(dc, item->data->itemText, label.Width(), kTreeTextMargin), &label,
               DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXTERNALLEADING);

  CRect clip;
  dc->GetClipBox(&clip);
  const int columns = GetHeaderCtrl()->GetItemCount();
  for (int c = 0; c < columns; ++c) {
    LVCOLUMN column{};
    column.mask = LVCF_SUBITEM | LVCF_FMT;
    // The tree column is already drawn, so only the others follow.
    if (!GetColumn(c, &column) || column.iSubItem == 0) continue;
    CRect cell;
    if (!GetSubItemRect(row, column.iSubItem, LVIR_BOUNDS, cell)) continue;
    CRect shown;
    // Cells outside the area being repainted are skipped, which saves measuring their texts.
    if (!shown.IntersectRect(&cell, &clip)) continue;
    const auto colour = item->data->cellColors.find(column.iSubItem - 1);
    if (colour != item->data->cellColors.end() && colour->second != static_cast<COLORREF>(-1))
      dc->FillSolidRect(&cell, colour->second);
    cell.DeflateRect(kCellTextInset, 0);
    const CString text = cellText(item, column.iSubItem);
    // A cell 100 wide is 88 wide after the inset, and the margin of 12 then leaves room for texts
    // of up to 75 pixels uncut.
    const CString drawn = shortenText(dc, text, cell.Width(), kCellTextMargin);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    // A shortened text starts at the left, where its beginning is read.
    if (drawn == text) {
      const int justify = column.fmt & LVCFMT_JUSTIFYMASK;
      if (justify == LVCFMT_RIGHT) format |= DT_RIGHT;
      else if (justify == LVCFMT_CENTER) format |= DT_CENTER;
    }
    dc->DrawText(drawn, &cell, format);
  }
}

// ---------------------------------------------------------------- mouse and keys

int CSuperGridCtrl::columnAt(int position) {
  const int columns = GetHeaderCtrl()->GetItemCount();
  if (position < 0 || position >= columns) return -1;
  std::vector<int> order(static_cast<size_t>(columns));
  if (!GetColumnOrderArray(order.data(), columns)) return -1;
  return order[static_cast<size_t>(position)];
}

void CSuperGridCtrl::scrollColumnIntoView(int position) {
  const int column = columnAt(position);
  if (column < 0 || GetItemCount() == 0) return;
  CRect first;
  if (!GetItemRect(GetTopIndex(), &first, LVIR_BOUNDS)) return;
  const int columns = GetHeaderCtrl()->GetItemCount();
  std::vector<int> order(static_cast<size_t>(columns));
  GetColumnOrderArray(order.data(), columns);
  // The left edge is negative when the list is scrolled, so x is a position in the visible area.
  // With widths 220 and 100 and a scroll of 150, the second column starts at 70, while the first
  // starts at -150 and is scrolled back by that amount.
  int x = first.left;
  for (int p = 0; p < position; ++p) x += GetColumnWidth(order[static_cast<size_t>(p)]);
  CRect client;
  GetClientRect(&client);
  if (x < 0 || x + GetColumnWidth(column) > client.right) Scroll(CSize(x, 0));
}

// Asks the matching can-function before the change and tells rowExpanded or rowCollapsed after it.
// The item is used again after that call, so the handler must not delete it.
void CSuperGridCtrl::toggleRow(CTreeItem* item, int row) {
  if (item->collapsed) {
    if (!canExpandRow(item)) return;
    expandItem(item);
    rowExpanded(item);
  } else {
    if (!canCollapseRow(item)) return;
    collapseItem(item);
    rowCollapsed(item);
  }
  RedrawItems(row, row);
  // Brings the last child into view, so that opening a row near the lower edge shows what was
  // opened.
  if (!item->collapsed && !item->children.empty()) EnsureVisible(rowOfItem(item->children.back().get()), FALSE);
}

// True means the click is used up, even if the toggle was refused. A row of -1 gives false, so
// callers may ask before testing the row.
bool CSuperGridCtrl::toggleOnSign(int row, CPoint point) {
  CTreeItem* item = itemOfRow(row);
  if (item == nullptr || item->children.empty() || !expandBox(row).PtInRect(point)) return false;
  toggleRow(item, row);
  return true;
}

void CSuperGridCtrl::OnLButtonDown(UINT flags, CPoint point) {
  (void)flags;
  if (GetFocus() != this) SetFocus();
  // Read before the selection changes: openCellEditor starts a text editor only on a click in a
  // row that was already selected.
  const int before = selectedRow();
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int row = SubItemHitTest(&hit);
  // The sign is tried before the lock is checked, so a locked row can still be opened and closed
  // by its box.
  if (!acceptClick() || toggleOnSign(row, point) || row < 0) return;
  CTreeItem* item = itemOfRow(row);
  if (item == nullptr || item->data->locked) return;
  m_currentColumn = -1;
  const int columns = GetHeaderCtrl()->GetItemCount();
  for (int p = 0; p < columns; ++p) {
    LVCOLUMN column{};
    column.mask = LVCF_SUBITEM;
    // The loop goes through display positions and keeps the one that shows the clicked cell,
    // because the arrow keys step by position.
    if (GetColumn(columnAt(p), &column) && column.iSubItem == hit.iSubItem) m_currentColumn = p;
  }
  // Scrolling comes before the editor opens, as the editor takes its place from where the cell is
  // then.
  scrollColumnIntoView(m_currentColumn);
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  openCellEditor(item, row, hit.iSubItem, before == row);
  RedrawItems(row, row);
}

void CSuperGridCtrl::OnDoubleClick(NMHDR* header, LRESULT* result) {
  const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
  *result = 0;
  SetFocus();
  if (!acceptClick()) return;
  LVHITTESTINFO hit{};
  hit.pt = activate->ptAction;
  const int row = SubItemHitTest(&hit);
  if (toggleOnSign(row, activate->ptAction) || row < 0) return;
  const int chosen = selectedRow();
  CTreeItem* item = itemOfRow(chosen);
  // Away from the sign, the double click acts on the selected row, whichever cell was hit.
  if (item != nullptr && !item->children.empty()) toggleRow(item, chosen);
}

void CSuperGridCtrl::OnBeginDrag(NMHDR* header, LRESULT* result) {
  // Rows are never moved: without a drag image nothing follows.
  *result = 0;
  makeDragImage(reinterpret_cast<NMLISTVIEW*>(header)->iItem);
}

void CSuperGridCtrl::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  // An open editor ends and reports its text before its cell moves away.
  SetFocus();
  CListCtrl::OnHScroll(code, position, bar);
}

void CSuperGridCtrl::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  // Ends an open editor first, for the same reason as in OnHScroll.
  SetFocus();
  CListCtrl::OnVScroll(code, position, bar);
}

// Each key asks its own can-function first. Unlike toggleRow, the keys do not call rowExpanded or
// rowCollapsed, so work that depends on those calls does not happen here.
void CSuperGridCtrl::OnListKey(NMHDR* header, LRESULT* result) {
  const auto* key = reinterpret_cast<NMLVKEYDOWN*>(header);
  *result = 0;
  const int row = selectedRow();
  CTreeItem* item = itemOfRow(row);
  if (item == nullptr) return;
  switch (key->wVKey) {
    case VK_DELETE:
      if (canDeleteRow(item)) deleteRow(item);
      break;
    case VK_MULTIPLY:
      if (canExpandAll(item)) {
        CWaitCursor wait;
        // Drawing is off while many rows are inserted; afterwards everything from the opened row
        // down is redrawn, since all of it may have moved.
        SetRedraw(FALSE);
        expandAll(item);
        SetRedraw(TRUE);
        RedrawItems(row, GetItemCount() - 1);
        EnsureVisible(GetItemCount() - 1, FALSE);
      }
      break;
    case VK_ADD:
      if (canExpandByKey(item)) expandItem(item);
      break;
    case VK_SUBTRACT:
      if (canCollapseByKey(item)) collapseItem(item);
      break;
    default: break;
  }
}

BOOL CSuperGridCtrl::PreTranslateMessage(MSG* message) {
  // Keys meant for an open editor carry that editor's window and pass through untouched.
  if (message->message != WM_KEYDOWN || message->hwnd != m_hWnd) return CListCtrl::PreTranslateMessage(message);
  const int columns = GetHeaderCtrl()->GetItemCount();
  switch (message->wParam) {
    case VK_LEFT:
    case VK_RIGHT: {
      // The position stops at both ends: with three columns, Right at position 2 stays at 2. From
      // -1, when no column is current, either key goes to 0.
      const int moved = message->wParam == VK_LEFT ? std::max(0, m_currentColumn - 1)
                                                   : std::min(columns - 1, m_currentColumn + 1);
      if (moved != m_currentColumn) {
        m_currentColumn = moved;
        scrollColumnIntoView(m_currentColumn);
        if (selectedRow() >= 0) RedrawItems(selectedRow(), selectedRow());
      }
      return TRUE;
    }
    case VK_RETURN: {
      // A true answer hands the key on to the normal processing instead of opening an editor.
      if (handleReturnKey()) return CListCtrl::PreTranslateMessage(message);
      const int row = selectedRow();
      CTreeItem* item = itemOfRow(row);
      const int column = columnAt(m_currentColumn);
      LVCOLUMN info{};
      info.mask = LVCF_SUBITEM | LVCF_FMT;
      // With no selected row or no current column the key is still swallowed.
      if (item == nullptr || column < 0 || !GetColumn(column, &info)) return TRUE;
      // Return edits the current cell as text, whatever its editor.
      const int subItem = info.iSubItem;
      auto* editor = new CListEditCtrl(row, subItem, cellText(item, subItem));
      bool opened = false;
      if (subItem == 0) {
        opened = editor->open(this, treeEditorRect(item, row), kCellEditorId);
      } else {
        CRect cell;
        GetSubItemRect(row, subItem, LVIR_LABEL, cell);
        const int justify = info.fmt & LVCFMT_JUSTIFYMASK;
        const DWORD align = justify == LVCFMT_RIGHT ? ES_RIGHT : justify == LVCFMT_CENTER ? ES_CENTER : ES_LEFT;
        opened = editor->open(this, cell, kReturnEditorId, align);
      }
      // An editor that did not open is deleted here; once open, it is no longer deleted by the
      // grid.
      if (!opened) delete editor;
      return TRUE;
    }
    default:
      return CListCtrl::PreTranslateMessage(message);
  }
}

// ---------------------------------------------------------------- editors

CRect CSuperGridCtrl::treeEditorRect(const CTreeItem* item, int row) const {
  CRect label;
  GetItemRect(row, &label, LVIR_LABEL);
  // The editor starts 5 pixels to the left of the drawn text in both cases: DrawItem shifts a
  // child's text by +2 and a root's by minus the image width and 2.
  label.left -= item->parent != nullptr ? 3 : m_imageWidth + 7;
  return label;
}

void CSuperGridCtrl::openCellEditor(CTreeItem* item, int row, int column, bool wasSelected) {
  const auto type = item->data->controlTypes.find(column - 1);
  // A column without an entry cannot be edited by clicking.
  if (type == item->data->controlTypes.end()) return;
  const CString text = cellText(item, column);
  switch (type->second) {
    case CItemInfo::CT_COMBO: {
      const auto list = item->data->choiceLists.find(column - 1);
      openChoiceEditor(row, column, list != item->data->choiceLists.end() ? list->second : std::vector<CString>{}, text);
      return;
    }
    case CItemInfo::CT_EDIT:
    case CItemInfo::CT_NUMERIC: {
      // The first click only selects the row and the next one edits it, whereas a choice list
      // opens at once.
      if (!wasSelected) return;
      CRect area = treeEditorRect(item, row);
      if (column != 0) GetSubItemRect(row, column, LVIR_BOUNDS, area);
      CListEditCtrl* editor = type->second == CItemInfo::CT_NUMERIC ? new CNumEditCtrl(row, column, text)
                                                                   : new CListEditCtrl(row, column, text);
      if (!editor->open(this, area, kCellEditorId)) delete editor;
      return;
    }
    default: return;
  }
}

void CSuperGridCtrl::openChoiceEditor(int row, int column, const std::vector<CString>& choices, const CString& text) {
  if (!EnsureVisible(row, TRUE)) return;
  CRect cell;
  if (!GetSubItemRect(row, column, LVIR_BOUNDS, cell)) return;
  CRect client;
  GetClientRect(&client);
  if (cell.left < 0 || cell.left > client.right) {
    // After the scroll the old rectangle is out of date, so it is read again before the editor is
    // placed.
    Scroll(CSize(cell.left, 0));
    GetSubItemRect(row, column, LVIR_BOUNDS, cell);
  }
  int columnIndex = -1;
  for (int c = 0; c < GetHeaderCtrl()->GetItemCount(); ++c) {
    LVCOLUMN info{};
    info.mask = LVCF_SUBITEM;
    if (GetColumn(c, &info) && info.iSubItem == column) columnIndex = c;
  }
  // The column's own width is used because the bounds of subitem 0 cover the whole row.
  const int width = columnIndex >= 0 ? GetColumnWidth(columnIndex) : cell.Width();
  cell.right = std::min<LONG>(client.right, cell.left + width);
  // For a drop-down box the height includes its list: rows of 20 give 220 pixels in all.
  cell.bottom = cell.top + kChoiceRows * cell.Height();
  auto* editor = new CComboInListView(row, column, choices);
  if (!editor->create(this, cell, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_DISABLENOSCROLL,
                      kChoiceEditorId)) {
    delete editor;
    return;
  }
  int widest = 0;
  if (CDC* dc = editor->GetDC()) {
    CFont* previous = editor->GetFont() != nullptr ? dc->SelectObject(editor->GetFont()) : nullptr;
    for (const CString& c : choices) widest = std::max(widest, static_cast<int>(dc->GetTextExtent(c).cx));
    if (previous != nullptr) dc->SelectObject(previous);
    editor->ReleaseDC(dc);
  }
  widest += kChoiceExtra;
  // The list is widened only when a choice would not fit: with a column of 100 and a longest text
  // of 130 it becomes 136.
  if (width < widest) editor->SetDroppedWidth(static_cast<UINT>(widest));
  editor->ShowDropDown();
  velm::selectName(*editor, text);
}

}  // namespace vol
