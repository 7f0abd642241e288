#include "hatchpoly/core/hatch_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "hatchpoly/core/edge_pairing.h"
#include "hatchpoly/core/edge_polyline.h"
#include "hatchpoly/core/fan_lines.h"

#include <cmath>

using namespace hatchpoly;

namespace {

Polyline poly(std::initializer_list<Pt> pts, bool closed = false) {
  return Polyline(pts, std::vector<double>(pts.size(), 0.0), closed);
}

std::string kinds(const std::vector<HatchLine>& lines) {
  std::string s;
  for (const HatchLine& l : lines) s += l.longLine ? 'L' : 'S';
  return s;
}

double distanceTo(const Polyline& pl, const Pt& p) {
  return dist2(pointAtDistance(pl, closestDistance(pl, p)), p);
}

std::vector<HatchLine> hatch(Polyline first, Polyline second, const LineSettings& s,
                             MatchedRange& range) {
  EXPECT_TRUE(matchEdgePair(s.perpendicular, first, second, range));
  return createLines(first, second, s, range);
}

}  // namespace

TEST(HatchLines, TwoStraightEdgesProportionalAndPerpendicular) {
  struct Case {
    const char* name;
    bool perpendicular;
    bool cut;
    Polyline upper;
    std::string kinds;
    double lastStation;
  };
  // The lower edge runs the other way: pairing must turn it.
  Polyline lower = poly({{10, -4}, {0, -4}});
  const Case cases[] = {
      {"proportional fill", false, false, poly({{0, 0}, {10, 0}}), "LSLSL", 8.0},
      {"proportional cut", false, true, poly({{0, 0}, {10, 0}}), "LSLSL", 8.0},
      {"perpendicular fill", true, false, poly({{0, 0}, {10, 0}}), "LSLSLS", 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineSettings s;
    s.perpendicular = c.perpendicular;
    s.cut = c.cut;
    MatchedRange range;
    Polyline first = c.cut ? lower : c.upper;
    Polyline second = c.cut ? c.upper : lower;
    auto lines = hatch(first, second, s, range);
    EXPECT_EQ(kinds(lines), c.kinds);
    EXPECT_NEAR(range.b, c.lastStation, 1e-9);
    for (size_t k = 0; k < lines.size(); ++k) {
      SCOPED_TRACE(k);
      // Every line starts on the upper edge at the station and runs down to the foot.
      // A cut slope's stations run along the lower edge, which is drawn right to left.
      double x = c.cut ? 10.0 - 2.0 * k : 2.0 * k;
      EXPECT_NEAR(lines[k].start.x, x, 1e-9);
      EXPECT_NEAR(lines[k].start.y, 0.0, 1e-9);
      EXPECT_NEAR(lines[k].end.x, x, 1e-9);
      EXPECT_NEAR(lines[k].end.y, lines[k].longLine ? -4.0 : -2.0, 1e-9);
    }
  }
}

TEST(HatchLines, ZShapedEdgeWithConvexAndConcaveBend) {
  // The upper edge bends up (away from the foot) at (10,0), then back at (15,5).
  Polyline upper = poly({{0, 0}, {10, 0}, {15, 5}, {25, 5}});
  Polyline lower = poly({{0, -4}, {12, -4}, {17, 1}, {25, 1}});
  LineSettings s;
  MatchedRange range;
  auto lines = hatch(upper, lower, s, range);
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(kinds(lines).substr(0, 6), "LSLSLS");
  double prev = -1.0;
  for (size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(k);
    const HatchLine& l = lines[k];
    EXPECT_NEAR(distanceTo(upper, l.start), 0.0, 1e-9);
    double at = closestDistance(upper, l.start);
    EXPECT_NEAR(at - prev, k == 0 ? 1.0 : 2.0, 1e-6);  // stations 0, 2, 4, ... along the edge
    prev = at;
    if (l.longLine) EXPECT_NEAR(distanceTo(lower, l.end), 0.0, 1e-9);
    else EXPECT_GT(distanceTo(lower, l.end), 1.0);
  }
  // The first line joins the two starts; the stations stop short of the edge's end.
  EXPECT_NEAR(lines[0].end.y, -4.0, 1e-9);
  EXPECT_LT(range.b, polylineLength(upper));
}

TEST(HatchLines, ZShapedEdgePerpendicularLinesDoNotCross) {
  Polyline upper = poly({{0, 0}, {10, 0}, {15, 5}, {25, 5}});
  Polyline lower = poly({{0, -4}, {12, -4}, {17, 1}, {25, 1}});
  LineSettings s;
  s.perpendicular = true;
  MatchedRange range;
  auto lines = hatch(upper, lower, s, range);
  ASSERT_GE(lines.size(), 8u);
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j) {
      Pt x;
      EXPECT_EQ(intersectSegments(lines[i].start, lines[i].end, lines[j].start, lines[j].end, x,
                                  1e-6),
                -1)
          << i << " crosses " << j;
    }
}

TEST(HatchLines, TwoClosedSquaresMakeARing) {
  Polyline outer = poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  Polyline inner = poly({{2, 2}, {8, 2}, {8, 8}, {2, 8}}, true);
  LineSettings s;
  MatchedRange range;
  auto lines = hatch(outer, inner, s, range);
  ASSERT_EQ(lines.size(), 20u);  // five per side, all the way round
  EXPECT_EQ(kinds(lines).substr(0, 5), "LSLSL");
  EXPECT_NEAR(lines[0].end.x, 2.0, 1e-9);
  EXPECT_NEAR(lines[0].end.y, 2.0, 1e-9);
  // The second line: from (2,0) half-way to the inner point 1.2 along the inner edge.
  EXPECT_NEAR(lines[1].end.x, 2.6, 1e-9);
  EXPECT_NEAR(lines[1].end.y, 1.0, 1e-9);
  EXPECT_NEAR(lines[5].start.x, 10.0, 1e-9);
  EXPECT_NEAR(lines[5].start.y, 0.0, 1e-9);
  EXPECT_FALSE(lines[5].longLine);  // the kinds run on round the corner
  EXPECT_NEAR(lines[5].end.x, 9.0, 1e-9);
  EXPECT_NEAR(lines[5].end.y, 1.0, 1e-9);
}

TEST(HatchLines, RingsHatchAlikeWhicheverWayTheInnerOutlineRuns) {
  // Two circles about the origin, radii 10 and 6, each of two half circles starting on
  // the positive x axis; the inner one drawn counter-clockwise like the outer one, or
  // clockwise. The outer circle is 20 pi = 62.83 long: stations 0, 2, ..., 62.
  Polyline outer = poly({{10, 0}, {-10, 0}}, true);
  for (int k : {0, 1}) outer.setBulge(k, 1.0);
  Polyline innerWith = poly({{6, 0}, {-6, 0}}, true);
  Polyline innerAgainst = innerWith;
  for (int k : {0, 1}) {
    innerWith.setBulge(k, 1.0);
    innerAgainst.setBulge(k, -1.0);
  }
  for (bool perpendicular : {false, true}) {
    SCOPED_TRACE(perpendicular ? "perpendicular" : "proportional");
    LineSettings s;
    s.perpendicular = perpendicular;
    MatchedRange withRange, againstRange;
    const auto with = hatch(outer, innerWith, s, withRange);
    const auto against = hatch(outer, innerAgainst, s, againstRange);
    ASSERT_EQ(with.size(), 32u);
    ASSERT_EQ(against.size(), with.size());
    for (size_t k = 0; k < with.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(against[k].longLine, with[k].longLine);
      EXPECT_NEAR(dist2(against[k].start, with[k].start), 0.0, 1e-9);
      EXPECT_NEAR(dist2(against[k].end, with[k].end), 0.0, 1e-9);
      const double angle = 0.2 * static_cast<double>(k);  // station 2k on radius 10
      EXPECT_NEAR(with[k].start.x, 10.0 * std::cos(angle), 1e-9);
      EXPECT_NEAR(with[k].start.y, 10.0 * std::sin(angle), 1e-9);
      if (perpendicular) {
        // Radial: long lines reach the inner circle, short ones stop half-way, at 8.
        const double r = with[k].longLine ? 6.0 : 8.0;
        EXPECT_NEAR(with[k].end.x, r * std::cos(angle), 1e-9);
        EXPECT_NEAR(with[k].end.y, r * std::sin(angle), 1e-9);
      }
    }
    EXPECT_NEAR(with[0].end.x, 6.0, 1e-9);  // the first line joins the two starts
    EXPECT_NEAR(with[0].end.y, 0.0, 1e-9);
  }
}

TEST(HatchLines, FourPointQuadrilateral) {
  // Upper side 0-1, lower side 2-3, a trapezoid narrowing to the right.
  const Pt corners[4] = {{0, 10}, {10, 10}, {10, 6}, {0, 0}};
  struct Case {
    const char* name;
    bool cut;
  };
  for (const Case& c : {Case{"fill", false}, Case{"cut", true}}) {
    SCOPED_TRACE(c.name);
    LineSettings s;
    s.cut = c.cut;
    auto lines = createFourPointLines(corners, s);
    if (!c.cut) {
      // Stations 2, 4, 6, 8 along the top (10 itself is past len - 1e-6); first short.
      ASSERT_EQ(lines.size(), 4u);
      EXPECT_EQ(kinds(lines), "SLSL");
      for (size_t k = 0; k < lines.size(); ++k) {
        double x = 2.0 * (k + 1);
        double foot = 0.6 * x;  // the lower side y = 0.6 x
        EXPECT_NEAR(lines[k].start.x, x, 1e-9);
        EXPECT_NEAR(lines[k].start.y, 10.0, 1e-9);
        EXPECT_NEAR(lines[k].end.y, 10.0 - (10.0 - foot) * (lines[k].longLine ? 1.0 : 0.5), 1e-9);
      }
    } else {
      // Along the slanted lower side; lines start on the far (upper) side.
      ASSERT_GE(lines.size(), 5u);
      EXPECT_EQ(kinds(lines).substr(0, 4), "SLSL");
      for (const HatchLine& l : lines) EXPECT_GT(l.start.y, l.end.y);
    }
  }
  LineSettings wide;
  wide.spacing = 20.0;
  EXPECT_TRUE(createFourPointLines(corners, wide).empty());
}

TEST(HatchLines, NonPositiveSpacingDrawsNothingAndEnds) {
  Polyline upper = poly({{0, 0}, {10, 0}});
  Polyline lower = poly({{0, -4}, {10, -4}});
  const Pt corners[4] = {{0, 10}, {10, 10}, {10, 6}, {0, 0}};
  for (double e : {0.0, -2.0}) {
    SCOPED_TRACE(e);
    for (bool perpendicular : {false, true}) {
      LineSettings s;
      s.spacing = e;
      s.perpendicular = perpendicular;
      MatchedRange range;
      EXPECT_TRUE(hatch(upper, lower, s, range).empty());
    }
    LineSettings s;
    s.spacing = e;
    EXPECT_TRUE(createFourPointLines(corners, s).empty());
  }
}

namespace {
// Crossing inside both segments, not merely touching at an end.
bool crossInside(const HatchLine& a, const HatchLine& b) {
  Pt x;
  if (intersectSegments(a.start, a.end, b.start, b.end, x, 1e-6) != 1) return false;
  for (const Pt& end : {a.start, a.end, b.start, b.end})
    if (dist2(x, end) < 1e-6) return false;
  return true;
}
}  // namespace

TEST(HatchLines, ZShapedEdgeGuideLinesFanTheConvexBendAndStopAtTheConcaveOne) {
  Polyline upper = poly({{0, 0}, {10, 0}, {15, 5}, {25, 5}});
  Polyline lower = poly({{0, -4}, {12, -4}, {17, 1}, {25, 1}});
  LineSettings s;
  s.perpendicular = true;
  MatchedRange range;
  ASSERT_TRUE(matchEdgePair(true, upper, lower, range));
  auto bisectors = createAngleBisectors(upper, lower, range.a, range.b);
  ASSERT_EQ(bisectors.size(), 2u);
  // The convex bend's guide line runs along its bisector down to the foot.
  EXPECT_NEAR(bisectors[0].end.y, -4.0, 1e-9);
  EXPECT_NEAR(bisectors[0].end.x, 10.0 + 4.0 * std::tan(3.14159265358979 / 8), 1e-9);
  auto lines = createLines(upper, lower, s, range, &bisectors);
  ASSERT_GE(lines.size(), 14u);
  // Both guide lines were used and come first.
  ASSERT_TRUE(lines[0].guide && lines[1].guide);
  EXPECT_NEAR(lines[0].start.x, 10.0, 1e-9);
  EXPECT_NEAR(lines[1].start.x, 15.0, 1e-9);
  // The line at the convex vertex runs straight down; the fan adds one along the
  // outgoing segment's normal to the foot.
  bool down = false, fan = false;
  for (const HatchLine& l : lines) {
    if (l.guide) continue;
    if (dist2(l.start, {10, 0}) < 1e-9 && std::fabs(l.end.x - 10.0) < 1e-9 && l.end.y < -1.0) down = true;
    if (dist2(l.start, {10, 0}) < 1e-9 && dist2(l.end, {13, -3}) < 1e-9) fan = true;
    EXPECT_GT(dist2(l.start, l.end), 0.5);
  }
  EXPECT_TRUE(down);
  EXPECT_TRUE(fan);
  // No hatch line crosses another one or a guide line.
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t k = i + 1; k < lines.size(); ++k)
      EXPECT_FALSE(crossInside(lines[i], lines[k])) << i << " crosses " << k;
}

TEST(FanLines, NoStepAlongTheGuideLineDrawsNoFan) {
  Polyline upper = poly({{0, 0}, {10, 0}, {15, 5}});
  Polyline lower = poly({{0, -4}, {12, -4}, {17, 1}});
  struct Case {
    const char* name;
    double s;
    Pt guideEnd;
  };
  const Case cases[] = {
      {"zero spacing", 0.0, {11.657, -4}},
      {"negative spacing", -2.0, {11.657, -4}},
      {"guide line of no length", 2.0, {10, 0}},
      {"guide line along the incoming normal", 2.0, {10, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AngleBisector b;
    b.distance = 10.0;
    b.start = {10, 0};
    b.end = c.guideEnd;
    std::vector<HatchLine> lines;
    bool isLong = true;
    FanInput in{8.0, c.s, 1.0, 0.5, 1, false};
    EXPECT_FALSE(createFanLines(upper, lower, in, isLong, b, lines));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(isLong);
  }
}

TEST(HatchLines, VariableDensityFollowsTheSlopeWidth) {
  // The foot falls away to twice the start width at the far end.
  Polyline upper = poly({{0, 0}, {60, 0}});
  Polyline lower = poly({{0, -4}, {60, -8}});
  for (bool perpendicular : {false, true}) {
    SCOPED_TRACE(perpendicular ? "perpendicular" : "proportional");
    LineSettings s;
    s.variableDensity = true;
    s.perpendicular = perpendicular;
    MatchedRange range;
    auto lines = hatch(upper, lower, s, range);
    ASSERT_GE(lines.size(), 10u);
    double prev = -1.0;
    for (size_t k = 1; k < lines.size(); ++k) {
      const double step = lines[k].start.x - lines[k - 1].start.x;
      EXPECT_GE(step, prev - 1e-9);  // the slope only widens
      prev = step;
    }
    EXPECT_GT(prev, 1.6 * s.spacing);
    EXPECT_LT(prev, 2.1 * s.spacing);
  }
}
