// CListBox: single-selection, multiple-selection (LBS_MULTIPLESEL, LBS_EXTENDEDSEL)
// and sorted (LBS_SORT, ignoring case) list boxes. Searches work as CComboBox's.
// Selections made by the program send no notification; a user's selection sends
// LBN_SELCHANGE when the style has LBS_NOTIFY.
#pragma once

#include "mfc/wnd.h"

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCount() const;
  // Single selection: the selected item or LB_ERR. Multiple selection: the item with
  // the focus rectangle.
  int GetCurSel() const;
  int SetCurSel(int index);
  // Multiple selection: the state of one item; index -1 in SetSel means every item.
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  int GetSelItems(int maxItems, LPINT items) const;
  int SelItemRange(BOOL select, int first, int last);
  int AddString(LPCWSTR text);
  int InsertString(int index, LPCWSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetText(int index, LPWSTR buffer) const;
  void GetText(int index, CString& text) const;
  int GetTextLen(int index) const;
  int FindString(int startAfter, LPCWSTR text) const;
  int FindStringExact(int startAfter, LPCWSTR text) const;
  int SelectString(int startAfter, LPCWSTR text);
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
  void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
  int GetTopIndex() const;
  int SetTopIndex(int index);
  int GetCaretIndex() const;
  int SetCaretIndex(int index, BOOL scroll = TRUE);
  int GetAnchorIndex() const;
  void SetAnchorIndex(int index);
  int GetItemHeight(int index) const;
  int GetItemRect(int index, LPRECT rect) const;
};
