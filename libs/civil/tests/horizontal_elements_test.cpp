/*
 * Checks how an alignment of the civil model is read back as element records, as polyline vertices
 * with bulges, and as a flat array of doubles. The tests build an alignment from known pieces,
 * read it through the library and compare the two. zarn_gwx_gethelem works on a connection the
 * test opens and releases, while the flat-array functions open and close a use of their own.
 * Pieces below the minimum length give no record, so entity, piece and record counts can differ.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <type_traits>

#include "grdx/geom/plane.h"
#include "libs/civil/tests/creation_fixture.h"

using namespace velmlib::testing;

namespace {

constexpr double kLengthTolerance = 1e-9;  // m
constexpr double kAngleTolerance = 1e-9;   // rad
constexpr double kPi = std::numbers::pi;

// What a record must hold for a piece: the kind from the way its curvature runs, the
// sharp end's radius first, signed by the turn.
void expectRecord(const taxel& t, const geom::Element& e) {
  const double k0 = e.startCurvature(), k1 = e.endCurvature();
  const double sign = e.turnsLeft() ? 1.0 : -1.0;
  switch (e.kind()) {
    case geom::ElementKind::Line:
      EXPECT_EQ(t.kind, kElementLine);
      EXPECT_EQ(t.radius, 0.0);
      break;
    case geom::ElementKind::Arc:
      EXPECT_EQ(t.kind, kElementArc);
      // Curvature is positive for a left turn, so its reciprocal already carries the sign: -1/300
      // gives -300.
      EXPECT_NEAR(t.radius, 1 / k0, 1e-6);
      break;
    case geom::ElementKind::Spiral: {
      // The end with the stronger curvature decides the kind. From 0 to 1/250 is a spiral in with
      // radius 250 and radius2 0; from 1/200 to 1/400 is a spiral out with radius 200 and radius2
      // 400.
      const bool sharperAtEnd = std::fabs(k1) > std::fabs(k0);
      const double sharp = sharperAtEnd ? k1 : k0, flat = sharperAtEnd ? k0 : k1;
      EXPECT_EQ(t.kind, sharperAtEnd ? kElementSpiralIn : kElementSpiralOut);
      EXPECT_NEAR(t.radius, sign / std::fabs(sharp), 1e-6);
      // An end without curvature has no finite radius; the record holds 0 for it, which also
      // avoids a division by zero here.
      EXPECT_NEAR(t.radius2, flat == 0 ? 0.0 : sign / std::fabs(flat), 1e-6);
      EXPECT_EQ(t.spiraldef, geom::kSpiralClothoid);
      break;
    }
  }
  EXPECT_NEAR(t.x1, e.start().point.x, kLengthTolerance);
  EXPECT_NEAR(t.y1, e.start().point.y, kLengthTolerance);
  EXPECT_NEAR(t.x2, e.end().point.x, kLengthTolerance);
  EXPECT_NEAR(t.y2, e.end().point.y, kLengthTolerance);
  EXPECT_NEAR(t.dir1, e.start().direction, kAngleTolerance);
  EXPECT_NEAR(t.dir2, e.end().direction, kAngleTolerance);
  EXPECT_NEAR(t.length, e.length(), kLengthTolerance);
}

}  // namespace

// Unlike CreationDrawing, this fixture opens no connection. The tests that expect a release to
// return 0 depend on that.
class HorizontalElements : public VelmlibDrawing {};

TEST_F(HorizontalElements, EveryEntityKindBecomesRecordsWithKindsRadiiSignsAndDirections) {
  CComPtr<IGrdxAlignment> a = alignmentIn(L"Nord", L"Achse 1");
  a->put_StartingStation(1000);
  EntityBuilder b(a, {{5000, 2000}, 0.3});
  using T = geom::EntityType;
  // Each shape is a length, a start curvature and an end curvature. Every entity starts with the
  // curvature the one before it ended with, so the chain runs on without a jump from one entity to
  // the next.
  b.add(T::Line, {{100, 0, 0}});
  b.add(T::SpiralArcSpiral, {{60, 0, 1 / 250.0}, {80, 1 / 250.0, 1 / 250.0}, {60, 1 / 250.0, 0}});
  b.add(T::Line, {{50, 0, 0}});
  b.add(T::SpiralArc, {{50, 0, -1 / 300.0}, {40, -1 / 300.0, -1 / 300.0}});
  b.add(T::ArcSpiralSpiral, {{30, -1 / 300.0, -1 / 300.0}, {50, -1 / 300.0, 0}, {40, 0, 1 / 400.0}});
  b.add(T::SpiralSpiralArc, {{40, 1 / 400.0, 0}, {50, 0, -1 / 500.0}, {30, -1 / 500.0, -1 / 500.0}});
  b.add(T::ArcSpiral, {{20, -1 / 500.0, -1 / 500.0}, {50, -1 / 500.0, 0}});
  b.add(T::LineSpiral, {{30, 0, 0}, {45, 0, 1 / 350.0}});
  b.add(T::Arc, {{35, 1 / 350.0, 1 / 350.0}});
  b.add(T::SpiralLineSpiral, {{45, 1 / 350.0, 0}, {25, 0, 0}, {40, 0, -1 / 450.0}});
  b.add(T::Spiral, {{40, -1 / 450.0, 0}});
  b.add(T::SpiralSpiral, {{30, 0, 1 / 600.0}, {30, 1 / 600.0, 1 / 300.0}});
  b.add(T::SpiralArcSpiralArcSpiral,
        {{30, 1 / 300.0, 1 / 200.0}, {20, 1 / 200.0, 1 / 200.0}, {30, 1 / 200.0, 1 / 400.0},
         {20, 1 / 400.0, 1 / 400.0}, {30, 1 / 400.0, 0}});
  b.add(T::SpiralArcSpiralSpiralArcSpiral,
        {{40, 0, -1 / 250.0}, {20, -1 / 250.0, -1 / 250.0}, {40, -1 / 250.0, 0}, {40, 0, 1 / 250.0},
         {20, 1 / 250.0, 1 / 250.0}, {40, 1 / 250.0, 0}});
  // The spiral of 0.0004 is too short for a record, but the line after it must still get one.
  b.add(T::SpiralLine, {{0.0004, 0, 1e-6}, {60, 0, 0}});

  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  OwnedRecords<taxel> elements;
  double start = 0;
  // The result counts entities, not records: 15 entities are made of 37 pieces, which leave 36
  // records.
  EXPECT_EQ(zarn_gwx_gethelem(L"Nord", L"Achse 1", &start, &elements.list, nullptr), 15);
  EXPECT_EQ(start, 1000);
  // Every piece gives one record, except the spiral too short to keep.
  ASSERT_EQ(elements.list.GetSize(), static_cast<INT_PTR>(b.pieces.size()) - 1);
  size_t k = 0;
  for (INT_PTR i = 0; i < elements.list.GetSize(); ++i, ++k) {
    // Steps over the dropped piece so that record and piece match again. A single step is enough
    // because no two short pieces follow each other and the short one is not the last.
    if (b.pieces[k].length() < kMinElementLength) ++k;
    SCOPED_TRACE(testing::Message() << "record " << i);
    expectRecord(*elements.list[i], b.pieces[k]);
  }
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
}

TEST_F(HorizontalElements, PolylineVerticesFollowTheAlignmentWithTheirBulges) {
  CComPtr<IGrdxAlignment> a = alignmentIn(L"", L"A");
  EntityBuilder b(a, {{0, 0}, 0});
  b.add(geom::EntityType::Line, {{100, 0, 0}});
  b.add(geom::EntityType::SpiralArcSpiral, {{60, 0, -1 / 200.0}, {80, -1 / 200.0, -1 / 200.0}, {60, -1 / 200.0, 0}});
  b.add(geom::EntityType::Line, {{50, 0, 0}});

  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  PwGePoint3dArray vertices;
  vertices.append(PwGePoint3d(9, 9, 9));  // emptied first
  // The name *None* reaches the same alignment that was made under an empty site name.
  EXPECT_EQ(zarn_gwx_gethelem(L"*None*", L"A", nullptr, nullptr, &vertices), 3);
  // Two lines and an arc need only a vertex each; the rest come from the spirals, which are split
  // into several arcs.
  ASSERT_GT(vertices.length(), 20);
  EXPECT_EQ(vertices.first().x, 0.0);
  EXPECT_EQ(vertices.last().z, 0.0);
  // The middle of every bulged segment lies on the alignment: exactly on lines and arcs,
  // within a few millimetres where arcs stand in for the spirals.
  for (int i = 0; i + 1 < vertices.length(); ++i) {
    // The z of a vertex holds the bulge of the segment to the next one, so the loop stops before
    // the last vertex.
    const PwGePoint3d p = vertices[i], q = vertices[i + 1];
    const double cx = (p.x + q.x) / 2, cy = (p.y + q.y) / 2, half = std::hypot(q.x - p.x, q.y - p.y) / 2;
    ASSERT_GT(half, 0.001) << "no vertex repeats";
    // The arc's middle lies off the chord's by the sagitta, bulge times the half chord,
    // to the right of the chord for a positive (counter-clockwise) bulge.
    const double nx = (q.y - p.y) / (2 * half), ny = -(q.x - p.x) / (2 * half);
    // For a chord from (0, 0) to (100, 0) with bulge 1, half is 50 and the normal is (0, -1), so
    // the middle of the arc is (50, -50).
    const double mx = cx + p.z * half * nx, my = cy + p.z * half * ny;
    double s = 0, o = 0;
    ASSERT_EQ(a->StationOffset(mx, my, &s, &o), S_OK);
    EXPECT_NEAR(o, 0.0, 0.003) << "segment " << i;
  }
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
}

TEST_F(HorizontalElements, ShortLinesAreDroppedAndAnArcMayStartTheChain) {
  CComPtr<IGrdxAlignment> a = alignmentIn(L"", L"A");
  CComPtr<IGrdxAlignmentEntities> list = entities(a);
  using grdx::testing::point;
  // A clockwise quarter circle of radius 10, then lines of 0.0004 and 0.0005.
  ASSERT_EQ(list->AddFixedCurve(point(0, 10), point(10, 0), 10, VARIANT_TRUE, nullptr), S_OK);
  // This line is dropped, while the next one, 0.0005 long, is just long enough to stay. The drop
  // leaves a gap of 0.0004 between the arc and the kept line.
  ASSERT_EQ(list->AddFixedLine(point(10, 0), point(10, -0.0004), nullptr), S_OK);
  ASSERT_EQ(list->AddFixedLine(point(10, -0.0004), point(10, -0.0009), nullptr), S_OK);
  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  OwnedRecords<taxel> elements;
  PwGePoint3dArray vertices;
  // The dropped line still counts as an entity, hence 3 here but only two records.
  EXPECT_EQ(zarn_gwx_gethelem(L"", L"A", nullptr, &elements.list, &vertices), 3);
  ASSERT_EQ(elements.list.GetSize(), 2);
  EXPECT_EQ(elements.list[0]->kind, kElementArc);
  EXPECT_NEAR(elements.list[0]->radius, -10, kLengthTolerance);
  EXPECT_NEAR(elements.list[0]->dir1, 0.0, kAngleTolerance);
  // Turning clockwise by a quarter from direction 0 leads to -pi/2, which the record gives as 3
  // pi/2.
  EXPECT_NEAR(elements.list[0]->dir2, 3 * kPi / 2, kAngleTolerance) << "a line pointing south";
  EXPECT_NEAR(elements.list[1]->length, 0.0005, 1e-12);
  // The kept line starts within 0.001 of the arc's end: that vertex is shared.
  ASSERT_EQ(vertices.length(), 3);
  // The bulge is the tangent of a quarter of the angle, tan(90° / 4) or about 0.414, negative
  // because the arc runs clockwise.
  EXPECT_NEAR(vertices[0].z, -std::tan(kPi / 8), 1e-12);
  // The shared vertex keeps the end of the arc: y is 0, not the -0.0004 where the kept line
  // starts.
  EXPECT_EQ(vertices[1].x, 10.0);
  EXPECT_EQ(vertices[1].y, 0.0);
  EXPECT_EQ(vertices[1].z, 0.0);
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
}

TEST_F(HorizontalElements, BoundedFlatArrayKnowsItsSize) {
  CComPtr<IGrdxAlignment> a = alignmentIn(L"", L"A");
  a->put_StartingStation(1000);
  entities(a)->AddFixedLine(grdx::testing::point(3, 4), grdx::testing::point(3, 104), nullptr);
  double flat[10] = {};
  EXPECT_EQ(zarn_gwx_gethelem_bounded(L"", L"A", flat, 10), 1);
  // The first value is the number of elements plus 0.1, the second the start station. Eight values
  // follow for each element, among them its station, its length, its start point and, last, its
  // direction.
  const double expected[] = {1.1, 1000, 0.1, 1000, 100, 3, 4, 0, 0, kPi / 2};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(flat[i], expected[i], 1e-12) << i;
  double small[9] = {};
  // One element needs 2 + 8 * 1 = 10 values. With room for 9 the call returns the needed size as a
  // negative number, so the caller can tell it from a count.
  EXPECT_EQ(zarn_gwx_gethelem_bounded(L"", L"A", small, 9), -10) << "too small: nothing written";
  EXPECT_EQ(small[0], 0.0);
  EXPECT_EQ(zarn_gwx_gethelem_bounded(L"", L"B", flat, 10), 0);
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 0) << "it closes the use it opened";
  ASSERT_TRUE(grdx::unloadLandModule());
  EXPECT_EQ(zarn_gwx_gethelem_bounded(L"", L"A", flat, 10), 0) << "no connection: nothing read";
  // Loaded again so that the module is there for whatever runs next.
  ASSERT_TRUE(grdx::loadLandModule());
}

TEST_F(HorizontalElements, FlatArrayInTheFormOutsideCallersLinkAgainst) {
  // Three arguments, no size: what callers built against the library pass.
  static_assert(std::is_same_v<decltype(&zarn_gwx_gethelem_dotNET), int (*)(const wchar_t*, const wchar_t*, double*)>);
  CComPtr<IGrdxAlignment> a = alignmentIn(L"", L"A");
  a->put_StartingStation(1000);
  entities(a)->AddFixedLine(grdx::testing::point(3, 4), grdx::testing::point(3, 104), nullptr);
  entities(a)->AddFixedLine(grdx::testing::point(3, 104), grdx::testing::point(53, 104), nullptr);
  // Without an array the call only counts, which lets a caller work out the size first: two
  // elements need 2 + 8 * 2 = 18 values.
  EXPECT_EQ(zarn_gwx_gethelem_dotNET(L"", L"A", nullptr), 2) << "the count alone";
  // 2 + 8 * 2 values and one beyond them that must stay untouched.
  double flat[19];
  // Filled with a value that does not occur in the result, so an untouched place differs from a
  // written 0.
  std::fill(std::begin(flat), std::end(flat), -7.0);
  EXPECT_EQ(zarn_gwx_gethelem_dotNET(L"", L"A", flat), 2);
  // North 100 m from station 1000, then east 50 m from station 1100.
  const double expected[] = {2.1, 1000, 0.1, 1000, 100, 3, 4, 0, 0, kPi / 2, 0.1, 1100, 50, 3, 104, 0, 0, 0, -7.0};
  for (int i = 0; i < 19; ++i) EXPECT_NEAR(flat[i], expected[i], 1e-12) << i;
  EXPECT_EQ(zarn_gwx_gethelem_dotNET(L"", L"B", flat), 0);
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 0) << "it closes the use it opened";
}

TEST_F(HorizontalElements, LookupByNamesSearchesTheFirstSiteOrEverySiteOfTheName) {
  CComPtr<IGrdxSites> s = sites();
  CComPtr<IGrdxSite> first, second;
  s->Add(CComBSTR(L"Ort"), &first);
  // Both sites bear the same name and only the second one holds the alignment, which is what
  // separates the two lookups below.
  s->Add(CComBSTR(L"Ort"), &second);
  CComPtr<IGrdxAlignments> alignments;
  second->get_Alignments(&alignments);
  CComPtr<IGrdxAlignment> a = addAlignment(alignments, L"B");
  entities(a)->AddFixedLine(grdx::testing::point(0, 0), grdx::testing::point(10, 0), nullptr);

  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  IGrdxAlignment* found = nullptr;
  ASSERT_EQ(zarn_gwx_getAlignmentPtr(L"Ort", L"B", &found), 1);
  LONGLONG x = 0, y = 0;
  // Compared by object id, so the two interface pointers need not be equal.
  found->get_ObjectId(&x);
  a->get_ObjectId(&y);
  EXPECT_EQ(x, y);
  // The lookup hands over a reference that the caller has to release.
  found->Release();
  OwnedRecords<taxel> elements;
  // A record already in the list shows whether the failed call empties it; the owner deletes it at
  // the end.
  elements.list.Add(new taxel);
  EXPECT_EQ(zarn_gwx_gethelem(L"Ort", L"B", nullptr, &elements.list, nullptr), 0) << "only the first site is searched";
  EXPECT_EQ(elements.list.GetSize(), 1) << "outputs untouched when the alignment is not found";
  // A marker that is never dereferenced: a null name must fail without writing to the pointer.
  IGrdxAlignment* none = reinterpret_cast<IGrdxAlignment*>(0x1);
  EXPECT_EQ(zarn_gwx_getAlignmentPtr(L"", nullptr, &none), 0);
  EXPECT_EQ(none, reinterpret_cast<IGrdxAlignment*>(0x1));
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
}
