// CImageList: a row of equally sized images, cut from bitmaps, with an optional mask.
//
// Adding a bitmap with a mask colour cuts it into images of the list's width (from the
// left; a rest narrower than an image is dropped) and makes every pixel of exactly
// that colour transparent (the mask is white there, black elsewhere). Draw records the
// image in the device context's drawing record (recording_dc.h); nothing is painted.
#pragma once

#include <cstdint>
#include <vector>

#include "mfc/gdi_objects.h"
#include "mfc/list_ctrl_defs.h"

struct IMAGEINFO {
  HBITMAP hbmImage = nullptr;  // the image's pixels (the list keeps it)
  HBITMAP hbmMask = nullptr;   // white where transparent, black elsewhere; null without a mask
  int Unused1 = 0;
  int Unused2 = 0;
  RECT rcImage{};  // the image's place in its bitmaps
};

class CImageList : public CObject {
 public:
  CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  ~CImageList() override;

  HIMAGELIST m_hImageList = nullptr;
  operator HIMAGELIST() const { return m_hImageList; }  // NOLINT
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  static CImageList* FromHandle(HIMAGELIST list);

  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // From a bitmap resource (AfxFindResourceHandle): images cx wide, as high as the bitmap,
  // with mask colour mask (CLR_NONE: no mask).
  BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  BOOL Create(LPCWSTR bitmapName, int cx, int grow, COLORREF mask);
  BOOL DeleteImageList();
  HIMAGELIST Detach();

  // The index of the first image added, or -1.
  int Add(CBitmap* bitmap, COLORREF mask);
  int Add(CBitmap* bitmap, CBitmap* mask);
  BOOL Remove(int image);
  int GetImageCount() const;
  BOOL GetImageInfo(int image, IMAGEINFO* info) const;
  COLORREF GetBkColor() const;
  COLORREF SetBkColor(COLORREF colour);
  BOOL Draw(CDC* dc, int image, POINT at, UINT style);
  // As Draw, the part of the image of this size from its top left; recorded with the
  // size ("image 2 at 20,0 9x16"). The colours are not looked at.
  BOOL DrawEx(CDC* dc, int image, POINT at, SIZE size, COLORREF background, COLORREF foreground, UINT style);
};

constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
int ImageList_GetImageCount(HIMAGELIST list);

namespace pwui {
// For tests: how many pixels of an image are transparent.
int transparentPixels(HIMAGELIST list, int image);
}  // namespace pwui
