/*
 * Checks the geometry of a legend without a drawing: layoutLegend gets the definition, the block
 * extents and text width of each row, and the picked point, and returns positions and the frame.
 * Expected values are worked out by hand from a margin of 2 and the block sizes.
 */
#include "legend/core/legend_layout.h"

#include <gtest/gtest.h>

namespace legend {
namespace {

constexpr double kTol = 1e-9;  // drawing units

LegendRowInput block(double minX, double minY, double maxX, double maxY, double textWidth = 10) {
  return {LegendBlockExtents{{minX, minY, 0}, {maxX, maxY, 0}}, textWidth};
}

LegendDefinition twoRows() {
  LegendDefinition d;
  d.appendRow(L"A", L"0", L"first", L"5");
  d.appendRow(L"B", L"0", L"second", L"2");
  return d;
}

TEST(LegendLayout, RowsStackFromTheLastUpwardWithTheirSpacings) {
  LegendDefinition d = twoRows();
  // The first block is 10 high, the second 20; both have their origin off their extents.
  LegendLayout l = layoutLegend(d, {block(-1, -3, 4, 7, 12), block(2, 1, 8, 21, 8)}, {100, 200, 5});
  // 10 + 5 + 20 + 2: each block's height plus the spacing below it.
  EXPECT_NEAR(l.rowsHeight, 37, kTol);
  ASSERT_EQ(l.rows.size(), 2u);
  const double y0 = 200;
  // Block bottom = insertion y + minY.
  EXPECT_NEAR(l.rows[1].blockPosition.y + 1, y0 + 2 + 2, kTol);
  // From the frame's bottom: margin 2, spacing 2, the second block's 20, then the first row's
  // spacing 5, so the block's lower edge is at 229.
  EXPECT_NEAR(l.rows[0].blockPosition.y - 3, y0 + 2 + 2 + 20 + 5, kTol);
  // Left edges of the extents line up at the margin.
  EXPECT_NEAR(l.rows[0].blockPosition.x - 1, 102, kTol);
  EXPECT_NEAR(l.rows[1].blockPosition.x + 2, 102, kTol);
  EXPECT_NEAR(l.rows[0].blockPosition.z, 5, kTol);
  // The widest text (12) and the widest symbol (6) come from different rows; with three margins
  // that makes 24.
  EXPECT_NEAR(l.width, 12 + 6 + 3 * 2, kTol);
  EXPECT_NEAR(l.height, 2 * 4 + 37 + 2 * 2, kTol);
  EXPECT_NEAR(l.titlePosition.x, 100 + l.width / 2, kTol);
  EXPECT_NEAR(l.titlePosition.y, 202 + 37 + 5, kTol);
  // Texts start after the symbol column and sit at their symbol's middle.
  EXPECT_NEAR(l.rows[0].textPosition.x, 102 + 6 + 2, kTol);
  EXPECT_NEAR(l.rows[0].textPosition.y, 202 + 37 - 5, kTol);
  EXPECT_NEAR(l.rows[1].textPosition.y, 202 + 12, kTol);
}

TEST(LegendLayout, SnapCornerMovesTheFrame) {
  struct Case {
    int corner;
    double dx, dy;  // lower left minus picked point, in frame widths and heights
  } cases[] = {{0, 0, 0}, {1, 0, -1}, {2, -1, 0}, {3, -1, -1}};
  // The corners 0 to 3 are lower left, upper left, lower right and upper right. For corner 3 the
  // frame of 21 by 49 has its lower left at (29, 11).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corner);
    LegendDefinition d = twoRows();
    d.snapCorner = c.corner;
    LegendLayout l = layoutLegend(d, {block(0, 0, 5, 10), block(0, 0, 5, 20)}, {50, 60, 0});
    EXPECT_NEAR(l.frameLowerLeft.x, 50 + c.dx * l.width, kTol);
    EXPECT_NEAR(l.frameLowerLeft.y, 60 + c.dy * l.height, kTol);
    EXPECT_NEAR(l.frame[2].x - l.frame[0].x, l.width, kTol);
  }
}

TEST(LegendLayout, CloseSymbolsPushTheirTextsDown) {
  LegendDefinition d;
  d.rowTextHeight = 4;
  for (int i = 0; i < 3; ++i) d.appendRow(L"S", L"0", L"t", L"0");
  // Symbols 2 high: centres 2 apart, texts need 1.25 * 4 = 5 between them.
  LegendLayout l = layoutLegend(d, {block(0, 0, 1, 2), block(0, 0, 1, 2), block(0, 0, 1, 2)}, {0, 0, 0});
  ASSERT_EQ(l.rows.size(), 3u);
  // Margin 2 plus three symbols of height 2 puts the top of the rows at 8.
  const double rowsTop = 2 + 6;
  // The first symbol's centre is at 7, but half the text height of 4 holds the text at 6. The
  // second then goes to 1, though its symbol's centre is at 5.
  EXPECT_NEAR(l.rows[0].textPosition.y, rowsTop - 2, kTol) << "first no higher than h/2 below the top";
  EXPECT_NEAR(l.rows[1].textPosition.y, rowsTop - 2 - 5, kTol);
  EXPECT_NEAR(l.rows[2].textPosition.y, rowsTop - 2 - 10, kTol);
}

TEST(LegendLayout, MissingBlocksTakeNoSpaceAndSpacingTextsReadLeniently) {
  LegendDefinition d;
  d.appendRow(L"gone", L"0", L"x", L"99");
  d.appendRow(L"B", L"0", L"y", L"abc");
  LegendLayout l = layoutLegend(d, {LegendRowInput{}, block(0, 0, 3, 4)}, {0, 0, 0});
  ASSERT_EQ(l.rows.size(), 1u);
  // The row number counts in the definition, not among the placed rows, so the skipped first row
  // still counts.
  EXPECT_EQ(l.rows[0].row, 1u);
  // Only the block's height of 4 remains: the missing row's 99 is dropped and "abc" reads as 0.
  EXPECT_NEAR(l.rowsHeight, 4, kTol);

  LegendLayout none = layoutLegend(d, {LegendRowInput{}, LegendRowInput{}}, {0, 0, 0});
  EXPECT_TRUE(none.rows.empty());
  EXPECT_NEAR(none.width, 3 * 2, kTol);
  EXPECT_NEAR(none.height, 2 * 4 + 2 * 2, kTol);

  // A leading number is taken and what follows it ignored; without one the spacing is 0.
  EXPECT_EQ(legendSpacing(L"2.5 m"), 2.5);
  EXPECT_EQ(legendSpacing(L"m 2"), 0);
  EXPECT_EQ(legendDescriptionText(L"a|b|"), L"a\r\nb\r\n");
}

}  // namespace
}  // namespace legend
