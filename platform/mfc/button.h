// CButton: push buttons (plain, default, with a bitmap or icon), check boxes, radio
// buttons and group boxes; the style says which (BS_ ... in win/window_defs.h).
#pragma once

#include "mfc/wnd.h"

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
  int GetCheck() const;
  void SetCheck(int check);
  UINT GetState() const;
  void SetState(BOOL highlight);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  // The picture is borrowed: the caller keeps the bitmap alive and deletes it.
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
  // A click as a user makes it: the state changes as the style says, then BN_CLICKED.
  void Click();
};
