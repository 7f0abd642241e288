/*
 * Draws on small canvases and probes single pixels, then builds the finished pictures and compares
 * them by size and by the set of colours they contain. The canvas tests pin down the character
 * width, scaling, dashes and clipping. The picture tests look for duplicates between countries and
 * for the empty result of a country without a picture.
 */
#include "lanes/core/standard_pictures.h"

#include <gtest/gtest.h>

#include <set>

namespace lanes {
namespace {

TEST(PictureCanvas, TextTakesTheFontsColumnsAndScales) {
  // "1": the middle column from the top down to row 6, a nose at column 1, row 1, and
  // a foot at columns 1 and 3 of row 6.
  PictureCanvas c(12, 16);
  // The result is the width used: six columns for one character at scale 1, twelve at scale 2.
  // Five characters at scale 2 therefore give 5 x 6 x 2 = 60 below.
  EXPECT_EQ(c.text(0, 0, L"1", kBlack), 6);
  const Picture& p = c.picture();
  struct Pixel {
    int x, y;
    bool black;
  } pixels[] = {{2, 0, true}, {2, 3, true}, {2, 6, true}, {2, 7, false}, {1, 1, true}, {1, 0, false},
                {1, 6, true}, {3, 6, true}, {3, 5, false}, {0, 0, false}, {4, 6, false}, {5, 3, false}};
  for (const Pixel& px : pixels) {
    SCOPED_TRACE(testing::Message() << px.x << "," << px.y);
    EXPECT_EQ(p.at(px.x, px.y), px.black ? kBlack : kWhite);
  }
  // Twice the size: the middle column is pixels 4 and 5.
  PictureCanvas big(12, 16);
  EXPECT_EQ(big.text(0, 0, L"1", kBlack, 2), 12);
  // Font row 6 is the last one of the glyph and covers pixel rows 12 and 13 at scale 2, so row 14
  // is already background.
  EXPECT_EQ(big.picture().at(5, 13), kBlack);
  EXPECT_EQ(big.picture().at(5, 14), kWhite);
  EXPECT_EQ(PictureCanvas::textWidth(L"Achse", 2), 60);
}

TEST(PictureCanvas, LinesReachBothEndsAndDashesLeaveGaps) {
  PictureCanvas c(20, 5);
  c.line(0, 2, 19, 2, kBlack, 5);
  // The reference shows the canvas's own picture, so the lines drawn further down can be checked
  // through it too.
  const Picture& p = c.picture();
  EXPECT_EQ(p.at(0, 2), kBlack);
  EXPECT_EQ(p.at(4, 2), kBlack);
  EXPECT_EQ(p.at(5, 2), kWhite);
  EXPECT_EQ(p.at(10, 2), kBlack);
  c.line(3, 0, 3, 4, kBlack);
  EXPECT_EQ(p.at(3, 0), kBlack);
  EXPECT_EQ(p.at(3, 4), kBlack);
  // Pixel (4,4) lies on this diagonal and on neither of the two lines before it, so it proves that
  // the part inside the canvas is still drawn.
  c.line(-5, -5, 30, 30, kBlack);  // what lies outside is left out
  EXPECT_EQ(p.at(4, 4), kBlack);
}

TEST(StandardPictures, EachCountryHasItsOwnBlackAndWhitePicture) {
  // The set holds whole pixel arrays. Inserting one that is already there reports false, which is
  // how two countries sharing a picture would be found.
  std::set<std::vector<std::uint32_t>> seen;
  for (Country country : countriesWithPicture()) {
    SCOPED_TRACE(countryCode(country));
    const Picture p = countryStandardPicture(country);
    ASSERT_EQ(p.width, kCountryPictureWidth);
    ASSERT_EQ(p.height, kCountryPictureHeight);
    const std::set<std::uint32_t> colours(p.pixels.begin(), p.pixels.end());
    EXPECT_EQ(colours, (std::set<std::uint32_t>{kBlack, kWhite})) << "one bit a pixel";
    EXPECT_TRUE(seen.insert(p.pixels).second) << "the same as another country's";
  }
  EXPECT_EQ(seen.size(), 10u);
  // A country without a picture gives one of width 0, which callers can test for.
  EXPECT_EQ(countryStandardPicture(Country::kCzechRepublic).width, 0);
  EXPECT_EQ(countryStandardPicture(Country::kOther).width, 0);
  const Picture slovenian = slovenianCategoryPicture();
  EXPECT_EQ(slovenian.width, kCategoryPictureSize);
  EXPECT_EQ(slovenian.height, kCategoryPictureSize);
  EXPECT_GT(std::set<std::uint32_t>(slovenian.pixels.begin(), slovenian.pixels.end()).size(), 2u);
  const Picture product = productPicture(300, 200);
  EXPECT_EQ(product.width, 300);
  EXPECT_EQ(product.height, 200);
}

}  // namespace
}  // namespace lanes
