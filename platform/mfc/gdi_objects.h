// The class library's wrappers of bitmaps, fonts, brushes, pens and device contexts
// (win/gdi.h says what they are). A wrapper owns its object until Detach and deletes
// it when it is destroyed. FromHandle gives a wrapper that does not own the object;
// such wrappers live as long as the process.
#pragma once

#include "mfc/cmd_target.h"
#include "mfc/cstring.h"
#include "mfc/geometry.h"
#include "win/gdi.h"

// Base of the wrappers that hold one graphics object. The virtual destructor deletes the object,
// so the derived classes need none of their own; they add creation, typed access and FromHandle.
// The handle is kept untyped and the derived classes cast it without a check, so attach only a
// handle of the matching kind.
class CGdiObject : public CObject {
 public:
  CGdiObject() = default;
  // Two wrappers of one handle would both delete it, so copying is ruled out. Hand an object over
  // with Detach and Attach.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  ~CGdiObject() override { DeleteObject(); }

  // Writing here directly skips the checks of Attach and does not delete the object held before.
  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  // Needs a buffer that matches the kind of object, such as a BITMAP for a bitmap; GetBitmap,
  // GetLogFont and GetLogBrush supply the right size.
  int GetObject(int size, LPVOID buffer) const { return ::GetObject(m_hObject, size, buffer); }
};

// Each load or create method fills an empty wrapper and returns FALSE if there is no bitmap to
// attach.
class CBitmap : public CGdiObject {
 public:
  // Gives the same wrapper for the same handle and null for a null handle. Do not delete the
  // result: it is shared by everyone who asks for that handle.
  static CBitmap* FromHandle(HBITMAP bitmap);
  // Lets the wrapper stand where a handle is expected. The wrapper remains the owner, so the
  // handle must not be used after it is gone.
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT
  // From the resource modules (AfxFindResourceHandle), by number or name.
  BOOL LoadBitmap(UINT id);
  BOOL LoadBitmap(LPCWSTR name);
  BOOL LoadOEMBitmap(UINT id);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
  int GetBitmap(BITMAP* info) const { return ::GetObject(m_hObject, sizeof(BITMAP), info); }
  // The count is in bytes, not pixels, here and in SetBitmapBits.
  DWORD GetBitmapBits(DWORD count, LPVOID bits) const;
  DWORD SetBitmapBits(DWORD count, const void* bits);
};

// A font must stay alive while it is selected into a context, so select the previous font again
// before this wrapper is destroyed.
class CFont : public CGdiObject {
 public:
  static CFont* FromHandle(HFONT font);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT
  BOOL CreateFontIndirect(const LOGFONT* font);
  // Size in tenths of a point.
  BOOL CreatePointFont(int pointSizeTenths, LPCWSTR face, class CDC* dc = nullptr);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCWSTR face);
  int GetLogFont(LOGFONT* font) const { return ::GetObject(m_hObject, sizeof(LOGFONT), font); }
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  // A constructor cannot report failure; GetSafeHandle is null if no brush was made.
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
  static CBrush* FromHandle(HBRUSH brush);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT
  BOOL CreateSolidBrush(COLORREF colour);
  // Makes a solid brush of its own in the system colour, which the wrapper may therefore delete
  // like any other.
  BOOL CreateSysColorBrush(int index);
  int GetLogBrush(LOGBRUSH* brush) const { return ::GetObject(m_hObject, sizeof(LOGBRUSH), brush); }
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  // As with CBrush, a failure shows only as a null handle.
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
  static CPen* FromHandle(HPEN pen);
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT
  BOOL CreatePen(int style, int width, COLORREF colour);
};

// Wraps a device context. It stands apart from CGdiObject because its handle has another type and
// is ended by DeleteDC. Most methods pass m_hDC straight to the global function of the same name,
// so the context has to be attached or created before they are of use.
class CDC : public CObject {
 public:
  CDC() = default;
  // Copying would delete the same context twice.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  ~CDC() override;

  HDC m_hDC = nullptr;
  static CDC* FromHandle(HDC dc);
  operator HDC() const { return m_hDC; }  // NOLINT
  HDC GetSafeHdc() const { return m_hDC; }
  BOOL Attach(HDC dc);
  HDC Detach();
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();

  // The overload is picked by the pointer's declared type. The typed ones know the kind of the
  // previous object; this one has to find it out. A plain nullptr fits several of them and does
  // not compile.
  CGdiObject* SelectObject(CGdiObject* object);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  CBrush* SelectObject(CBrush* brush);
  CPen* SelectObject(CPen* pen);
  // Works on bare handles: no wrapper is made, and the previous object comes back as a handle.
  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  CGdiObject* SelectStockObject(int which);
  // The wrapper does not own the font, which stays with whoever created it.
  CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, 6))); }

  CSize GetTextExtent(LPCWSTR text, int count) const;
  // Passes the length along, so the text is not measured up to its first '\0'.
  CSize GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
  BOOL GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
  // Returns the previous colour, which the caller can set again afterwards; the text colour and
  // background mode work the same way.
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }

  // Drawing adds to the context's drawing record when one is open (recording_dc.h).
  void FillRect(LPCRECT rect, CBrush* brush);
  void FillSolidRect(LPCRECT rect, COLORREF colour);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
  void FrameRect(LPCRECT rect, CBrush* brush);
  int DrawText(const CString& text, LPRECT rect, UINT format);
  // Turns the counted text into a CString, so both forms end in the same drawing method.
  int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format) {
    return DrawText(CString(text, count), rect, format);
  }
  BOOL TextOut(int x, int y, const CString& text);
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  BOOL Rectangle(LPCRECT r);
  // Packs the edges into a RECT; these are edges, not a width and a height.
  BOOL Rectangle(int left, int top, int right, int bottom) {
    const RECT r{left, top, right, bottom};
    return Rectangle(&r);
  }
  BOOL BitBlt(int x, int y, int cx, int cy, CDC* src, int x1, int y1, DWORD rop);
  BOOL StretchBlt(int x, int y, int cx, int cy, CDC* src, int x1, int y1, int cx1, int cy1, DWORD rop);
  int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
  int GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_hDC, x, y, colour); }
  void DrawFocusRect(LPCRECT rect);
  // A bitmap or an icon at its own size (size 0, 0) or cut to the size; DSS_DISABLED
  // greys it (win/gdi.h says how). Recorded as "state bitmap 14x14 at 5,6", with
  // " disabled" after it when greyed.
  BOOL DrawState(CPoint at, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr);
  BOOL DrawState(CPoint at, CSize size, HICON icon, UINT flags, HBRUSH brush = nullptr);
  // Reads the rectangle without a check, so it must not be null; the same holds for
  // IntersectClipRect.
  int ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
  int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
  int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
  // The number returned is what RestoreDC takes to bring back this state, including the selected
  // objects and the clipping.
  int SaveDC() { return ::SaveDC(m_hDC); }
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
};
