// CToolTipCtrl: the texts a dialog shows over its controls. The layer keeps the texts
// (GetText reads them back). A mouse move relayed to it (RelayEvent) over a tool pops
// the tool's text up at once: the tooltip window shows, holds that text and writes
// 'Tooltip: "text"' to the transcript; a move off every tool, a button pressed or
// Pop hides it again. An inactive tooltip or an empty text shows nothing. Changing the
// text of the tool shown shows the new one. The tooltip window belongs to its owner
// and is destroyed with it.
#pragma once

#include "mfc/wnd.h"

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  // TTS_ALWAYSTIP, TTS_NOPREFIX, ...
  BOOL Create(CWnd* owner, DWORD style = 0);
  void Activate(BOOL activate);
  BOOL IsActive() const;
  // A tool is a window (id 0) or an area of it (id not 0).
  BOOL AddTool(CWnd* window, LPCWSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR id = 0);
  BOOL AddTool(CWnd* window, UINT textId, LPCRECT rect = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* window, UINT_PTR id = 0);
  void UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR id = 0);
  void UpdateTipText(UINT textId, CWnd* window, UINT_PTR id = 0);
  void GetText(CString& text, CWnd* window, UINT_PTR id = 0) const;
  int GetToolCount() const;
  void RelayEvent(LPMSG message);
  int SetMaxTipWidth(int width);
  int GetMaxTipWidth() const;
  void SetDelayTime(UINT delay) { (void)delay; }
  void Pop();
};
