// Floating and free entities through automation, and sites removed again.
#include <cmath>

#include "grdx/geom/alignment_entity.h"
#include "grdx/geom/plane.h"
#include "grdx/tests/civil_fixture.h"

using namespace grdx;
using namespace grdx::testing;

namespace {

// Absolute tolerance for lengths and coordinates that have been summed along a chain of entities.
// Angles are held to the tighter 1e-12 where they are compared.
constexpr double kLengthTolerance = 1e-9;  // m

// Position in metres and azimuth in radians, clockwise from north, so east is pi/2. The zeros
// remain when an entity answers to none of the interfaces tried in endOf.
struct End {
  double x = 0, y = 0, azimuth = 0;
};

// End point and end azimuth of a single-piece entity.
End endOf(IGrdxAlignmentEntity* e) {
  // The entity is asked for one interface after another, and the first that answers supplies both
  // values. A line has the same direction along its whole length, so get_Direction serves as its
  // end direction; the curved pieces need get_EndDirection.
  End end;
  CComVariant p;
  if (CComQIPtr<IGrdxAlignmentLine> line(e); line) {
    line->get_EndPoint(&p);
    line->get_Direction(&end.azimuth);
  } else if (CComQIPtr<IGrdxAlignmentArc> arc(e); arc) {
    arc->get_EndPoint(&p);
    arc->get_EndDirection(&end.azimuth);
  } else if (CComQIPtr<IGrdxAlignmentSpiral> spiral(e); spiral) {
    spiral->get_EndPoint(&p);
    spiral->get_EndDirection(&end.azimuth);
  }
  // The size check keeps a failed or empty result from being indexed. The point then stays at (0,
  // 0) and the comparison in the test fails instead of the program.
  const std::vector<double> xy = doubles(p);
  if (xy.size() >= 2) {
    end.x = xy[0];
    end.y = xy[1];
  }
  return end;
}

// A null entity gives 0, which AddFloatingLine refuses as a predecessor. A creation that failed
// earlier therefore shows up in the next call.
LONG idOf(IGrdxAlignmentEntity* e) {
  LONG id = 0;
  if (e) e->get_Id(&id);
  return id;
}

}  // namespace

class CreationEntities : public CivilDrawing {};

TEST_F(CreationEntities, FloatingEntitiesFollowTheirPredecessorTangentially) {
  CComPtr<IGrdxAlignment> a = addAlignment(siteless(), L"A");
  CComPtr<IGrdxAlignmentEntities> list = entities(a);
  CComPtr<IGrdxAlignmentEntity> line, in, arc, out, last;
  ASSERT_EQ(list->AddFixedLine(point(0, 0), point(100, 0), &line), S_OK);
  // Radius 200 and length 60 turn the alignment by 60/(2*200) = 0.15 rad, half of what an arc of
  // that length would turn.
  ASSERT_EQ(list->AddFloatingSpiral(idOf(line), point(100, 0), point(0, 0), 200, 60, kGrdxCurveSideIn, VARIANT_TRUE,
                                    kGrdxSpiralClothoid, &in),
            S_OK);
  // The arc turns 80/200 = 0.4 rad. VARIANT_TRUE means clockwise here, so the azimuth grows.
  ASSERT_EQ(list->AddFloatingCurve(idOf(in), 200, kGrdxCurveByLength, 80, VARIANT_TRUE, &arc), S_OK);
  // Both points are (0, 0), yet the loop below expects this spiral to begin where the arc ends:
  // the place comes from the predecessor, not from these points.
  ASSERT_EQ(list->AddFloatingSpiral(idOf(arc), point(0, 0), point(0, 0), 200, 60, kGrdxCurveSideOut, VARIANT_TRUE,
                                    kGrdxSpiralClothoid, &out),
            S_OK);
  // Only a length is given. The direction has to come from the end of the spiral before, which is
  // what makes the azimuth check below meaningful.
  ASSERT_EQ(list->AddFloatingLine(idOf(out), 50, &last), S_OK);

  // Right turn of (60/2 + 80 + 60/2)/200 = 0.7 rad from east: azimuth pi/2 + 0.7.
  const End end = endOf(last);
  EXPECT_NEAR(end.azimuth, geom::kPi / 2 + 0.7, 1e-12);
  double length = 0;
  a->get_Length(&length);
  // 100 + 60 + 80 + 60 + 50 = 350.
  EXPECT_NEAR(length, 350, kLengthTolerance);
  // Each starts where the one before ends, and the chain follows the order of adding.
  IGrdxAlignmentEntity* chain[] = {line, in, arc, out, last};
  // Starts at 1 because the first line has no predecessor to compare with.
  for (int i = 1; i < 5; ++i) {
    SCOPED_TRACE(i);
    LONG before = 0;
    chain[i]->get_EntityBefore(&before);
    EXPECT_EQ(before, idOf(chain[i - 1]));
    double station = 0;
    chain[i]->get_StartStation(&station);
    const End previous = endOf(chain[i - 1]);
    double x = 0, y = 0, bearing = 0;
    // The alignment is asked for the point at the start station of this entity, and the answer is
    // compared with the end its predecessor reports about itself. Equal coordinates prove there is
    // no gap, equal bearings prove there is no kink.
    ASSERT_EQ(a->PointLocation(station, 0, &x, &y, &bearing), S_OK);
    EXPECT_NEAR(x, previous.x, kLengthTolerance);
    EXPECT_NEAR(y, previous.y, kLengthTolerance);
    EXPECT_NEAR(bearing, previous.azimuth, 1e-12);
  }
  CComQIPtr<IGrdxAlignmentSpiral> compound;
  CComPtr<IGrdxAlignmentEntity> between;
  // Both ends have a finite radius, 600 in and 300 out, so this is a piece between two curvatures
  // and not one that begins or ends straight.
  ASSERT_EQ(list->AddFloatingSpiralCompound(idOf(last), point(0, 0), point(0, 0), 600, 300, 40, VARIANT_FALSE,
                                            kGrdxSpiralClothoid, &between),
            S_OK);
  // Assigning to the CComQIPtr queries for the spiral interface; it would be null if the new
  // entity were not a spiral.
  compound = between;
  double r1 = 0, r2 = 0;
  VARIANT_BOOL both = VARIANT_FALSE;
  compound->get_RadiusIn(&r1);
  compound->get_RadiusOut(&r2);
  compound->get_Compound(&both);
  EXPECT_NEAR(r1, 600, 1e-9);
  EXPECT_NEAR(r2, 300, 1e-9);
  EXPECT_EQ(both, VARIANT_TRUE);
}

TEST_F(CreationEntities, FloatingEntitiesRefuseWhatTheyCannotFollow) {
  CComPtr<IGrdxAlignment> a = addAlignment(siteless(), L"A");
  CComPtr<IGrdxAlignmentEntities> list = entities(a);
  CComPtr<IGrdxAlignmentEntity> first, second;
  ASSERT_EQ(list->AddFixedLine(point(0, 0), point(100, 0), &first), S_OK);
  ASSERT_EQ(list->AddFixedLine(point(100, 0), point(200, 50), &second), S_OK);
  // The second line is the end of the chain, the first already has a successor. Floating entities
  // can be added only after the former.
  const LONG inner = idOf(first), end = idOf(second);
  // The calls run while the array is initialised, in the order written; the loop afterwards just
  // compares results. A null out pointer is no ground for refusal, as the last call of this test
  // succeeds with one. For the chord, radius 50 gives a diameter of 100, so 101 is just too long.
  struct Case {
    const char* name;
    HRESULT hr;
  } cases[] = {
      {"after an entity inside the chain", list->AddFloatingLine(inner, 10, nullptr)},
      {"after no entity", list->AddFloatingLine(0, 10, nullptr)},
      {"after an unknown entity", list->AddFloatingLine(99, 10, nullptr)},
      {"of no length", list->AddFloatingLine(end, 0, nullptr)},
      {"an arc by a value of unknown kind", list->AddFloatingCurve(end, 50, 9, 10, VARIANT_FALSE, nullptr)},
      {"an arc by a chord beyond its diameter", list->AddFloatingCurve(end, 50, kGrdxCurveByChord, 101, 0, nullptr)},
      {"a spiral of another definition",
       list->AddFloatingSpiral(end, point(0, 0), point(0, 0), 50, 10, kGrdxCurveSideIn, 0, 2, nullptr)},
      {"a spiral of an unknown side",
       list->AddFloatingSpiral(end, point(0, 0), point(0, 0), 50, 10, 3, 0, kGrdxSpiralClothoid, nullptr)},
      {"a spiral without a PI", list->AddFloatingSpiral(end, point(0, 0), CComVariant(1.0), 50, 10, kGrdxCurveSideIn, 0,
                                                        kGrdxSpiralClothoid, nullptr)},
      {"a spiral between equal radii",
       list->AddFloatingSpiralCompound(end, point(0, 0), point(0, 0), 50, 50, 10, 0, kGrdxSpiralClothoid, nullptr)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.hr, E_INVALIDARG);
  }
  // Arms one failure of the named operation. The arguments that follow are valid, so E_FAIL sets
  // this refusal apart from the E_INVALIDARG of bad input.
  refuseOnce("AddFloatingLine");
  CComPtr<IGrdxAlignmentEntity> refused;
  EXPECT_EQ(list->AddFloatingLine(end, 10, &refused), E_FAIL);
  EXPECT_FALSE(refused);
  // Two is the number of fixed lines: none of the refused calls left an entity behind.
  LONG count = 0;
  list->get_Count(&count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(list->AddFloatingLine(end, 10, nullptr), S_OK) << "the refusal was used up";
}

TEST_F(CreationEntities, FreeCurvesFitBetweenTheirLinesOrChangeNothing) {
  // The polygon (0,0) (100,0) (100,100) (200,100): two corners of 90 degrees.
  CComPtr<IGrdxAlignment> a = addAlignment(siteless(), L"A");
  // A start other than 0 keeps stations and lengths apart, so mixing them up would show in the end
  // station check.
  a->put_StartingStation(1000);
  CComPtr<IGrdxAlignmentEntities> list = entities(a);
  CComPtr<IGrdxAlignmentEntity> l1, l2, l3;
  list->AddFixedLine(point(0, 0), point(100, 0), &l1);
  list->AddFixedLine(point(100, 0), point(100, 100), &l2);
  list->AddFixedLine(point(100, 100), point(200, 100), &l3);

  CComPtr<IGrdxAlignmentEntity> first, second;
  // In a corner of 90 degrees the arc takes as much of each line as its radius, here 50 m. The
  // middle line of 100 m keeps 50 m for the second corner.
  ASSERT_EQ(list->AddFreeCurve(idOf(l1), idOf(l2), kGrdxCurveByRadius, 50, VARIANT_FALSE, kGrdxArcCircular, &first),
            S_OK);
  double before = 0;
  a->get_Length(&before);
  // The lines add up to 300 m, the arc removes 2 * 50 and adds 50 * pi/2 = 25 pi.
  EXPECT_NEAR(before, 200 + 25 * geom::kPi, kLengthTolerance);
  // The second corner has 50 m left of the line between: a larger group does not fit.
  EXPECT_EQ(list->AddFreeSCS(idOf(l2), idOf(l3), 30, 60, 30, VARIANT_FALSE, kGrdxSpiralClothoid, nullptr), E_FAIL);
  // Compared exactly, without a tolerance: a group that does not fit must leave the geometry
  // untouched, not rebuild it nearly the same.
  double unchanged = 0;
  a->get_Length(&unchanged);
  EXPECT_EQ(unchanged, before);
  ASSERT_EQ(list->AddFreeSCS(idOf(l2), idOf(l3), 20, 30, 20, VARIANT_FALSE, kGrdxSpiralClothoid, &second), S_OK);
  LONG type = 0, after = 0;
  // The group counts as one entity of its own type and stands directly before l3.
  second->get_Type(&type);
  second->get_EntityAfter(&after);
  EXPECT_EQ(type, static_cast<LONG>(geom::EntityType::SpiralArcSpiral));
  EXPECT_EQ(after, idOf(l3));
  // Stations run through without a gap: the end of the alignment is the end of l3.
  double endStation = 0, x = 0, y = 0;
  a->get_EndingStation(&endStation);
  ASSERT_EQ(a->PointLocation(endStation, 0, &x, &y, nullptr), S_OK);
  EXPECT_NEAR(x, 200, kLengthTolerance);
  EXPECT_NEAR(y, 100, kLengthTolerance);

  // These calls also run during initialisation, after both corners are filled. l1 and l3 have l2
  // between them, so they are not neighbours.
  struct Case {
    const char* name;
    HRESULT hr;
  } cases[] = {
      {"lines that do not follow each other", list->AddFreeCurve(idOf(l1), idOf(l3), 1, 10, 0, 1, nullptr)},
      {"a curve given by a chord", list->AddFreeCurve(idOf(l1), idOf(l2), kGrdxCurveByChord, 10, 0, 1, nullptr)},
      {"another arc definition", list->AddFreeCurve(idOf(l1), idOf(l2), 1, 10, 0, 2, nullptr)},
      {"a negative spiral", list->AddFreeSCS(idOf(l1), idOf(l2), -1, 10, 0, 0, kGrdxSpiralClothoid, nullptr)},
      {"nothing at all", list->AddFreeSCS(idOf(l1), idOf(l2), 0, 0, 0, 0, kGrdxSpiralClothoid, nullptr)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.hr, E_INVALIDARG);
  }
}

TEST_F(CreationEntities, AFreeArcByLengthTakesTheRadiusOfItsTurn) {
  CComPtr<IGrdxAlignment> a = addAlignment(siteless(), L"A");
  CComPtr<IGrdxAlignmentEntities> list = entities(a);
  CComPtr<IGrdxAlignmentEntity> l1, l2, arc;
  list->AddFixedLine(point(0, 0), point(100, 0), &l1);
  // From east to south is a right turn of pi/2.
  list->AddFixedLine(point(100, 0), point(100, -100), &l2);
  ASSERT_EQ(list->AddFreeCurve(idOf(l1), idOf(l2), kGrdxCurveByLength, 30, VARIANT_FALSE, kGrdxArcCircular, &arc),
            S_OK);
  CComQIPtr<IGrdxAlignmentArc> piece(arc);
  double radius = 0;
  // Preset to the opposite of what is expected, so a getter that writes nothing fails the test.
  VARIANT_BOOL clockwise = VARIANT_FALSE;
  piece->get_Radius(&radius);
  piece->get_Clockwise(&clockwise);
  // Radius is length over turn: 30 / (pi/2) = 60/pi, about 19.1 m.
  EXPECT_NEAR(radius, 60 / geom::kPi, 1e-9);
  EXPECT_EQ(clockwise, VARIANT_TRUE);
  // Armed before l3 is added, but AddFixedLine is another operation and does not use it up. The
  // radius of 10 would fit the new corner, so E_FAIL can come only from the refusal.
  refuseOnce("AddFreeCurve");
  CComPtr<IGrdxAlignmentEntity> l3;
  list->AddFixedLine(point(100, -100), point(200, -100), &l3);
  EXPECT_EQ(list->AddFreeCurve(idOf(l2), idOf(l3), kGrdxCurveByRadius, 10, VARIANT_FALSE, kGrdxArcCircular, nullptr),
            E_FAIL);
}

TEST_F(CreationEntities, ASiteGoesOnlyWhenItHoldsNothing) {
  CComPtr<IGrdxSites> s = sites();
  CComPtr<IGrdxSite> empty, full, again;
  s->Add(CComBSTR(L"Leer"), &empty);
  s->Add(CComBSTR(L"Voll"), &full);
  // Two sites may bear the same name; a name alone then does not tell them apart.
  s->Add(CComBSTR(L"Leer"), &again);
  CComPtr<IGrdxAlignments> alignments;
  full->get_Alignments(&alignments);
  // The alignment is what makes this site impossible to remove.
  addAlignment(alignments, L"A");

  // A site that exists but is not empty gives E_FAIL; a name or an index that matches none gives
  // E_INVALIDARG.
  EXPECT_EQ(s->Remove(CComVariant(L"Voll")), E_FAIL);
  EXPECT_EQ(s->Remove(CComVariant(L"Nirgends")), E_INVALIDARG);
  EXPECT_EQ(s->Remove(CComVariant(7)), E_INVALIDARG);
  // Indexes count from 0 in the order of adding: Leer, Voll, Leer.
  EXPECT_EQ(s->Remove(CComVariant(2)), S_OK) << "the second site named Leer";
  LONG count = 0;
  s->get_Count(&count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(s->Remove(CComVariant(L"Leer")), S_OK);
  CComPtr<IGrdxSite> left;
  // With the first site gone, Voll has moved from index 1 to index 0.
  ASSERT_EQ(s->Item(CComVariant(0), &left), S_OK);
  CComBSTR name;
  left->get_Name(&name);
  EXPECT_EQ(name.str(), L"Voll");
}
