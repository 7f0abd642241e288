#include <gtest/gtest.h>

#include "volume/ui/image_button.h"

using namespace vol;

namespace {

TEST(ImageButton, PicturePlacementByStyle) {
  const CRect content(10, 20, 50, 40);  // 40 x 20
  struct Case {
    DWORD style;
    CSize picture;
    CPoint at;
  };
  const Case cases[] = {
      {BS_BITMAP, {16, 16}, {22, 22}},                        // centred both ways
      {BS_BITMAP | BS_LEFT | BS_TOP, {16, 16}, {10, 20}},
      {BS_BITMAP | BS_RIGHT | BS_BOTTOM, {16, 16}, {34, 24}},
      {BS_BITMAP | BS_CENTER | BS_VCENTER, {15, 15}, {22, 22}},
      // Wider than the content: at its left, whatever the alignment.
      {BS_BITMAP | BS_RIGHT, {60, 16}, {10, 22}},
      // Taller than the content: the content's height counts.
      {BS_BITMAP | BS_BOTTOM, {16, 30}, {22, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    const CPoint at = placePicture(content, c.picture, c.style);
    EXPECT_EQ(at.x, c.at.x);
    EXPECT_EQ(at.y, c.at.y);
  }
}

TEST(ImageButton, WithoutTheStylesLibraryEveryCallFallsBack) {
  const CThemeApi& api = themeApi();
  ASSERT_FALSE(api.loaded());
  EXPECT_FALSE(api.IsAppThemed());
  EXPECT_FALSE(api.IsThemeActive());
  EXPECT_EQ(api.OpenThemeData(nullptr, L"BUTTON"), nullptr);
  EXPECT_EQ(api.CloseThemeData(nullptr), E_FAIL);
  RECT r{0, 0, 1, 1};
  EXPECT_EQ(api.DrawThemeBackground(nullptr, nullptr, 1, 1, &r, nullptr), E_FAIL);
  EXPECT_EQ(api.GetThemeBackgroundContentRect(nullptr, nullptr, 1, 1, &r, &r), E_FAIL);
  EXPECT_EQ(api.DrawThemeParentBackground(nullptr, nullptr, &r), E_FAIL);
}

}  // namespace
