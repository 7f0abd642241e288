// CMyColorStatic: a static control filled with one colour, the swatch beside a colour
// choice.
#pragma once

#include "mfc/ui.h"

namespace velm {

class CMyColorStatic : public CStatic {
 public:
  CMyColorStatic() { m_brush.CreateSolidBrush(RGB(0, 0, 0)); }
  void SetColor(COLORREF colour);
  COLORREF color() const { return m_colour; }

 protected:
  HBRUSH CtlColor(CDC* dc, UINT control);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_colour = RGB(0, 0, 0);
  CBrush m_brush;
};

}  // namespace velm
