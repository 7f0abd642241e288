/*
 * Keeps a small GDI in memory: bitmaps, fonts, brushes, pens, icons and device contexts are heap
 * objects whose addresses serve as handles. Registries of live objects, contexts and icons decide
 * whether a handle passed in may be read. A caller creates a context, selects objects into it and
 * paints; pixels change only while the selected bitmap has 32 bits a pixel. Text and line calls
 * draw no glyphs or strokes, but text sizes are computed from the font's LOGFONT. Contexts borrow
 * what is selected into them, while icons own copies of their bitmaps.
 */
#include "win/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "win/bmp_file.h"
#include "win/paths.h"
#include "win/resources.h"
#include "win/system_metrics.h"

namespace {

// The tag as() compares before it casts, since a bare handle does not tell its type.
enum class Kind { Bitmap, Font, Brush, Pen };

// Common base of everything in live(). The virtual destructor lets DeleteObject delete through
// this type and still free a bitmap's pixels.
struct GdiObject {
  Kind kind;
  // Set by markStockObject; DeleteObject then reports success but keeps the object.
  bool stock = false;
  explicit GdiObject(Kind k) : kind(k) {}
  virtual ~GdiObject() = default;
};

}  // namespace

struct HBITMAP__ : GdiObject {
  HBITMAP__() : GdiObject(Kind::Bitmap) {}
  int width = 0;
  int height = 0;
  int bitsPerPixel = 32;
  // Rows from top to bottom, each widthBytes() long. At 32 bits a pixel is stored as blue, green,
  // red and a fourth byte that fills set to 0.
  std::vector<BYTE> bits;
  // Rows are padded to whole 16-bit words: 17 pixels at 1 bit take 4 bytes. At 32 bits there is no
  // padding (13 pixels take 52 bytes), which pixelAt relies on.
  int widthBytes() const { return ((width * bitsPerPixel + 15) / 16) * 2; }
};
struct HFONT__ : GdiObject {
  HFONT__() : GdiObject(Kind::Font) {}
  LOGFONT font;
};
struct HBRUSH__ : GdiObject {
  HBRUSH__() : GdiObject(Kind::Brush) {}
  LOGBRUSH brush;
};
struct HPEN__ : GdiObject {
  HPEN__() : GdiObject(Kind::Pen) {}
  LOGPEN pen;
};
// Not a GdiObject, so DeleteObject refuses it and DestroyIcon has to be used. Both bitmaps are
// private copies that the icon owns.
struct HICON__ {
  // Null for an icon made without a colour bitmap; DrawState then takes the picture from the lower
  // half of the mask.
  HBITMAP colour = nullptr;
  HBITMAP mask = nullptr;
  // As the creator passed it, so its bitmap handles are the creator's own. GetIconInfo replaces
  // them with copies before handing the structure out.
  ICONINFO info;
};
// The four selected handles are borrowed and may go stale when their object is deleted. pixelsOf
// and dcMetrics therefore look them up again before reading.
struct HDC__ {
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;
  HBRUSH brush = nullptr;
  HPEN pen = nullptr;
  COLORREF background = RGB(255, 255, 255);
  COLORREF text = RGB(0, 0, 0);
  int backgroundMode = OPAQUE;
  int stretchMode = BLACKONWHITE;
  // What GetClipBox reports; setDcBounds changes it. Painting is cut at the bitmap's edges, not at
  // this rectangle.
  RECT bounds{0, 0, 1920, 1080};
  // The stack of SaveDC, oldest state first. The saved states have an empty stack of their own.
  std::vector<HDC__> saved;
};

namespace {

// Live objects by handle, so that a stale or foreign handle is refused instead of read.
// Never destroyed: stock objects live as long as the process, and calls at exit still
// find their objects.
std::map<const void*, GdiObject*>& live() {
  static auto* objects = new std::map<const void*, GdiObject*>;
  return *objects;
}
std::set<const HDC__*>& liveDcs() {
  static auto* dcs = new std::set<const HDC__*>;
  return *dcs;
}

// Each new object must pass through here; one left out would be refused by object(), and so by
// DeleteObject too.
template <typename T>
T* track(T* object) {
  live()[static_cast<const void*>(object)] = object;
  return object;
}

// Only compares addresses, so a stale or made-up handle can be passed in without being read.
GdiObject* object(HGDIOBJ h) {
  auto it = live().find(h);
  return it == live().end() ? nullptr : it->second;
}

// Null for a dead handle as well as for another kind, so callers need one test. The downcast is
// valid only because the kind was compared first.
template <typename T, Kind K>
T* as(HGDIOBJ h) {
  GdiObject* o = object(h);
  return o && o->kind == K ? static_cast<T*>(o) : nullptr;
}
HBITMAP__* bitmapOf(HGDIOBJ h) { return as<HBITMAP__, Kind::Bitmap>(h); }
HFONT__* fontOf(HGDIOBJ h) { return as<HFONT__, Kind::Font>(h); }

HDC__* dcOf(HDC dc) { return dc && liveDcs().count(dc) ? dc : nullptr; }

constexpr int kDefaultCharHeight = 11;  // pixels: an 8-point font at 96 dots per inch
// A bitmap or a .bmp file above this is refused rather than allocated.
constexpr std::uint64_t kMaxBitmapBytes = std::uint64_t{1} << 28;

// Pixels are 0xRRGGBB, row by row from the top: 0x112233 is stored as the bytes 33 22 11 00. With
// too few pixels the rest stays black; surplus ones are ignored.
HBITMAP bitmapFromPixels(int width, int height, const std::vector<std::uint32_t>& pixels) {
  HBITMAP b = CreateBitmap(width, height, 1, 32, nullptr);
  if (!b) return nullptr;
  for (size_t i = 0; i < pixels.size() && i * 4 + 3 < b->bits.size(); ++i) {
    const std::uint32_t rgb = pixels[i];
    b->bits[i * 4 + 0] = static_cast<BYTE>(rgb & 0xFF);          // blue
    b->bits[i * 4 + 1] = static_cast<BYTE>((rgb >> 8) & 0xFF);   // green
    b->bits[i * 4 + 2] = static_cast<BYTE>((rgb >> 16) & 0xFF);  // red
    b->bits[i * 4 + 3] = 0;
  }
  return b;
}

// The size grip: dots along the diagonal on the button face.
HBITMAP sizeGrip() {
  constexpr int kSize = 13;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  // A COLORREF holds red in its lowest byte while bitmapFromPixels expects blue there, so the two
  // change places.
  auto rgb = [](COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c);
  };
  std::vector<std::uint32_t> pixels(kSize * kSize, rgb(face));
  // Dots fall where x + y is 16, 20 or 24 and x is even, below the diagonal towards the lower
  // right: (12, 4) is shadow, while (11, 5) stays face.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (x + y >= kSize && (x + y) % 4 == 0 && x % 2 == 0) pixels[static_cast<size_t>(y * kSize + x)] = rgb(shadow);
  return bitmapFromPixels(kSize, kSize, pixels);
}

HBITMAP checkMark() {
  std::vector<std::uint32_t> pixels(13 * 13, 0xFFFFFF);
  for (int i = 0; i < 7; ++i) pixels[static_cast<size_t>((9 - (i < 3 ? i : 6 - i)) * 13 + 3 + i)] = 0;
  return bitmapFromPixels(13, 13, pixels);
}

}  // namespace

namespace pwin {

// Works from the LOGFONT numbers alone and opens no font, so equal requests give equal metrics
// everywhere. The context's text measurements and dialogBaseUnits both rest on it.
TEXTMETRIC fontMetrics(const LOGFONT& font) {
  // A negative height is the character height and is taken as it is. A positive one is the cell
  // height with leading, of which 5/6 is character: 12 gives 10.
  int h = font.lfHeight < 0 ? -font.lfHeight : (font.lfHeight > 0 ? font.lfHeight * 5 / 6 : kDefaultCharHeight);
  if (h <= 0) h = 1;
  TEXTMETRIC tm;
  // For h = 11 this gives height 13, average width 6, internal leading 2, ascent 10 and descent 3.
  tm.tmHeight = (6 * h + 2) / 5;
  tm.tmAveCharWidth = font.lfWidth > 0 ? font.lfWidth : (6 * h + 5) / 11;
  tm.tmMaxCharWidth = 2 * tm.tmAveCharWidth;
  tm.tmInternalLeading = tm.tmHeight - h;
  tm.tmExternalLeading = 0;
  tm.tmAscent = tm.tmHeight * 4 / 5;
  tm.tmDescent = tm.tmHeight - tm.tmAscent;
  // Weight 0 in a LOGFONT means no preference and is reported as normal.
  tm.tmWeight = font.lfWeight ? font.lfWeight : FW_NORMAL;
  tm.tmItalic = font.lfItalic;
  tm.tmUnderlined = font.lfUnderline;
  tm.tmStruckOut = font.lfStrikeOut;
  tm.tmCharSet = font.lfCharSet;
  return tm;
}

// Converts points to pixels at 96 dots per inch: 8 points are 10.67 pixels, rounded to 11. The
// height is stored negative so that fontMetrics reads it as a character height. A point size of
// zero or less counts as 8.
LOGFONT pointFont(std::wstring_view face, int pointSize, bool bold) {
  LOGFONT lf;
  lf.lfHeight = -MulDiv(pointSize > 0 ? pointSize : 8, 96, 72);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  // A string_view need not end in a zero, so the name is cut to fit and terminated by hand.
  const size_t n = face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1;
  std::wmemcpy(lf.lfFaceName, face.data(), n);
  lf.lfFaceName[n] = L'\0';
  return lf;
}

// For 8 points the result is 6 by 13.
SIZE dialogBaseUnits(int pointSize) {
  const TEXTMETRIC tm = fontMetrics(pointFont(L"", pointSize));
  return SIZE{tm.tmAveCharWidth, tm.tmHeight};
}

void setDcBounds(HDC dc, const RECT& bounds) {
  if (HDC__* d = dcOf(dc)) d->bounds = bounds;
}

// Nothing here takes the mark off again, so a marked object lives until the process ends.
void markStockObject(HGDIOBJ h) {
  if (GdiObject* o = object(h)) o->stock = true;
}

}  // namespace pwin

// The plane count is ignored and a depth of 0 counts as 1. The result belongs to the caller, who
// frees it with DeleteObject.
HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
  if (width < 0 || height < 0 || bitsPerPixel > 32) return nullptr;
  const std::uint64_t depth = bitsPerPixel ? bitsPerPixel : 1;
  // Computed in 64 bits so that huge sizes are judged before anything is allocated. The row is
  // checked by itself first; with it at most 2^28, the product with the height cannot overflow.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * depth + 15) / 16 * 2;
  if (rowBytes > kMaxBitmapBytes || rowBytes * static_cast<std::uint64_t>(height) > kMaxBitmapBytes) return nullptr;
  auto* b = track(new HBITMAP__);
  b->width = width;
  b->height = height;
  b->bitsPerPixel = static_cast<int>(depth);
  b->bits.assign(static_cast<size_t>(b->widthBytes()) * height, 0);
  // The caller's buffer must hold the whole bitmap with rows padded as in widthBytes(): 17 by 2
  // pixels at 1 bit read 8 bytes.
  if (bits) std::memcpy(b->bits.data(), bits, b->bits.size());
  return b;
}

// The depth is 32 whatever the context holds, so the result can be painted on once selected.
HBITMAP CreateCompatibleBitmap(HDC, int width, int height) { return CreateBitmap(width, height, 1, 32, nullptr); }

// A null module asks for one of the built-in pictures, drawn on the spot. Each successful call
// creates a new bitmap that the caller has to delete.
HBITMAP LoadBitmap(HINSTANCE module, LPCWSTR name) {
  if (!module) {
    // The name is a number carried in a pointer, so it is compared and not read as text.
    if (name == MAKEINTRESOURCE(OBM_SIZE)) return sizeGrip();
    if (name == MAKEINTRESOURCE(OBM_CHECK)) return checkMark();
    return nullptr;
  }
  const pwin::BitmapResource* r = pwin::findBitmapResource(module, name);
  if (!r) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return bitmapFromPixels(r->width, r->height, r->pixels);
}

namespace {

HBITMAP loadBitmapFile(LPCWSTR path) {
  // A resource number is no address and must not be read as a path.
  if (!path || IS_INTRESOURCE(path)) return nullptr;
  std::ifstream in(pwin::nativePathUtf8(path), std::ios::binary);
  if (!in) return nullptr;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // Also catches tellg failing, which gives -1. The limit is applied before the memory is taken.
  if (size <= 0 || static_cast<std::uint64_t>(size) > kMaxBitmapBytes) return nullptr;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return nullptr;
  pwin::BmpPicture picture;
  if (!pwin::decodeBmp(bytes, picture)) return nullptr;
  return bitmapFromPixels(picture.width, picture.height, picture.pixels);
}

}  // namespace

// The requested width and height are ignored: the picture keeps its own size. Types other than
// bitmaps give null.
HANDLE LoadImage(HINSTANCE module, LPCWSTR name, UINT type, int, int, UINT flags) {
  if (type != IMAGE_BITMAP) return nullptr;
  HBITMAP b = (flags & LR_LOADFROMFILE) ? loadBitmapFile(name) : LoadBitmap(module, name);
  // The bitmap was just created for this call, so recolouring it affects no other holder. Both
  // loaders give 32-bit pixels, hence the step of four bytes.
  if (b && (flags & LR_LOADMAP3DCOLORS)) {
    struct Map {
      BYTE grey;
      int colour;
    };
    const Map maps[] = {{128, COLOR_3DSHADOW}, {192, COLOR_3DFACE}, {223, COLOR_3DLIGHT}};
    for (size_t i = 0; i + 3 < b->bits.size(); i += 4) {
      for (const Map& m : maps) {
        if (b->bits[i] == m.grey && b->bits[i + 1] == m.grey && b->bits[i + 2] == m.grey) {
          const COLORREF c = GetSysColor(m.colour);
          b->bits[i] = GetBValue(c);
          b->bits[i + 1] = GetGValue(c);
          b->bits[i + 2] = GetRValue(c);
          // Without this, a replacement colour that happens to equal a later grey in the table
          // would be replaced a second time.
          break;
        }
      }
    }
  }
  return b;
}

// Copies raw bytes in the stored layout, row padding included, and returns how many. A count
// beyond the bitmap is cut to its size.
LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits) {
  HBITMAP__* b = bitmapOf(bitmap);
  if (!b || !bits || count <= 0) return 0;
  const LONG n = count < static_cast<LONG>(b->bits.size()) ? count : static_cast<LONG>(b->bits.size());
  std::memcpy(bits, b->bits.data(), static_cast<size_t>(n));
  return n;
}

// A short count replaces only the first bytes and leaves the rest of the bitmap as it was.
LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits) {
  HBITMAP__* b = bitmapOf(bitmap);
  if (!b || !bits) return 0;
  const DWORD n = count < b->bits.size() ? count : static_cast<DWORD>(b->bits.size());
  std::memcpy(b->bits.data(), bits, n);
  return static_cast<LONG>(n);
}

// Without a buffer the result is the size needed; with one that is too small it is 0 and nothing
// is written. For a bitmap only the description is filled in, and GetBitmapBits gives the pixels.
int GetObject(HGDIOBJ h, int size, LPVOID buffer) {
  GdiObject* o = object(h);
  if (!o) return 0;
  auto copy = [&](const auto& value) {
    const int needed = static_cast<int>(sizeof value);
    if (!buffer) return needed;
    if (size < needed) return 0;
    std::memcpy(buffer, &value, sizeof value);
    return needed;
  };
  switch (o->kind) {
    case Kind::Bitmap: {
      const auto* b = static_cast<HBITMAP__*>(o);
      BITMAP bm;
      bm.bmWidth = b->width;
      bm.bmHeight = b->height;
      bm.bmWidthBytes = b->widthBytes();
      bm.bmBitsPixel = static_cast<WORD>(b->bitsPerPixel);
      return copy(bm);
    }
    case Kind::Font: return copy(static_cast<HFONT__*>(o)->font);
    case Kind::Brush: return copy(static_cast<HBRUSH__*>(o)->brush);
    case Kind::Pen: return copy(static_cast<HPEN__*>(o)->pen);
  }
  return 0;
}

// Does not check whether a context still has the object selected; the context then holds a dead
// handle, which later lookups refuse.
BOOL DeleteObject(HGDIOBJ h) {
  GdiObject* o = object(h);
  if (!o) return FALSE;
  // Success, so that callers may delete whatever they were given without knowing that it is
  // shared.
  if (o->stock) return TRUE;
  live().erase(h);
  delete o;
  return TRUE;
}

// Objects are made on first request and remembered, so the same number gives the same handle each
// time. The list is never destroyed, for the same reason as live().
HGDIOBJ GetStockObject(int which) {
  static auto& stock = *new std::vector<std::pair<int, HGDIOBJ>>;
  for (const auto& [w, h] : stock)
    if (w == which) return h;
  HGDIOBJ h = nullptr;
  switch (which) {
    case WHITE_BRUSH: h = CreateSolidBrush(RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: h = CreateSolidBrush(RGB(192, 192, 192)); break;
    case GRAY_BRUSH: h = CreateSolidBrush(RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: h = CreateSolidBrush(RGB(64, 64, 64)); break;
    case BLACK_BRUSH: h = CreateSolidBrush(RGB(0, 0, 0)); break;
    case NULL_BRUSH: {
      auto* b = track(new HBRUSH__);
      b->brush.lbStyle = BS_NULL;
      h = b;
      break;
    }
    case WHITE_PEN: h = CreatePen(PS_SOLID, 1, RGB(255, 255, 255)); break;
    case BLACK_PEN: h = CreatePen(PS_SOLID, 1, RGB(0, 0, 0)); break;
    case NULL_PEN: h = CreatePen(PS_NULL, 0, 0); break;
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: {
      const LOGFONT lf = pwin::pointFont(L"Sans", 8);
      h = CreateFontIndirect(&lf);
      break;
    }
    // Leaves before the marking and caching below, so an unknown number is not remembered.
    default: return nullptr;
  }
  // Without the mark a caller's DeleteObject would free the object, and the list would go on
  // handing out a dead handle.
  pwin::markStockObject(h);
  stock.emplace_back(which, h);
  return h;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto* b = track(new HBRUSH__);
  b->brush.lbStyle = BS_SOLID;
  b->brush.lbColor = colour;
  return b;
}

// The pen structure holds its width as a point, of which only x is used.
HPEN CreatePen(int style, int width, COLORREF colour) {
  auto* p = track(new HPEN__);
  p->pen.lopnStyle = static_cast<UINT>(style);
  p->pen.lopnWidth.x = width;
  p->pen.lopnColor = colour;
  return p;
}

// The description is copied, so the caller's structure need not outlive the call.
HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  auto* f = track(new HFONT__);
  f->font = *font;
  return f;
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // Copies at most LF_FACESIZE - 1 characters and leaves the last element alone.
  if (face) std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

namespace {

// What a new context holds before anything is selected: a 1 x 1 monochrome bitmap
// (which paints nothing), a white brush and a black pen. So SelectObject always gives
// back an object to select again.
HBITMAP defaultBitmap() {
  // Made once and shared by all new contexts. The stock mark keeps it alive if a caller deletes
  // what SelectObject gave back.
  static HBITMAP bitmap = [] {
    HBITMAP b = CreateBitmap(1, 1, 1, 1, nullptr);
    pwin::markStockObject(b);
    return b;
  }();
  return bitmap;
}

}  // namespace

// The context passed in is ignored. The new one starts with shared stock objects and paints
// nothing until a 32-bit bitmap is selected.
HDC CreateCompatibleDC(HDC) {
  auto* dc = new HDC__;
  dc->font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  dc->bitmap = defaultBitmap();
  dc->brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  dc->pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  liveDcs().insert(dc);
  return dc;
}

// The objects selected into the context are not freed; they remain the caller's to delete.
BOOL DeleteDC(HDC dc) {
  if (!dcOf(dc)) return FALSE;
  liveDcs().erase(dc);
  delete dc;
  return TRUE;
}

// The object's kind decides which slot it goes into. The previous object of that kind is returned
// so that the caller can select it back. If either handle is dead, nothing changes.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ h) {
  HDC__* d = dcOf(dc);
  GdiObject* o = object(h);
  if (!d || !o) return nullptr;
  switch (o->kind) {
    case Kind::Bitmap: { HGDIOBJ old = d->bitmap; d->bitmap = static_cast<HBITMAP__*>(o); return old; }
    case Kind::Font: { HGDIOBJ old = d->font; d->font = static_cast<HFONT__*>(o); return old; }
    case Kind::Brush: { HGDIOBJ old = d->brush; d->brush = static_cast<HBRUSH__*>(o); return old; }
    case Kind::Pen: { HGDIOBJ old = d->pen; d->pen = static_cast<HPEN__*>(o); return old; }
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind) {
  HDC__* d = dcOf(dc);
  if (!d) return nullptr;
  switch (kind) {
    case 1: return d->pen;     // OBJ_PEN
    case 2: return d->brush;   // OBJ_BRUSH
    case 6: return d->font;    // OBJ_FONT
    case 7: return d->bitmap;  // OBJ_BITMAP
    default: return nullptr;
  }
}

namespace {
// Falls back to the 8-point font when the selected font has been deleted meanwhile.
TEXTMETRIC dcMetrics(HDC__* d) {
  HFONT__* f = fontOf(d->font);
  return pwin::fontMetrics(f ? f->font : pwin::pointFont(L"Sans", 8));
}
}  // namespace

// Each character counts as the average width, so the text itself is not read: 5 characters in the
// 8-point font measure 30 by 13. Null text is accepted with a count of 0.
BOOL GetTextExtentPoint32(HDC dc, LPCWSTR text, int count, SIZE* size) {
  HDC__* d = dcOf(dc);
  if (!d || !size || count < 0 || (!text && count > 0)) return FALSE;
  const TEXTMETRIC tm = dcMetrics(d);
  size->cx = count * tm.tmAveCharWidth;
  size->cy = tm.tmHeight;
  return TRUE;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  HDC__* d = dcOf(dc);
  if (!d || !metrics) return FALSE;
  *metrics = dcMetrics(d);
  return TRUE;
}

// The 96 has to agree with the conversion in pointFont and with kDefaultCharHeight. Other
// capabilities are reported as 0.
int GetDeviceCaps(HDC, int index) { return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : 0; }

// The failure value differs from any RGB() colour, whose top byte is 0.
COLORREF SetBkColor(HDC dc, COLORREF colour) {
  HDC__* d = dcOf(dc);
  if (!d) return 0xFFFFFFFFu;
  const COLORREF old = d->background;
  d->background = colour;
  return old;
}
COLORREF GetBkColor(HDC dc) { HDC__* d = dcOf(dc); return d ? d->background : 0xFFFFFFFFu; }
COLORREF SetTextColor(HDC dc, COLORREF colour) {
  HDC__* d = dcOf(dc);
  if (!d) return 0xFFFFFFFFu;
  const COLORREF old = d->text;
  d->text = colour;
  return old;
}
COLORREF GetTextColor(HDC dc) { HDC__* d = dcOf(dc); return d ? d->text : 0xFFFFFFFFu; }
// The mode is only stored for reading back; none of the painting here looks at it.
int SetBkMode(HDC dc, int mode) {
  HDC__* d = dcOf(dc);
  if (!d) return 0;
  const int old = d->backgroundMode;
  d->backgroundMode = mode;
  return old;
}
int GetBkMode(HDC dc) { HDC__* d = dcOf(dc); return d ? d->backgroundMode : 0; }

namespace {

// The bitmap a context paints on: its selected bitmap when that has 32 bits a pixel.
HBITMAP__* pixelsOf(HDC dc) {
  HDC__* d = dcOf(dc);
  HBITMAP__* b = d ? bitmapOf(d->bitmap) : nullptr;
  return b && b->bitsPerPixel == 32 ? b : nullptr;
}

// Unchecked: the bitmap must have 32 bits a pixel and the point must lie inside it. In a bitmap 13
// wide, (2, 1) is at byte (13 + 2) * 4 = 60.
BYTE* pixelAt(HBITMAP__* b, int x, int y) {
  return b->bits.data() + (static_cast<size_t>(y) * static_cast<size_t>(b->width) + static_cast<size_t>(x)) * 4;
}

// Right and bottom are exclusive. The rectangle is cut to the bitmap first, so -3 to 20 on a width
// of 10 fills columns 0 to 9, and an empty or reversed one fills nothing.
void fillPixels(HBITMAP__* b, const RECT& r, COLORREF colour) {
  const int left = std::max<int>(r.left, 0), right = std::min<int>(r.right, b->width);
  const int top = std::max<int>(r.top, 0), bottom = std::min<int>(r.bottom, b->height);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      BYTE* p = pixelAt(b, x, y);
      p[0] = GetBValue(colour);
      p[1] = GetGValue(colour);
      p[2] = GetRValue(colour);
      p[3] = 0;
    }
}

// System colours passed as brushes are small numbers, never live objects.
constexpr UINT_PTR kLastSysColourBrush = 64;

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (!dcOf(dc) || !rect) return 0;
  HBITMAP__* b = pixelsOf(dc);
  // A context without a 32-bit bitmap accepts the call and paints nothing.
  if (!b) return 1;
  const auto value = reinterpret_cast<UINT_PTR>(brush);
  // Windows lets a system colour index plus one stand in for a brush, so 1 is taken off again.
  // Zero is left out because it is the null brush.
  if (value > 0 && value <= kLastSysColourBrush) {
    fillPixels(b, *rect, GetSysColor(static_cast<int>(value) - 1));
  } else if (const auto* solid = as<HBRUSH__, Kind::Brush>(brush)) {
    // A null brush paints nothing, and the call still succeeds.
    if (solid->brush.lbStyle == BS_SOLID) fillPixels(b, *rect, solid->brush.lbColor);
  }
  return 1;
}

// Only the opaque background rectangle leaves a trace, filled with the context's background
// colour; the text is not drawn.
BOOL ExtTextOut(HDC dc, int, int, UINT options, const RECT* rect, LPCWSTR, UINT, const int*) {
  HDC__* d = dcOf(dc);
  if (!d) return FALSE;
  if ((options & ETO_OPAQUE) && rect)
    if (HBITMAP__* b = pixelsOf(dc)) fillPixels(b, *rect, d->background);
  return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  HBITMAP__* b = pixelsOf(dc);
  if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return CLR_INVALID;
  const BYTE* p = pixelAt(b, x, y);
  return RGB(p[2], p[1], p[0]);
}

// Returns the colour without its top byte, which is what GetPixel then reads back.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  HBITMAP__* b = pixelsOf(dc);
  if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return CLR_INVALID;
  fillPixels(b, RECT{x, y, x + 1, y + 1}, colour);
  return colour & 0xFFFFFF;
}

// Returns the previous mode, or 0 when the context or the mode is refused. StretchBlt only
// distinguishes HALFTONE from the rest.
int SetStretchBltMode(HDC dc, int mode) {
  HDC__* d = dcOf(dc);
  if (!d || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  const int old = d->stretchMode;
  d->stretchMode = mode;
  return old;
}

int GetStretchBltMode(HDC dc) {
  HDC__* d = dcOf(dc);
  return d ? d->stretchMode : 0;
}
int FrameRect(HDC dc, const RECT* rect, HBRUSH) { return dcOf(dc) && rect ? 1 : 0; }

// Treats the text as one line: there is no wrapping, and the result is one line height whatever
// the text contains.
int DrawText(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  HDC__* d = dcOf(dc);
  if (!d || !text) return 0;
  // A negative count means that the text ends at its zero character.
  if (count < 0) count = static_cast<int>(std::wcslen(text));
  const TEXTMETRIC tm = dcMetrics(d);
  // With DT_CALCRECT the rectangle keeps its left and top, and its right and bottom move to fit
  // the text.
  if (rect && (format & DT_CALCRECT)) rect->right = rect->left + count * tm.tmAveCharWidth;
  if (rect && (format & DT_CALCRECT)) rect->bottom = rect->top + tm.tmHeight;
  return tm.tmHeight;
}

BOOL TextOut(HDC dc, int, int, LPCWSTR, int) { return dcOf(dc) ? TRUE : FALSE; }
// No current position is kept, so the previous one is reported as a default POINT.
BOOL MoveToEx(HDC dc, int, int, LPPOINT previous) {
  if (previous) *previous = POINT{};
  return dcOf(dc) ? TRUE : FALSE;
}
BOOL LineTo(HDC dc, int, int) { return dcOf(dc) ? TRUE : FALSE; }
BOOL Rectangle(HDC dc, int, int, int, int) { return dcOf(dc) ? TRUE : FALSE; }
// Only SRCCOPY copies pixels; other raster operations report success and change nothing.
BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int x1, int y1, DWORD rop) {
  if (!dcOf(dst)) return FALSE;
  if (rop != SRCCOPY) return TRUE;
  if (!dcOf(src)) return FALSE;
  HBITMAP__* to = pixelsOf(dst);
  HBITMAP__* from = pixelsOf(src);
  if (!to || !from || cx <= 0 || cy <= 0) return TRUE;
  // Only pixels inside both bitmaps are copied.
  const int dx = std::max({0, -x, -x1});
  // dx and dy are the columns and rows to skip because they lie left of or above either bitmap: x
  // = -3 with x1 = 1 skips three columns.
  const int dy = std::max({0, -y, -y1});
  // The columns left after cutting both sides: cx = 10 at x = -3 from x1 = 0, with both bitmaps 32
  // wide, leaves 10 - 3 = 7.
  const int width = std::min({cx, to->width - x, from->width - x1}) - dx;
  if (width <= 0) return TRUE;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  // When a bitmap is copied downwards onto itself, the rows must go from the last to the first, or
  // source rows would be overwritten before they are read. Overlap within a row is left to
  // memmove.
  const bool upward = to == from && y > y1;  // overlapping rows of one bitmap
  for (int k = dy; k < cy; ++k) {
    const int j = upward ? cy - 1 - (k - dy) : k;
    // Going down, the first row past a bottom edge means that all later ones are past it too.
    // Going up, the outside rows come first and are skipped until the edge is reached.
    if (y + j >= to->height || y1 + j >= from->height) {
      if (upward) continue;
      break;
    }
    std::memmove(pixelAt(to, x + dx, y + j), pixelAt(from, x1 + dx, y1 + j), rowBytes);
  }
  return TRUE;
}

namespace {

// One destination column (or row) of a stretch: the source pixels it covers and how
// much of each, in source pixels.
struct Cover {
  int first = 0;
  std::vector<double> weights;
};

// Destination cell i of n over the source span [from, from + span): the cell covers
// [from + i * span / n, from + (i + 1) * span / n).
Cover covered(int i, int n, int from, int span) {
  // Three source pixels into two cells give a scale of 1.5: cell 0 starts at pixel 0 with weights
  // 1 and 0.5, and cell 1 starts at pixel 1 with weights 0.5 and 1.
  const double scale = static_cast<double>(span) / n;
  const double a = from + i * scale;
  const double b = a + scale;
  Cover c;
  c.first = static_cast<int>(std::floor(a));
  for (int k = c.first; k < b; ++k) c.weights.push_back(std::min<double>(b, k + 1) - std::max<double>(a, k));
  return c;
}

// The nearest source pixel to the middle of destination cell i.
int nearest(int i, int n, int from, int span) {
  // The added half aims at the cell's middle: four pixels into two cells pick pixels 1 and 3.
  return from + static_cast<int>(std::floor((i + 0.5) * span / n));
}

}  // namespace

BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1, int cy1, DWORD rop) {
  HDC__* d = dcOf(dst);
  if (!d) return FALSE;
  if (rop != SRCCOPY) return TRUE;
  // Negative extents, which mean mirroring in Windows, are refused along with empty ones.
  if (!dcOf(src) || cx <= 0 || cy <= 0 || cx1 <= 0 || cy1 <= 0) return FALSE;
  HBITMAP__* to = pixelsOf(dst);
  HBITMAP__* from = pixelsOf(src);
  if (!to || !from) return TRUE;
  // The source is read from a copy when both are one bitmap.
  const std::vector<BYTE> copy = to == from ? from->bits : std::vector<BYTE>();
  const BYTE* source = to == from ? copy.data() : from->bits.data();
  auto sourcePixel = [&](int sx, int sy) {
    return source + (static_cast<size_t>(sy) * static_cast<size_t>(from->width) + static_cast<size_t>(sx)) * 4;
  };
  // Only the cells inside the destination bitmap are visited.
  const int i0 = static_cast<int>(std::max<long long>(0, -static_cast<long long>(x)));
  // i and j count cells of the full destination, so cutting them leaves the scale unchanged: x =
  // -5 starts at cell 5. The wider type keeps the subtraction from overflowing at extreme
  // coordinates.
  const int i1 = static_cast<int>(std::min<long long>(cx, static_cast<long long>(to->width) - x));
  const int j0 = static_cast<int>(std::max<long long>(0, -static_cast<long long>(y)));
  const int j1 = static_cast<int>(std::min<long long>(cy, static_cast<long long>(to->height) - y));
  // Every mode but HALFTONE takes the nearest source pixel and blends nothing.
  if (d->stretchMode != HALFTONE) {
    for (int j = j0; j < j1; ++j) {
      const int ty = y + j;
      const int sy = nearest(j, cy, y1, cy1);
      // A cell whose source row or column lies outside the source bitmap keeps what the
      // destination had.
      if (sy < 0 || sy >= from->height) continue;
      for (int i = i0; i < i1; ++i) {
        const int tx = x + i;
        const int sx = nearest(i, cx, x1, cx1);
        if (sx < 0 || sx >= from->width) continue;
        std::memcpy(pixelAt(to, tx, ty), sourcePixel(sx, sy), 4);
      }
    }
    return TRUE;
  }
  // The column weights are the same for every row, so they are worked out once; row weights are
  // computed as each row comes up.
  std::vector<Cover> columns;
  for (int i = i0; i < i1; ++i) columns.push_back(covered(i, cx, x1, cx1));
  for (int j = j0; j < j1; ++j) {
    const int ty = y + j;
    const Cover rows = covered(j, cy, y1, cy1);
    for (int i = i0; i < i1; ++i) {
      const int tx = x + i;
      const Cover& cols = columns[static_cast<size_t>(i - i0)];
      // Source pixels outside the source bitmap do not count.
      double sum[3] = {0, 0, 0};
      double area = 0;
      for (size_t r = 0; r < rows.weights.size(); ++r) {
        const int sy = rows.first + static_cast<int>(r);
        if (sy < 0 || sy >= from->height) continue;
        for (size_t c = 0; c < cols.weights.size(); ++c) {
          const int sx = cols.first + static_cast<int>(c);
          if (sx < 0 || sx >= from->width) continue;
          // Row share times column share is the area of this source pixel that the cell covers.
          const double w = rows.weights[r] * cols.weights[c];
          const BYTE* p = sourcePixel(sx, sy);
          for (int k = 0; k < 3; ++k) sum[k] += w * p[k];
          area += w;
        }
      }
      // Nothing of the source lies under this cell, so the destination pixel stays.
      if (area <= 0) continue;
      BYTE* out = pixelAt(to, tx, ty);
      // Dividing by the area actually counted keeps cells at the source's edge from turning
      // darker. The added half rounds: equal parts of 0 and 255 give 128. The cap keeps the value
      // within a byte.
      for (int k = 0; k < 3; ++k) out[k] = static_cast<BYTE>(std::min(255.0, sum[k] / area + 0.5));
      out[3] = 0;
    }
  }
  return TRUE;
}
BOOL DrawFocusRect(HDC dc, const RECT*) { return dcOf(dc) ? TRUE : FALSE; }
// Clip changes are acknowledged but not kept; later painting and GetClipBox are unaffected.
int ExcludeClipRect(HDC dc, int, int, int, int) { return dcOf(dc) ? SIMPLEREGION : 0; }
int IntersectClipRect(HDC dc, int, int, int, int) { return dcOf(dc) ? SIMPLEREGION : 0; }
int GetClipBox(HDC dc, LPRECT rect) {
  HDC__* d = dcOf(dc);
  if (!d || !rect) return 0;
  *rect = d->bounds;
  return SIMPLEREGION;
}
// The result is the depth of the stack after saving, 1 for the first, and serves as the number to
// give RestoreDC.
int SaveDC(HDC dc) {
  HDC__* d = dcOf(dc);
  if (!d) return 0;
  HDC__ copy = *d;
  // Otherwise each saved state would carry copies of all the earlier ones, and the stack would
  // multiply with every call.
  copy.saved.clear();
  d->saved.push_back(copy);
  return static_cast<int>(d->saved.size());
}
BOOL RestoreDC(HDC dc, int saved) {
  HDC__* d = dcOf(dc);
  if (!d || d->saved.empty()) return FALSE;
  // A positive number names a level and a negative one counts back from the newest: with three
  // states saved, 1 gives index 0 and -1 gives index 2. Going back too far wraps to a huge index,
  // which the next test refuses.
  size_t index = saved < 0 ? d->saved.size() - static_cast<size_t>(-saved) : static_cast<size_t>(saved) - 1;
  if (saved == 0 || index >= d->saved.size()) return FALSE;
  // Only states older than the restored one survive; it and any newer ones are dropped.
  std::vector<HDC__> rest(d->saved.begin(), d->saved.begin() + static_cast<std::ptrdiff_t>(index));
  // Copied out first, because assigning to the context replaces the very stack this state lives
  // in. The older states are put back afterwards.
  HDC__ state = d->saved[index];
  *d = state;
  d->saved = std::move(rest);
  return TRUE;
}

// ---------------------------------------------------------------- icons and DrawState

namespace {

std::set<const HICON__*>& liveIcons() {
  static auto* icons = new std::set<const HICON__*>;
  return *icons;
}

HICON__* iconOf(HICON h) { return h && liveIcons().count(h) ? h : nullptr; }

// A separate bitmap of the same size and depth, owned by the caller. A null or dead handle gives
// null, which is how an icon without a colour bitmap passes through.
HBITMAP copyOf(HBITMAP from) {
  const HBITMAP__* b = bitmapOf(from);
  if (!b) return nullptr;
  HBITMAP copy = CreateBitmap(b->width, b->height, 1, static_cast<UINT>(b->bitsPerPixel), nullptr);
  if (copy) copy->bits = b->bits;
  return copy;
}

// The colour of a 32-bit bitmap's pixel; white outside or for other depths.
COLORREF pixelColour(const HBITMAP__* b, int x, int y) {
  // White in a mask means transparent, so DrawState leaves out pixels beyond the mask's edge.
  if (!b || b->bitsPerPixel != 32 || x < 0 || y < 0 || x >= b->width || y >= b->height) return RGB(255, 255, 255);
  const BYTE* p = b->bits.data() + (static_cast<size_t>(y) * static_cast<size_t>(b->width) + static_cast<size_t>(x)) * 4;
  return RGB(p[2], p[1], p[0]);
}

// The weights add up to 1000, so the result stays within 0 to 255: a grey of 192 gives 192 and
// pure red gives 76.
int luminance(COLORREF c) { return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000; }

}  // namespace

// The mask is required and the colour bitmap is optional. Both are copied, so the caller keeps its
// own bitmaps and may delete them straight away.
HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info || !bitmapOf(info->hbmMask)) return nullptr;
  auto* icon = new HICON__;
  icon->mask = copyOf(info->hbmMask);
  icon->colour = copyOf(info->hbmColor);
  icon->info = *info;
  liveIcons().insert(icon);
  return icon;
}

// Every successful call creates new bitmaps, which the caller has to delete.
BOOL GetIconInfo(HICON h, ICONINFO* info) {
  const HICON__* icon = iconOf(h);
  if (!icon || !info) return FALSE;
  *info = icon->info;
  info->hbmMask = copyOf(icon->mask);
  info->hbmColor = copyOf(icon->colour);
  return TRUE;
}

BOOL DestroyIcon(HICON h) {
  HICON__* icon = iconOf(h);
  if (!icon) return FALSE;
  DeleteObject(icon->mask);
  // For an icon without a colour bitmap this handle is null, which DeleteObject refuses without
  // effect.
  DeleteObject(icon->colour);
  liveIcons().erase(icon);
  delete icon;
  return TRUE;
}

BOOL DrawState(HDC dc, HBRUSH, DRAWSTATEPROC, LPARAM data, WPARAM, int x, int y, int cx, int cy, UINT flags) {
  if (!dcOf(dc)) return FALSE;
  // The low four bits say what is drawn; the state, such as DSS_DISABLED, sits above them.
  const UINT kind = flags & 0x000F;
  const HBITMAP__* picture = nullptr;
  const HBITMAP__* mask = nullptr;
  int width = 0;
  int height = 0;
  if (kind == DST_BITMAP) {
    picture = bitmapOf(reinterpret_cast<HGDIOBJ>(data));
    if (!picture) return FALSE;
    width = picture->width;
    height = picture->height;
  } else if (kind == DST_ICON) {
    const HICON__* icon = iconOf(reinterpret_cast<HICON>(data));
    if (!icon) return FALSE;
    picture = bitmapOf(icon->colour);
    mask = bitmapOf(icon->mask);
    width = mask->width;
    // Without a colour bitmap the mask holds two pictures, one above the other, so a mask of 16 by
    // 32 makes an icon of 16 by 16.
    height = picture ? mask->height : mask->height / 2;
  } else {
    // Other kinds, such as text, are accepted without being drawn.
    return TRUE;
  }
  // A given size can only cut the picture; it neither enlarges nor scales it.
  if (cx > 0) width = std::min(width, cx);
  if (cy > 0) height = std::min(height, cy);
  HBITMAP__* to = pixelsOf(dc);
  if (!to) return TRUE;
  // What a pixel of the picture shows, and whether it is there at all.
  auto shown = [&](int i, int j, COLORREF& colour) {
    if (mask) {
      // Black in the mask marks a pixel that belongs to the icon; anything else lets the
      // background through.
      if (pixelColour(mask, i, j) != RGB(0, 0, 0)) return false;
      colour = picture ? pixelColour(picture, i, j) : pixelColour(mask, i, j + height);
      return true;
    }
    colour = pixelColour(picture, i, j);
    return true;
  };
  const bool disabled = (flags & DSS_DISABLED) != 0;
  // A plain bitmap has no mask, so when drawn disabled its pixels at least as bright as this count
  // as background and are left out.
  const int lightest = luminance(GetSysColor(COLOR_3DLIGHT));
  if (disabled) {
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    // The embossed look needs this order: the highlight goes first, one pixel right and down, and
    // then the shadow in place, covering the highlight where the two overlap.
    for (const auto& [offset, colour] : {std::pair{1, light}, std::pair{0, shadow}})
      for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
          COLORREF c = 0;
          if (shown(i, j, c) && (mask || luminance(c) < lightest))
            fillPixels(to, RECT{x + i + offset, y + j + offset, x + i + offset + 1, y + j + offset + 1}, colour);
        }
    return TRUE;
  }
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      COLORREF c = 0;
      if (shown(i, j, c)) fillPixels(to, RECT{x + i, y + j, x + i + 1, y + j + 1}, c);
    }
  return TRUE;
}
