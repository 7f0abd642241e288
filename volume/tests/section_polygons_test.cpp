/*
 * Checks how boundary lines are cut into closed polygons and how two lines are merged into one.
 * Tables of small cross sections run through processSectionPolygons and combineBoundaryLines, with
 * results that can be worked out by hand. Polygons are compared by area, taken from
 * sectionAreaAndCentroid, so these tests depend on that routine as well. Merged lines are compared
 * point by point.
 */
#include "test_support.h"
#include "volume/core/section_polygons.h"
#include "volume/core/volume_computation.h"

using namespace vol;

namespace {
constexpr double kTol = 1e-9;  // m2

SectionLine line(std::initializer_list<std::pair<double, double>> points) {
  SectionLine out;
  for (const auto& [y, z] : points) out.push_back(SectionPoint{0, y, z});
  return out;
}

// The area routine takes a flat list of y, z pairs, so the first point is repeated to close the
// outline. The polygon must have at least one point.
double area(const SectionLine& polygon) {
  SectionValues v;
  for (const auto& p : polygon) v.insert(v.end(), {p.y, p.z});
  v.insert(v.end(), {polygon.front().y, polygon.front().z});
  double a = 0, ys = 0;
  sectionAreaAndCentroid(v, a, ys);
  return a;
}

std::vector<double> areas(const SectionPolygons& polygons) {
  std::vector<double> out;
  for (const auto& p : polygons) out.push_back(area(p));
  return out;
}

const SectionLine kUpper = line({{-10, 5}, {10, 5}});
const SectionLine kLower = line({{-10, 0}, {10, 0}});
const SectionLine kBump = line({{-10, 0}, {-2, 0}, {0, 8}, {2, 0}, {10, 0}});
}  // namespace

TEST(SectionPolygons, BoundariesAndLimitsCutThePosition) {
  struct Case {
    const char* what;
    SectionLine upper, lower;
    double left, right, koel;
    std::vector<double> areas;
  };
  // A limit value of 0 means no limit on that side. In the bump row the flanks climb 4 per metre
  // and meet height 5 at y = -0.75 and 0.75: the left piece is 2 x 5 + 1.25 x 5 / 2 = 13.125, the
  // right one 4 x 5 + 3.125 = 23.125. The KOEL row reaches both limits once lengthened by 0.5,
  // giving 10.4 x 5 = 52.
  const Case cases[] = {
      {"lines that never cross, no limits", kUpper, kLower, 0, 0, 0, {}},
      {"the same between vertical limits", kUpper, kLower, -4, 6, 0, {50}},
      {"a bump above the upper line, no limits: the lens lies below", kUpper, kBump, 0, 0, 0, {}},
      {"the bump between limits: left and right of it", kUpper, kBump, -4, 6, 0, {13.125, 23.125}},
      {"a dip below the upper line: one lens", kUpper, line({{-10, 8}, {-2, 8}, {0, 0}, {2, 8}, {10, 8}}), 0, 0,
       0, {6.25}},
      {"lines too short for the limits", line({{-4, 5}, {6, 5}}), line({{-4, 0}, {6, 0}}), -4.2, 6.2, 0, {}},
      {"the same lengthened by KOEL", line({{-4, 5}, {6, 5}}), line({{-4, 0}, {6, 0}}), -4.2, 6.2, 0.5, {52}},
      {"left limit only", kUpper, line({{-10, 0}, {0, 0}, {10, 10}}), -4, 0, 0, {32.5}},
      {"right limit only", kUpper, line({{-10, 10}, {0, 0}, {10, 0}}), 0, 4, 0, {32.5}},
      {"a single point", kUpper, line({{0, 0}}), -4, 6, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tSectionBounds b;
    b.upperLine1 = c.upper;
    b.lowerLine1 = c.lower;
    b.leftValue = c.left;
    b.rightValue = c.right;
    b.koel = c.koel;
    SectionPolygons polygons;
    EXPECT_EQ(processSectionPolygons(b, polygons), !c.areas.empty());
    const auto got = areas(polygons);
    // Ends the test on a differing count, so the loop cannot index past the expected areas.
    ASSERT_EQ(got.size(), c.areas.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.areas[i], kTol) << "polygon " << i;
  }
}

TEST(SectionPolygons, TwoLimitLinesAloneEncloseWhatLiesBetweenThem) {
  tSectionBounds b;
  b.leftLine = line({{0, 0}, {1, 10}, {5, 12}});
  b.rightLine = line({{0, 0}, {5, 2}, {5, 12}});
  SectionPolygons polygons;
  ASSERT_TRUE(processSectionPolygons(b, polygons));
  // The outline (0,0), (5,2), (5,12), (1,10) gives 88 / 2 = 44.
  EXPECT_EQ(areas(polygons), std::vector<double>{44});
}

TEST(CombineBoundaryLines, JoinsOrTakesTheUpperEnvelope) {
  const SectionLine rising = line({{-10, 0}, {10, 4}});
  const SectionLine falling = line({{-10, 4}, {10, 0}});
  struct Case {
    const char* what;
    int mode;
    SectionLine a, b;
    double shift;
    bool ok;
    std::vector<std::pair<double, double>> result;
  };
  // The shift raises the first line: 0 + 6 = 6 lies above 5, so the envelope is at 6. Rows that
  // fail still compare their points, so a refused merge must leave the output empty.
  const Case cases[] = {
      {"apart in elevation, joined: none", 1, kUpper, kLower, 0, false, {}},
      {"apart in elevation, mode 0 joins", 0, kUpper, kLower, 0, false, {}},
      {"apart in elevation, envelope: the higher", 2, kLower, kUpper, 0, true, {{-10, 5}, {10, 5}}},
      {"a shift makes mode 0 an envelope", 0, kLower, kUpper, 6, true, {{-10, 6}, {10, 6}}},
      {"one after the other", 1, line({{-10, 0}, {0, 0}}), line({{0, 1}, {10, 1}}), 0, true,
       {{-10, 0}, {0, 0}, {0, 1}, {10, 1}}},
      {"crossing, joined", 1, rising, falling, 0, true, {{-10, 4}, {0, 2}, {10, 4}}},
      {"crossing, envelope", 2, rising, falling, 0, true, {{-10, 4}, {0, 2}, {10, 4}}},
      {"envelope of lines of different reach", 2, rising, line({{-5, 4}, {10, 0}}), 0, false, {}},
      {"one line alone, shift ignored", 2, kUpper, {}, 3, true, {{-10, 5}, {10, 5}}},
      {"a line of one point", 1, kUpper, line({{0, 0}}), 0, false, {}},
      {"unknown mode", 3, kUpper, kLower, 0, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SectionLine out;
    ASSERT_EQ(combineBoundaryLines(c.mode, c.a, c.b, c.shift, out), c.ok);
    std::vector<std::pair<double, double>> got;
    for (const auto& p : out) got.emplace_back(p.y, p.z);
    EXPECT_EQ(got, c.result);
  }
  EXPECT_TRUE(buildLimit({}, 0).empty()) << "a left value of 0 without a line is no limit";
  EXPECT_EQ(buildLimit({}, -4).size(), 2u);
}
