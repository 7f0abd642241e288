// CTabCtrl: a row of tabs. A user's choice of tab (the script's "dlg select") tells
// the parent TCN_SELCHANGING, which may refuse it by returning TRUE, then
// TCN_SELCHANGE; SetCurSel from the program tells nobody.
//
// Fixed measures: tabs are 21 pixels high; the display area (AdjustRect) lies below
// them, 2 pixels inside the other edges.
#pragma once

#include "mfc/wnd.h"

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_PARAM = 0x0008;

struct TCITEM {
  UINT mask = 0;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  LPWSTR pszText = nullptr;
  int cchTextMax = 0;
  int iImage = -1;
  LPARAM lParam = 0;
};

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  LONG InsertItem(int index, LPCWSTR text);
  LONG InsertItem(int index, TCITEM* item);
  BOOL GetItem(int index, TCITEM* item) const;
  BOOL SetItem(int index, TCITEM* item);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  int GetCurSel() const;
  // Returns the previous selection.
  int SetCurSel(int index);
  BOOL GetItemRect(int index, LPRECT rect) const;
  // larger FALSE: from the control's rectangle to its display area; TRUE: back.
  void AdjustRect(BOOL larger, LPRECT rect) const;
  int GetRowCount() const { return 1; }
};
