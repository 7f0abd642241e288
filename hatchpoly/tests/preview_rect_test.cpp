// The bitmap preview control: fitting, painting, the size-change rule and what it owns.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hatchpoly/ui/preview_rect.h"
#include "testing/scratch_folder.h"
#include "win/bmp_file.h"

using hatchpoly::CPreviewRect;

namespace {

constexpr COLORREF kSlope = RGB(200, 40, 40);

// 0x00RRGGBB, the order of a bitmap's bytes blue, green, red, unused read as a number.
std::uint32_t pixelOf(COLORREF c) {
  // A COLORREF keeps red in its lowest byte, so red and blue change places: RGB(0, 0, 255), the
  // number 0xFF0000, becomes 0x0000FF.
  return static_cast<std::uint32_t>(GetRValue(c)) << 16 | static_cast<std::uint32_t>(GetGValue(c)) << 8 |
         GetBValue(c);
}

// With one colour throughout, scaling cannot change a pixel, so tests can compare screen colours
// exactly at any size. Gives null when the bitmap cannot be made.
std::unique_ptr<CBitmap> filledBitmap(int width, int height, COLORREF colour) {
  const std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), pixelOf(colour));
  auto bitmap = std::make_unique<CBitmap>();
  if (!bitmap->CreateBitmap(width, height, 1, 32, pixels.data())) return nullptr;
  return bitmap;
}

CSize sizeOf(const CBitmap* bitmap) {
  const CRect r = CPreviewRect::bitmapSize(bitmap);
  return CSize(r.Width(), r.Height());
}

// A preview of 227 x 137 pixels in a shown window.
class Preview : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_host.CreateEx(0, L"PreviewHost", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    ASSERT_TRUE(m_preview.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 237, 147), &m_host, 100));
  }
  // Destroying the host also destroys its child windows, so the preview's window goes while both
  // objects still exist.
  void TearDown() override { m_host.DestroyWindow(); }

  void resize(int width, int height) { m_preview.MoveWindow(10, 10, width, height); }
  COLORREF pixel(int x, int y) const { return pwui::clientPixel(&m_preview, x, y); }
  int paints() const { return pwui::windowCounts(&m_preview).paints; }

  CWnd m_host;
  CPreviewRect m_preview;
  const COLORREF m_face = GetSysColor(COLOR_BTNFACE);
};

}  // namespace

TEST_F(Preview, AWideBitmapIsShownAtTheTopLeftAndTheStripBesideItInTheFaceColour) {
  const std::vector<std::uint32_t> pixels(360 * 233, pixelOf(kSlope));
  const int before = paints();
  m_preview.setBitmapBits(360, 233, pixels.data());
  // No message loop runs here, so the extra paint must come from within the call.
  EXPECT_EQ(paints(), before + 1);  // redrawn at once
  ASSERT_TRUE(m_preview.hasBitmap());
  EXPECT_FALSE(m_preview.sharesSource());
  EXPECT_EQ(sizeOf(m_preview.sourceBitmap()), CSize(360, 233));
  // Height is the limit: at full width the picture would be 147 high, more than 137. So the width
  // becomes 360 * 137 / 233 = 211.7, rounded to 212.
  EXPECT_EQ(sizeOf(m_preview.displayBitmap()), CSize(212, 137));
  EXPECT_FALSE(m_preview.needsRescale());
  // Columns 0 to 211 belong to the picture; 212 is the first of the strip beside it.
  const struct {
    int x, y;
    COLORREF colour;
  } cases[] = {{0, 0, kSlope}, {211, 0, kSlope}, {211, 136, kSlope}, {212, 0, m_face}, {226, 136, m_face}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(pixel(c.x, c.y), c.colour);
  }
  // Pixels that do not fill the bitmap make none.
  m_preview.setBitmapBits(360, 233, nullptr);
  EXPECT_FALSE(m_preview.hasBitmap());
  EXPECT_EQ(m_preview.displayBitmap(), nullptr);
  EXPECT_EQ(pixel(0, 0), m_face);
  // At four bytes a pixel this would need 40 GB. A bitmap that cannot be made leaves the control
  // empty, just as null pixels do.
  m_preview.setBitmapBits(100000, 100000, pixels.data());
  EXPECT_FALSE(m_preview.hasBitmap());
}

TEST_F(Preview, ASharedBitmapIsShownAtItsOwnSizeRescaledWithTheControlAndNeverDeleted) {
  std::unique_ptr<CBitmap> shared = filledBitmap(50, 40, RGB(0, 0, 255));
  ASSERT_NE(shared, nullptr);
  {
    CPreviewRect preview;
    ASSERT_TRUE(preview.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 200, 227, 337), &m_host, 101));
    preview.setBitmapShared(shared.get());
    EXPECT_TRUE(preview.sharesSource());
    EXPECT_EQ(preview.sourceBitmap(), shared.get());
    // There is room for 171 x 137, but a shared bitmap is not enlarged when it is set.
    EXPECT_EQ(sizeOf(preview.displayBitmap()), CSize(50, 40));
    EXPECT_EQ(pwui::clientPixel(&preview, 49, 39), RGB(0, 0, 255));
    EXPECT_EQ(pwui::clientPixel(&preview, 50, 0), m_face);
    EXPECT_EQ(pwui::clientPixel(&preview, 0, 40), m_face);
    preview.MoveWindow(0, 200, 100, 60);
    // A size change does scale it, upwards too: 60 / 40 = 1.5 gives 75 x 60. At 30 x 30 the width
    // is the limit, giving 30 x 24.
    EXPECT_EQ(sizeOf(preview.displayBitmap()), CSize(75, 60));
    preview.MoveWindow(0, 200, 30, 30);
    EXPECT_EQ(sizeOf(preview.displayBitmap()), CSize(30, 24));
    // A new bitmap releases the shared one without deleting it.
    preview.setBitmapCopy(shared.get());
    EXPECT_FALSE(preview.sharesSource());
    EXPECT_NE(preview.sourceBitmap(), shared.get());
    EXPECT_EQ(sizeOf(preview.displayBitmap()), CSize(30, 24));
    preview.setBitmapShared(shared.get());
  }  // the control goes with the shared bitmap still set
  BITMAP bm;
  // This succeeds only while the bitmap object still exists, so it shows that neither the
  // replacement nor the control's end deleted it.
  ASSERT_TRUE(shared->GetBitmap(&bm));
  EXPECT_EQ(bm.bmWidth, 50);
}

TEST_F(Preview, GrowingRebuildsTheDisplayOnlyWhenItBecomesSmallerInBothDimensions) {
  std::unique_ptr<CBitmap> picture = filledBitmap(360, 233, kSlope);
  m_preview.setBitmapCopy(picture.get());
  ASSERT_EQ(sizeOf(m_preview.displayBitmap()), CSize(212, 137));
  // Each step starts from the display left by the one before. While the old display still fits and
  // touches one edge, no larger one is possible and it is kept. A rebuild scales the 360 x 233
  // source again: at 200 x 100 the width is 360 * 100 / 233 = 154.5, shown as 155.
  const struct {
    int width, height;
    bool rebuilt;
    CSize shown;
  } steps[] = {
      {300, 137, false, CSize(212, 137)},  // still touches the bottom
      {212, 300, false, CSize(212, 137)},  // still touches the right
      {300, 200, true, CSize(300, 194)},   // smaller than the control both ways
      {200, 300, true, CSize(200, 129)},   // too wide
      {200, 100, true, CSize(155, 100)},   // too high
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
    const CBitmap* before = m_preview.displayBitmap();
    resize(s.width, s.height);
    // A display that was kept is the same object, so comparing pointers tells whether it was
    // rebuilt.
    EXPECT_EQ(m_preview.displayBitmap() != before, s.rebuilt);
    EXPECT_EQ(sizeOf(m_preview.displayBitmap()), s.shown);
    EXPECT_FALSE(m_preview.needsRescale());
  }
  // The caller's bitmap was copied: it may go, the preview keeps its own.
  picture.reset();
  resize(360, 233);
  // The display had shrunk to 155 x 100. Returning to the full size is possible because the
  // preview's own source was never reduced.
  EXPECT_EQ(sizeOf(m_preview.displayBitmap()), CSize(360, 233));
  // Carries out any pending paint now, so that the pixel read next shows the new display.
  m_preview.UpdateWindow();
  EXPECT_EQ(pixel(359, 232), kSlope);
}

TEST_F(Preview, FitSizeRoundsAndHalftoneScalingAverages) {
  std::unique_ptr<CBitmap> wide = filledBitmap(360, 233, kSlope);
  CBitmap none;
  // Only the rectangle's width and height matter, not its position: the second is 180 x 500. An
  // empty rectangle, a bitmap object without a bitmap and a null pointer all give an empty size.
  const struct {
    const CBitmap* bitmap;
    CRect rect;
    CSize fit;
  } cases[] = {
      {wide.get(), CRect(0, 0, 227, 137), CSize(212, 137)},
      {wide.get(), CRect(5, 5, 185, 505), CSize(180, 117)},  // 116.5 rounds up
      {wide.get(), CRect(0, 0, 0, 137), CSize(0, 0)},
      {&none, CRect(0, 0, 227, 137), CSize(0, 0)},
      {nullptr, CRect(0, 0, 227, 137), CSize(0, 0)},
  };
  for (const auto& c : cases) {
    const CRect fit = CPreviewRect::fitSize(c.bitmap, c.rect);
    EXPECT_EQ(CSize(fit.Width(), fit.Height()), c.fit) << c.rect.Width() << " x " << c.rect.Height();
  }
  // A black and white checker of 2 x 2 becomes one mid-grey pixel.
  const std::uint32_t checker[4] = {0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF};
  CBitmap source;
  ASSERT_TRUE(source.CreateBitmap(2, 2, 1, 32, checker));
  std::unique_ptr<CBitmap> scaled = m_preview.scaleBitmapToRect(&source, CRect(0, 0, 1, 1));
  ASSERT_NE(scaled, nullptr);
  std::uint32_t grey = 0;
  ASSERT_EQ(scaled->GetBitmapBits(4, &grey), 4u);
  // Two white and two black pixels average 127.5 in each channel, rounded up to 0x80. Picking a
  // single source pixel would give pure black or white instead.
  EXPECT_EQ(grey, 0x808080u);
  EXPECT_EQ(m_preview.scaleBitmapToRect(&source, CRect(0, 0, 0, 0)), nullptr);
  EXPECT_EQ(m_preview.copyBitmap(&none), nullptr);
}

TEST_F(Preview, ABmpFileLoadsAndABadOneLeavesOnlyTheBackground) {
  velm::testing::ScratchFolder folder;
  pwin::BmpPicture picture{4, 2, std::vector<std::uint32_t>(8, pixelOf(kSlope))};
  // One odd pixel off the centre reveals rows read upside down or mirrored, which a plain picture
  // would hide.
  picture.pixels[1] = 0x00FF00;  // second pixel of the top row
  folder.write("slope.bmp", pwin::encodeBmp(picture));
  const std::string good = pwin::encodeBmp(picture);
  folder.write("cut.bmp", good.substr(0, good.size() - 4));

  m_preview.loadBitmapFile(folder.path("slope.bmp").wstring().c_str());
  ASSERT_TRUE(m_preview.hasBitmap());
  EXPECT_EQ(sizeOf(m_preview.sourceBitmap()), CSize(4, 2));
  std::vector<std::uint32_t> read(8);
  ASSERT_EQ(m_preview.sourceBitmap()->GetBitmapBits(32, read.data()), 32u);
  EXPECT_EQ(read, picture.pixels);
  EXPECT_EQ(sizeOf(m_preview.displayBitmap()), CSize(227, 114));  // 113.5 rounds up

  // The good picture is still set at this point. A failed load must remove it, not leave it on
  // show.
  m_preview.loadBitmapFile(folder.path("cut.bmp").wstring().c_str());
  EXPECT_FALSE(m_preview.hasBitmap());
  EXPECT_EQ(m_preview.displayBitmap(), nullptr);
  EXPECT_EQ(pixel(0, 0), m_face);
  EXPECT_EQ(pixel(226, 136), m_face);
}

TEST_F(Preview, ABitmapResourceLoadsByNumberFromTheResourceModules) {
  HMODULE module = LoadLibrary(L"svc_test_resources.dll");
  ASSERT_NE(module, nullptr) << pwin::lastLoaderError();
  {
    // Resources are looked up in this module only while the scope lasts. It closes before
    // FreeLibrary, so no lookup can reach an unloaded module.
    CResourceModuleScope useModule(module);
    m_preview.loadBitmapResource(106);  // 2 x 2 black
    ASSERT_TRUE(m_preview.hasBitmap());
    EXPECT_EQ(sizeOf(m_preview.sourceBitmap()), CSize(2, 2));
    // Unlike a shared bitmap, a loaded one is enlarged at once: 2 x 2 grows to the control's
    // height of 137.
    EXPECT_EQ(sizeOf(m_preview.displayBitmap()), CSize(137, 137));
    EXPECT_EQ(pixel(136, 136), RGB(0, 0, 0));
    EXPECT_EQ(pixel(137, 0), m_face);
    // This number yields no bitmap, and the picture loaded before it must go as well.
    m_preview.loadBitmapResource(107);
    EXPECT_FALSE(m_preview.hasBitmap());
  }
  FreeLibrary(module);
}

TEST_F(Preview, ShrinkingScalesOnlyAnOwnedSourceThatIsNotSmallerBothWays) {
  const std::vector<std::uint32_t> pixels(360 * 233, pixelOf(kSlope));
  m_preview.setBitmapBits(360, 233, pixels.data());
  const CBitmap* display = m_preview.displayBitmap();
  // The limits work on the source as the previous step left it. For 400 x 200 only the height is
  // exceeded, giving 360 * 200 / 233 = 309; the last step then scales 309 x 200 to 100 x 65.
  const struct {
    int maxWidth, maxHeight;
    CSize source;
  } steps[] = {
      {0, 100, CSize(360, 233)},    // no limit
      {400, 300, CSize(360, 233)},  // smaller both ways
      {400, 200, CSize(309, 200)},  // too high only
      {100, 100, CSize(100, 65)},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.maxWidth << " x " << s.maxHeight);
    m_preview.shrinkSourceBitmap(s.maxWidth, s.maxHeight);
    EXPECT_EQ(sizeOf(m_preview.sourceBitmap()), s.source);
    // Shrinking touches the source alone; the display on the screen stays the same object.
    EXPECT_EQ(m_preview.displayBitmap(), display);
  }
  std::unique_ptr<CBitmap> shared = filledBitmap(360, 233, kSlope);
  m_preview.setBitmapShared(shared.get());
  // A shared bitmap belongs to the caller, so the same limits leave both the pointer and its size
  // unchanged.
  m_preview.shrinkSourceBitmap(100, 100);
  EXPECT_EQ(m_preview.sourceBitmap(), shared.get());
  EXPECT_EQ(sizeOf(shared.get()), CSize(360, 233));
}

TEST_F(Preview, ClearingRedrawsOnlyWhenAsked) {
  std::unique_ptr<CBitmap> picture = filledBitmap(360, 233, kSlope);
  m_preview.setBitmapCopy(picture.get());
  const int before = paints();
  m_preview.clearBitmap(false);
  EXPECT_FALSE(m_preview.hasBitmap());
  EXPECT_EQ(paints(), before);
  EXPECT_EQ(pixel(0, 0), kSlope);  // still the old picture on the screen
  m_preview.clearBitmap(true);
  EXPECT_EQ(paints(), before + 1);
  EXPECT_EQ(pixel(0, 0), m_face);
  // Without a source a size change builds nothing.
  resize(100, 100);
  EXPECT_EQ(m_preview.displayBitmap(), nullptr);
}
