/*
 * Checks that zarn_gwx_drawhelem turns taxel records into an alignment with the same geometry and
 * stations. Records come from an alignment built with EntityBuilder and read back, or from an
 * ElementChain that strings elements together. Results are judged by the returned count, by
 * reading the elements back with elementsOf, and by placements, which tells for each entity its
 * kind and whether it is fixed or floating. The count is of records drawn, so it can be smaller
 * than the number of entities when a record is split or a lead-in is added.
 */
#include <cmath>
#include <numbers>

#include "libs/civil/tests/creation_fixture.h"
#include "common/tests/element_chain.h"

using namespace velmlib::testing;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRoundTrip = 1e-6;  // m, rad

}  // namespace

class AlignmentFromElements : public CreationDrawing {
 protected:
  int draw(const std::vector<taxel>& records, const wchar_t* site = L"Nord", const wchar_t* name = L"Ziel",
           double start = 0.0) {
    // The list is passed by address, so the owner has to live until the call returns.
    OwnedRecords<taxel> owned(records);
    return zarn_gwx_drawhelem(site, name, start, &owned.list, nullptr, nullptr, nullptr);
  }
};

// A full round trip: build, read, draw under a new name, read again and compare.
TEST_F(AlignmentFromElements, ElementsReadFromAnAlignmentDrawTheSameAlignment) {
  CComPtr<IGrdxAlignment> source = alignmentIn(L"Nord", L"Quelle");
  source->put_StartingStation(1000);
  // Starts away from the origin and at an angle, so a mix-up of x and y or a lost direction would
  // show in the comparison.
  EntityBuilder b(source, {{5000, 2000}, 0.3});
  using T = geom::EntityType;
  // Each triple is a length with the curvature at its start and end; 0 is straight and 1/250 a
  // radius of 250. Curvatures agree wherever two elements meet, so the whole chain is tangential.
  b.add(T::Line, {{100, 0, 0}});
  b.add(T::SpiralArcSpiral, {{60, 0, 1 / 250.0}, {80, 1 / 250.0, 1 / 250.0}, {60, 1 / 250.0, 0}});
  b.add(T::Line, {{50, 0, 0}});
  b.add(T::Spiral, {{50, 0, -1 / 600.0}});
  b.add(T::Arc, {{40, -1 / 600.0, -1 / 600.0}});
  // Curved at both ends, from radius 600 to 300, so the round trip also covers spirals that touch
  // no straight.
  b.add(T::Spiral, {{45, -1 / 600.0, -1 / 300.0}});
  b.add(T::Arc, {{30, -1 / 300.0, -1 / 300.0}});
  b.add(T::Spiral, {{45, -1 / 300.0, -1 / 600.0}});
  b.add(T::Spiral, {{50, -1 / 600.0, 0}});
  b.add(T::Line, {{80, 0, 0}});
  double start = 0;
  const std::vector<taxel> original = elementsOf(L"Nord", L"Quelle", &start);
  // Ten entities give twelve records, because the spiral-arc-spiral group is read as three.
  ASSERT_EQ(original.size(), 12u);

  EXPECT_EQ(draw(original, L"Nord", L"Ziel", start), 12);
  double drawnStart = 0;
  expectSameElements(elementsOf(L"Nord", L"Ziel", &drawnStart), original, kRoundTrip);
  EXPECT_EQ(drawnStart, 1000);
}

TEST_F(AlignmentFromElements, TangentialRecordsFloatAndKinkedOnesAreFixed) {
  // The first line points 0.00005 below a full turn, and the kink of 0.00008 takes the second to
  // 0.00003 past zero. The plain difference of the two directions is nearly a full turn, yet the
  // join must count as tangential. A kink of 0.001, in the second case, must not.
  const double nearlyEast = 2 * kPi - 0.00005;
  struct Case {
    const char* name;
    ElementChain chain;
    std::vector<std::string> placed;
  } cases[] = {
      {"line, arc, line",
       ElementChain({{0, 0}, 0.2}).line(100).arc(-200, 80).line(50),
       {"line fixed", "arc floating", "line floating"}},
      {"a kink of 0.001", ElementChain({{0, 0}, 0.2}).line(100).kink(0.001).line(50), {"line fixed", "line fixed"}},
      {"an arc after a kink", ElementChain({{0, 0}, 0.2}).line(100).kink(0.5).arc(80, 40), {"line fixed", "arc fixed"}},
      {"a join across direction 0",
       ElementChain({{0, 0}, nearlyEast}).line(100).kink(0.00008).line(100),
       {"line fixed", "line floating"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case draws under its own name, so no case continues the alignment of another.
    EXPECT_EQ(draw(c.chain.records(), L"", wide(c.name).c_str()), static_cast<int>(c.placed.size()));
    EXPECT_EQ(placements(findAlignment(L"", wide(c.name).c_str())), c.placed);
  }
}

// A first spiral gets a short element in front of it: a line where the spiral starts straight, an
// arc where it starts curved. These cases pin down that the extra element doesn't shift the
// stations of the records.
TEST_F(AlignmentFromElements, ALeadInBeforeAFirstSpiralKeepsTheStationsOfTheRecords) {
  struct Case {
    const char* name;
    ElementChain chain;
    const char* leadIn;
  } cases[] = {
      {"spiral from a straight", ElementChain({{100, 200}, 1.0}).spiralIn(-300, 60).arc(-300, 50), "line fixed"},
      {"spiral leaving a curve of 250", ElementChain({{100, 200}, 1.0}).spiralOut(250, 60).line(50), "arc fixed"},
      {"spiral between two radii", ElementChain({{100, 200}, 1.0}).spiralIn(300, 60, 600).arc(300, 50), "arc fixed"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring wideName = wide(c.name);
    const wchar_t* name = wideName.c_str();
    const std::vector<taxel>& r = c.chain.records();
    // Two records are drawn although three entities are placed; the lead-in isn't counted.
    EXPECT_EQ(draw(r, L"", name, 2000.0), 2);
    CComPtr<IGrdxAlignment> a = findAlignment(L"", name);
    ASSERT_TRUE(a);
    const std::vector<std::string> placed = placements(a);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0], c.leadIn);
    EXPECT_EQ(placed[1], "spiral floating");
    double x = 0, y = 0, start = 0;
    a->get_StartingStation(&start);
    // The lead-in is 0.003 long, so the alignment starts at 1999.997 and the first record still
    // begins at 2000.
    EXPECT_NEAR(start, 2000 - 0.003, 1e-12) << "the lead-in lies before the records' start station";
    // Asks for the point at the records' own start station, which must be the start of the spiral
    // and not of the lead-in.
    ASSERT_EQ(a->PointLocation(2000.0, 0, &x, &y, nullptr), S_OK);
    EXPECT_NEAR(x, r[0].x1, 1e-9);
    EXPECT_NEAR(y, r[0].y1, 1e-9);
    // The lead-in is tangent to the spiral: the records come back after it.
    std::vector<taxel> back = elementsOf(L"", name);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_NEAR(back[0].length, 0.003, 1e-9);
    // Dropped so that the remaining two elements line up with the two records.
    back.erase(back.begin());
    expectSameElements(back, r, kRoundTrip);
  }
}

// A fixed arc of half a circle or more keeps its length and its end: it is drawn as a
// fixed arc to its middle and a floating arc of the rest.
TEST_F(AlignmentFromElements, FixedArcsOfHalfACircleOrMoreKeepTheirLengthAndEnd) {
  // The opening arcs turn by 270, 300 and exactly 180 degrees, so the half circle itself counts as
  // long. After the kink, 400 / 80 = 5 rad is about 286 degrees. The short arc turns by 1.5 rad,
  // about 86 degrees, and stays whole.
  struct Case {
    const char* name;
    ElementChain chain;
    std::vector<std::string> placed;
  } cases[] = {
      {"opening arc of 270 degrees, left", ElementChain({{0, 0}, 0.2}).arc(100, 1.5 * kPi * 100).line(50),
       {"arc fixed", "arc floating", "line floating"}},
      {"opening arc of 300 degrees, right", ElementChain({{10, 20}, 2.0}).arc(-80, 5.0 / 3 * kPi * 80).line(40),
       {"arc fixed", "arc floating", "line floating"}},
      {"a half circle", ElementChain({{0, 0}, 0.0}).arc(50, kPi * 50).line(10),
       {"arc fixed", "arc floating", "line floating"}},
      {"an arc of 286 degrees after a kink", ElementChain({{0, 0}, 0.0}).line(100).kink(0.5).arc(80, 400).line(30),
       {"line fixed", "arc fixed", "arc floating", "line floating"}},
      {"a short arc stays one fixed arc", ElementChain({{0, 0}, 0.0}).arc(100, 150),
       {"arc fixed"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<taxel>& r = c.chain.records();
    // A split arc still counts as one record: the first case returns 2 for three entities.
    EXPECT_EQ(draw(r, L"", wide(c.name).c_str()), static_cast<int>(r.size()));
    CComPtr<IGrdxAlignment> drawn = findAlignment(L"", wide(c.name).c_str());
    EXPECT_EQ(placements(drawn), c.placed);
    double length = 0, wanted = 0;
    drawn->get_Length(&length);
    // For the first case the sum is about 471.24 + 50 = 521.24; losing either part of the split
    // arc would show here.
    for (const taxel& t : r) wanted += t.length;
    EXPECT_NEAR(length, wanted, kRoundTrip);
    const std::vector<taxel> back = elementsOf(L"", wide(c.name).c_str());
    ASSERT_FALSE(back.empty());
    // Only the last end point is compared, since a split arc can come back as more elements than
    // were drawn.
    EXPECT_NEAR(back.back().x2, r.back().x2, kRoundTrip);
    EXPECT_NEAR(back.back().y2, r.back().y2, kRoundTrip);
  }
}

TEST_F(AlignmentFromElements, ARefusedEntityEndsTheDrawing) {
  // Arc (fixed), line (floating), line after a kink (fixed: refused), two more.
  ElementChain chain({{0, 0}, 0});
  // The fixed element at the start is an arc, so the refusal set for AddFixedLine first strikes at
  // the line after the kink. The result is 2, the records before it. What was drawn stays, and the
  // lines after it aren't tried, not even the tangential last one.
  chain.arc(100, 50).line(30).kink(0.3).line(40).kink(0.3).line(40).line(20);
  grdx::refuseOnce("AddFixedLine");
  EXPECT_EQ(draw(chain.records()), 2);
  EXPECT_EQ(placements(findAlignment(L"Nord", L"Ziel")), (std::vector<std::string>{"arc fixed", "line floating"}));
}

TEST_F(AlignmentFromElements, DrawsIntoAnAlignmentThatExistsAndMakesOneThatDoesNot) {
  CComPtr<IGrdxAlignment> existing = alignmentIn(L"Nord", L"Ziel");
  EntityBuilder b(existing, {{0, 0}, 0});
  // Ends at (100, 0) heading in direction 0, exactly where the records drawn next begin.
  b.add(geom::EntityType::Line, {{100, 0, 0}});
  // Records that continue the existing line join its chain; the start station is set anew.
  EXPECT_EQ(draw(ElementChain({{100, 0}, 0}).line(50).arc(100, 30).records(), L"Nord", L"Ziel", 500.0), 2);
  double start = 0, length = 0;
  existing->get_StartingStation(&start);
  existing->get_Length(&length);
  EXPECT_EQ(start, 500.0);
  // 100 from the line already there plus 50 and 30 from the records.
  EXPECT_NEAR(length, 180, 1e-9);

  // No records: the alignment is made, nothing drawn.
  EXPECT_EQ(draw({}, L"Süd", L"Leer"), 0);
  // A result of 0 alone doesn't mean that the alignment is missing: here it was made and there was
  // nothing to draw.
  EXPECT_TRUE(findAlignment(L"Süd", L"Leer"));
  // A refused alignment leaves no site behind.
  grdx::refuseOnce("AddAlignment");
  EXPECT_EQ(draw(ElementChain({{0, 0}, 0}).line(10).records(), L"West", L"A"), 0);
  CComPtr<IGrdxSite> west;
  // Asking for a name that isn't in the collection fails with E_INVALIDARG, which shows that
  // "West" is gone.
  EXPECT_EQ(sites()->Item(CComVariant(L"West"), &west), E_INVALIDARG);
  // A first record of another kind draws nothing.
  taxel odd = ElementChain({{0, 0}, 0}).line(10).records().front();
  odd.kind = 4;
  EXPECT_EQ(draw({odd}, L"Nord", L"Ziel"), 0);
}
