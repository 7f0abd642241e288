// CPreviewRect: a static control that shows a bitmap scaled to its client area with the
// aspect ratio kept, anchored at the top-left corner, and paints the rest of the area in
// the button-face colour.
//
// The control draws a display bitmap, a copy of the source bitmap made for the current
// client size. The source belongs to the control unless it was set with
// setBitmapShared; the display bitmap always does. Every setter releases what was set
// before and redraws the window when there is one.
#pragma once

#include <memory>

#include "mfc/ui.h"

namespace hatchpoly {

class CPreviewRect : public CStatic {
 public:
  CPreviewRect() = default;
  ~CPreviewRect() override;
  CPreviewRect(const CPreviewRect&) = delete;
  CPreviewRect& operator=(const CPreviewRect&) = delete;

  // The caller keeps the bitmap and must not delete it while the control shows it; it
  // is shown at its own size until the control's size changes.
  void setBitmapShared(CBitmap* bitmap);
  // A copy of the bitmap, scaled to the client area; nothing when the copy fails.
  void setBitmapCopy(const CBitmap* bitmap);
  // pixels: width x height x 4 bytes, blue, green, red, unused, rows from the top.
  // Nothing when the bitmap cannot be made or filled.
  void setBitmapBits(int width, int height, const void* pixels);
  // A .bmp file; nothing when it does not load.
  void loadBitmapFile(LPCWSTR path);
  // A bitmap resource by number from the resource modules (the plug-in's own while
  // its command runs); nothing when there is none.
  void loadBitmapResource(UINT id);
  // Scales an owned source down to fit max width x max height, unless it is smaller in
  // both dimensions already. The display bitmap stays as it is; a source that cannot
  // be scaled stays too.
  void shrinkSourceBitmap(int maxWidth, int maxHeight);
  // Releases both bitmaps; redraws only when asked.
  void clearBitmap(bool redraw);
  bool hasBitmap() const { return m_pSource != nullptr; }
  // Whether the display bitmap no longer fits the client area: wider or taller than
  // it, or narrower and shorter than it at once.
  bool needsRescale() const;
  // The background step of painting: the client area right of and below the display
  // bitmap, or all of it without one, in the button-face colour.
  void fillBackground(CDC* dc);

  const CBitmap* sourceBitmap() const { return m_pSource; }
  const CBitmap* displayBitmap() const { return m_display.get(); }
  bool sharesSource() const { return m_shared != 0; }

  // (0, 0, width, height) of the bitmap; empty without one.
  static CRect bitmapSize(const CBitmap* bitmap);
  // The bitmap's size scaled by the smaller of the rectangle's width and height ratios,
  // rounded to whole pixels, at (0, 0); empty for an empty rectangle or bitmap.
  static CRect fitSize(const CBitmap* bitmap, const CRect& rect);
  // Invalidates with erase and paints now.
  static void redrawWindow(CWnd* window);
  // A pixel copy of the bitmap, compatible with the window's context; null on failure.
  std::unique_ptr<CBitmap> copyBitmap(const CBitmap* bitmap);
  // A halftone-scaled copy of the whole bitmap at its fitSize in the rectangle; null
  // when that is empty or on failure.
  std::unique_ptr<CBitmap> scaleBitmapToRect(const CBitmap* bitmap, const CRect& rect);

 protected:
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void releaseBitmaps();
  // Redraws the window after a setter, when the window exists.
  void showChange();
  void scaleDisplayToClient();
  // An owned source from a loaded bitmap (or none), then the redraw.
  void adoptLoaded(HBITMAP loaded);
  CRect clientArea() const;

  CBitmap* m_pSource = nullptr;  // owned unless m_shared
  BYTE m_shared = 0;
  std::unique_ptr<CBitmap> m_display;
};

}  // namespace hatchpoly
