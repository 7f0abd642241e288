// Drawing records of device contexts, and the CDC drawing calls that feed them.
#include "mfc/recording_dc.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "mfc/gdi_objects.h"

namespace pwui {
namespace {

// A key in this map is what makes a record open; a context with an empty list of lines still
// counts as recording.
std::map<HDC, std::vector<std::wstring>>& records() {
  static std::map<HDC, std::vector<std::wstring>> r;
  return r;
}

// The current position of recorded contexts (the contexts themselves keep none).
std::map<HDC, POINT>& positions() {
  static std::map<HDC, POINT> p;
  return p;
}

// Reads the selected pen back from the context, so the colour is the one in force at the time of
// the drawing call. Without a readable pen it is 0, black.
COLORREF penColour(HDC dc) {
  LOGPEN pen;
  HGDIOBJ current = ::GetCurrentObject(dc, 1);
  if (current && ::GetObject(current, sizeof pen, &pen)) return pen.lopnColor;
  return 0;
}

}  // namespace

// Beginning again on a context with an open record discards its lines. The position entry has to
// be made here, because MoveTo and LineTo look for that entry and not for the record.
void beginRecording(HDC dc) {
  records()[dc].clear();
  positions()[dc] = POINT{};
}

std::vector<std::wstring> endRecording(HDC dc) {
  auto it = records().find(dc);
  if (it == records().end()) return {};
  // Moved out before the erase, which destroys the stored vector.
  std::vector<std::wstring> lines = std::move(it->second);
  records().erase(it);
  positions().erase(dc);
  return lines;
}

bool recording(HDC dc) { return records().count(dc) != 0; }

const std::vector<std::wstring>& recordedLines(HDC dc) {
  // The result is a reference, so a context without a record needs an empty list that outlives the
  // call. A reference to real lines ends with endRecording.
  static const std::vector<std::wstring> none;
  auto it = records().find(dc);
  return it == records().end() ? none : it->second;
}

namespace {
std::vector<DrawingLog*>& logs() {
  static std::vector<DrawingLog*> open;
  return open;
}
}  // namespace

DrawingLog::DrawingLog() { logs().push_back(this); }

// Each log removes itself by address, so logs may be destroyed in any order. The constructor's
// entry guarantees that the search finds something to erase.
DrawingLog::~DrawingLog() { logs().erase(std::find(logs().begin(), logs().end(), this)); }

std::vector<std::wstring> DrawingLog::lastPaint(int id) const {
  // Searches from the newest paint back: after paints of windows 5, 7 and 5, asking for 5 gives
  // the third.
  for (auto it = m_paints.rbegin(); it != m_paints.rend(); ++it)
    if (it->id == id) return it->lines;
  return {};
}

// Each open log stores its own copy of the lines; with no log open nothing is kept.
void logPaint(int id, const std::vector<std::wstring>& lines) {
  for (DrawingLog* log : logs()) log->m_paints.push_back(DrawingLog::Paint{id, lines});
}

void record(HDC dc, const std::wstring& line) {
  auto it = records().find(dc);
  if (it != records().end()) it->second.push_back(line);
}

// A COLORREF holds red in its low byte, so the bytes are written from low to high: 0x00C08040
// becomes "#4080C0". The buffer of 8 fits the #, six digits and the terminator exactly.
std::wstring colourText(COLORREF c) {
  wchar_t text[8];
  std::swprintf(text, 8, L"#%02X%02X%02X", static_cast<unsigned>(c & 0xFF), static_cast<unsigned>((c >> 8) & 0xFF),
                static_cast<unsigned>((c >> 16) & 0xFF));
  return text;
}

// Writes the four edges, not a width and height: left 4, top 0, right 96, bottom 17 gives
// "4,0-96,17".
std::wstring rectText(const RECT& r) {
  return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"-" + std::to_wstring(r.right) + L"," +
         std::to_wstring(r.bottom);
}

}  // namespace pwui

using pwui::colourText;
using pwui::record;
using pwui::recording;
using pwui::rectText;

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr);
  if (rect && recording(m_hDC)) {
    LOGBRUSH lb;
    // The colour is added for a solid brush alone; lb is not read unless GetLogBrush has filled
    // it.
    const bool solid = brush && brush->GetLogBrush(&lb) && lb.lbStyle == BS_SOLID;
    record(m_hDC, L"fill " + rectText(*rect) + (solid ? L" " + colourText(lb.lbColor) : std::wstring()));
  }
}

// An opaque ExtTextOut with no text fills the rectangle with the background colour. The context
// keeps that background colour afterwards.
void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
  ::SetBkColor(m_hDC, colour);
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
  if (rect) record(m_hDC, L"fill " + rectText(*rect) + L" " + colourText(colour));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
  // Turns a size into edges, x 10 and cx 5 giving right 15. Recording is left to the other
  // overload, so the fill adds one line and not two.
  const RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, colour);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr);
  if (rect) record(m_hDC, L"frame " + rectText(*rect));
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  const int height = ::DrawText(m_hDC, text.GetString(), text.GetLength(), rect, format);
  // DT_CALCRECT measures without drawing, so it leaves no line. The rectangle is recorded as it
  // stands after the call.
  if (rect && !(format & DT_CALCRECT)) {
    const std::wstring align = (format & DT_RIGHT) ? L" right" : (format & DT_CENTER) ? L" centre" : L"";
    record(m_hDC, L"text " + rectText(*rect) + L" \"" + text.str() + L"\" " + colourText(::GetTextColor(m_hDC)) + align);
  }
  return height;
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
  record(m_hDC, L"text " + std::to_wstring(x) + L"," + std::to_wstring(y) + L" \"" + text.str() + L"\" " +
                    colourText(::GetTextColor(m_hDC)));
  return ::TextOut(m_hDC, x, y, text.GetString(), text.GetLength());
}

CPoint CDC::MoveTo(int x, int y) {
  POINT previous{};
  ::MoveToEx(m_hDC, x, y, &previous);
  auto it = pwui::positions().find(m_hDC);
  if (it != pwui::positions().end()) {
    previous = it->second;
    it->second = POINT{x, y};
  }
  return previous;
}

BOOL CDC::LineTo(int x, int y) {
  auto it = pwui::positions().find(m_hDC);
  if (it != pwui::positions().end()) {
    // Copied before the entry is overwritten; the line's end becomes the start of the next one.
    const POINT from = it->second;
    it->second = POINT{x, y};
    record(m_hDC, L"line " + std::to_wstring(from.x) + L"," + std::to_wstring(from.y) + L"-" + std::to_wstring(x) +
                      L"," + std::to_wstring(y) + L" " + colourText(pwui::penColour(m_hDC)));
  }
  return ::LineTo(m_hDC, x, y);
}

// The rectangle is read without a null check, so callers must pass one. A brush that is missing or
// not solid is recorded as "hollow".
BOOL CDC::Rectangle(LPCRECT r) {
  LOGBRUSH lb;
  HGDIOBJ brush = ::GetCurrentObject(m_hDC, 2);
  const bool filled = brush && ::GetObject(brush, sizeof lb, &lb) && lb.lbStyle == BS_SOLID;
  record(m_hDC, L"rect " + rectText(*r) + L" " + colourText(pwui::penColour(m_hDC)) + L" " +
                    (filled ? colourText(lb.lbColor) : std::wstring(L"hollow")));
  return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom);
}

// The line holds the target place and size; the source point and raster operation are not
// recorded.
BOOL CDC::BitBlt(int x, int y, int cx, int cy, CDC* src, int x1, int y1, DWORD rop) {
  record(m_hDC, L"blit " + std::to_wstring(x) + L"," + std::to_wstring(y) + L" " + std::to_wstring(cx) + L"x" +
                    std::to_wstring(cy));
  return ::BitBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, x1, y1, rop);
}

BOOL CDC::StretchBlt(int x, int y, int cx, int cy, CDC* src, int x1, int y1, int cx1, int cy1, DWORD rop) {
  record(m_hDC, L"stretch " + std::to_wstring(x) + L"," + std::to_wstring(y) + L" " + std::to_wstring(cx) + L"x" +
                    std::to_wstring(cy));
  return ::StretchBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, x1, y1, cx1, cy1, rop);
}

void CDC::DrawFocusRect(LPCRECT rect) {
  if (rect) record(m_hDC, L"focus " + rectText(*rect));
  ::DrawFocusRect(m_hDC, rect);
}

namespace {

// The size a DrawState draws: the one asked for, or the picture's own.
std::wstring stateLine(const wchar_t* kind, CPoint at, CSize size, CSize own, UINT flags) {
  // A requested size can crop the picture but not enlarge it: for a 14 wide picture, 9 gives 9, 20
  // gives 14 and 0 gives 14.
  const LONG cx = size.cx > 0 ? std::min(size.cx, own.cx) : own.cx;
  const LONG cy = size.cy > 0 ? std::min(size.cy, own.cy) : own.cy;
  return std::wstring(L"state ") + kind + L" " + std::to_wstring(cx) + L"x" + std::to_wstring(cy) + L" at " +
         std::to_wstring(at.x) + L"," + std::to_wstring(at.y) + ((flags & DSS_DISABLED) ? L" disabled" : L"");
}

}  // namespace

BOOL CDC::DrawState(CPoint at, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush) {
  BITMAP bm;
  // The bitmap's own size is needed for the line, so an unreadable bitmap is neither recorded nor
  // drawn.
  if (!bitmap || !::GetObject(bitmap, sizeof bm, &bm)) return FALSE;
  record(m_hDC, stateLine(L"bitmap", at, size, CSize(bm.bmWidth, bm.bmHeight), flags));
  return ::DrawState(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, at.x, at.y, size.cx, size.cy,
                     flags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint at, CSize size, HICON icon, UINT flags, HBRUSH brush) {
  ICONINFO info;
  if (!::GetIconInfo(icon, &info)) return FALSE;
  BITMAP bm;
  CSize own;
  // An icon without a colour bitmap stacks its two masks in one bitmap of double height, so a
  // 32x64 mask means a 32x32 icon.
  if (::GetObject(info.hbmMask, sizeof bm, &bm)) own = CSize(bm.bmWidth, info.hbmColor ? bm.bmHeight : bm.bmHeight / 2);
  ::DeleteObject(info.hbmMask);
  // GetIconInfo creates new bitmaps that the caller must delete, or each call would leak them.
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  record(m_hDC, stateLine(L"icon", at, size, own, flags));
  return ::DrawState(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(icon), 0, at.x, at.y, size.cx, size.cy,
                     flags | DST_ICON);
}
