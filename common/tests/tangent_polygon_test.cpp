#include "common/core/tangent_polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/tests/element_chain.h"

using namespace velmlib;
using velmlib::testing::ElementChain;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-9;  // m

const grdx::geom::Pose kStart{{1000, 2000}, 0};

// True when p lies on the line through (x, y) with a direction.
bool onLine(const tvert& p, double x, double y, double direction) {
  return std::fabs(std::cos(direction) * (p.y - y) - std::sin(direction) * (p.x - x)) < 1e-6;
}

void expectNoOriginVertex(const std::vector<tvert>& polygon) {
  for (const tvert& v : polygon) EXPECT_GT(std::hypot(v.x, v.y), 1.0) << "a vertex at the origin";
}

}  // namespace

TEST(TangentPolygon, GroupsBecomePisWithTheirCurves) {
  {
    SCOPED_TRACE("one line: start and end");
    const auto p = tangentPolygon(ElementChain(kStart).line(100).records());
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].endflag, -1);
    EXPECT_EQ(p[1].endflag, -1);
    EXPECT_NEAR(p[1].x, 1100, kTolerance);
  }
  {
    SCOPED_TRACE("line, arc, line: the PI where the lines meet");
    const auto p = tangentPolygon(ElementChain(kStart).line(100).arc(200, 120).line(100).records());
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1].endflag, 0);
    EXPECT_NEAR(p[1].x, 1100 + 200 * std::tan(0.3), kTolerance);
    EXPECT_NEAR(p[1].y, 2000, kTolerance);
    EXPECT_EQ(p[1].radius, 200);
    EXPECT_EQ(p[1].bigturn, 0.0);
    EXPECT_EQ(p[1].fracin, 0.0) << "tangents not used up keep no shares";
    EXPECT_EQ(p[1].fracout, 0.0);
  }
  {
    SCOPED_TRACE("line, spirals and arc, line: one PI");
    const auto p = tangentPolygon(
        ElementChain(kStart).line(100).spiralIn(-300, 60).arc(-300, 90).spiralOut(-300, 60).line(80).records());
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1].lin, 60);
    EXPECT_EQ(p[1].radius, 300);
    EXPECT_EQ(p[1].lout, 60);
    EXPECT_EQ(p[1].r2in, 0.0);
    EXPECT_EQ(p[1].r2out, 0.0);
  }
  {
    SCOPED_TRACE("two lines: a PI without a curve at their joint");
    const auto p = tangentPolygon(ElementChain(kStart).line(100).kink(0.5).line(50).records());
    ASSERT_EQ(p.size(), 3u);
    EXPECT_NEAR(p[1].x, 1100, kTolerance);
    EXPECT_EQ(p[1].radius + p[1].lin + p[1].lout + p[1].fracin + p[1].fracout, 0.0);
  }
  EXPECT_TRUE(tangentPolygon({}).empty());
}

TEST(TangentPolygon, TurnsBeyondHalfACircleAreMarked) {
  struct Case {
    const char* name;
    ElementChain chain;
    double bigturn;
  } cases[] = {
      // Its tangent points lie 284 m beyond the PI, which is 116 m from either end.
      {"arc of 200 degrees", ElementChain(kStart).line(400).arc(50, 50 * kPi * 200 / 180).line(400), 1.0},
      {"spirals from straight and an arc",
       ElementChain(kStart).line(1000).spiralIn(40, 40).arc(40, 92).spiralOut(40, 40).line(1000), 1.0},
      {"spirals and an arc below pi",
       ElementChain(kStart).line(1000).spiralIn(40, 40).arc(40, 80).spiralOut(40, 40).line(1000), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = tangentPolygon(c.chain.records());
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1].bigturn, c.bigturn);
    // Beyond pi the tangent points lie past the PI: the curve takes no share of its sides.
    EXPECT_EQ(p[1].fracin, 0.0);
    EXPECT_EQ(p[0].fracout + p[1].fracout, 0.0);
  }
}

TEST(TangentPolygon, SharesRemainOnlyOnTangentsTheCurvesUseUp) {
  // Two arcs that touch: the tangent between their PIs is all curve.
  const auto touching = tangentPolygon(ElementChain(kStart).line(100).arc(100, 50).arc(60, 24).line(100).records());
  ASSERT_EQ(touching.size(), 4u);
  EXPECT_GT(touching[1].fracout, 0.0);
  EXPECT_GT(touching[2].fracin, 0.0);
  EXPECT_NEAR(touching[1].fracout + touching[2].fracin, 1.0, 1e-12);
  // A straight piece between them leaves part of it free.
  const auto apart =
      tangentPolygon(ElementChain(kStart).line(100).arc(100, 50).line(10).arc(60, 24).line(100).records());
  ASSERT_EQ(apart.size(), 4u);
  for (const tvert& v : apart) EXPECT_EQ(v.fracin + v.fracout, 0.0);
}

TEST(TangentPolygon, AHairpinGetsTwoPisInsteadOfOneAtTheOrigin) {
  // Spiral, arc, spiral turning by exactly pi: its tangents never meet.
  const double r = 50, spiral = 40;
  ElementChain chain(kStart);
  chain.line(100).spiralIn(r, spiral).arc(r, r * (kPi - spiral / r)).spiralOut(r, spiral).line(100);
  const auto p = tangentPolygon(chain.records());
  expectNoOriginVertex(p);
  ASSERT_EQ(p.size(), 4u);
  const taxel& last = chain.records().back();
  // Cut where it has turned by pi/2: both PIs lie on the tangent there, pointing north.
  EXPECT_NEAR(p[1].y, 2000, kTolerance);
  EXPECT_NEAR(p[2].y, last.y1, kTolerance);
  EXPECT_NEAR(p[1].x, p[2].x, kTolerance);
  EXPECT_EQ(p[1].lin, spiral);
  EXPECT_EQ(p[1].lout, 0.0);
  EXPECT_EQ(p[2].lin, 0.0);
  EXPECT_EQ(p[2].lout, spiral);
  EXPECT_EQ(p[1].radius, r);
  EXPECT_EQ(p[2].radius, r);
  EXPECT_NEAR(p[1].fracout + p[2].fracin, 1.0, 1e-9) << "the two halves touch on the tangent between them";
}

TEST(TangentPolygon, AReverseCurveIsSplitAtItsInflection) {
  // A spiral to the left followed at once by one to the right: tangents in and out are
  // parallel, side by side.
  ElementChain chain(kStart);
  chain.line(100).spiralIn(100, 30).spiralOut(-100, 30).line(50);
  const auto& r = chain.records();
  const auto p = tangentPolygon(r);
  expectNoOriginVertex(p);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_TRUE(onLine(p[1], r[0].x1, r[0].y1, r[0].dir1));
  EXPECT_TRUE(onLine(p[1], r[1].x2, r[1].y2, r[1].dir2));
  EXPECT_TRUE(onLine(p[2], r[2].x1, r[2].y1, r[2].dir1));
  EXPECT_TRUE(onLine(p[2], r[3].x1, r[3].y1, r[3].dir1));
  EXPECT_EQ(p[1].lin, 30);
  EXPECT_EQ(p[2].lout, 30);
}

TEST(TangentPolygon, SpiralsWithoutAnArcGiveTheirRadiusOnlyWhenAsked) {
  // Two spirals meeting at R 200 and no arc between them.
  const auto records = ElementChain(kStart).line(100).spiralIn(200, 50).spiralOut(200, 50).line(100).records();
  const std::vector<tvert> plain = tangentPolygon(records);
  const std::vector<tvert> asked = tangentPolygon(records, true);
  ASSERT_EQ(plain.size(), 3u);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(plain[1].radius, 0.0);
  EXPECT_EQ(asked[1].radius, 200.0);
  EXPECT_EQ(asked[1].lin, 50.0);
  EXPECT_EQ(asked[1].lout, 50.0);
  // With an arc between them both ways give the arc's radius.
  const auto withArc =
      ElementChain(kStart).line(100).spiralIn(200, 50).arc(200, 30).spiralOut(200, 50).line(100).records();
  EXPECT_EQ(tangentPolygon(withArc)[1].radius, 200.0);
  EXPECT_EQ(tangentPolygon(withArc, true)[1].radius, 200.0);
}

TEST(TangentPolygon, ALoneSpiralWhoseTangentsDoNotMeetIsCounted) {
  const double r = 20;
  const auto hairpin = ElementChain(kStart).line(50).spiralIn(r, 2 * kPi * r).line(50).records();
  int withoutPi = -1;
  tangentPolygon(hairpin, false, &withoutPi);
  EXPECT_EQ(withoutPi, 1);
  tangentPolygon(ElementChain(kStart).line(50).arc(r, 10).line(50).records(), false, &withoutPi);
  EXPECT_EQ(withoutPi, 0);
}
