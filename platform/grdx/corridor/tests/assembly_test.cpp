/*
 * Tests assemblies from their check to the applied section, and the superelevation rows that
 * supply the cross falls. The helpers build a road of two lanes and two verges, and the tests
 * address its points by position: 0 to 3 are the right lane, 4 to 7 the left lane, 8 and 9 the
 * right verge, 10 and 11 the left verge. Reordering road() or adding a template point shifts these
 * indices.
 */
#include "grdx/corridor/assembly.h"

#include <gtest/gtest.h>

#include "grdx/corridor/section.h"
#include "grdx/corridor/superelevation.h"

using namespace grdx::corridor;

namespace {

constexpr double kTolerance = 1e-9;  // m, m2

// A lane of 3.5 m with a 0.5 m pavement, and a verge of 1.5 m attached at its edge.
Subassembly lane(Side side) {
  Subassembly s;
  s.name = side == Side::Left ? L"Fahrbahn links" : L"Fahrbahn rechts";
  s.side = side;
  s.lane = true;
  s.points = {{0, 0, {L"Krone"}}, {3.5, 0, {L"ETW", L"Fahrspurrand_Außen"}}, {3.5, -0.5, {}}, {0, -0.5, {}}};
  // No link joins points 3 and 0; the ring test relies on that gap to find an edge without codes.
  s.links = {{0, 1, {L"Oberkante", L"Pave"}}, {1, 2, {}}, {2, 3, {L"Unterkante"}}};
  s.shapes = {{{0, 1, 2, 3}, {L"Belag", L"Pave"}}};
  return s;
}

Subassembly verge(Side side) {
  Subassembly s;
  s.name = L"Bankett";
  s.side = side;
  s.attachCode = L"ETW";
  // The inner point lies on the lane's edge and carries ETW as well, so the code stays attached to
  // the same place after the verge is applied.
  s.points = {{0, 0, {L"ETW"}}, {1.5, -0.09, {L"Bankett"}}};
  s.links = {{0, 1, {L"Oberkante"}}};
  return s;
}

// The lanes stand before the verges because an attachment is sought only among points already
// made.
Assembly road() { return {L"RQ 9", {lane(Side::Right), lane(Side::Left), verge(Side::Right), verge(Side::Left)}}; }

}  // namespace

TEST(AssemblyApplied, LanesFollowTheirSidesCrossFallAndShapesKeepTheirArea) {
  const Assembly a = road();
  ASSERT_EQ(checkAssembly(a), L"");
  // The cross fall shifts points vertically in proportion to their distance outward, which shears
  // the shape. A shear keeps the area, so 3.5 x 0.5 = 1.75 must hold for each case below.
  const double templateArea = templateShapeArea(a.subassemblies[0], a.subassemblies[0].shapes[0]);
  EXPECT_NEAR(templateArea, 1.75, kTolerance);
  struct Case {
    const char* name;
    CrossFalls falls;
  };
  for (const Case& c : {Case{"roof", {-2.5, -2.5}}, Case{"banked right", {6.0, -6.0}}, Case{"level", {0, 0}}}) {
    SCOPED_TRACE(c.name);
    const Section s = applyAssembly(a, &c.falls);
    ASSERT_EQ(s.points.size(), 12u);
    // Right edge, left edge: offsets by side, elevation by the side's cross fall.
    EXPECT_NEAR(s.points[1].offset, 3.5, kTolerance);
    EXPECT_NEAR(s.points[1].elevation, c.falls.right / 100 * 3.5, kTolerance);
    EXPECT_NEAR(s.points[5].offset, -3.5, kTolerance);
    EXPECT_NEAR(s.points[5].elevation, c.falls.left / 100 * 3.5, kTolerance);
    // The verge hangs on the edge it is attached to and is not sheared.
    EXPECT_NEAR(s.points[9].offset, 5.0, kTolerance);
    // For the roof case this is -0.0875 - 0.09 = -0.1775: the verge starts at the lowered edge and
    // adds its own drop.
    EXPECT_NEAR(s.points[9].elevation, c.falls.right / 100 * 3.5 - 0.09, kTolerance);
    EXPECT_NEAR(s.points[11].offset, -5.0, kTolerance);
    ASSERT_EQ(s.shapes.size(), 2u);
    for (const SectionShape& shape : s.shapes) EXPECT_NEAR(shapeArea(s, shape), templateArea, kTolerance);
  }
}

TEST(AssemblyApplied, ShapeLinksRunRoundTheRingWithTheCodesOfTheirLinks) {
  // Null falls make each lane use its own crossFall, which lane() leaves at its default; the last
  // expectation, -0.0875 at 3.5 m, corresponds to -2.5 %.
  const Section s = applyAssembly(road(), nullptr);
  const SectionShape& shape = s.shapes[0];
  ASSERT_EQ(shape.links.size(), 4u);
  EXPECT_EQ(shape.links[0].points, (std::vector<int>{0, 1}));
  EXPECT_EQ(shape.links[0].codes, (Codes{L"Oberkante", L"Pave"}));
  EXPECT_EQ(shape.links[2].codes, (Codes{L"Unterkante"}));
  EXPECT_EQ(shape.links[3].points, (std::vector<int>{3, 0}));
  EXPECT_TRUE(shape.links[3].codes.empty()) << "no template link closes the ring";
  // Without superelevation a lane keeps its own fall.
  EXPECT_NEAR(s.points[1].elevation, -0.0875, kTolerance);
}

TEST(AssemblyCheck, RefusesWhatCannotBeApplied) {
  struct Case {
    const char* name;
    void (*spoil)(Assembly&);
  };
  // Each entry puts one fault into a road that passes the check. The case without points clears
  // links and shapes too, so that a dangling index cannot be the reason for the refusal.
  const Case cases[] = {
      {"link to a missing point", [](Assembly& a) { a.subassemblies[0].links.push_back({0, 9, {}}); }},
      {"link from a point to itself", [](Assembly& a) { a.subassemblies[0].links.push_back({1, 1, {}}); }},
      {"shape of two points", [](Assembly& a) { a.subassemblies[0].shapes.push_back({{0, 1}, {}}); }},
      {"attached on the other side", [](Assembly& a) { a.subassemblies[0].attachCode = L"ETW"; }},
      {"no point", [](Assembly& a) { a.subassemblies[1].points.clear(), a.subassemblies[1].links.clear(),
                                     a.subassemblies[1].shapes.clear(); }},
      {"no subassembly", [](Assembly& a) { a.subassemblies.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh road for each case keeps one fault from hiding behind another.
    Assembly a = road();
    c.spoil(a);
    EXPECT_NE(checkAssembly(a), L"");
  }
}

TEST(Superelevation, CrossFallsRunLinearlyBetweenRowsAndHoldBeyondThem) {
  // The left fall changes in both intervals, the right one only in the second. Station 149.5 gives
  // t = 0.99 and so -2.5 + 0.99 * 5 = 2.45 on the left.
  const std::vector<SuperelevationRow> rows{{100, -2.5, -2.5}, {150, 2.5, -2.5}, {200, 6, -6}};
  struct Case {
    double station, left, right;
  };
  // Rows themselves (the first, an inner one, the last) and stations just beside them.
  for (const Case& c : {Case{0, -2.5, -2.5}, Case{100, -2.5, -2.5}, Case{125, 0, -2.5}, Case{149.5, 2.45, -2.5},
                        Case{150, 2.5, -2.5}, Case{175, 4.25, -4.25}, Case{200, 6, -6}, Case{200.5, 6, -6},
                        Case{300, 6, -6}}) {
    SCOPED_TRACE(c.station);
    CrossFalls f;
    ASSERT_TRUE(crossFallsAt(rows, c.station, &f));
    EXPECT_NEAR(f.left, c.left, kTolerance);
    EXPECT_NEAR(f.right, c.right, kTolerance);
  }
  CrossFalls f;
  EXPECT_FALSE(crossFallsAt({}, 10, &f));
  EXPECT_EQ(checkSuperelevation(rows), L"");
  // Equal stations are refused just like descending ones: each row must lie strictly beyond the
  // one before.
  EXPECT_NE(checkSuperelevation({{100, 1, 1}, {100, 2, 2}}), L"");
  EXPECT_NE(checkSuperelevation({{100, 1, 1}, {50, 2, 2}}), L"");
}
