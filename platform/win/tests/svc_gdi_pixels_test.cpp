// Pixels of memory contexts: fills, copies, stretching and .bmp files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testing/scratch_folder.h"
#include "win/bmp_file.h"
#include "win/gdi.h"
#include "win/system_metrics.h"

namespace {

// A memory context holding a new bitmap of its own.
class Canvas {
 public:
  Canvas(int width, int height) : m_dc(CreateCompatibleDC(nullptr)), m_bitmap(CreateCompatibleBitmap(m_dc, width, height)) {
    m_old = SelectObject(m_dc, m_bitmap);
  }
  ~Canvas() {
    SelectObject(m_dc, m_old);
    DeleteDC(m_dc);
    DeleteObject(m_bitmap);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }
  void fill(const RECT& r, COLORREF colour) const {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(m_dc, &r, brush);
    DeleteObject(brush);
  }
  COLORREF at(int x, int y) const { return GetPixel(m_dc, x, y); }

 private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old = nullptr;
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

}  // namespace

TEST(SvcGdiPixels, FillsAndCopiesPaintTheSelectedBitmapClippedToIt) {
  Canvas a(4, 3);
  // A new context holds a bitmap that paints nothing, and gives it back.
  HDC bare = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetPixel(bare, 0, 0), CLR_INVALID);
  HGDIOBJ first = SelectObject(bare, a.bitmap());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(SelectObject(bare, first), a.bitmap());
  DeleteDC(bare);

  // a:  R R K F      R red, K black (a new bitmap), F button face, B blue
  //     R R K K
  //     R R B K
  a.fill(RECT{-5, -5, 2, 10}, kRed);  // past every edge but the right
  const RECT corner{3, 0, 4, 1};
  FillRect(a.dc(), &corner, reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1)));
  SetBkColor(a.dc(), kBlue);
  const RECT opaque{2, 2, 3, 3};
  EXPECT_TRUE(ExtTextOut(a.dc(), 0, 0, ETO_OPAQUE, &opaque, L"not painted", 11, nullptr));
  EXPECT_EQ(a.at(1, 2), kRed);
  EXPECT_EQ(a.at(2, 0), RGB(0, 0, 0));
  EXPECT_EQ(a.at(3, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(a.at(2, 2), kBlue);
  EXPECT_EQ(a.at(4, 0), CLR_INVALID);

  // Only what lies inside both bitmaps is copied: b's (0, 1) takes a's (1, 0).
  Canvas b(3, 3);
  const COLORREF green = RGB(0, 255, 0);
  b.fill(RECT{0, 0, 3, 3}, green);
  EXPECT_TRUE(BitBlt(b.dc(), -1, 1, 3, 5, a.dc(), 0, 0, SRCCOPY));
  const COLORREF expected[3][3] = {{green, green, green}, {kRed, RGB(0, 0, 0), green}, {kRed, RGB(0, 0, 0), green}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(b.at(x, y), expected[y][x]);
    }

  // Within one bitmap the rows move down without copying a moved row again.
  EXPECT_TRUE(BitBlt(a.dc(), 0, 1, 4, 2, a.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(a.at(3, 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(a.at(3, 2), RGB(0, 0, 0));
  EXPECT_EQ(a.at(2, 2), RGB(0, 0, 0));
  EXPECT_FALSE(BitBlt(a.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(SvcGdiPixels, HalftoneAveragesTheCoveredAreaAndTheOtherModesTakeTheNearestPixel) {
  // A 2 x 2 checker of black and white.
  Canvas checker(2, 2);
  checker.fill(RECT{0, 0, 2, 2}, RGB(0, 0, 0));
  SetPixel(checker.dc(), 0, 0, RGB(255, 255, 255));
  SetPixel(checker.dc(), 1, 1, RGB(255, 255, 255));
  Canvas one(1, 1);
  EXPECT_EQ(GetStretchBltMode(one.dc()), BLACKONWHITE);
  EXPECT_EQ(SetStretchBltMode(one.dc(), HALFTONE), BLACKONWHITE);
  EXPECT_TRUE(StretchBlt(one.dc(), 0, 0, 1, 1, checker.dc(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(one.at(0, 0), RGB(128, 128, 128));  // 127.5 rounded
  EXPECT_EQ(SetStretchBltMode(one.dc(), COLORONCOLOR), HALFTONE);
  EXPECT_TRUE(StretchBlt(one.dc(), 0, 0, 1, 1, checker.dc(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(one.at(0, 0), RGB(255, 255, 255));  // the pixel under the middle, (1, 1)

  // Three columns 0, 90, 180 onto two: each takes one and a half source pixels.
  Canvas row(3, 1);
  for (int x = 0; x < 3; ++x) SetPixel(row.dc(), x, 0, RGB(90 * x, 0, 0));
  Canvas two(2, 1);
  SetStretchBltMode(two.dc(), HALFTONE);
  EXPECT_TRUE(StretchBlt(two.dc(), 0, 0, 2, 1, row.dc(), 0, 0, 3, 1, SRCCOPY));
  EXPECT_EQ(two.at(0, 0), RGB(30, 0, 0));   // (0 + 90 / 2) / 1.5
  EXPECT_EQ(two.at(1, 0), RGB(150, 0, 0));  // (90 / 2 + 180) / 1.5
  EXPECT_FALSE(StretchBlt(two.dc(), 0, 0, -2, 1, row.dc(), 0, 0, 3, 1, SRCCOPY));
  EXPECT_EQ(SetStretchBltMode(two.dc(), 9), 0);
}

TEST(SvcGdiPixels, CreateCompatibleBitmapRefusesWhatCannotBeHeld) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 100000, 100000), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 0x7FFFFFFF, 0), nullptr);
  HBITMAP b = CreateCompatibleBitmap(dc, 5, 7);
  BITMAP bm;
  ASSERT_TRUE(GetObject(b, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 5);
  EXPECT_EQ(bm.bmHeight, 7);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_TRUE(DeleteObject(b));
  DeleteDC(dc);
}

namespace {

// 3 x 2 pixels: an odd width, so 24-bit rows are padded.
pwin::BmpPicture smallPicture() {
  return pwin::BmpPicture{3, 2, {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0xFFFFFF}};
}

HBITMAP loadFile(const velm::testing::ScratchFolder& folder, const std::string& name) {
  const std::wstring path = folder.path(name).wstring();
  return static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                        LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

void put32(std::string& file, size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

TEST(SvcGdiPixels, BmpFilesOf24And32BitsLoadBottomUpAndTopDown) {
  velm::testing::ScratchFolder folder;
  const pwin::BmpPicture picture = smallPicture();
  // 32 bits with the plain masks of a longer header, as image editors write them.
  std::string fields = pwin::encodeBmp(picture, 32);
  fields.insert(54, std::string(12, '\0'));
  put32(fields, 10, 66);
  put32(fields, 30, 3);  // BI_BITFIELDS
  put32(fields, 54, 0x00FF0000u);
  put32(fields, 58, 0x0000FF00u);
  put32(fields, 62, 0x000000FFu);
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {{"bottom_up_24.bmp", pwin::encodeBmp(picture, 24)},
               {"top_down_24.bmp", pwin::encodeBmp(picture, 24, true)},
               {"bottom_up_32.bmp", pwin::encodeBmp(picture, 32)},
               {"top_down_32.bmp", pwin::encodeBmp(picture, 32, true)},
               {"bitfields_32.bmp", fields}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    folder.write(f.name, f.bytes);
    HBITMAP b = loadFile(folder, f.name);
    ASSERT_NE(b, nullptr);
    BITMAP bm;
    ASSERT_TRUE(GetObject(b, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    std::vector<std::uint32_t> pixels(6);
    ASSERT_EQ(GetBitmapBits(b, 24, pixels.data()), 24);
    EXPECT_EQ(pixels, picture.pixels);  // blue, green, red, unused: 0x00RRGGBB read as a number
    DeleteObject(b);
  }
}

TEST(SvcGdiPixels, BadOrTruncatedBmpFilesLoadNothing) {
  velm::testing::ScratchFolder folder;
  const std::string good = pwin::encodeBmp(smallPicture(), 24);
  auto changed = [&](size_t at, std::uint32_t value) {
    std::string bytes = good;
    put32(bytes, at, value);
    return bytes;
  };
  auto depth = [&](std::uint16_t bits) {
    std::string bytes = good;
    bytes[28] = static_cast<char>(bits);
    return bytes;
  };
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"empty.bmp", ""},
      {"header_only.bmp", good.substr(0, 54)},
      {"last_row_short.bmp", good.substr(0, good.size() - 1)},
      {"not_bm.bmp", "PK" + good.substr(2)},
      {"eight_bits.bmp", depth(8)},
      {"sixteen_bits.bmp", depth(16)},
      {"run_length.bmp", changed(30, 1)},
      {"bitfields_of_24.bmp", changed(30, 3)},
      {"pixels_past_the_end.bmp", changed(10, static_cast<std::uint32_t>(good.size()))},
      {"pixels_inside_header.bmp", changed(10, 20)},
      {"header_past_the_end.bmp", changed(14, 4000)},
      {"core_header.bmp", changed(14, 12)},
      {"huge_width.bmp", changed(18, 0x7FFFFFFF)},
      {"huge_height.bmp", changed(22, 0x7FFFFFFF)},
      {"lowest_height.bmp", changed(22, 0x80000000u)},
      {"no_width.bmp", changed(18, 0)},
      {"text.bmp", std::string(200, 'x')},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    folder.write(f.name, f.bytes);
    EXPECT_EQ(loadFile(folder, f.name), nullptr);
  }
  EXPECT_EQ(loadFile(folder, "missing.bmp"), nullptr);
  // Without LR_LOADFROMFILE the name is a resource's.
  const std::wstring path = folder.path("empty.bmp").wstring();
  EXPECT_EQ(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), nullptr);
}

TEST(SvcGdiPixels, DrawStateCopiesOrGreysABitmapAndAnIconThroughItsMask) {
  // The picture, 3 x 2:  D W D     D dark blue, W white (lighter than the 3D light
  //                      W D F     colour, so no ink), F the button face
  Canvas picture(3, 2);
  const COLORREF dark = RGB(0, 0, 128);
  const COLORREF white = RGB(255, 255, 255);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF cells[2][3] = {{dark, white, dark}, {white, dark, face}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) SetPixel(picture.dc(), x, y, cells[y][x]);

  const COLORREF ground = kRed;
  Canvas plain(6, 4);
  plain.fill(RECT{0, 0, 6, 4}, ground);
  EXPECT_TRUE(DrawState(plain.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(picture.bitmap()), 0, 1, 1, 0, 0,
                        DST_BITMAP | DSS_NORMAL));
  EXPECT_EQ(plain.at(1, 1), dark);
  EXPECT_EQ(plain.at(2, 1), white);
  EXPECT_EQ(plain.at(3, 2), face);
  EXPECT_EQ(plain.at(4, 1), ground);

  // Greyed: the dark pixels in the highlight one down and right, then in the shadow.
  Canvas grey(6, 4);
  grey.fill(RECT{0, 0, 6, 4}, ground);
  EXPECT_TRUE(DrawState(grey.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(picture.bitmap()), 0, 1, 1, 0, 0,
                        DST_BITMAP | DSS_DISABLED));
  const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
  const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
  struct Expected {
    int x, y;
    COLORREF colour;
  };
  // Ink at (0,0), (2,0) and (1,1) of the picture: shadow at (1,1), (3,1), (2,2); light at
  // (2,2) (under the shadow), (4,2) and (3,3).
  for (const Expected& e : {Expected{1, 1, shadow}, Expected{3, 1, shadow}, Expected{2, 2, shadow},
                            Expected{4, 2, light}, Expected{3, 3, light}, Expected{2, 1, ground},
                            Expected{1, 2, ground}, Expected{3, 2, ground}}) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y);
    EXPECT_EQ(grey.at(e.x, e.y), e.colour);
  }

  // An icon shows its colour where its mask is black: here the top row.
  Canvas mask(3, 2);
  mask.fill(RECT{0, 0, 3, 2}, white);
  mask.fill(RECT{0, 0, 3, 1}, RGB(0, 0, 0));
  ICONINFO made;
  made.hbmMask = mask.bitmap();
  made.hbmColor = picture.bitmap();
  HICON icon = CreateIconIndirect(&made);
  ASSERT_NE(icon, nullptr);
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bm;
  ASSERT_TRUE(GetObject(info.hbmColor, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_NE(info.hbmMask, mask.bitmap());  // copies, which the caller deletes
  EXPECT_TRUE(DeleteObject(info.hbmMask));
  EXPECT_TRUE(DeleteObject(info.hbmColor));
  Canvas shown(6, 4);
  shown.fill(RECT{0, 0, 6, 4}, ground);
  EXPECT_TRUE(DrawState(shown.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 0, 0, 0, 0, DST_ICON));
  EXPECT_EQ(shown.at(1, 0), white);
  EXPECT_EQ(shown.at(1, 1), ground);  // masked out
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawState(shown.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 0, 0, 0, 0, DST_ICON));
  // Without a mask there is no icon.
  made.hbmMask = nullptr;
  EXPECT_EQ(CreateIconIndirect(&made), nullptr);
}
