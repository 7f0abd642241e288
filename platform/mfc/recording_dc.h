// A drawing record of a device context: while a record is open for an HDC, the class
// library's CDC calls on it (FillSolidRect, FillRect, DrawText, TextOut, LineTo,
// Rectangle, DrawFocusRect, BitBlt, StretchBlt, DrawState) and image-list drawing add
// one line each, so that owner-drawn controls can be tested by what they drew. Every
// paint of a window is recorded (wnd.h: recordedDrawing, DrawingLog).
//
// Lines: "fill 0,0-100,17 #FF0000", "text 4,0-96,17 \"Kies\" #000000" (with " right" or
// " centre" after a text so aligned), "line 10,2-10,17 #C0C0C0" (the pen's colour),
// "rect 2,2-11,11 #C6C6C6 #FFFFFF" (pen, then brush or "hollow" without a solid brush),
// "focus 0,0-100,17", "image 2 at 20,0" (" 9x16" after it when only that part is drawn),
// "blit 0,0 16x16", "stretch 0,0 212x137", "state bitmap 14x14 at 5,6 disabled".
// Colours are #RRGGBB.
#pragma once

#include <string>
#include <vector>

#include "win/gdi.h"

namespace pwui {

void beginRecording(HDC dc);
// The lines recorded since beginRecording; the record is closed.
std::vector<std::wstring> endRecording(HDC dc);
// Adds a line when a record is open for the context.
void record(HDC dc, const std::wstring& line);
bool recording(HDC dc);
// The lines recorded so far; the record stays open.
const std::vector<std::wstring>& recordedLines(HDC dc);
std::wstring colourText(COLORREF colour);
std::wstring rectText(const RECT& rect);

// For tests: every paint of a window while the log lives, with the window's id and
// what it drew, in the order of the paints (logs may nest; each hears every paint).
class DrawingLog {
 public:
  struct Paint {
    int id;
    std::vector<std::wstring> lines;
  };
  DrawingLog();
  ~DrawingLog();
  DrawingLog(const DrawingLog&) = delete;
  DrawingLog& operator=(const DrawingLog&) = delete;
  const std::vector<Paint>& paints() const { return m_paints; }
  // The lines of the last paint of the window with this id; empty when there was none.
  std::vector<std::wstring> lastPaint(int id) const;

 private:
  friend void logPaint(int id, const std::vector<std::wstring>& lines);
  std::vector<Paint> m_paints;
};
// The window layer tells the logs of a paint.
void logPaint(int id, const std::vector<std::wstring>& lines);

}  // namespace pwui
