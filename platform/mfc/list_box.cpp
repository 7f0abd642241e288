/*
 * Implements list boxes over the window's shared WindowState, from two sides. ListBoxKind serves
 * the dialog script: its selections act like a user's, taking the focus and notifying the parent.
 * The CListBox methods serve the program: they fetch the state by handle on each call, change it
 * without notifying, and report failure mostly as LB_ERR. A single-selection list keeps its choice
 * in curSel, a multiple-selection list in the selected flag of each item, so code that reads or
 * changes a selection must first ask which sort it has.
 */
#include "mfc/list_box.h"

#include <algorithm>

#include "mfc/dialog_script.h"
#include "mfc/window_state.h"
#include "win/gdi.h"

using pwui::stateOf;
using pwui::WindowState;

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace pwui {
namespace {

bool selectInList(WindowState* c, const std::wstring& item, std::wstring& refusal) {
  // A negative index means the item was not found; nothing has changed by then, not even the
  // focus.
  const int index = itemIndex(c, item, refusal);
  if (index < 0) return false;
  setFocus(c);
  // Moving the focus runs handlers that may destroy the list, in which case the action still
  // counts as done.
  if (!stateOf(c)) return true;
  // A list with LBS_NOSEL takes the focus but neither selects nor notifies.
  if (c->style & LBS_NOSEL) return true;
  if (isMultipleList(c)) {
    // Adds to the selection; items selected before stay selected.
    c->items[static_cast<size_t>(index)].selected = true;
    c->caret = c->anchor = index;
    invalidate(c, true);
  } else {
    setCurSel(c, index);
  }
  if (c->style & LBS_NOTIFY) notifyParent(c, LBN_SELCHANGE);
  return true;
}

bool unselectInList(WindowState* c, const std::wstring& item, std::wstring& refusal) {
  if (!isMultipleList(c)) {
    refusal = controlLabel(c) + L" has no multiple selection";
    return false;
  }
  // The value -1 stays in place for "#all" and makes the loop below clear each item.
  int index = -1;
  if (CString(item.c_str()).CompareNoCase(L"#all") != 0) {
    index = itemIndex(c, item, refusal);
    if (index < 0) return false;
  }
  setFocus(c);
  if (!stateOf(c)) return true;
  for (size_t i = 0; i < c->items.size(); ++i)
    if (index < 0 || static_cast<int>(i) == index) c->items[i].selected = false;
  invalidate(c, true);
  // Sent once per action, however many items changed, and also when the item was not selected
  // before.
  if (c->style & LBS_NOTIFY) notifyParent(c, LBN_SELCHANGE);
  return true;
}

class ListBoxKind : public ControlKind {
 public:
  std::wstring_view className() const override { return L"LISTBOX"; }
  std::wstring kindName(const WindowState* s) const override { return isMultipleList(s) ? L"multi-list" : L"list"; }
  // No extra data is needed: items, selection and caret are fields of WindowState itself.
  std::unique_ptr<ControlData> makeData() const override { return nullptr; }
  std::unique_ptr<CWnd> makeWrapper() const override { return std::make_unique<CListBox>(); }
  void tellFocus(WindowState* s, bool gained) const override {
    if (s->style & LBS_NOTIFY) notifyParent(s, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
  }
  UINT ctlColorMessage() const override { return WM_CTLCOLORLISTBOX; }

  bool scriptAction(WindowState* s, const std::wstring& verb, const std::wstring& argument, std::wstring& refusal,
                    bool& handled) const override {
    // Set in advance for the known verbs; a verb that falls through resets it, which tells the
    // caller that false means "not mine" and not "refused".
    handled = true;
    if (verb == L"select") return selectInList(s, argument, refusal);
    if (verb == L"unselect") return unselectInList(s, argument, refusal);
    if (verb == L"set") {
      refusal = controlLabel(s) + L" takes no typed text; choose with dlg select";
      return false;
    }
    handled = false;
    return false;
  }

  // With A and C selected the text starts " [A | C] of ", followed by the item list; without a
  // selection the brackets are empty.
  std::wstring description(const WindowState* s) const override {
    std::wstring selected;
    for (size_t i = 0; i < s->items.size(); ++i) {
      const bool on = isMultipleList(s) ? s->items[i].selected : static_cast<int>(i) == s->curSel;
      if (on) selected += (selected.empty() ? L"" : L" | ") + shownText(s->items[i].text);
    }
    return L" [" + selected + L"] of " + itemList(s);
  }
};

const ControlKindRegistration<ListBoxKind> kListBoxKind;

}  // namespace
}  // namespace pwui

namespace {

// Also false for a null state, so after a true result callers may use the state without another
// check.
bool validIndex(const WindowState* s, int index) {
  return s && index >= 0 && index < static_cast<int>(s->items.size());
}

bool multiple(const WindowState* s) { return s && (s->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)); }

// One height serves the whole list, taken from the font's tmHeight. Without a window or a readable
// font, 8 point Sans stands in.
int itemHeight(const WindowState* s) {
  LOGFONT lf;
  if (!s || !s->font || !::GetObject(s->font, sizeof lf, &lf)) lf = pwin::pointFont(L"Sans", 8);
  return pwin::fontMetrics(lf).tmHeight;
}

}  // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"LISTBOX", L"", style, rect, parent, id);
}

int CListBox::GetCount() const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? static_cast<int>(s->items.size()) : LB_ERR;
}

int CListBox::GetCurSel() const {
  const WindowState* s = stateOf(m_hWnd);
  if (!s) return LB_ERR;
  // The caret is limited to the last item: caret 4 in a list of 3 gives 2. An empty list gives
  // LB_ERR.
  if (multiple(s)) return s->items.empty() ? LB_ERR : std::min(s->caret, static_cast<int>(s->items.size()) - 1);
  return s->curSel >= 0 ? s->curSel : LB_ERR;
}

int CListBox::SetCurSel(int index) {
  WindowState* s = stateOf(m_hWnd);
  if (!s || multiple(s)) return LB_ERR;
  // The index is passed on even when it is out of range, so LB_ERR for -1 does not mean that the
  // call was ignored.
  pwui::setCurSel(s, index);
  return validIndex(s, index) ? index : LB_ERR;
}

int CListBox::GetSel(int index) const {
  const WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, index)) return LB_ERR;
  if (!multiple(s)) return s->curSel == index ? 1 : 0;
  return s->items[static_cast<size_t>(index)].selected ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL select) {
  WindowState* s = stateOf(m_hWnd);
  if (!s || !multiple(s)) return LB_ERR;
  // Changing the whole list leaves caret and anchor alone; changing one item moves both to it.
  if (index == -1) {
    for (pwui::Item& i : s->items) i.selected = select != FALSE;
  } else {
    if (!validIndex(s, index)) return LB_ERR;
    s->items[static_cast<size_t>(index)].selected = select != FALSE;
    s->caret = s->anchor = index;
  }
  pwui::invalidate(s, true);
  return LB_OKAY;
}

int CListBox::GetSelCount() const {
  const WindowState* s = stateOf(m_hWnd);
  if (!s || !multiple(s)) return LB_ERR;
  return static_cast<int>(std::count_if(s->items.begin(), s->items.end(), [](const auto& i) { return i.selected; }));
}

// Writes the indices in ascending order and stops at maxItems, so the array needs room for that
// many at most. The result is the number written, which can be less than GetSelCount.
int CListBox::GetSelItems(int maxItems, LPINT items) const {
  const WindowState* s = stateOf(m_hWnd);
  if (!s || !multiple(s)) return LB_ERR;
  int n = 0;
  for (size_t i = 0; i < s->items.size() && n < maxItems; ++i)
    if (s->items[i].selected) items[n++] = static_cast<int>(i);
  return n;
}

int CListBox::SelItemRange(BOOL select, int first, int last) {
  WindowState* s = stateOf(m_hWnd);
  if (!s || !multiple(s)) return LB_ERR;
  // The range is cut to the list: -2 to 9 in a list of 5 covers 0 to 4. If first is greater than
  // last, nothing changes and the result is still LB_OKAY. The caret does not move.
  for (int i = std::max(first, 0); i <= last && i < static_cast<int>(s->items.size()); ++i)
    s->items[static_cast<size_t>(i)].selected = select != FALSE;
  pwui::invalidate(s, true);
  return LB_OKAY;
}

// Null text is stored as an empty string.
int CListBox::AddString(LPCWSTR text) {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return LB_ERR;
  return pwui::addItem(s, text ? text : L"", (s->style & LBS_SORT) != 0);
}

// Places the item exactly where asked, even with LBS_SORT. Index -1 or the item count appends.
int CListBox::InsertString(int index, LPCWSTR text) {
  WindowState* s = stateOf(m_hWnd);
  if (!s || index < -1 || index > static_cast<int>(s->items.size())) return LB_ERR;
  const size_t at = index < 0 ? s->items.size() : static_cast<size_t>(index);
  s->items.insert(s->items.begin() + static_cast<std::ptrdiff_t>(at), pwui::Item{text ? text : L"", 0, false});
  // Keeps the same item selected: with item 2 selected, an insertion at 1 makes it 3. With no
  // selection, -1 is below each position and stays.
  if (s->curSel >= static_cast<int>(at)) ++s->curSel;
  pwui::invalidate(s, true);
  return static_cast<int>(at);
}

int CListBox::DeleteString(UINT index) {
  WindowState* s = stateOf(m_hWnd);
  // An index too large for int turns negative in the cast and is refused here.
  if (!validIndex(s, static_cast<int>(index))) return LB_ERR;
  s->items.erase(s->items.begin() + static_cast<std::ptrdiff_t>(index));
  // Deleting the selected item leaves no selection; deleting one before it moves the index down by
  // one, so the same item stays selected.
  if (s->curSel == static_cast<int>(index))
    s->curSel = -1;
  else if (s->curSel > static_cast<int>(index))
    --s->curSel;
  // Pulls the caret back to the new last item, or to 0 when the list is now empty.
  if (s->caret >= static_cast<int>(s->items.size())) s->caret = std::max(0, static_cast<int>(s->items.size()) - 1);
  pwui::invalidate(s, true);
  return static_cast<int>(s->items.size());
}

// The positions are reset with the items so that none points past the end; the selected flags go
// with the items themselves.
void CListBox::ResetContent() {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return;
  s->items.clear();
  s->curSel = -1;
  s->caret = s->anchor = s->topIndex = 0;
  pwui::invalidate(s, true);
}

// The buffer's size is not known here: the caller must provide GetTextLen plus one characters for
// the terminating zero.
int CListBox::GetText(int index, LPWSTR buffer) const {
  const WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, index) || !buffer) return LB_ERR;
  const std::wstring& t = s->items[static_cast<size_t>(index)].text;
  std::copy(t.begin(), t.end(), buffer);
  buffer[t.size()] = L'\0';
  return static_cast<int>(t.size());
}

// A bad index empties the text, which looks the same as an item with empty text; use GetTextLen to
// tell them apart.
void CListBox::GetText(int index, CString& text) const {
  const WindowState* s = stateOf(m_hWnd);
  text = validIndex(s, index) ? CString(s->items[static_cast<size_t>(index)].text) : CString();
}

int CListBox::GetTextLen(int index) const {
  const WindowState* s = stateOf(m_hWnd);
  return validIndex(s, index) ? static_cast<int>(s->items[static_cast<size_t>(index)].text.size()) : LB_ERR;
}

int CListBox::FindString(int startAfter, LPCWSTR text) const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? pwui::findItem(s, startAfter, text ? text : L"", false) : LB_ERR;
}

int CListBox::FindStringExact(int startAfter, LPCWSTR text) const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? pwui::findItem(s, startAfter, text ? text : L"", true) : LB_ERR;
}

// Searches as FindString does. In a multiple-selection list the match is added to the selection
// and the caret moves to it, but the anchor stays, unlike in SetSel.
int CListBox::SelectString(int startAfter, LPCWSTR text) {
  WindowState* s = stateOf(m_hWnd);
  const int index = FindString(startAfter, text);
  if (!s || index < 0) return LB_ERR;
  if (multiple(s)) {
    s->items[static_cast<size_t>(index)].selected = true;
    s->caret = index;
    pwui::invalidate(s, true);
    return index;
  }
  return SetCurSel(index);
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
  WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, index)) return LB_ERR;
  s->items[static_cast<size_t>(index)].data = data;
  return LB_OKAY;
}

// The error value shares the range of the data: an item that stores -1 reads like a bad index.
DWORD_PTR CListBox::GetItemData(int index) const {
  const WindowState* s = stateOf(m_hWnd);
  return validIndex(s, index) ? s->items[static_cast<size_t>(index)].data : static_cast<DWORD_PTR>(LB_ERR);
}

int CListBox::GetTopIndex() const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? s->topIndex : LB_ERR;
}

// The stored value shifts the rectangles that GetItemRect returns.
int CListBox::SetTopIndex(int index) {
  WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, index)) return LB_ERR;
  s->topIndex = index;
  return LB_OKAY;
}

// Returns the stored position, so after ResetContent it is 0 although the list is empty, where
// GetCurSel gives LB_ERR.
int CListBox::GetCaretIndex() const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? s->caret : LB_ERR;
}

// The scroll argument is ignored and the selection stays as it is. In a multiple-selection list
// this changes what GetCurSel returns.
int CListBox::SetCaretIndex(int index, BOOL) {
  WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, index)) return LB_ERR;
  s->caret = index;
  return LB_OKAY;
}

int CListBox::GetAnchorIndex() const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? s->anchor : LB_ERR;
}

// A bad index or a missing window is ignored without a sign to the caller.
void CListBox::SetAnchorIndex(int index) {
  if (WindowState* s = stateOf(m_hWnd); validIndex(s, index)) s->anchor = index;
}

int CListBox::GetItemHeight(int) const { return itemHeight(stateOf(m_hWnd)); }

// Rows are counted from the top index and not cut to the client area. With top index 2 and height
// 13, item 3 spans 13 to 26, while item 1 lies above the visible part at -13 to 0.
int CListBox::GetItemRect(int index, LPRECT rect) const {
  const WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, index) || !rect) return LB_ERR;
  const int h = itemHeight(s);
  const RECT client = pwui::clientRect(s);
  *rect = RECT{0, (index - s->topIndex) * h, client.right, (index - s->topIndex + 1) * h};
  return LB_OKAY;
}
