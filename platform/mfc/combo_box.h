// CComboBox: drop-down lists (CBS_DROPDOWNLIST), drop-downs with an edit field
// (CBS_DROPDOWN) and simple combo boxes, sorted with CBS_SORT (ignoring case).
//
// Searches (FindString: the item begins with the text; FindStringExact: the whole
// item) ignore case, start after the given index (-1: from the top) and wrap around.
// Setting the selection from the program sends no notification. GetWindowText gives
// the selected item of a drop-down list, the edit field's text otherwise.
#pragma once

#include "mfc/wnd.h"

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCount() const;
  int GetCurSel() const;
  // -1 (or an index out of range) clears the selection and gives CB_ERR.
  int SetCurSel(int index);
  int AddString(LPCWSTR text);
  int InsertString(int index, LPCWSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetLBText(int index, LPWSTR buffer) const;
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  int FindString(int startAfter, LPCWSTR text) const;
  int FindStringExact(int startAfter, LPCWSTR text) const;
  // Selects the first item that begins with the text; CB_ERR (selection unchanged)
  // when there is none.
  int SelectString(int startAfter, LPCWSTR text);
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
  void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
  // The width of the drop-down list in pixels; GetDroppedWidth gives the last width set,
  // or the control's width before any was set.
  int SetDroppedWidth(UINT width);
  int GetDroppedWidth() const;
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  void GetDroppedControlRect(LPRECT rect) const;
  BOOL LimitText(int chars);
  BOOL SetEditSel(int start, int end);
  DWORD GetEditSel() const;
  int GetTopIndex() const;
  int SetTopIndex(int index);
  int GetItemHeight(int index) const;
  int SetItemHeight(int index, UINT height);
};
