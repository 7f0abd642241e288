/*
 * Runs a list whose cells are edited in place, inside a dialog that logs what happens to it. A
 * click on a cell of the focused row makes CellTable lay a CellEdit over it; when the editor loses
 * the focus it sends an end-of-edit notification to the dialog, which is reflected to
 * CellTable::OnEndEdit, and that stores the text. Return, Escape and scrolling all end an edit by
 * moving the focus to the list, so CellEdit::OnKillFocus is the one place where an edit finishes.
 * The dialog adds the context menu, the clipboard copy and the log entries.
 */
#include "table_dialog.h"

#include <cwchar>

namespace tabletest {

BEGIN_MESSAGE_MAP(CellEdit, CEdit)
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CellEdit::PreTranslateMessage(MSG* message) {
  // Dispatched here and reported as handled, or the dialog would take the keys as OK and Cancel.
  // TranslateMessage is needed because it produces the WM_CHAR that OnChar waits for.
  if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)) {
    ::TranslateMessage(message);
    ::DispatchMessage(message);
    return TRUE;
  }
  return CEdit::PreTranslateMessage(message);
}

void CellEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_ESCAPE || ch == VK_RETURN) {
    // Set before the focus moves, since OnKillFocus runs inside the SetFocus call and reads it.
    // That call may also delete this editor, so no member may be used after it.
    m_escaped = ch == VK_ESCAPE;
    GetParent()->SetFocus();
    return;
  }
  CEdit::OnChar(ch, repeat, flags);
}

void CellEdit::OnKillFocus(CWnd* next) {
  CEdit::OnKillFocus(next);
  CString text;
  GetWindowText(text);
  double value = 0;
  // Empty text or "NULL" gives no number, so the editor stays open until a number is typed or
  // Escape is pressed. Escape skips the check.
  if (!m_escaped && swscanf(text.GetString(), L"%lf", &value) != 1) {
    SetSel(0, -1);
    SetFocus();
    return;
  }
  CWnd* list = GetParent();
  NMLVDISPINFO info;
  // Names the list and not the editor, because the dialog reflects a notification to the window
  // given here.
  info.hdr.hwndFrom = list->m_hWnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  info.hdr.code = LVN_ENDLABELEDIT;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = m_row;
  info.item.iSubItem = m_column;
  // A null text tells OnEndEdit to leave the cell alone. Otherwise the pointer is into the local
  // string, which is enough because SendMessage returns only after the handler has run.
  info.item.pszText = m_escaped ? nullptr : const_cast<LPWSTR>(text.GetString());
  info.item.cchTextMax = text.GetLength();
  list->GetParent()->SendMessage(WM_NOTIFY, static_cast<WPARAM>(list->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
  // Has to come last: destroying the window leads to PostNcDestroy, which deletes this object.
  DestroyWindow();
}

BEGIN_MESSAGE_MAP(CellTable, CListCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_VSCROLL()
  ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndEdit)
  ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, OnBeginEdit)
END_MESSAGE_MAP()

void CellTable::OnLButtonDown(UINT flags, CPoint point) {
  CListCtrl::OnLButtonDown(flags, point);
  LVHITTESTINFO hit;
  hit.pt = point;
  // Fills in hit.iSubItem as well as returning the row; a negative row means the click missed the
  // rows.
  const int row = SubItemHitTest(&hit);
  if (row < 0) return;
  // A click on a cell of the row that has the focus edits it; any other click selects.
  if (!GetItemState(row, LVIS_FOCUSED) || hit.iSubItem < 1) {
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return;
  }
  CRect cell;
  if (!GetSubItemRect(row, hit.iSubItem, LVIR_BOUNDS, cell)) return;
  // No pointer is kept: once its window exists, the editor deletes itself when that window is
  // destroyed.
  auto* editor = new CellEdit(row, hit.iSubItem);
  if (!editor->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell, this, kEditorId)) {
    delete editor;
    return;
  }
  editor->SetWindowText(GetItemText(row, hit.iSubItem));
  editor->SetSel(0, -1);
  editor->SetFocus();
}

// The editor sits at the rectangle its cell had when clicked, so rows must not move beneath it.
void CellTable::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  // Scrolling ends an open edit first.
  if (GetFocus() != this) SetFocus();
  CListCtrl::OnVScroll(code, position, bar);
}

// Logs, for example, end 0,1 "3.600" for a new value in the first row, or end 0,1 (none) after
// Escape, when the cell keeps its text.
void CellTable::OnEndEdit(NMHDR* header, LRESULT* result) {
  const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
  if (log)
    log->push_back(L"end " + std::to_wstring(info->item.iItem) + L"," + std::to_wstring(info->item.iSubItem) + L" " +
                   (info->item.pszText ? L"\"" + std::wstring(info->item.pszText) + L"\"" : std::wstring(L"(none)")));
  if (info->item.pszText) SetItemText(info->item.iItem, info->item.iSubItem, info->item.pszText);
  *result = 0;
}

void CellTable::OnBeginEdit(NMHDR*, LRESULT* result) { *result = 1; }  // only our own editors

BEGIN_MESSAGE_MAP(TableDialog, CDialog)
  ON_WM_CONTEXTMENU()
  ON_COMMAND(kSelectAll, OnSelectAll)
  ON_COMMAND(kCopyRows, OnCopyRows)
  ON_COMMAND(kDeselectAll, OnDeselectAll)
  ON_NOTIFY(NM_DBLCLK, kTableId, OnDoubleClick)
  ON_NOTIFY(LVN_KEYDOWN, kTableId, OnKey)
  ON_NOTIFY(LVN_BEGINDRAG, kTableId, OnDrag)
END_MESSAGE_MAP()

TableDialog::TableDialog() {
  InitModalIndirect(tableTemplate());
  table.log = &log;
}

void TableDialog::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, kTableId, table); }

BOOL TableDialog::OnInitDialog() {
  // Must run first: the base class calls DoDataExchange, which attaches table to the list window
  // that the columns and rows go into.
  CDialog::OnInitDialog();
  table.InsertColumn(0, L"Station", LVCFMT_LEFT, 90);
  table.InsertColumn(1, L"Left", LVCFMT_RIGHT, 60);
  table.InsertColumn(2, L"Right", LVCFMT_RIGHT, 60);
  const wchar_t* rows[][3] = {{L"0+000.000", L"3.500", L"3.250"},
                              {L"0+100.000", L"3.750", L"3.250"},
                              {L"0+200.000", L"4.000", L"NULL"}};
  for (int r = 0; r < 3; ++r) {
    table.InsertItem(r, rows[r][0]);
    table.SetItemText(r, 1, rows[r][1]);
    table.SetItemText(r, 2, rows[r][2]);
  }
  return TRUE;
}

void TableDialog::OnContextMenu(CWnd* window, CPoint point) {
  if (!window || window->m_hWnd != table.m_hWnd) return;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kSelectAll, L"Select &all");
  menu.AppendMenu(MF_STRING, kCopyRows, L"&Copy");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kDeselectAll, L"&Deselect all");
  if (table.GetSelectedCount() == 0) menu.EnableMenuItem(kCopyRows, MF_GRAYED);
  // The chosen item comes back to this dialog as WM_COMMAND and reaches its handler through the
  // message map.
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, this);
}

// Index -1 applies the change to all rows at once.
void TableDialog::OnSelectAll() { table.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED); }

// The mask limits the change to the selection, so the focused row stays focused.
void TableDialog::OnDeselectAll() { table.SetItemState(-1, 0, LVIS_SELECTED); }

void TableDialog::OnCopyRows() {
  // Selected rows as lines of blank-separated fields, in the user's decimal separator.
  wchar_t separator[8] = L".";
  GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  CString text;
  // The search begins after the index passed in, so -1 starts at the first row and -1 coming back
  // ends the loop.
  for (int row = table.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = table.GetNextItem(row, LVNI_SELECTED)) {
    for (int column = 0; column < 3; ++column) text += (column ? L" " : L"") + table.GetItemText(row, column);
    text += L"\r\n";
  }
  // Works on the finished text, stations included: with a comma as separator, "0+100.000 3.750
  // 3.250" becomes "0+100,000 3,750 3,250".
  text.Replace(L".", separator);
  const std::string bytes = WideToAnsi(text.str());
  // The extra byte holds the terminating null that CF_TEXT requires; the clipboard also requires
  // movable memory.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
  if (!memory) return;
  std::copy(bytes.c_str(), bytes.c_str() + bytes.size() + 1, static_cast<char*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  if (!OpenClipboard(m_hWnd)) {
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  // From here the system owns the block, so it is freed only on the path where the clipboard did
  // not open.
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
}

void TableDialog::OnDoubleClick(NMHDR* header, LRESULT*) {
  const auto* nm = reinterpret_cast<NMITEMACTIVATE*>(header);
  log.push_back(L"double click " + std::to_wstring(nm->iItem) + L"," + std::to_wstring(nm->iSubItem));
}

void TableDialog::OnKey(NMHDR* header, LRESULT*) {
  const auto* nm = reinterpret_cast<NMLVKEYDOWN*>(header);
  log.push_back(L"key " + std::to_wstring(nm->wVKey));
}

void TableDialog::OnDrag(NMHDR* header, LRESULT*) {
  log.push_back(L"drag " + std::to_wstring(reinterpret_cast<NMLISTVIEW*>(header)->iItem));
}

pwin::DialogTemplate tableTemplate() {
  using namespace pwin::ctl;
  pwin::DialogTemplate t;
  t.id = 0;
  t.name = L"TABLE";
  t.caption = L"Widening table";
  t.font = L"Sans Serif";
  t.cx = 220;
  t.cy = 130;
  // Report view is what gives the list its columns; LVS_SHOWSELALWAYS keeps the selected rows
  // marked while the focus is elsewhere, as in the note field.
  t.controls = {listView(kTableId, 5, 5, 210, 80).withStyle(LVS_REPORT | LVS_SHOWSELALWAYS),
                edit(kNoteId, 5, 90, 100, 12), defPushButton(IDOK, L"OK", 110, 110, 50, 14),
                pushButton(IDCANCEL, L"Cancel", 165, 110, 50, 14)};
  return t;
}

}  // namespace tabletest
