// Alignment members the road-design plug-ins call: point location and station-offset,
// design speeds, the reference point, entity removal and the polyline image.
#include <cmath>

#include "grdx/automation/entity_interfaces.h"
#include "grdx/tests/sample_drawing.h"

using namespace grdx;
using namespace grdx::testing;

namespace {

// Looser than a rounding error, because the tests compare results that pass through the clothoid
// calculations in both directions.
constexpr double kTolerance = 1e-6;  // m

class AlignmentMembers : public CivilDrawing {
 protected:
  // The sample alignment: line 1000-1100, spiral-arc-spiral 1100-1300, line 1300-1420.
  CComPtr<IGrdxAlignment> sample() {
    // The site and the alignment are fetched by index 0 through the collections, the way a client
    // finds them, and no pointer is kept from building.
    buildSampleDrawing(sites());
    CComPtr<IGrdxSite> site;
    sites()->Item(CComVariant(0), &site);
    CComPtr<IGrdxAlignments> alignments;
    site->get_Alignments(&alignments);
    CComPtr<IGrdxAlignment> a;
    alignments->Item(CComVariant(0), &a);
    return a;
  }
};

}  // namespace

// Goes from station and offset to a point and back again for one station inside each of the five
// elements. Offsets on both sides and on the axis itself catch a wrong sign that a single side
// could hide.
TEST_F(AlignmentMembers, PointLocationAndStationOffsetAreInverseOnLinesArcsAndClothoids) {
  CComPtr<IGrdxAlignment> a = sample();
  struct Case {
    const char* piece;
    double station;
  };
  for (const Case& c : {Case{"line", 1040.5}, Case{"spiral in", 1131.25}, Case{"arc", 1200.0}, Case{"spiral out", 1277.7},
                        Case{"last line", 1390.0}}) {
    for (double offset : {-7.25, 0.0, 3.5}) {
      SCOPED_TRACE(std::string(c.piece) + " offset " + std::to_string(offset));
      double x = 0, y = 0, bearing = 0, station = 0, back = 0;
      ASSERT_EQ(a->PointLocation(c.station, offset, &x, &y, &bearing), S_OK);
      ASSERT_EQ(a->StationOffset(x, y, &station, &back), S_OK);
      EXPECT_NEAR(station, c.station, kTolerance);
      EXPECT_NEAR(back, offset, kTolerance);
    }
  }
}

// The tolerance widens the accepted station range at both ends, but the answer is the end point
// itself and not a point extrapolated beyond it. The offset is still applied, so the result is
// compared with the end at the same offset of 2.
TEST_F(AlignmentMembers, PointLocationWithinAToleranceAnswersForTheNearerEnd) {
  CComPtr<IGrdxAlignment> a = sample();
  double end = 0, x = 0, y = 0, b = 0, ex = 0, ey = 0, eb = 0;
  a->get_EndingStation(&end);
  ASSERT_EQ(a->PointLocation(end, 2, &ex, &ey, &eb), S_OK);
  EXPECT_EQ(a->PointLocationWithin(end + 0.5, 2, 1.0, &x, &y, &b), S_OK);
  EXPECT_NEAR(x, ex, kTolerance);
  EXPECT_NEAR(y, ey, kTolerance);
  // Two metres past the end is more than the tolerance of 1 m.
  EXPECT_EQ(a->PointLocationWithin(end + 2, 2, 1.0, &x, &y, &b), E_INVALIDARG);
  // Half a metre before the starting station 1000 answers with the start, whose x is 2000.
  EXPECT_EQ(a->PointLocationWithin(999.5, 0, 1.0, &x, &y, &b), S_OK);
  EXPECT_NEAR(x, 2000, kTolerance);
  // Station 1000 is valid in itself, so it is the negative tolerance that is refused.
  EXPECT_EQ(a->PointLocationWithin(1000, 0, -1.0, &x, &y, &b), E_INVALIDARG);

  CComVariant reference;
  ASSERT_EQ(a->get_ReferencePoint(&reference), S_OK);
  EXPECT_EQ(doubles(reference), (std::vector<double>{2000, 5000, 0}));
  double station = 0;
  ASSERT_EQ(a->get_ReferencePointStation(&station), S_OK);
  EXPECT_EQ(station, 1000);
  CComBSTR handle;
  ASSERT_EQ(a->get_Handle(&handle), S_OK);
  EXPECT_FALSE(handle.IsEmpty());
}

// Covers speeds at separate stations first, then two at the same station. Indices follow station
// order and move up after a removal, so index 0 names a different entry once the first is gone.
TEST_F(AlignmentMembers, DesignSpeedsAreAddedSetAndRemovedInStationOrder) {
  CComPtr<IGrdxAlignment> a = sample();
  CComPtr<IGrdxDesignSpeeds> speeds;
  ASSERT_EQ(a->get_DesignSpeeds(&speeds), S_OK);
  LONG count = -1;
  speeds->get_Count(&count);
  EXPECT_EQ(count, 0);
  // As a lane plug-in sets a speed at the reference station.
  CComPtr<IGrdxDesignSpeed> first, second, third;
  ASSERT_EQ(speeds->Add(1000, &first), S_OK);
  ASSERT_EQ(first->put_Value(80), S_OK);
  ASSERT_EQ(speeds->Add(1200, &second), S_OK);
  ASSERT_EQ(second->put_Value(60), S_OK);
  // The alignment ends at 1420, so station 5000 lies off it, and the count below shows that no
  // entry was made.
  EXPECT_EQ(speeds->Add(5000, &third), E_INVALIDARG);
  EXPECT_EQ(first->put_Value(-5), E_INVALIDARG);
  speeds->get_Count(&count);
  EXPECT_EQ(count, 2);
  // Takes away the 80 at station 1000, which leaves the 60 at station 1200 as index 0.
  ASSERT_EQ(speeds->Remove(CComVariant(0)), S_OK);
  EXPECT_EQ(speeds->Remove(CComVariant(4)), E_INVALIDARG);
  CComPtr<IGrdxDesignSpeed> left;
  ASSERT_EQ(speeds->Item(0, &left), S_OK);
  double value = 0, station = 0;
  left->get_Value(&value);
  left->get_Station(&station);
  EXPECT_EQ(value, 60);
  EXPECT_EQ(station, 1200);

  // Replacing the speed at a station: the new entry goes after the old one there, so
  // removing the first keeps the new.
  CComPtr<IGrdxDesignSpeed> replacement;
  ASSERT_EQ(speeds->Add(1200, &replacement), S_OK);
  ASSERT_EQ(replacement->put_Value(100), S_OK);
  ASSERT_EQ(speeds->Remove(CComVariant(0)), S_OK);
  CComPtr<IGrdxDesignSpeed> kept;
  ASSERT_EQ(speeds->Item(0, &kept), S_OK);
  kept->get_Value(&value);
  EXPECT_EQ(value, 100);
}

// The polyline has only straight and circular segments, so the spirals are approximated. The test
// checks both ends exactly, and then the middle of each segment, where the arc is farthest from
// its chord.
TEST_F(AlignmentMembers, PolylineImageFollowsThePlanGeometry) {
  CComPtr<IGrdxAlignment> a = sample();
  CComPtr<IPwPolyline> image;
  ASSERT_EQ(a->GetPolyline(&image), S_OK);
  CComVariant v;
  ASSERT_EQ(image->get_Coordinates(&v), S_OK);
  const std::vector<double> xy = doubles(v);
  // The coordinates are x, y pairs, so ten numbers are five vertices.
  ASSERT_GE(xy.size(), 10u);
  const std::size_t vertices = xy.size() / 2;
  EXPECT_NEAR(xy[0], 2000, kTolerance);
  EXPECT_NEAR(xy[1], 5000, kTolerance);
  double end = 0, ex = 0, ey = 0, eb = 0;
  a->get_EndingStation(&end);
  a->PointLocation(end, 0, &ex, &ey, &eb);
  EXPECT_NEAR(xy[xy.size() - 2], ex, kTolerance);
  EXPECT_NEAR(xy[xy.size() - 1], ey, kTolerance);
  // Every segment's middle lies on the alignment, within the image's tolerance.
  for (std::size_t k = 0; k + 1 < vertices; ++k) {
    double bulge = 0;
    ASSERT_EQ(image->GetBulge(static_cast<LONG>(k), &bulge), S_OK);
    const double x0 = xy[2 * k], y0 = xy[2 * k + 1], x1 = xy[2 * k + 2], y1 = xy[2 * k + 3];
    // The chord is a divisor below, so consecutive vertices must not coincide.
    const double chord = std::hypot(x1 - x0, y1 - y0);
    // The arc's middle lies the sagitta (bulge times half the chord) right of the chord
    // for a positive (counter-clockwise) bulge.
    const double sagitta = bulge * chord / 2;
    // For a chord from (0, 0) to (100, 0) with bulge 1, a half circle, the sagitta is 50 and the
    // middle comes out at (50, -50), right of eastward travel.
    const double mx = (x0 + x1) / 2 + sagitta * (y1 - y0) / chord, my = (y0 + y1) / 2 - sagitta * (x1 - x0) / chord;
    double station = 0, offset = 0;
    ASSERT_EQ(a->StationOffset(mx, my, &station, &offset), S_OK);
    // The offset from the alignment is the deviation itself. The allowance is the tolerance for
    // spirals plus the test's own rounding margin.
    EXPECT_LT(std::fabs(offset), kGrdxPolylineSpiralTolerance + kTolerance) << "segment " << k;
  }
  // The index is one past the last vertex and so wrong as well, but the null pointer is reported
  // first. The next call has a valid pointer and gets the index error.
  EXPECT_EQ(image->GetBulge(static_cast<LONG>(vertices), nullptr), E_POINTER);
  double bulge = 0;
  EXPECT_EQ(image->GetBulge(static_cast<LONG>(vertices), &bulge), E_INVALIDARG);
  LONGLONG raw = 0;
  // The id is read while the polyline still exists; after the deletion it is used to see that the
  // drawing's object is erased.
  image->get_ObjectId(&raw);
  ASSERT_EQ(image->Delete(), S_OK);
  PwDbObjectId id;
  id.setFromOldId(raw);
  EXPECT_TRUE(id.isErased());
}

// The old lines have indices 0 and 1, the new chain 2 and 3. The new chain does not touch the old
// one, so this also covers an alignment with a gap for as long as both are there.
TEST_F(AlignmentMembers, EntitiesRemovedByIndexLeaveTheNewChain) {
  CComPtr<IGrdxAlignment> a = addAlignment(siteless(), L"Fahrspur");
  CComPtr<IGrdxAlignmentEntities> list = entities(a);
  ASSERT_EQ(list->AddFixedLine(point(0, 0), point(100, 0), nullptr), S_OK);
  ASSERT_EQ(list->AddFixedLine(point(100, 0), point(200, 0), nullptr), S_OK);
  // The lane edge is drawn again: a new chain is added, then the old entities go.
  ASSERT_EQ(list->AddFixedLine(point(0, 3), point(100, 3), nullptr), S_OK);
  ASSERT_EQ(list->AddFixedCurve(point(100, 3), point(150, 53), 50, VARIANT_FALSE, nullptr), S_OK);
  EXPECT_EQ(list->Remove(CComVariant(7)), E_INVALIDARG);
  // The higher index goes first, so that index 0 still names the other old line.
  ASSERT_EQ(list->Remove(CComVariant(1)), S_OK);
  ASSERT_EQ(list->Remove(CComVariant(0)), S_OK);
  LONG count = 0;
  list->get_Count(&count);
  EXPECT_EQ(count, 2);
  double length = 0;
  a->get_Length(&length);
  // acos(0) is pi / 2, so the quarter circle adds 78.54 m to the 100 m line.
  EXPECT_NEAR(length, 100 + 50 * std::acos(0.0), kTolerance);
  double x = 0, y = 0, b = 0;
  // Station 0 now falls on the start of the new chain at (0, 3), no longer on the removed line at
  // y = 0.
  ASSERT_EQ(a->PointLocation(0, 0, &x, &y, &b), S_OK);
  EXPECT_NEAR(y, 3, kTolerance);
}
