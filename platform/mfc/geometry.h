// CPoint, CSize and CRect: the window system's points, sizes and rectangles with the
// class library's helpers. They add no data to POINT, SIZE and RECT.
#pragma once

#include "win/rect.h"
#include "win/window_defs.h"

// A SIZE with operators. The conversion from SIZE is implicit, so a plain SIZE can be used
// wherever a CSize is expected.
class CSize : public SIZE {
 public:
  CSize() = default;
  CSize(int x, int y) : SIZE{x, y} {}
  CSize(SIZE s) : SIZE(s) {}  // NOLINT
  friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
  friend bool operator!=(const CSize& a, const CSize& b) { return !(a == b); }
  CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
};

// A POINT with arithmetic that keeps positions and distances apart: a point plus or minus a size
// is a point, while the difference of two points is a size.
class CPoint : public POINT {
 public:
  CPoint() = default;
  CPoint(int x0, int y0) : POINT{x0, y0} {}
  CPoint(POINT p) : POINT(p) {}  // NOLINT
  // Explicit, so that a size is not taken for a position by accident.
  explicit CPoint(SIZE s) : POINT{s.cx, s.cy} {}
  // Unpacks a mouse message: 0x0014000A gives x 10 from the low word and y 20 from the high word.
  // Both words are read as signed, so positions left of or above the origin stay negative.
  explicit CPoint(LPARAM lParam) : POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)} {}
  void Offset(int dx, int dy) { x += dx; y += dy; }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void SetPoint(int x0, int y0) { x = x0; y = y0; }
  friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
  friend bool operator!=(const CPoint& a, const CPoint& b) { return !(a == b); }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  // (7,9) - (2,4) gives the size 5x5.
  CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
  CPoint& operator+=(SIZE s) { Offset(s.cx, s.cy); return *this; }
  CPoint& operator-=(SIZE s) { Offset(-s.cx, -s.cy); return *this; }
};

// A RECT with helpers. The right and bottom edges lie just outside the area, which is why the
// width is right - left with nothing added. The methods change the rectangle in place; the
// operators + and - are not offered, only += and -=, which move it.
class CRect : public RECT {
 public:
  CRect() = default;
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}  // NOLINT
  // A null pointer gives the rectangle 0,0,0,0.
  CRect(LPCRECT r) : RECT(r ? *r : RECT{}) {}  // NOLINT
  // The size is added to the corner: point 10,20 and size 30x40 give 10,20,40,60.
  CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Negative while the edges are swapped; NormalizeRect puts that right.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // The division drops the fraction towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // Stricter than IsRectEmpty: 5,5,5,5 is empty but not null.
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
  void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  // A null pointer leaves the rectangle as it is.
  void CopyRect(LPCRECT r) { if (r) *static_cast<RECT*>(this) = *r; }
  BOOL EqualRect(LPCRECT r) const { return ::EqualRect(this, r); }
  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  // Moves every edge outwards by its own amount, whereas the form with two arguments moves
  // opposite edges equally.
  void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
  void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void OffsetRect(POINT p) { ::OffsetRect(this, p.x, p.y); }
  // Call this on a rectangle dragged from any corner before testing points against it, since
  // swapped edges enclose nothing.
  void NormalizeRect() {
    if (left > right) { const LONG t = left; left = right; right = t; }
    if (top > bottom) { const LONG t = top; top = bottom; bottom = t; }
  }
  // The result replaces this rectangle; the return value tells whether anything is left in it.
  BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
  BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
  // The right edge has to be set first because Width still needs the old left one: 10..30 moved to
  // 50 gives 70, then 50.
  void MoveToX(int x) { right = x + Width(); left = x; }
  void MoveToY(int y) { bottom = y + Height(); top = y; }
  void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }

  operator LPRECT() { return this; }             // NOLINT
  operator LPCRECT() const { return this; }      // NOLINT
  // Compares the four edges, so two empty rectangles at different places are not equal.
  friend bool operator==(const CRect& a, const CRect& b) { return ::EqualRect(&a, &b) != 0; }
  friend bool operator!=(const CRect& a, const CRect& b) { return !(a == b); }
  CRect& operator+=(POINT p) { OffsetRect(p.x, p.y); return *this; }
  CRect& operator-=(POINT p) { OffsetRect(-p.x, -p.y); return *this; }
};
