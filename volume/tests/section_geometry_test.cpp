/*
 * Checks the plane geometry of cross sections: where segments and whole lines meet, which of two
 * directions is steeper, which vertices lie between two points of a line, and how a line is
 * lengthened at its ends. Points are compared by offset y and elevation z, while x is carried
 * along. The intersection functions replace the content of their output line, whereas the append
 * functions add to it, so the tests clear it between those calls.
 */
#include <cmath>

#include "test_support.h"
#include "volume/core/section_geometry.h"

using namespace vol;

namespace {
constexpr double kTol = 1e-9;  // m

// The fixed x of 7 lets a test see whether computed points take over the x of their line.
SectionPoint pt(double y, double z) { return SectionPoint{7, y, z}; }

std::vector<std::pair<double, double>> yz(const SectionLine& line) {
  std::vector<std::pair<double, double>> out;
  for (const auto& p : line) out.emplace_back(p.y, p.z);
  return out;
}
}  // namespace

TEST(IntersectSegments, CasesOfSlopeVerticalAndOverlap) {
  // When segments overlap, one point stands for the whole overlap: in these rows it is the start
  // of the segment that begins later. Segments that merely touch at their ends count as meeting.
  const struct { const char* what; SectionPoint a, b, c, d; bool meet; double y, z; } cases[] = {
      {"crossing", pt(0, 0), pt(2, 2), pt(0, 2), pt(2, 0), true, 1, 1},
      {"crossing, segments given right to left", pt(2, 2), pt(0, 0), pt(2, 0), pt(0, 2), true, 1, 1},
      {"parallel", pt(0, 0), pt(2, 0), pt(0, 1), pt(2, 1), false, 0, 0},
      {"collinear overlap meets at P3", pt(0, 0), pt(4, 0), pt(2, 0), pt(6, 0), true, 2, 0},
      {"collinear overlap meets at P1", pt(2, 0), pt(6, 0), pt(0, 0), pt(4, 0), true, 2, 0},
      {"collinear, inner segment", pt(0, 0), pt(4, 0), pt(1, 0), pt(2, 0), true, 1, 0},
      {"vertical against sloped", pt(1, -5), pt(1, 5), pt(0, 0), pt(2, 2), true, 1, 1},
      {"sloped against vertical", pt(0, 0), pt(2, 2), pt(1, -5), pt(1, 5), true, 1, 1},
      {"two verticals overlapping", pt(1, 0), pt(1, 4), pt(1, 2), pt(1, 6), true, 1, 2},
      {"two verticals apart", pt(1, 0), pt(1, 4), pt(2, 2), pt(2, 6), false, 0, 0},
      {"touching end points", pt(0, 0), pt(1, 0), pt(1, 0), pt(2, 5), true, 1, 0},
      {"beyond the end", pt(0, 0), pt(1, 0), pt(2, -1), pt(2, 1), false, 0, 0},
      {"a level segment keeps its elevation", pt(-10, 5), pt(10, 5), pt(-2, 0), pt(0, 8), true, -0.75, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SectionPoint out;
    // The result is 1 or -1, so it must not be used as a truth value: both would count as true.
    ASSERT_EQ(intersectSegments(c.a, c.b, c.c, c.d, out), c.meet ? 1 : -1);
    if (c.meet) {
      EXPECT_NEAR(out.y, c.y, kTol);
      EXPECT_NEAR(out.z, c.z, kTol);
      EXPECT_EQ(out.x, 7);
    }
  }
}

TEST(IsSteeper, ComparesSlopesOfDirectionsTurnedToTheRight) {
  // A direction to the left is turned round first, so (-1,-1) counts as (1,1) and is steeper than
  // level. The sign matters: straight up beats a slope of 100, straight down loses to -100, and
  // the zero vector ranks below level.
  const struct { SectionVector u, v; bool steeper; } cases[] = {
      {{1, 1}, {1, 0}, true},   {{1, 0}, {1, 1}, false},  {{-1, -1}, {1, 0}, true},
      {{1, 0}, {0, -1}, true},  {{1, 0}, {0, 1}, false},  {{1, 0}, {0, 0}, true},
      {{0, 1}, {1, 100}, true}, {{0, -1}, {1, -100}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "u " << c.u.y << "," << c.u.z << " v " << c.v.y << "," << c.v.z);
    EXPECT_EQ(isSteeper(c.u, c.v), c.steeper);
  }
}

TEST(SectionLines, CrossingsComeInOrderAndOnceEach) {
  const SectionLine upper{pt(-10, 5), pt(10, 5)};
  const SectionLine bump{pt(-10, 0), pt(-2, 0), pt(0, 8), pt(2, 0), pt(10, 0)};
  SectionLine out;
  ASSERT_TRUE(sweepIntersections(upper, bump, out));
  // The bump climbs 8 m over 2 m, a slope of 4, and so reaches z = 5 at y = -2 + 5/4 = -0.75; the
  // falling side mirrors this at 0.75.
  EXPECT_EQ(yz(out), (std::vector<std::pair<double, double>>{{-0.75, 5}, {0.75, 5}}));
  ASSERT_TRUE(crossIntersections(bump, upper, out));
  EXPECT_EQ(out.size(), 2u);

  const SectionLine touching{pt(-10, 8), pt(0, 5), pt(10, 8)};  // meets the upper line at a vertex
  ASSERT_TRUE(sweepIntersections(upper, touching, out));
  // The vertex belongs to two segments of the touching line, yet it is reported once.
  EXPECT_EQ(yz(out), (std::vector<std::pair<double, double>>{{0, 5}}));

  const SectionLine points{pt(-3, 0), pt(-1, 0), pt(-1 + 5e-7, 0), pt(-2, 0)};
  EXPECT_EQ(innermostIntersection(points, -1)->y, -1 + 5e-7) << "a later point within the tolerance wins";
  // The second argument selects the side: -1 asks for the greatest offset, +1 for the smallest.
  EXPECT_EQ(innermostIntersection(points, +1)->y, -3);
  EXPECT_FALSE(innermostIntersection({}, 1));
}

TEST(SectionLines, VerticesBetweenTwoPoints) {
  const SectionLine bump{pt(-10, 0), pt(-2, 0), pt(0, 8), pt(2, 0), pt(10, 0)};
  SectionLine out;
  appendBetweenByOffset(bump, pt(-5, 0), pt(5, 0), out);
  EXPECT_EQ(yz(out), (std::vector<std::pair<double, double>>{{-2, 0}, {0, 8}, {2, 0}}));
  out.clear();
  appendBetweenByOffset(bump, pt(5, 0), pt(-2, 0), out);
  // Walking from right to left reverses the vertices, and (-2,0) is missing because it is itself
  // an end of the range.
  EXPECT_EQ(yz(out), (std::vector<std::pair<double, double>>{{2, 0}, {0, 8}}));

  // A limit line may run back and forth in offset: walked along its length.
  const SectionLine zigzag{pt(0, 0), pt(1, 5), pt(0, 10), pt(1, 15)};
  out.clear();
  // The offset 0.5 occurs on each of the three segments, so the elevation is needed to place both
  // points.
  appendBetweenByLength(zigzag, pt(0.5, 2.5), pt(0.5, 12.5), out);
  EXPECT_EQ(yz(out), (std::vector<std::pair<double, double>>{{1, 5}, {0, 10}}));
  out.clear();
  appendBetweenByLength(zigzag, pt(0.5, 12.5), pt(0.5, 2.5), out);
  EXPECT_EQ(yz(out), (std::vector<std::pair<double, double>>{{0, 10}, {1, 5}}));
  // Each segment is hypot(1, 5) long, and the point is the middle of the second one.
  EXPECT_NEAR(distanceAlong(zigzag, pt(0.5, 7.5)), 1.5 * std::hypot(1, 5), kTol);
}

TEST(ExtendLine, LengthensBothEndsAlongTheirSegments) {
  SectionLine line{pt(0, 0), pt(10, 0)};
  ASSERT_TRUE(extendLine(line, 0.5));
  // The old ends stay as vertices, and the new points are put outside them.
  EXPECT_EQ(yz(line), (std::vector<std::pair<double, double>>{{-0.5, 0}, {0, 0}, {10, 0}, {10.5, 0}}));
  EXPECT_EQ(line.front().x, 7);

  SectionLine slope{pt(0, 0), pt(3, 4)};
  ASSERT_TRUE(extendLine(slope, 5));
  // This segment is 5 long, so lengthening it by 5 moves each end by a full (3,4): the front goes
  // to (-3,-4), the back to (6,8).
  EXPECT_NEAR(slope.front().y, -3, kTol);
  EXPECT_NEAR(slope.back().z, 8, kTol);

  SectionLine single{pt(0, 0)};
  // A single point gives no direction to extend in.
  EXPECT_FALSE(extendLine(single, 1));
  SectionLine two{pt(0, 0), pt(1, 0)};
  EXPECT_FALSE(extendLine(two, 0));
  EXPECT_EQ(two.size(), 2u);
}
