/*
 * Keeps a colour and its brush together, so that the reflected WM_CTLCOLOR paints both in one
 * shade.
 */
#include "common/ui/color_static.h"

namespace velm {

BEGIN_MESSAGE_MAP(CMyColorStatic, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

void CMyColorStatic::SetColor(COLORREF colour) {
  m_colour = colour;
  // The old brush goes before its replacement is created.
  m_brush.DeleteObject();
  m_brush.CreateSolidBrush(colour);
  if (m_hWnd) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

HBRUSH CMyColorStatic::CtlColor(CDC* dc, UINT) {
  dc->SetBkColor(m_colour);
  return m_brush;
}

}  // namespace velm
