// Plan geometry of the cross-section exchange.
#include "reb66/core/section_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace reb66;

// Half a millimetre past the end is accepted and the station moved back to 100; 10 mm past it is
// refused. A station inside the alignment is used unchanged.
TEST(SectionGeometry, StationsAtAndBeyondTheAlignmentEnd) {
  double used = 0;
  EXPECT_TRUE(stationOnAlignment(100.0005, 100, used));
  EXPECT_DOUBLE_EQ(used, 100);
  EXPECT_FALSE(stationOnAlignment(100.01, 100, used));
  EXPECT_TRUE(stationOnAlignment(40, 100, used));
  EXPECT_DOUBLE_EQ(used, 40);
}

// The lines hold ends but no points of their own, so the ring has just the ends. The middle line
// begins and ends at the same point and is passed over: two left ends, two right ends and the
// repeated first vertex make 5. With such a line alone there is no ring.
TEST(SectionGeometry, BoundaryRunsDownTheLeftEndsAndBackUpTheRightEnds) {
  tsurf a, b, single;
  a.leftEnd = {0, 10, 1};
  a.rightEnd = {0, -10, 2};
  b.leftEnd = {20, 10, 3};
  b.rightEnd = {20, -10, 4};
  single.leftEnd = single.rightEnd = {10, 0, 5};
  const auto points = boundaryPoints({&a, &single, &b});
  ASSERT_EQ(points.size(), 5u);
  const double expected[5][3] = {{0, 10, 1}, {20, 10, 3}, {20, -10, 4}, {0, -10, 2}, {0, 10, 1}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(points[i].x, expected[i][0]);
    EXPECT_EQ(points[i].y, expected[i][1]);
    EXPECT_EQ(points[i].z, expected[i][2]);
  }
  EXPECT_TRUE(boundaryPoints({&single}).empty());
}

// The offsets are deliberately out of order (10 before 5), yet the crossing visits 0, 5, 10, so
// the points are sorted by offset. The middle section gives only its ends: 3 left ends, 2 inner
// points, 3 right ends, 2 inner points and the closing vertex make 11.
TEST(SectionGeometry, BoundaryCrossesTheFirstAndLastSectionThroughTheirPoints) {
  auto line = [](double x) {
    tsurf l;
    l.offsets = {-10, 0, 10, 5};
    l.elevations = {1, 2, 3, 2.5};
    l.x = {x, x, x, x};
    l.y = {10, 0, -10, -5};
    fillLineEnds(l);
    return l;
  };
  const tsurf a = line(0), b = line(20), c = line(40);
  const auto points = boundaryPoints({&a, &b, &c});
  const double expected[][2] = {{0, 10}, {20, 10}, {40, 10}, {40, 0}, {40, -5}, {40, -10}, {20, -10},
                                {0, -10}, {0, -5}, {0, 0}, {0, 10}};
  ASSERT_EQ(points.size(), std::size(expected));
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(points[i].x, expected[i][0]);
    EXPECT_EQ(points[i].y, expected[i][1]);
  }
  // One section alone keeps to its two ends.
  EXPECT_EQ(boundaryPoints({&a}).size(), 3u);
}

// Elevations of the ends are rounded to three decimals: 2.0004 becomes 2.000 and 3.0006 becomes
// 3.001. Offset -7 occurs twice, and the elevation 9 of the second one must not be picked up.
TEST(SectionGeometry, LineEndsAreTheSmallestAndLargestOffsets) {
  tsurf line;
  line.offsets = {3, -7, 5, -7};
  line.elevations = {1.23449, 2.0004, 3.0006, 9};
  line.x = {1, 2, 3, 4};
  line.y = {0, 0, 0, 0};
  fillLineEnds(line);
  EXPECT_EQ(line.leftEnd.x, 2);  // the first of the two smallest
  EXPECT_DOUBLE_EQ(line.leftEnd.z, 2.0);
  EXPECT_EQ(line.rightEnd.x, 3);
  EXPECT_DOUBLE_EQ(line.rightEnd.z, 3.001);
}

// The two lines turned by one degree have the same direction. The first starts about 0.35 m along
// the road from the section point (20 times the sine of one degree) and counts as skewed; the
// second starts on that point and does not. A line without vertices counts as skewed.
TEST(SectionGeometry, SkewedAndBentSampleLines) {
  // An alignment running east (host direction: 90 degrees from north) through (100, 0).
  const double east = std::numbers::pi / 2;
  const PlanPoint at{100, 0};
  const double turn = std::numbers::pi / 180;  // one degree
  const struct {
    const char* name;
    std::vector<PlanPoint> vertices;
    bool skewed;
  } cases[] = {
      {"square", {{100, 20}, {100, -20}}, false},
      {"square, three collinear vertices", {{100, 20}, {100, 0}, {100, -20}}, false},
      {"kinked", {{100, 20}, {100.5, 0}, {100, -20}}, true},
      {"turned one degree, first vertex 20 m left",
       {{100 + 20 * std::sin(turn), 20 * std::cos(turn)}, {100 - 20 * std::sin(turn), -20 * std::cos(turn)}},
       true},
      {"turned one degree, starting on the alignment", {{100, 0}, {100 - 20 * std::sin(turn), -20 * std::cos(turn)}},
       false},
      {"no vertices", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isSkewedSampleLine(c.vertices, at, east), c.skewed);
  }
}

// Directions are measured from north, so 0 runs north and a quarter turn runs east. The size is
// the distance from the point on the alignment, and left is negative.
TEST(SectionGeometry, OffsetSignFollowsTheSideNotTheVertexOrder) {
  const double east = std::numbers::pi / 2;
  EXPECT_DOUBLE_EQ(signedOffset({100, 0}, east, 100, 20), -20);  // north of an eastward line is left
  EXPECT_DOUBLE_EQ(signedOffset({100, 0}, east, 100, -20), 20);
  EXPECT_DOUBLE_EQ(signedOffset({100, 0}, 0, 95, 0), -5);  // northward line: west is left
}

// The arguments are the point itself, then one 2 cm before and one 2 cm after it. Moving the last
// by 0.0002 turns the direction by about 0.01 radians, which is already a bend.
TEST(SectionGeometry, BendWarningOnlyWhereTheDirectionChanges) {
  EXPECT_FALSE(bendsAt({0, 0}, {-0.02, 0}, {0.02, 0}));
  EXPECT_TRUE(bendsAt({0, 0}, {-0.02, 0}, {0.02, 0.0002}));
}

// The folder is kept with either kind of separator, the extension is dropped, and a bare name
// without folder or extension works too.
TEST(SectionGeometry, PointFilesLieBesideTheDa66File) {
  EXPECT_EQ(pointFileName(L"/x/road.066", L"1"), CString(L"/x/DA66roadSURF1.TXT"));
  EXPECT_EQ(pointFileName(L"D:\\x\\road.066", L"2"), CString(L"D:\\x\\DA66roadSURF2.TXT"));
  EXPECT_EQ(pointFileName(L"road", L"3"), CString(L"DA66roadSURF3.TXT"));
  // Coordinates have twelve decimals and the elevation three, so 100.0004 is written as 100.000. A
  // blank stands before the line end.
  EXPECT_EQ(pointFileLine(7, 1.5, -2.25, 100.0004), CString(L"7 1.500000000000 -2.250000000000 100.000 \r\n"));
}
