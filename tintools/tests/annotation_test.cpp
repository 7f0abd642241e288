/*
 * Runs the calculations behind the annotation and the number grid on plain values, so no drawing
 * or host is needed. The triangle tests feed one constant triangle list through triangleAnnotation
 * with differing settings and compare order, texts, colours and placing. The record test passes
 * settings through their coded list and back, and the grid tests cover node generation and number
 * formatting. Each test builds its own settings, so they can run in any order.
 */
#include "tintools/core/annotation.h"

#include <gtest/gtest.h>

namespace tintools {
namespace {

// Three triangles sharing the corner (10, 0, 5).
const std::vector<Point3> kTriangles = {
    {0, 0, 1}, {10, 0, 5}, {0, 10, 2},     //
    {10, 0, 5}, {10, 10, -3}, {0, 10, 2},  //
    {10, 0, 5}, {20, 0, 4}, {10, 10, -3},
};

std::vector<std::wstring> texts(const std::vector<AnnotationText>& a) {
  std::vector<std::wstring> out;
  for (const auto& t : a) out.push_back(t.text);
  return out;
}

TEST(TriangleAnnotation, SharedCornersAreLabelledOnceInEitherOrder) {
  DtmToolsSettings s;
  s.showCornerNumbers = 1;
  s.showCornerHeights = 0;
  s.useRebNumbering = 1;
  // The list names nine corners but five distinct points: (10, 0) occurs three times, (0, 10) and
  // (10, 10) twice each.
  auto first = triangleAnnotation(kTriangles, s, 2, 1.0, nullptr, nullptr, nullptr);
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first[1].position.x, 10);  // numbered as they appear in the triangle list
  EXPECT_EQ(first[1].position.y, 0);
  EXPECT_EQ(first[3].position.y, 10);

  s.useRebNumbering = 0;
  auto sorted = triangleAnnotation(kTriangles, s, 2, 1.0, nullptr, nullptr, nullptr);
  ASSERT_EQ(sorted.size(), 5u);
  const double expected[][2] = {{0, 0}, {0, 10}, {10, 0}, {10, 10}, {20, 0}};  // by x, then y
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sorted[i].text, std::to_wstring(i + 1));
    EXPECT_EQ(sorted[i].position.x, expected[i][0]);
    EXPECT_EQ(sorted[i].position.y, expected[i][1]);
  }
}

TEST(TriangleAnnotation, TextsHeightsColoursAndPlacing) {
  DtmToolsSettings s;
  s.showCornerNumbers = 1;
  s.showCornerHeights = 1;
  s.showTriangleNumbers = 1;
  s.useRebNumbering = 1;
  std::vector<ElevationRange> ranges = {{-10, 0, 5}, {0, 3, 3}};
  // Ignores the elevation passed in and returns the one behind the context pointer. Position z
  // becomes 100 while the text still reads 1.0, so flattening moves a label without changing its
  // number.
  auto flatten = [](double, const void* c) { return *static_cast<const double*>(c); };
  const double flat = 100;
  auto a = triangleAnnotation(kTriangles, s, 1, 0.5, &ranges, flatten, &flat);
  // The corner texts come first, so indices 0 to 4 are corners and 5 to 7 are triangles.
  ASSERT_EQ(a.size(), 5u + 3u);
  EXPECT_EQ(texts(a)[0], L"1\\P1.0");
  EXPECT_EQ(a[0].position.z, 100) << "placed at the flattening elevation";
  EXPECT_EQ(a[0].height, 5.0);  // 2.5 paper units at scale 0.5
  EXPECT_EQ(a[0].attachment, 7);
  EXPECT_EQ(*a[0].colour, 3);             // 1.0 lies in (0, 3]
  EXPECT_EQ(*a[1].colour, kColourByLayer);  // 5.0 lies in no range
  EXPECT_EQ(*a[3].colour, 5);             // -3
  EXPECT_EQ(a[5].text, L"1");
  EXPECT_EQ(a[5].attachment, 5);
  EXPECT_FALSE(a[5].colour.has_value());
  EXPECT_NEAR(a[5].position.x, 10.0 / 3, 1e-12);
  EXPECT_EQ(a[7].text, L"3");

  EXPECT_TRUE(triangleAnnotation({}, s, 1, 1, nullptr, nullptr, nullptr).empty());
}

TEST(TriangleAnnotation, StoredRecordFillsByPosition) {
  DtmToolsSettings s;
  EXPECT_EQ(readDtmToolsValues(s, {}), -1);
  // An empty list gives -1. A list opening with code 40 gives 0 and leaves the default heights,
  // while the same code after a leading 70 fills the two heights in order.
  EXPECT_EQ(readDtmToolsValues(s, {{40, 1.0}, {40, 2.0}}), 0);
  EXPECT_EQ(s.cornerTextHeight, 2.5);
  EXPECT_EQ(readDtmToolsValues(s, {{70, 2}, {40, 1.5}, {40, 4.5}}), 3);
  EXPECT_EQ(s.cornerTextHeight, 1.5);
  EXPECT_EQ(s.numberTextHeight, 4.5);
  EXPECT_EQ(s.showCornerHeights, 1) << "flags keep their defaults";
  DtmToolsSettings t;
  t.showTriangleNumbers = 1;
  t.colouredDepthNumbers = 1;
  DtmToolsSettings back;
  EXPECT_EQ(readDtmToolsValues(back, dtmToolsValues(t)), 8);
  EXPECT_EQ(back.showTriangleNumbers, 1);
  EXPECT_EQ(back.colouredDepthNumbers, 1);
}

TEST(DepthGrid, NodesStopBelowTheUpperLimits) {
  // Ten x values, 0 to 90, times five y values, 0 to 40, make 50 nodes; 100 and 50 themselves are
  // left out.
  auto nodes = gridNodes(0, 0, 100, 50, 10, 10);
  ASSERT_TRUE(nodes.has_value());
  ASSERT_EQ(nodes->size(), 50u);
  EXPECT_EQ(nodes->back().x, 90);
  EXPECT_EQ(nodes->back().y, 40);
  EXPECT_FALSE(gridNodes(0, 0, 100, 50, 0, 10).has_value()) << "a grid unit of 0 is refused";
  // A negative extent is no refusal: the optional holds an empty list, unlike the zero unit above.
  EXPECT_TRUE(gridNodes(0, 0, -5, 50, 10, 10)->empty());
}

TEST(DepthGrid, PrefixesOfHeightAndDepthNumbers) {
  struct {
    double z;
    bool depth;
    const wchar_t* text;
  } cases[] = {{-3.456, true, L"3.46"}, {1.2, true, L"+1.20"}, {0, true, L"0.00"},
               {-3.456, false, L"-3.46"}, {1.2, false, L"1.20"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_EQ(gridNumberText(c.z, c.depth, 2), c.text);
  }
}

}  // namespace
}  // namespace tintools
