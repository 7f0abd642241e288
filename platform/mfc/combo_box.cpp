/*
 * Keeps a combo box's items, text and selection in the shared WindowState, and its open flag and
 * list width in ComboData. Messages and script lines reach that state through ComboKind, which
 * plays the user's part and tells the parent about it. The CComboBox methods instead find the
 * state from m_hWnd on each use and edit it directly, so a missing window ends in an error or
 * fallback value. Both sides share the helpers for finding, adding and selecting items, which
 * keeps their results alike.
 */
#include "mfc/combo_box.h"

#include <algorithm>

#include "mfc/dialog_script.h"
#include "mfc/window_state.h"
#include "win/gdi.h"

using pwui::stateOf;
using pwui::WindowState;

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace pwui {
namespace {

// What a combo box has beside the items and text every list-like window has.
struct ComboData : ControlData {
  // Changed before CBN_DROPDOWN or CBN_CLOSEUP goes out, so a handler that calls GetDroppedState
  // already sees the new value.
  bool dropped = false;
  int droppedWidth = 0;  // 0: as wide as the box
};

ComboData* comboOf(const WindowState* s) { return dataOf<ComboData>(s); }

// Acts out a user's choice: focus, open, select, close, with the notifications in that order.
// False comes back only when the item is not found, with the reason in refusal; a window destroyed
// by a handler on the way counts as done.
bool selectInCombo(WindowState* c, const std::wstring& item, std::wstring& refusal) {
  setFocus(c);
  // Moving the focus can run handlers that destroy the window, so the state is checked again
  // before it is read.
  if (!stateOf(c)) return true;
  // The list opens first: a handler may fill it then.
  const bool opens = (c->style & 0x3) != CBS_SIMPLE;
  ComboData* d = comboOf(c);
  if (opens) {
    d->dropped = true;
    notifyParent(c, CBN_DROPDOWN);
    if (!stateOf(c)) return true;
  }
  // The lookup waits until after CBN_DROPDOWN, so items added by that handler can be chosen.
  const int index = itemIndex(c, item, refusal);
  if (index < 0) {
    // A failed choice still closes the list it opened; otherwise dropped would stay true and a
    // later ShowDropDown(TRUE) would do nothing.
    if (opens) {
      d->dropped = false;
      notifyParent(c, CBN_CLOSEUP);
      notifyParent(c, CBN_SELENDCANCEL);
    }
    return false;
  }
  setCurSel(c, index);
  // setCurSel sends no notification, so the change is announced here as it would be for a user's
  // choice.
  notifyParent(c, CBN_SELCHANGE);
  if (opens && stateOf(c)) {
    d->dropped = false;
    notifyParent(c, CBN_CLOSEUP);
  }
  notifyParent(c, CBN_SELENDOK);
  return true;
}

class ComboKind : public ControlKind {
 public:
  std::wstring_view className() const override { return L"COMBOBOX"; }
  // The low two style bits hold the type as a number, not as separate flags: 1 simple, 2
  // drop-down, 3 drop-down list. They must be masked and compared whole, since testing for bit 2
  // alone would also match 3.
  std::wstring kindName(const WindowState* s) const override {
    return (s->style & 0x3) == CBS_DROPDOWNLIST ? L"drop-down list" : L"combo";
  }
  std::unique_ptr<ControlData> makeData() const override { return std::make_unique<ComboData>(); }
  // attachDefaultWrapper uses this when no CWnd is bound, which is what lets a GetDlgItem pointer
  // be cast to CComboBox.
  std::unique_ptr<CWnd> makeWrapper() const override { return std::make_unique<CComboBox>(); }
  void tellFocus(WindowState* s, bool gained) const override { notifyParent(s, gained ? CBN_SETFOCUS : CBN_KILLFOCUS); }

  bool handle(WindowState* s, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const override {
    switch (message) {
      case WM_SETTEXT:
        // With an edit field the text is free, so the common handling stores it.
        if (isComboEdit(s)) return false;
        {
          // A drop-down list shows only its items: a text selects the item it names.
          const int index = findItem(s, -1, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", true);
          // A text that names no item leaves the selection as it was and gives CB_ERR.
          if (index >= 0) setCurSel(s, index);
          result = index < 0 ? CB_ERR : TRUE;
        }
        return true;
      case WM_CHAR:
        // The character is consumed either way; a drop-down list just ignores it.
        if (isComboEdit(s)) typeChar(s, static_cast<wchar_t>(wParam));
        return true;
      case WM_KEYDOWN:
        if (isComboEdit(s) && wParam == VK_DELETE) {
          // Delete is done as a backspace over a selection. With "abc" and the caret at 1 the
          // selection becomes 1 to 2, covering "b". At the end, min(4, 3) leaves it empty and
          // nothing is typed.
          if (s->selStart == s->selEnd) s->selEnd = std::min(s->selEnd + 1, static_cast<int>(s->text.size()));
          if (s->selStart != s->selEnd) typeChar(s, static_cast<wchar_t>(VK_BACK));
        }
        return true;
      default: return false;
    }
  }

  bool scriptAction(WindowState* s, const std::wstring& verb, const std::wstring& argument, std::wstring& refusal,
                    bool& handled) const override {
    // Assumed handled until no verb matches; the reset at the end then passes the verb on to the
    // common ones.
    handled = true;
    if (verb == L"select") return selectInCombo(s, argument, refusal);
    if (verb == L"set") {
      if (isComboEdit(s)) return typeText(s, argument, refusal);
      refusal = controlLabel(s) + L" takes no typed text; choose with dlg select";
      return false;
    }
    handled = false;
    return false;
  }

  std::wstring description(const WindowState* s) const override {
    return L" " + quoted(windowText(s)) + L" of " + itemList(s);
  }
};

// The registry is given a pointer to the kind inside this object, so it must have static lifetime.
const ControlKindRegistration<ComboKind> kComboKind;

}  // namespace
}  // namespace pwui

namespace {

// Also covers a null state, so callers may use s once this is true. With 3 items, 0 to 2 pass and
// 3 fails.
bool validIndex(const WindowState* s, int index) {
  return s && index >= 0 && index < static_cast<int>(s->items.size());
}

// Falls back to an 8-point font when there is no window, no font set, or the font cannot be read.
int itemHeight(const WindowState* s) {
  LOGFONT lf;
  if (!s || !s->font || !::GetObject(s->font, sizeof lf, &lf)) lf = pwin::pointFont(L"Sans", 8);
  return pwin::fontMetrics(lf).tmHeight;
}

}  // namespace

// The class name must match ComboKind::className, or the window would get no ComboData.
BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"COMBOBOX", L"", style, rect, parent, id);
}

int CComboBox::GetCount() const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? static_cast<int>(s->items.size()) : CB_ERR;
}

int CComboBox::GetCurSel() const {
  const WindowState* s = stateOf(m_hWnd);
  return s && s->curSel >= 0 ? s->curSel : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return CB_ERR;
  pwui::setCurSel(s, index);
  return validIndex(s, index) ? index : CB_ERR;
}

int CComboBox::AddString(LPCWSTR text) {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return CB_ERR;
  return pwui::addItem(s, text ? text : L"", (s->style & CBS_SORT) != 0);
}

int CComboBox::InsertString(int index, LPCWSTR text) {
  WindowState* s = stateOf(m_hWnd);
  // Both -1 and the item count append. CBS_SORT is not consulted here, unlike in AddString.
  if (!s || index < -1 || index > static_cast<int>(s->items.size())) return CB_ERR;
  const size_t at = index < 0 ? s->items.size() : static_cast<size_t>(index);
  s->items.insert(s->items.begin() + static_cast<std::ptrdiff_t>(at), pwui::Item{text ? text : L"", 0, false});
  // Keeps the same item selected: with item 2 selected, inserting at 1 or 2 makes it 3, inserting
  // at 3 leaves it. No selection (-1) stays -1.
  if (s->curSel >= static_cast<int>(at)) ++s->curSel;
  pwui::invalidate(s, true);
  return static_cast<int>(at);
}

int CComboBox::DeleteString(UINT index) {
  WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, static_cast<int>(index))) return CB_ERR;
  s->items.erase(s->items.begin() + static_cast<std::ptrdiff_t>(index));
  // Deleting the selected item clears the selection; deleting one above it moves the index down,
  // so 4 becomes 3 when item 1 goes.
  if (s->curSel == static_cast<int>(index))
    s->curSel = -1;
  else if (s->curSel > static_cast<int>(index))
    --s->curSel;
  pwui::invalidate(s, true);
  return static_cast<int>(s->items.size());
}

void CComboBox::ResetContent() {
  WindowState* s = stateOf(m_hWnd);
  if (!s) return;
  s->items.clear();
  s->curSel = -1;
  s->topIndex = 0;
  // A drop-down list shows its selected item, so clearing curSel is enough there.
  if ((s->style & 0x3) != CBS_DROPDOWNLIST) s->text.clear();
  pwui::invalidate(s, true);
}

// The buffer must hold GetLBTextLen(index) + 1 characters; its size is not known here.
int CComboBox::GetLBText(int index, LPWSTR buffer) const {
  const WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, index) || !buffer) return CB_ERR;
  const std::wstring& t = s->items[static_cast<size_t>(index)].text;
  std::copy(t.begin(), t.end(), buffer);
  buffer[t.size()] = L'\0';
  return static_cast<int>(t.size());
}

void CComboBox::GetLBText(int index, CString& text) const {
  const WindowState* s = stateOf(m_hWnd);
  text = validIndex(s, index) ? CString(s->items[static_cast<size_t>(index)].text) : CString();
}

int CComboBox::GetLBTextLen(int index) const {
  const WindowState* s = stateOf(m_hWnd);
  return validIndex(s, index) ? static_cast<int>(s->items[static_cast<size_t>(index)].text.size()) : CB_ERR;
}

int CComboBox::FindString(int startAfter, LPCWSTR text) const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? pwui::findItem(s, startAfter, text ? text : L"", false) : CB_ERR;
}

int CComboBox::FindStringExact(int startAfter, LPCWSTR text) const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? pwui::findItem(s, startAfter, text ? text : L"", true) : CB_ERR;
}

int CComboBox::SelectString(int startAfter, LPCWSTR text) {
  // A missing window also gives a negative index here, so one test covers both failures.
  const int index = FindString(startAfter, text);
  if (index < 0) return CB_ERR;
  return SetCurSel(index);
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, index)) return CB_ERR;
  s->items[static_cast<size_t>(index)].data = data;
  return CB_OKAY;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  const WindowState* s = stateOf(m_hWnd);
  // Failure is CB_ERR cast to all one bits, which an item holding that same value cannot be told
  // from.
  return validIndex(s, index) ? s->items[static_cast<size_t>(index)].data : static_cast<DWORD_PTR>(CB_ERR);
}

int CComboBox::SetDroppedWidth(UINT width) {
  pwui::ComboData* d = pwui::comboOf(stateOf(m_hWnd));
  if (!d) return CB_ERR;
  d->droppedWidth = static_cast<int>(width);
  return d->droppedWidth;
}

int CComboBox::GetDroppedWidth() const {
  const WindowState* s = stateOf(m_hWnd);
  const pwui::ComboData* d = pwui::comboOf(s);
  if (!d) return CB_ERR;
  // A width of 0 means the box's own: with left 10 and right 130 the result is 120.
  return d->droppedWidth > 0 ? d->droppedWidth : static_cast<int>(s->rect.right - s->rect.left);
}

void CComboBox::ShowDropDown(BOOL show) {
  WindowState* s = stateOf(m_hWnd);
  pwui::ComboData* d = pwui::comboOf(s);
  // Asking for the state it is already in sends nothing, so the parent sees each opening and
  // closing once.
  if (!d || (s->style & 0x3) == CBS_SIMPLE || d->dropped == (show != FALSE)) return;
  d->dropped = show != FALSE;
  pwui::notifyParent(s, d->dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
}

BOOL CComboBox::GetDroppedState() const {
  const pwui::ComboData* d = pwui::comboOf(stateOf(m_hWnd));
  return d && d->dropped;
}

void CComboBox::GetDroppedControlRect(LPRECT rect) const {
  const WindowState* s = stateOf(m_hWnd);
  if (!s || !rect) return;
  *rect = pwui::windowRectOnScreen(s);
  rect->right = rect->left + GetDroppedWidth();
  // One row for the box plus 1 to 30 for the list. At 16 pixels a row, 5 items give 96, none give
  // 32, and 100 give 496.
  rect->bottom = rect->top + itemHeight(s) * (1 + std::max<int>(1, std::min<int>(30, static_cast<int>(s->items.size()))));
}

BOOL CComboBox::LimitText(int chars) {
  WindowState* s = stateOf(m_hWnd);
  if (!s || (s->style & 0x3) == CBS_DROPDOWNLIST) return FALSE;
  s->limit = chars > 0 ? chars : 0;
  return TRUE;
}

BOOL CComboBox::SetEditSel(int start, int end) {
  WindowState* s = stateOf(m_hWnd);
  if (!s || (s->style & 0x3) == CBS_DROPDOWNLIST) return FALSE;
  const int n = static_cast<int>(s->text.size());
  // A negative position means the end of the text: with 5 characters, (0, -1) selects 0 to 5 and
  // (-1, -1) puts the caret at 5.
  s->selStart = start < 0 ? n : std::min(start, n);
  s->selEnd = end < 0 ? n : std::min(end, n);
  return TRUE;
}

DWORD CComboBox::GetEditSel() const {
  const WindowState* s = stateOf(m_hWnd);
  // Start goes in the low word and end in the high one: 2 and 5 give 0x00050002. Each keeps just
  // 16 bits.
  return s ? static_cast<DWORD>(MAKELONG(s->selStart, s->selEnd)) : static_cast<DWORD>(CB_ERR);
}

int CComboBox::GetTopIndex() const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? s->topIndex : CB_ERR;
}

int CComboBox::SetTopIndex(int index) {
  WindowState* s = stateOf(m_hWnd);
  if (!validIndex(s, index)) return CB_ERR;
  s->topIndex = index;
  return CB_OKAY;
}

int CComboBox::GetItemHeight(int) const { return itemHeight(stateOf(m_hWnd)); }
int CComboBox::SetItemHeight(int, UINT) { return CB_OKAY; }
