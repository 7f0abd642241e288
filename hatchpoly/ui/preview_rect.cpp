/*
 * Keeps two bitmaps for a static control: the source and a display copy, which painting blits one
 * to one. Each setter first releases the old pair, then installs a source, derives the display
 * copy and asks for a repaint. OnSize rebuilds the display copy from the source, so repeated
 * resizing does not add up scaling losses. Copies pass through memory contexts that deselect their
 * bitmaps before the result is handed on. A failed step leaves a null bitmap, which painting shows
 * as plain background.
 */
#include "hatchpoly/ui/preview_rect.h"

#include <algorithm>

namespace hatchpoly {

namespace {

// Two memory contexts on the window's context, holding a source and a target bitmap
// for one copy; the bitmaps are handed back when it ends.
class BitmapCopy {
 public:
  // An early return leaves both old-object handles null, so ready() is false and the destructor
  // has nothing to restore. SelectObject also returns null when a selection fails, which ready()
  // reports in the same way.
  BitmapCopy(CWnd* window, const CBitmap* source, const CBitmap* target) : m_windowDc(window) {
    if (!m_windowDc.GetSafeHdc() || !m_from.CreateCompatibleDC(&m_windowDc) || !m_to.CreateCompatibleDC(&m_windowDc))
      return;
    m_oldFrom = m_from.SelectObject(source->GetSafeHandle());
    m_oldTo = m_to.SelectObject(target->GetSafeHandle());
  }
  // Runs before the member contexts are destroyed. GDI cannot delete a bitmap while it is selected
  // into a context, nor select it into a second one, so the old objects go back first.
  ~BitmapCopy() {
    if (m_oldFrom) m_from.SelectObject(m_oldFrom);
    if (m_oldTo) m_to.SelectObject(m_oldTo);
  }
  BitmapCopy(const BitmapCopy&) = delete;
  BitmapCopy& operator=(const BitmapCopy&) = delete;

  bool ready() const { return m_oldFrom && m_oldTo; }
  CDC& from() { return m_from; }
  CDC& to() { return m_to; }

 private:
  CClientDC m_windowDc;
  CDC m_from;
  CDC m_to;
  HGDIOBJ m_oldFrom = nullptr;
  HGDIOBJ m_oldTo = nullptr;
};

// Asks the window's context for the format: a fresh memory context holds a monochrome bitmap, and
// a bitmap made compatible with that would be monochrome too.
std::unique_ptr<CBitmap> compatibleBitmap(CWnd* window, int width, int height) {
  CClientDC windowDc(window);
  auto bitmap = std::make_unique<CBitmap>();
  if (!windowDc.GetSafeHdc() || !bitmap->CreateCompatibleBitmap(&windowDc, width, height)) return nullptr;
  return bitmap;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPreviewRect, CStatic)
  ON_WM_PAINT()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CPreviewRect::~CPreviewRect() { releaseBitmaps(); }

// Deletes the source only when the control owns it. Clearing the flag afterwards matters: the
// other setters rely on finding it 0 and never reset it themselves.
void CPreviewRect::releaseBitmaps() {
  if (m_pSource && !m_shared) delete m_pSource;
  m_pSource = nullptr;
  m_shared = 0;
  m_display.reset();
}

void CPreviewRect::showChange() {
  if (GetSafeHwnd()) redrawWindow(this);
}

CRect CPreviewRect::clientArea() const {
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  return client;
}

void CPreviewRect::scaleDisplayToClient() { m_display = scaleBitmapToRect(m_pSource, clientArea()); }

// The display is an unscaled copy, so a bitmap larger than the client area is cut off at the right
// and bottom until OnSize scales it.
void CPreviewRect::setBitmapShared(CBitmap* bitmap) {
  releaseBitmaps();
  m_pSource = bitmap;
  m_shared = 1;
  m_display = copyBitmap(bitmap);
  showChange();
}

void CPreviewRect::setBitmapCopy(const CBitmap* bitmap) {
  releaseBitmaps();
  if (std::unique_ptr<CBitmap> copy = copyBitmap(bitmap)) {
    m_pSource = copy.release();
    scaleDisplayToClient();
  }
  showChange();
}

void CPreviewRect::setBitmapBits(int width, int height, const void* pixels) {
  releaseBitmaps();
  if (width > 0 && height > 0 && pixels) {
    std::unique_ptr<CBitmap> bitmap = compatibleBitmap(this, width, height);
    // Counted in 64 bits because SetBitmapBits takes a DWORD. 360 x 233 gives 335,520 bytes;
    // 40,000 x 40,000 gives 6,400,000,000, which would wrap in 32 bits and is refused here.
    const auto bytes = static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) * 4;
    if (bitmap && bytes <= 0xFFFFFFFFull && bitmap->SetBitmapBits(static_cast<DWORD>(bytes), pixels) == bytes) {
      // Ownership passes to the control only after the full byte count was written; until then the
      // smart pointer frees the bitmap on failure.
      m_pSource = bitmap.release();
      scaleDisplayToClient();
    }
  }
  showChange();
}

void CPreviewRect::loadBitmapFile(LPCWSTR path) {
  releaseBitmaps();
  // Zero width and height without LR_DEFAULTSIZE load the picture at its own size. A null result
  // still goes to adoptLoaded, which then just repaints the emptied control.
  adoptLoaded(static_cast<HBITMAP>(::LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0,
                                               LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
}

void CPreviewRect::loadBitmapResource(UINT id) {
  releaseBitmaps();
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_BITMAP);
  adoptLoaded(static_cast<HBITMAP>(::LoadImage(module, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0,
                                               LR_CREATEDIBSECTION)));
}

// Expects releaseBitmaps to have run, since it overwrites m_pSource without freeing it. Attach
// makes the CBitmap the owner of the handle, so deleting the source later also deletes the GDI
// object.
void CPreviewRect::adoptLoaded(HBITMAP loaded) {
  if (loaded) {
    auto bitmap = std::make_unique<CBitmap>();
    bitmap->Attach(loaded);
    m_pSource = bitmap.release();
    scaleDisplayToClient();
  }
  showChange();
}

void CPreviewRect::shrinkSourceBitmap(int maxWidth, int maxHeight) {
  if (!m_pSource || m_shared || maxWidth <= 0 || maxHeight <= 0) return;
  const CRect size = bitmapSize(m_pSource);
  // Past this test at least one dimension reaches its limit, so the scale is at most 1 and the
  // source never grows. With limits of 800 x 800, a 1600 x 600 source becomes 800 x 300.
  if (size.Width() < maxWidth && size.Height() < maxHeight) return;
  std::unique_ptr<CBitmap> smaller = scaleBitmapToRect(m_pSource, CRect(0, 0, maxWidth, maxHeight));
  // Losing the picture because scaling failed would be worse than keeping it large.
  if (!smaller) return;
  delete m_pSource;
  m_pSource = smaller.release();
}

void CPreviewRect::clearBitmap(bool redraw) {
  releaseBitmaps();
  if (redraw) showChange();
}

// A fitted display touches the client area in at least one dimension. A 200 x 100 display in a 200
// x 300 client needs no rescale; at 250 x 300 it is smaller both ways and does.
bool CPreviewRect::needsRescale() const {
  if (!m_display) return false;
  const CRect shown = bitmapSize(m_display.get());
  const CRect client = clientArea();
  const bool larger = shown.Width() > client.Width() || shown.Height() > client.Height();
  const bool smaller = shown.Width() < client.Width() && shown.Height() < client.Height();
  return larger || smaller;
}

// OnPaint calls this after drawing the picture, so only the strips outside it are filled. A 200 x
// 100 display in a 200 x 150 client leaves an empty right strip and a lower one from y = 100 to
// 150.
void CPreviewRect::fillBackground(CDC* dc) {
  if (!dc) return;
  const CRect client = clientArea();
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  if (!m_display) {
    dc->FillSolidRect(&client, face);
    return;
  }
  const CRect shown = bitmapSize(m_display.get());
  const CRect right(shown.right, 0, client.right, client.bottom);
  if (!right.IsRectEmpty()) dc->FillSolidRect(&right, face);
  const CRect below(0, shown.bottom, client.right, client.bottom);
  if (!below.IsRectEmpty()) dc->FillSolidRect(&below, face);
}

CRect CPreviewRect::bitmapSize(const CBitmap* bitmap) {
  BITMAP bm;
  if (!bitmap || !bitmap->GetSafeHandle() || !bitmap->GetBitmap(&bm)) return CRect(0, 0, 0, 0);
  return CRect(0, 0, bm.bmWidth, bm.bmHeight);
}

CRect CPreviewRect::fitSize(const CBitmap* bitmap, const CRect& rect) {
  const CRect size = bitmapSize(bitmap);
  if (rect.IsRectEmpty() || size.Width() <= 0 || size.Height() <= 0) return CRect(0, 0, 0, 0);
  // A 400 x 200 bitmap in 200 x 150 has ratios 0.5 and 0.75; the smaller gives 200 x 100. A very
  // flat one can round to nothing: 1000 x 1 in 100 x 100 gets height 0, and scaleBitmapToRect then
  // returns null.
  const double scale = std::min(static_cast<double>(rect.Width()) / size.Width(),
                                static_cast<double>(rect.Height()) / size.Height());
  return CRect(0, 0, static_cast<int>(size.Width() * scale + 0.5), static_cast<int>(size.Height() * scale + 0.5));
}

void CPreviewRect::redrawWindow(CWnd* window) {
  if (!window || !window->GetSafeHwnd()) return;
  window->Invalidate(TRUE);
  window->UpdateWindow();
}

std::unique_ptr<CBitmap> CPreviewRect::copyBitmap(const CBitmap* bitmap) {
  const CRect size = bitmapSize(bitmap);
  if (size.IsRectEmpty()) return nullptr;
  std::unique_ptr<CBitmap> copy = compatibleBitmap(this, size.Width(), size.Height());
  if (!copy) return nullptr;
  // Declared after the copy, so it is destroyed first and the bitmap is out of the memory context
  // before it is deleted or reaches the caller.
  BitmapCopy blit(this, bitmap, copy.get());
  if (!blit.ready() || !blit.to().BitBlt(0, 0, size.Width(), size.Height(), &blit.from(), 0, 0, SRCCOPY))
    return nullptr;
  return copy;
}

std::unique_ptr<CBitmap> CPreviewRect::scaleBitmapToRect(const CBitmap* bitmap, const CRect& rect) {
  const CRect size = bitmapSize(bitmap);
  const CRect fit = fitSize(bitmap, rect);
  if (rect.IsRectEmpty() || size.IsRectEmpty() || fit.IsRectEmpty()) return nullptr;
  std::unique_ptr<CBitmap> scaled = compatibleBitmap(this, fit.Width(), fit.Height());
  if (!scaled) return nullptr;
  BitmapCopy blit(this, bitmap, scaled.get());
  if (!blit.ready()) return nullptr;
  blit.to().SetStretchBltMode(HALFTONE);
  if (!blit.to().StretchBlt(0, 0, fit.Width(), fit.Height(), &blit.from(), 0, 0, size.Width(), size.Height(),
                            SRCCOPY))
    return nullptr;
  return scaled;
}

void CPreviewRect::OnPaint() {
  // Constructed even when there is nothing to draw: its BeginPaint validates the update region,
  // without which Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  if (m_display) {
    const CRect shown = bitmapSize(m_display.get());
    CDC memory;
    if (memory.CreateCompatibleDC(&dc)) {
      if (HGDIOBJ old = memory.SelectObject(m_display->GetSafeHandle())) {
        dc.BitBlt(0, 0, shown.Width(), shown.Height(), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
      }
    }
  }
  fillBackground(&dc);
}

void CPreviewRect::OnSize(UINT type, int cx, int cy) {
  CStatic::OnSize(type, cx, cy);
  if (!m_pSource) return;
  // A missing display is retried on each size change. Sizing to 0 x 0 drops the display because
  // the fit is empty, but the source stays and the next real size brings the picture back.
  if (!m_display || needsRescale()) m_display = scaleBitmapToRect(m_pSource, CRect(0, 0, cx, cy));
}

}  // namespace hatchpoly
