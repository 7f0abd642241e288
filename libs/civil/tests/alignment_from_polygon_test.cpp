#include <cmath>
#include <numbers>

#include "libs/civil/tests/creation_fixture.h"
#include "common/tests/element_chain.h"

using namespace velmlib::testing;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRoundTrip = 1e-6;  // m, rad

tvert corner(double x, double y, double radius = 0, double lin = 0, double lout = 0) {
  tvert v;
  v.x = x;
  v.y = y;
  v.radius = radius;
  v.lin = lin;
  v.lout = lout;
  return v;
}

}  // namespace

class AlignmentFromPolygon : public CreationDrawing {
 protected:
  // The tangent polygon of element records.
  static std::vector<tvert> polygonOf(const std::vector<taxel>& elements) {
    OwnedRecords<taxel> in(elements);
    OwnedRecords<tvert> out;
    const int made = zarn_gwx_ax2poly(&in.list, &out.list);
    EXPECT_EQ(made, out.list.GetSize());
    std::vector<tvert> copy;
    for (INT_PTR i = 0; i < out.list.GetSize(); ++i) copy.push_back(*out.list[i]);
    return copy;
  }
};

TEST_F(AlignmentFromPolygon, TheTangentPolygonOfAnAlignmentDrawsTheSameCurves) {
  struct Case {
    const char* name;
    ElementChain chain;
    int curves;
  } cases[] = {
      {"spirals and arcs with tangents between",
       ElementChain({{5000, 2000}, 0.3})
           .line(100)
           .spiralIn(250, 60)
           .arc(250, 80)
           .spiralOut(250, 60)
           .line(80)
           .arc(-400, 120)
           .line(90)
           .spiralIn(300, 50)
           .spiralOut(300, 50)
           .line(70),
       3},
      // Its tangent points lie 284 m beyond the PI: the lines are long enough to reach them.
      {"an arc turning by 200 degrees", ElementChain({{0, 0}, 0}).line(400).arc(50, 50 * kPi * 200 / 180).line(400), 1},
      // The spirals keep their flat radii of 600 and 900.
      {"compound spirals",
       ElementChain({{100, 100}, 0.5})
           .line(200)
           .spiralIn(-300, 45, -600)
           .arc(-300, 60)
           .spiralOut(-300, 40, -900)
           .line(200),
       1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring wideName = wide(c.name);
    const wchar_t* name = wideName.c_str();
    const std::vector<taxel>& original = c.chain.records();
    OwnedRecords<tvert> pis(polygonOf(original));
    EXPECT_EQ(zarn_gwx_drawhelempoly(L"Nord", name, 1000.0, &pis.list, nullptr, nullptr, nullptr), c.curves)
        << "one request per curve: nothing overlaps";
    double start = 0;
    expectSameElements(elementsOf(L"Nord", name, &start), original, kRoundTrip);
    EXPECT_EQ(start, 1000.0);
    // Each side's line id stays in the record it leaves.
    for (INT_PTR j = 0; j + 1 < pis.list.GetSize(); ++j) EXPECT_GT(pis.list[j]->entityid, 0) << j;
  }
}

TEST_F(AlignmentFromPolygon, AHairpinIsDrawnThroughItsTwoPis) {
  ElementChain chain({{1000, 2000}, 0});
  chain.line(100).spiralIn(50, 40).arc(50, 50 * kPi - 40).spiralOut(50, 40).line(100);
  OwnedRecords<tvert> pis(polygonOf(chain.records()));
  ASSERT_EQ(pis.list.GetSize(), 4);
  // The halves touch on the tangent between them: each shrinks a step, then fits.
  EXPECT_EQ(zarn_gwx_drawhelempoly(L"", L"Kehre", 0.0, &pis.list, nullptr, nullptr, nullptr), 2);
  EXPECT_NEAR(pis.list[1]->radius, 50 * (1 - 1e-5), 1e-9);
  CComPtr<IGrdxAlignment> a = findAlignment(L"", L"Kehre");
  // The apex of the turn, where it heads north, lies on the drawn alignment.
  const taxel& arc = chain.records()[2];
  const double cx = arc.x1 - 50 * std::sin(arc.dir1), cy = arc.y1 + 50 * std::cos(arc.dir1);
  double station = 0, offset = 0;
  ASSERT_EQ(a->StationOffset(cx + 50, cy, &station, &offset), S_OK);
  EXPECT_LT(std::fabs(offset), 0.001);
}

TEST_F(AlignmentFromPolygon, OverlappingCurvesShrinkUntilTheyFitOnTheirCommonSide) {
  // Two corners of 90 degrees 100 m apart with radii of 60: their tangents (60 each)
  // overlap by 20 m on the side between.
  std::vector<tvert> polygon = {corner(0, 0), corner(100, 0, 60), corner(100, 100, 60), corner(200, 100)};
  polygon[1].fracout = 0.6;
  polygon[2].fracin = 0.6;
  OwnedRecords<tvert> pis(polygon);
  const int requests = zarn_gwx_drawhelempoly(L"", L"A", 0.0, &pis.list, nullptr, nullptr, nullptr);
  // The first curve shrinks once and fits; the second shrinks until it fits beside it.
  EXPECT_GT(requests, 256) << "the step has doubled on the way";
  EXPECT_LT(requests, 10000);
  const double r1 = pis.list[1]->radius, r2 = pis.list[2]->radius;
  EXPECT_NEAR(r1, 60 * (1 - 1e-5), 1e-9);
  EXPECT_LE(r1 + r2, 100 + 1e-7) << "the second fits on what the first left";
  EXPECT_GT(r1 + r2, 99.9) << "and shrank no more than a few steps beyond";
  std::vector<double> arcs;
  for (const taxel& e : elementsOf(L"", L"A"))
    if (e.kind == kElementArc) arcs.push_back(e.radius);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_NEAR(arcs[0], r1, 1e-9);
  EXPECT_NEAR(arcs[1], -r2, 1e-9) << "the second corner turns right";
}

TEST_F(AlignmentFromPolygon, PisWithoutCurvesOrLinesAreLeftAsPlainAngles) {
  // Two records: one line and no request.
  OwnedRecords<tvert> two(std::vector<tvert>{corner(0, 0), corner(100, 0)});
  EXPECT_EQ(zarn_gwx_drawhelempoly(L"", L"A", 0.0, &two.list, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(elementsOf(L"", L"A").size(), 1u);
  // A PI without curve values, and a curve next to a side the host refused.
  OwnedRecords<tvert> plain(
      std::vector<tvert>{corner(0, 0), corner(100, 0, 30), corner(100, 100), corner(200, 100, 30), corner(200, 200)});
  grdx::refuseOnce("AddFixedLine");  // the first side
  EXPECT_EQ(zarn_gwx_drawhelempoly(L"", L"B", 0.0, &plain.list, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(plain.list[0]->entityid, 0);
  EXPECT_EQ(zarn_gwx_drawhelempoly(L"", L"C", 0.0, nullptr, nullptr, nullptr, nullptr), 0);
}
