/*
 * Keeps image lists in memory and notes their drawing as text instead of painting. An HIMAGELIST
 * is the address of an IMAGELIST_, and listOf accepts it only while it is registered in liveLists,
 * so the handle of a deleted list is treated as no list. Adding a bitmap cuts it into images of
 * the list's size and copies their pixels, after which the bitmap is no longer needed. Create
 * registers a list and DeleteImageList, also run by the destructor, removes it.
 */
#include "mfc/image_list.h"

#include <memory>
#include <set>

#include "mfc/recording_dc.h"
#include "mfc/resource_module.h"

// The state behind a handle. pixels and transparent run in parallel, one entry per image, so
// adding or removing has to change both. The size must not change once images exist, because their
// buffers are laid out by it.
struct IMAGELIST_ {
  int cx = 0;
  int cy = 0;
  bool masked = false;
  COLORREF background = CLR_NONE;
  // One entry per image: 32-bit pixels (blue, green, red, unused), rows from the top,
  // and the transparency of every pixel.
  std::vector<std::vector<uint8_t>> pixels;
  std::vector<std::vector<bool>> transparent;
  // Bitmaps handed out by GetImageInfo, deleted with the list.
  std::vector<HBITMAP> handedOut;
};

namespace {

// Created at the first call, so lists made while other static objects are being set up find it
// ready.
std::set<IMAGELIST_*>& liveLists() {
  static std::set<IMAGELIST_*> lists;
  return lists;
}

// Compares the address only and does not read through it, so the handle of a deleted list may be
// passed.
IMAGELIST_* listOf(HIMAGELIST h) { return h && liveLists().count(h) ? h : nullptr; }

// Cuts a bitmap into images of the list's size; transparent where the pixel equals
// the mask colour, or where the mask bitmap is white.
int addImages(IMAGELIST_* list, HBITMAP bitmap, const COLORREF* maskColour, HBITMAP maskBitmap) {
  BITMAP bm;
  // A bitmap narrower than one image is refused, since it would yield none.
  if (!list || !bitmap || !::GetObject(bitmap, sizeof bm, &bm) || bm.bmWidth < list->cx || bm.bmHeight <= 0)
    return -1;
  std::vector<uint8_t> bits(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight) * 4);
  ::GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
  std::vector<uint8_t> maskBits;
  if (maskBitmap) {
    BITMAP mb;
    // A mask of another size is ignored: the images are still added, but with no transparent
    // pixels.
    if (::GetObject(maskBitmap, sizeof mb, &mb) && mb.bmWidth == bm.bmWidth && mb.bmHeight == bm.bmHeight) {
      maskBits.resize(bits.size());
      ::GetBitmapBits(maskBitmap, static_cast<LONG>(maskBits.size()), maskBits.data());
    }
  }
  // The index of the first new image, which is the result on success.
  const int first = static_cast<int>(list->pixels.size());
  // A taller bitmap is cut off at the list's height. With a shorter one the remaining rows stay
  // zero and opaque.
  const int rows = std::min<int>(bm.bmHeight, list->cy);
  // Columns left over at the right are dropped: a bitmap 50 wide with images 16 wide gives three
  // images, and the last two columns are unused.
  for (int left = 0; left + list->cx <= bm.bmWidth; left += list->cx) {
    std::vector<uint8_t> image(static_cast<size_t>(list->cx) * static_cast<size_t>(list->cy) * 4, 0);
    std::vector<bool> clear(static_cast<size_t>(list->cx) * static_cast<size_t>(list->cy), false);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < list->cx; ++x) {
        // from is a byte offset in the whole bitmap, to a pixel index in the single image. For a
        // bitmap 32 wide, images 16 wide, left 16, y 1 and x 2, from is (32 + 18) * 4 = 200 and to
        // is 18.
        const size_t from = (static_cast<size_t>(y) * static_cast<size_t>(bm.bmWidth) + static_cast<size_t>(left + x)) *
                            4;
        const size_t to = static_cast<size_t>(y) * static_cast<size_t>(list->cx) + static_cast<size_t>(x);
        std::copy_n(bits.begin() + static_cast<std::ptrdiff_t>(from), 4,
                    image.begin() + static_cast<std::ptrdiff_t>(to * 4));
        // The mask colour goes before the mask bitmap, and a list without ILC_MASK has no
        // transparent pixels at all. The bytes are stored blue first, so red is read at from + 2.
        // In a mask bitmap any colour other than black counts as white.
        if (list->masked && maskColour && *maskColour != CLR_NONE)
          clear[to] = RGB(bits[from + 2], bits[from + 1], bits[from]) == *maskColour;
        else if (list->masked && !maskBits.empty())
          clear[to] = maskBits[from] != 0 || maskBits[from + 1] != 0 || maskBits[from + 2] != 0;
      }
    list->pixels.push_back(std::move(image));
    list->transparent.push_back(std::move(clear));
  }
  return static_cast<int>(list->pixels.size()) > first ? first : -1;
}

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

CImageList* CImageList::FromHandle(HIMAGELIST list) {
  // Wrappers that do not own their list, one per list, for the life of the process.
  static std::vector<std::unique_ptr<CImageList>> wrappers;
  // A handle that is not live gets no wrapper, so the table holds only lists that existed when
  // they were asked for.
  if (!listOf(list)) return nullptr;
  for (const auto& w : wrappers)
    if (w->m_hImageList == list) return w.get();
  wrappers.push_back(std::make_unique<CImageList>());
  wrappers.back()->m_hImageList = list;
  return wrappers.back().get();
}

// One object holds one list, so a second Create fails until DeleteImageList or Detach. The initial
// and grow counts are ignored because the vectors grow as needed.
BOOL CImageList::Create(int cx, int cy, UINT flags, int, int) {
  if (m_hImageList || cx <= 0 || cy <= 0) return FALSE;
  auto* list = new IMAGELIST_;
  list->cx = cx;
  list->cy = cy;
  list->masked = (flags & ILC_MASK) != 0;
  liveLists().insert(list);
  m_hImageList = list;
  return TRUE;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
  return Create(MAKEINTRESOURCE(bitmapId), cx, grow, mask);
}

// Makes the list and fills it from one bitmap resource. The bitmap's height becomes the image
// height: 64x16 with cx 16 gives four images.
BOOL CImageList::Create(LPCWSTR bitmapName, int cx, int grow, COLORREF mask) {
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(bitmapName)) return FALSE;
  BITMAP bm;
  // CLR_NONE means no transparency, so the list is made without a mask.
  const UINT flags = mask == CLR_NONE ? ILC_COLOR32 : ILC_COLOR32 | ILC_MASK;
  if (!bitmap.GetBitmap(&bm) || !Create(cx, bm.bmHeight, flags, 0, grow)) return FALSE;
  if (Add(&bitmap, mask) < 0) {
    // Takes back the list just made, so a failed call leaves the object empty and Create can be
    // tried again.
    DeleteImageList();
    return FALSE;
  }
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  IMAGELIST_* list = listOf(m_hImageList);
  // Cleared in every case. If another wrapper has already deleted the list, listOf gives null and
  // the result is FALSE.
  m_hImageList = nullptr;
  if (!list) return FALSE;
  // Must come before the delete, since the record of these bitmaps is part of the list.
  for (HBITMAP b : list->handedOut) ::DeleteObject(b);
  liveLists().erase(list);
  delete list;
  return TRUE;
}

// The list stays registered and alive; whoever takes the handle is now responsible for it.
HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  m_hImageList = nullptr;
  return h;
}

// Returns the index of the first image added, or -1. Pixels that have exactly the mask colour
// become transparent, if the list has a mask.
int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
  return bitmap ? addImages(listOf(m_hImageList), *bitmap, &mask, nullptr) : -1;
}

// Without a mask bitmap the new images are fully opaque.
int CImageList::Add(CBitmap* bitmap, CBitmap* mask) {
  return bitmap ? addImages(listOf(m_hImageList), *bitmap, nullptr, mask ? static_cast<HBITMAP>(*mask) : nullptr)
                : -1;
}

// -1 removes all images. Otherwise the later ones move down: after removing image 1, the former
// image 2 is image 1, so indexes kept elsewhere must be adjusted.
BOOL CImageList::Remove(int image) {
  IMAGELIST_* list = listOf(m_hImageList);
  if (!list) return FALSE;
  if (image == -1) {
    list->pixels.clear();
    list->transparent.clear();
    return TRUE;
  }
  if (image < 0 || image >= static_cast<int>(list->pixels.size())) return FALSE;
  list->pixels.erase(list->pixels.begin() + image);
  list->transparent.erase(list->transparent.begin() + image);
  return TRUE;
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

// Gives copies of the image and its mask as new bitmaps. They belong to the list and are deleted
// with it, so the caller must not delete them or use them after that; drawing on them does not
// change the list.
BOOL CImageList::GetImageInfo(int image, IMAGEINFO* info) const {
  IMAGELIST_* list = listOf(m_hImageList);
  if (!list || !info || image < 0 || image >= static_cast<int>(list->pixels.size())) return FALSE;
  const auto& pixels = list->pixels[static_cast<size_t>(image)];
  info->hbmImage = ::CreateBitmap(list->cx, list->cy, 1, 32, pixels.data());
  list->handedOut.push_back(info->hbmImage);
  info->hbmMask = nullptr;
  if (list->masked) {
    std::vector<uint8_t> mask(pixels.size(), 0);
    const auto& clear = list->transparent[static_cast<size_t>(image)];
    // Transparent pixels become white by setting three of their four bytes, the form in which
    // addImages reads a mask bitmap.
    for (size_t i = 0; i < clear.size(); ++i)
      if (clear[i]) std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(i * 4), 3, uint8_t{255});
    info->hbmMask = ::CreateBitmap(list->cx, list->cy, 1, 32, mask.data());
    list->handedOut.push_back(info->hbmMask);
  }
  // Each bitmap holds just this one image, so the rectangle always starts at 0,0.
  info->rcImage = RECT{0, 0, list->cx, list->cy};
  return TRUE;
}

COLORREF CImageList::GetBkColor() const {
  const IMAGELIST_* list = listOf(m_hImageList);
  return list ? list->background : CLR_NONE;
}

// Returns the previous colour. CLR_NONE can mean either that none was set or that there is no
// list.
COLORREF CImageList::SetBkColor(COLORREF colour) {
  IMAGELIST_* list = listOf(m_hImageList);
  if (!list) return CLR_NONE;
  const COLORREF old = list->background;
  list->background = colour;
  return old;
}

// Adds a line such as "image 2 at 5,6" to the context's drawing record; the style is ignored. The
// index is checked first, so a missing image leaves no line.
BOOL CImageList::Draw(CDC* dc, int image, POINT at, UINT) {
  const IMAGELIST_* list = listOf(m_hImageList);
  if (!list || !dc || image < 0 || image >= static_cast<int>(list->pixels.size())) return FALSE;
  pwui::record(dc->m_hDC, L"image " + std::to_wstring(image) + L" at " + std::to_wstring(at.x) + L"," +
                              std::to_wstring(at.y));
  return TRUE;
}

// Like Draw but with the size in the line, as in "image 2 at 5,6 16x16". A width or height of zero
// or less is refused, and the colours are ignored.
BOOL CImageList::DrawEx(CDC* dc, int image, POINT at, SIZE size, COLORREF, COLORREF, UINT) {
  const IMAGELIST_* list = listOf(m_hImageList);
  if (!list || !dc || image < 0 || image >= static_cast<int>(list->pixels.size()) || size.cx <= 0 || size.cy <= 0)
    return FALSE;
  pwui::record(dc->m_hDC, L"image " + std::to_wstring(image) + L" at " + std::to_wstring(at.x) + L"," +
                              std::to_wstring(at.y) + L" " + std::to_wstring(size.cx) + L"x" + std::to_wstring(size.cy));
  return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST h, int* cx, int* cy) {
  const IMAGELIST_* list = listOf(h);
  if (!list) return FALSE;
  // Either pointer may be null if only the other value is wanted.
  if (cx) *cx = list->cx;
  if (cy) *cy = list->cy;
  return TRUE;
}

// An unknown handle counts as an empty list, so 0 does not prove that the list exists.
int ImageList_GetImageCount(HIMAGELIST h) {
  const IMAGELIST_* list = listOf(h);
  return list ? static_cast<int>(list->pixels.size()) : 0;
}

namespace pwui {
// Counts the transparent pixels of one image. -1 means no such list or image, which keeps it apart
// from 0 for an opaque image.
int transparentPixels(HIMAGELIST h, int image) {
  const IMAGELIST_* list = listOf(h);
  if (!list || image < 0 || image >= static_cast<int>(list->transparent.size())) return -1;
  int n = 0;
  for (bool b : list->transparent[static_cast<size_t>(image)]) n += b ? 1 : 0;
  return n;
}
}  // namespace pwui
