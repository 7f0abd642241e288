// Bitmaps, fonts, brushes, pens and device contexts of the window system.
//
// Bitmaps are pixel data: a bitmap loaded from a module's resources (LoadBitmap,
// LoadImage) or made compatible with a device context has 32 bits a pixel, 4 bytes in
// the order blue, green, red, unused, rows from the top; GetBitmapBits and SetBitmapBits
// read and write those bytes. A bitmap may be at most 256 MB; a larger one is refused.
//
// Painting: a device context with a 32-bit bitmap selected (a memory context, or the
// context of a window, which paints on the window's own pixel surface) is painted on
// by FillRect, ExtTextOut's opaque rectangle, SetPixel, BitBlt and StretchBlt with
// SRCCOPY; StretchBlt averages the covered area of the source in HALFTONE mode and takes
// the nearest pixel in the other modes. Other raster operations, lines, frames and text
// are not painted, and a context without such a bitmap paints nothing; these calls
// still succeed. A context measures text and keeps its selected objects and colours.
//
// Fonts are measured by a fixed rule: a font whose characters are h pixels high
// (h = |lfHeight|, or 11 without a height) has lines of (6h + 2) / 5 pixels and
// characters (6h + 5) / 11 pixels wide, each character alike. An 8-point dialog font
// (h = 11) so gives 13-pixel lines and 6-pixel characters, the dialog base units of
// every template (win/dialog_template.h).
//
// GDI objects live until DeleteObject; stock objects are never deleted.
#pragma once

#include <string_view>

#include "win/window_defs.h"

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 0;
  LPVOID bmBits = nullptr;
};

constexpr int LF_FACESIZE = 32;
struct LOGFONT {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  WCHAR lfFaceName[LF_FACESIZE] = {};
};
using LPLOGFONT = LOGFONT*;

struct TEXTMETRIC {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  LONG tmDigitizedAspectX = 96;
  LONG tmDigitizedAspectY = 96;
  WCHAR tmFirstChar = 32;
  WCHAR tmLastChar = 0xFFFD;
  WCHAR tmDefaultChar = L'?';
  WCHAR tmBreakChar = L' ';
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};
using LPTEXTMETRIC = TEXTMETRIC*;

struct LOGBRUSH {
  UINT lbStyle = 0;
  COLORREF lbColor = 0;
  UINT_PTR lbHatch = 0;
};
struct LOGPEN {
  UINT lopnStyle = 0;
  POINT lopnWidth;
  COLORREF lopnColor = 0;
};

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr int DEFAULT_CHARSET = 1;
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// System bitmaps (LoadBitmap with no module): the size grip is 13 x 13 pixels.
constexpr UINT OBM_SIZE = 32766;
constexpr UINT OBM_CHECK = 32760;

// LoadImage.
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_LOADTRANSPARENT = 0x0020;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_LOADMAP3DCOLORS = 0x1000;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
constexpr UINT LR_SHARED = 0x8000;

// DrawText.
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_EXTERNALLEADING = 0x200;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A bitmap resource of the module by name or MAKEINTRESOURCE number; a null module gives
// the system bitmaps (OBM_SIZE). Null when there is none.
HBITMAP LoadBitmap(HINSTANCE module, LPCWSTR name);
// IMAGE_BITMAP only; sizes are ignored. LR_LOADMAP3DCOLORS maps the greys 128, 192 and
// 223 to the shadow, face and light colours of 3D elements. With LR_LOADFROMFILE the
// name is the path of a .bmp file (win/bmp_file.h says which files load); the bitmap
// is like every other, 32 bits a pixel. Null when nothing loads.
HANDLE LoadImage(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits);
// BITMAP, LOGFONT, LOGBRUSH or LOGPEN by the object's kind; with no buffer, the size.
int GetObject(HGDIOBJ object, int size, LPVOID buffer);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int which);

HBRUSH CreateSolidBrush(COLORREF colour);
HPEN CreatePen(int style, int width, COLORREF colour);
HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCWSTR face);

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
BOOL GetTextExtentPoint32(HDC dc, LPCWSTR text, int count, SIZE* size);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
int GetDeviceCaps(HDC dc, int index);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);

// Drawing (see the top of this header for what is painted). FillRect also takes a
// system colour as a brush, (HBRUSH)(COLOR_... + 1).
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Returns the text's height; DT_CALCRECT widens the rectangle to the text.
int DrawText(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
BOOL TextOut(HDC dc, int x, int y, LPCWSTR text, int count);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// ETO_OPAQUE fills the rectangle with the background colour; the text is not painted.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx);
BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int x1, int y1, DWORD rop);
// FALSE for extents that are not positive (there is no mirroring).
BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1, int cy1, DWORD rop);
// The previous mode (BLACKONWHITE at first); 0 for an unknown mode.
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
// CLR_INVALID outside the bitmap or without one.
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
BOOL DrawFocusRect(HDC dc, const RECT* rect);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, LPRECT rect);
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);

// Icons: a mask bitmap and, for a colour icon, a colour bitmap of the same size. A
// pixel shows where the mask is black; an icon without a colour bitmap has a mask twice
// as high, its lower half giving black or white where the upper half is black.
struct ICONINFO {
  BOOL fIcon = TRUE;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;
  HBITMAP hbmColor = nullptr;
};
using PICONINFO = ICONINFO*;
// Copies the bitmaps; null without a mask.
HICON CreateIconIndirect(const ICONINFO* info);
// Copies of the icon's bitmaps, which the caller deletes.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
BOOL DestroyIcon(HICON icon);

// DrawState of a bitmap (DST_BITMAP, data the HBITMAP) or an icon (DST_ICON, data the
// HICON) at x, y; cx and cy 0 take the picture's size. DSS_NORMAL copies the picture
// (an icon where its mask shows it); DSS_DISABLED greys it: its ink (the pixels darker
// than COLOR_3DLIGHT, of an icon those its mask shows) is painted in COLOR_3DHILIGHT one
// pixel down and right, then in COLOR_3DSHADOW in place. Text and callback kinds, and
// the brush, are not looked at; FALSE for a picture that is not there.
using DRAWSTATEPROC = BOOL (*)(HDC, LPARAM, WPARAM, int, int);
constexpr UINT DST_COMPLEX = 0x0000;
constexpr UINT DST_TEXT = 0x0001;
constexpr UINT DST_ICON = 0x0003;
constexpr UINT DST_BITMAP = 0x0004;
constexpr UINT DSS_NORMAL = 0x0000;
constexpr UINT DSS_DISABLED = 0x0020;
BOOL DrawState(HDC dc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM data, WPARAM wData, int x, int y, int cx, int cy,
               UINT flags);

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

namespace pwin {

// The measures of a font by the rule above.
TEXTMETRIC fontMetrics(const LOGFONT& font);
// The font a template names, at its point size (96 pixels to the inch).
LOGFONT pointFont(std::wstring_view face, int pointSize, bool bold = false);
// Horizontal and vertical dialog base units of a template font: a dialog unit is a
// quarter of cx and an eighth of cy.
SIZE dialogBaseUnits(int pointSize);
// The rectangle a device context was made for (the client area of its window).
void setDcBounds(HDC dc, const RECT& bounds);
// Makes an object a stock object, which DeleteObject leaves alone.
void markStockObject(HGDIOBJ object);

}  // namespace pwin
