/*
 * Keeps a row of tabs as the items and curSel of the control's WindowState and changes them by two
 * routes. A script's choice runs through TabKind, which asks the parent before the change and
 * tells it afterwards. Calls from the program run through CTabCtrl, which edits the same state
 * directly and sends no notification. Methods that use the tabs look the state up from m_hWnd at
 * each call and report failure, or an empty control, if there is none. Inserting and deleting must
 * keep curSel in step with the shifted items.
 */
#include "mfc/tab_ctrl.h"

#include <algorithm>

#include "mfc/dialog_script.h"
#include "mfc/window_state.h"

using pwui::stateOf;
using pwui::WindowState;

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace pwui {
namespace {

class TabKind : public ControlKind {
 public:
  std::wstring_view className() const override { return L"SysTabControl32"; }
  std::wstring kindName(const WindowState*) const override { return L"tabs"; }
  std::unique_ptr<ControlData> makeData() const override { return nullptr; }
  std::unique_ptr<CWnd> makeWrapper() const override { return std::make_unique<CTabCtrl>(); }

  bool scriptAction(WindowState* c, const std::wstring& verb, const std::wstring& argument, std::wstring& refusal,
                    bool& handled) const override {
    handled = verb == L"select";
    if (!handled) return false;
    // A negative index means the argument named no usable tab; itemIndex is handed refusal for the
    // reason, and handled is already true, since the verb itself was known.
    const int index = itemIndex(c, argument, refusal);
    if (index < 0) return false;
    if (index == c->curSel || !c->parent) return true;
    NMHDR changing{handleOf(c), static_cast<UINT_PTR>(c->id), TCN_SELCHANGING};
    // The parent is asked while curSel still holds the old tab, so GetCurSel in its handler names
    // the tab being left.
    if (send(c->parent, WM_NOTIFY, static_cast<WPARAM>(c->id), reinterpret_cast<LPARAM>(&changing)) != 0)
      return true;  // the program keeps the tab
    // The parent's handler may have destroyed the control, so its state is checked again before
    // anything is written to it.
    if (!stateOf(c)) return true;
    // The new index must be stored before TCN_SELCHANGE goes out, because handlers usually read
    // GetCurSel to decide which page to show.
    c->curSel = index;
    invalidate(c, true);
    NMHDR changed{handleOf(c), static_cast<UINT_PTR>(c->id), TCN_SELCHANGE};
    send(c->parent, WM_NOTIFY, static_cast<WPARAM>(c->id), reinterpret_cast<LPARAM>(&changed));
    return true;
  }

  std::wstring description(const WindowState* s) const override {
    // curSel is -1 in an empty control and after the selected tab was deleted; the window text
    // then stands in for the tab's text.
    const bool chosen = s->curSel >= 0 && s->curSel < static_cast<int>(s->items.size());
    return L" " + quoted(chosen ? s->items[static_cast<size_t>(s->curSel)].text : s->text) + L" of " + itemList(s);
  }
};

const ControlKindRegistration<TabKind> kTabKind;

}  // namespace
}  // namespace pwui

namespace {

constexpr int kTabHeight = 21;  // pixels
constexpr int kBorder = 2;      // pixels
constexpr int kTabWidthPerChar = 6;
constexpr int kTabPadding = 12;

// A null state is refused here too, so callers can pass the result of stateOf unchecked.
bool validIndex(const WindowState* s, int index) {
  return s && index >= 0 && index < static_cast<int>(s->items.size());
}

}  // namespace

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"SysTabControl32", L"", style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int index, LPCWSTR text) {
  TCITEM item;
  item.mask = TCIF_TEXT;
  // The cast only satisfies the type of pszText; the overload called below copies the text and
  // does not write through it.
  item.pszText = const_cast<LPWSTR>(text);
  return InsertItem(index, &item);
}

LONG CTabCtrl::InsertItem(int index, TCITEM* item) {
  WindowState* s = stateOf(m_hWnd);
  if (!s || !item || index < 0) return -1;
  // An index past the end appends: with 3 tabs, 99 becomes 3, and 3 is what the caller gets back.
  const size_t at = std::min(static_cast<size_t>(index), s->items.size());
  pwui::Item i;
  if ((item->mask & TCIF_TEXT) && item->pszText) i.text = item->pszText;
  if (item->mask & TCIF_PARAM) i.data = static_cast<DWORD_PTR>(item->lParam);
  s->items.insert(s->items.begin() + static_cast<std::ptrdiff_t>(at), i);
  // A tab inserted at or before the selected one pushes it right, so curSel follows: with tab 2
  // selected, an insert at 1 makes it 3 and the same tab stays chosen.
  if (s->curSel < 0) s->curSel = 0;  // the first tab is selected
  else if (s->curSel >= static_cast<int>(at) && s->items.size() > 1) ++s->curSel;
  pwui::invalidate(s, true);
  return static_cast<LONG>(at);
}

BOOL CTabCtrl::GetItem(int index, TCITEM* item) const {
  const WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, index) || !item) return FALSE;
  const pwui::Item& i = s->items[static_cast<size_t>(index)];
  // cchTextMax includes the terminator: with room for 4, "Angle" is returned as "Ang". A shortened
  // text still gives TRUE.
  if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
    const size_t n = std::min(i.text.size(), static_cast<size_t>(item->cchTextMax - 1));
    std::copy_n(i.text.begin(), n, item->pszText);
    item->pszText[n] = L'\0';
  }
  if (item->mask & TCIF_PARAM) item->lParam = static_cast<LPARAM>(i.data);
  return TRUE;
}

BOOL CTabCtrl::SetItem(int index, TCITEM* item) {
  WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, index) || !item) return FALSE;
  pwui::Item& i = s->items[static_cast<size_t>(index)];
  if ((item->mask & TCIF_TEXT) && item->pszText) i.text = item->pszText;
  if (item->mask & TCIF_PARAM) i.data = static_cast<DWORD_PTR>(item->lParam);
  pwui::invalidate(s, true);
  return TRUE;
}

BOOL CTabCtrl::DeleteItem(int index) {
  WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, index)) return FALSE;
  s->items.erase(s->items.begin() + index);
  // Deleting the selected tab leaves none selected. Deleting an earlier one moves the index down:
  // selected 3, deleted 1, gives 2.
  if (s->curSel == index) s->curSel = -1;
  else if (s->curSel > index) --s->curSel;
  pwui::invalidate(s, true);
  return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return FALSE;
  s->items.clear();
  s->curSel = -1;
  pwui::invalidate(s, true);
  return TRUE;
}

int CTabCtrl::GetItemCount() const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? static_cast<int>(s->items.size()) : 0;
}

int CTabCtrl::GetCurSel() const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? s->curSel : -1;
}

int CTabCtrl::SetCurSel(int index) {
  WindowState* s = stateOf(m_hWnd);
  // A bad index leaves the selection as it was. The result -1 can also mean success with no tab
  // selected before.
  if (!validIndex(s, index)) return -1;
  const int old = s->curSel;
  s->curSel = index;
  pwui::invalidate(s, true);
  return old;
}

BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const {
  const WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, index) || !rect) return FALSE;
  // Each tab is 6 pixels per character plus 12. For tabs "Axis" and "Data", index 1 starts at 2 +
  // 36 = 38 and ends at 74.
  int left = kBorder;
  for (int i = 0; i < index; ++i)
    left += static_cast<int>(s->items[static_cast<size_t>(i)].text.size()) * kTabWidthPerChar + kTabPadding;
  const int width = static_cast<int>(s->items[static_cast<size_t>(index)].text.size()) * kTabWidthPerChar + kTabPadding;
  *rect = RECT{left, 0, left + width, kTabHeight};
  return TRUE;
}

void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) const {
  if (!rect) return;
  // The sign turns one set of sums both ways: 0,0,200,100 shrinks to 2,23,198,98, and larger TRUE
  // leads back to the start.
  const int sign = larger ? -1 : 1;
  rect->left += sign * kBorder;
  rect->right -= sign * kBorder;
  rect->top += sign * (kTabHeight + kBorder);
  rect->bottom -= sign * kBorder;
}
