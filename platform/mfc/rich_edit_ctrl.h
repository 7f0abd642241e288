// CRichEditCtrl: the rich-edit control (window class "RichEdit20W") as the reports use
// it: a text with a face name and text colours over ranges of characters.
//
// Line ends are kept as one character ("\r\n" and "\r" given become "\n"), so character
// positions are those of the text as the program gave it; GetWindowText gives "\n" line
// ends and Copy puts "\r\n" on the clipboard. SetSelectionCharFormat with CFM_COLOR colours
// the selected characters (CFE_AUTOCOLOR: back to the default colour); CFM_FACE of the
// default format names the face of the whole text. Selections clamp to the text; a start
// of -1 removes the selection, an end of -1 means the end of the text.
//
// The transcript shows the face, the text and its coloured spans:
//   269 rich edit "Courier" "Report\n..." colours [0-6 #FF0000 | 12-20 #008000]
// Script lines: dlg select ID START END selects characters; Ctrl+C (dlg key ID Ctrl+C)
// copies, Ctrl+A selects all.
#pragma once

#include "mfc/wnd.h"

constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x0001;
constexpr DWORD CFE_ITALIC = 0x0002;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;
constexpr UINT SCF_DEFAULT = 0x0000;
constexpr UINT SCF_SELECTION = 0x0001;
constexpr UINT SCF_ALL = 0x0004;
constexpr UINT WM_COPY = 0x0301;

struct CHARFORMAT {
  UINT cbSize = sizeof(CHARFORMAT);
  DWORD dwMask = 0;
  DWORD dwEffects = 0;
  LONG yHeight = 0;
  LONG yOffset = 0;
  COLORREF crTextColor = 0;
  BYTE bCharSet = 0;
  BYTE bPitchAndFamily = 0;
  WCHAR szFaceName[32] = {};
};
using CHARFORMATW = CHARFORMAT;

struct CHARRANGE {
  LONG cpMin = 0;
  LONG cpMax = 0;
};

// The rich-edit class is always there; these only report so.
inline BOOL AfxInitRichEdit2() { return TRUE; }
inline BOOL AfxInitRichEdit() { return TRUE; }

class CRichEditCtrl : public CWnd {
  DECLARE_DYNAMIC(CRichEditCtrl)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL SetDefaultCharFormat(CHARFORMAT& format);
  DWORD GetDefaultCharFormat(CHARFORMAT& format) const;
  BOOL SetSelectionCharFormat(CHARFORMAT& format);
  DWORD GetSelectionCharFormat(CHARFORMAT& format) const;
  void SetSel(long start, long end);
  void SetSel(CHARRANGE& range) { SetSel(range.cpMin, range.cpMax); }
  void GetSel(long& start, long& end) const;
  void GetSel(CHARRANGE& range) const;
  CString GetSelText() const;
  void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE);
  long GetTextLength() const;
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  void LimitText(long chars = 0) { (void)chars; }
  void Copy();
  void Clear() { ReplaceSel(L""); }
  // The text colour of one character (the default colour where none was set).
  COLORREF colourAt(long position) const;
};
