// CEdit: single- and multi-line edits. A text set by the program (SetWindowText,
// ReplaceSel) tells the parent EN_UPDATE and EN_CHANGE as typing does; the limit holds
// for typed text only.
#pragma once

#include "mfc/wnd.h"

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // 0: the default limit.
  void LimitText(int chars = 0);
  void SetLimitText(UINT chars) { LimitText(static_cast<int>(chars)); }
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  void GetSel(int& start, int& end) const;
  DWORD GetSel() const;
  // end -1 selects to the end; start -1 removes the selection.
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void SetSel(DWORD selection, BOOL noScroll = FALSE);
  void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE);
  void Clear();
  int GetLineCount() const;
  int LineLength(int line = -1) const;
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  BOOL CanUndo() const { return FALSE; }
  BOOL Undo() { return FALSE; }
  void SetMargins(UINT left, UINT right) { (void)left; (void)right; }
};
