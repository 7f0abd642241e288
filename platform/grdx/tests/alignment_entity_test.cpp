/*
 * Checks alignment geometry through the automation interfaces and through the drawing's own curve
 * interface. The tests build chains of lines, arcs and spirals, either with the fixed-entity calls
 * or by laying out pieces and adding them as one group, and compare the answers with values worked
 * out by hand. Stations, neighbours and directions depend on the order in which the entities were
 * added, so each test builds its chain from the start onwards. Directions read back are azimuths,
 * clockwise from north, whereas the laid-out pieces start from an angle measured from east.
 */
#include <cfloat>
#include <cmath>
#include <numbers>

#include "grdx/automation/civil_model.h"
#include "grdx/geom/plane.h"
#include "grdx/tests/civil_fixture.h"

using namespace grdx;
using namespace grdx::testing;

namespace {

constexpr double kLengthTolerance = 1e-9;  // m
constexpr double kAngleTolerance = 1e-12;  // rad

// Fetches one piece of an entity and asks it for interface I. The result is null when the piece
// does not offer that interface, so callers assert on it before use.
template <typename I>
CComPtr<I> pieceOf(IGrdxAlignmentEntity* entity, LONG index) {
  CComPtr<IDispatch> piece;
  EXPECT_EQ(entity->SubEntity(index, &piece), S_OK);
  CComQIPtr<I> typed(piece);
  return typed;
}

// Pairs a type code with pieces without checking that they agree, which lets a test hand over a
// mismatched pair on purpose.
geom::AlignmentEntity entityOf(geom::EntityType type, std::vector<geom::Piece> pieces) {
  geom::AlignmentEntity e;
  e.type = type;
  e.pieces = std::move(pieces);
  return e;
}

}  // namespace

class AlignmentEntities : public CivilDrawing {};

TEST_F(AlignmentEntities, FixedLineCurveLineChainWithStationsAndAzimuths) {
  CComPtr<IGrdxAlignment> a = addAlignment(siteless(), L"A");
  a->put_StartingStation(500.0);
  CComPtr<IGrdxAlignmentEntities> list = entities(a);
  // East 100 m, a quarter circle of radius 50 turning right (clockwise), then south.
  CComPtr<IGrdxAlignmentEntity> line1, curve, line2;
  ASSERT_EQ(list->AddFixedLine(point(0, 0), point(100, 0), &line1), S_OK);
  // The centre is (100, -50): 50 m south of the start and 50 m west of the end, so the curve
  // leaves eastwards and arrives southwards, tangent to both lines.
  ASSERT_EQ(list->AddFixedCurve(point(100, 0), point(150, -50), 50.0, VARIANT_TRUE, &curve), S_OK);
  ASSERT_EQ(list->AddFixedLine(point(150, -50), point(150, -150), &line2), S_OK);

  LONG ids[3], before[3], after[3], types[3];
  IGrdxAlignmentEntity* all[] = {line1, curve, line2};
  for (int i = 0; i < 3; ++i) {
    all[i]->get_Id(&ids[i]);
    all[i]->get_EntityBefore(&before[i]);
    all[i]->get_EntityAfter(&after[i]);
    all[i]->get_Type(&types[i]);
  }
  // Id 0 stands for no neighbour, at the start of the chain and at its end.
  EXPECT_EQ(before[0], 0);
  EXPECT_EQ(after[0], ids[1]);
  EXPECT_EQ(before[1], ids[0]);
  EXPECT_EQ(after[1], ids[2]);
  EXPECT_EQ(after[2], 0);
  EXPECT_EQ(types[0], kGrdxEntityLine);
  EXPECT_EQ(types[1], kGrdxEntityArc);

  CComQIPtr<IGrdxAlignmentArc> arc(curve);
  ASSERT_TRUE(arc);
  double radius = 0, length = 0, start = 0, end = 0, station = 0;
  VARIANT_BOOL clockwise = VARIANT_FALSE;
  arc->get_Radius(&radius);
  arc->get_Length(&length);
  arc->get_StartDirection(&start);
  arc->get_EndDirection(&end);
  arc->get_Clockwise(&clockwise);
  arc->get_StartStation(&station);
  EXPECT_NEAR(radius, 50.0, kLengthTolerance);
  // A quarter of the circumference: 2 * pi * 50 / 4 = 25 * pi, about 78.54 m.
  EXPECT_NEAR(length, 25.0 * geom::kPi, kLengthTolerance);
  EXPECT_NEAR(start, geom::kPi / 2, kAngleTolerance) << "east is azimuth pi/2";
  EXPECT_NEAR(end, geom::kPi, kAngleTolerance) << "south is azimuth pi";
  EXPECT_EQ(clockwise, VARIANT_TRUE);
  // The starting station 500 plus the 100 m of the first line.
  EXPECT_NEAR(station, 600.0, kLengthTolerance);
  CComVariant centre;
  arc->get_CenterPoint(&centre);
  EXPECT_EQ(doubles(centre), (std::vector<double>{100, -50, 0}));

  double endStation = 0, x = 0, y = 0, bearing = 0;
  a->get_EndingStation(&endStation);
  EXPECT_NEAR(endStation, 500 + 100 + 25 * geom::kPi + 100, kLengthTolerance);
  // Ten metres before the end (150, -150) the axis is at (150, -140). Travel is southwards there,
  // so an offset of 2 to the right gives x = 148.
  ASSERT_EQ(a->PointLocation(endStation - 10, 2.0, &x, &y, &bearing), S_OK);
  EXPECT_NEAR(x, 148.0, kLengthTolerance) << "right of travel southwards is west";
  EXPECT_NEAR(y, -140.0, kLengthTolerance);
  EXPECT_NEAR(bearing, geom::kPi, kAngleTolerance);
  EXPECT_EQ(a->PointLocation(endStation + 1, 0, &x, &y, &bearing), E_INVALIDARG);
  double s = 0, o = 0;
  // The same point taken back the other way must give the station and offset it was made from.
  ASSERT_EQ(a->StationOffset(148.0, -140.0, &s, &o), S_OK);
  EXPECT_NEAR(s, endStation - 10, 1e-8);
  EXPECT_NEAR(o, 2.0, 1e-8);
  // The point lies 5 m behind the start. No element has a perpendicular foot for it, so there is
  // no station to give.
  EXPECT_EQ(a->StationOffset(-5.0, 1.0, &s, &o), E_FAIL);
}

TEST_F(AlignmentEntities, FixedEntitiesRefuseImpossibleGeometryAndRefuseOnceOnDemand) {
  CComPtr<IGrdxAlignmentEntities> list = entities(addAlignment(siteless(), L"A"));
  CComPtr<IGrdxAlignmentEntity> e;
  EXPECT_EQ(list->AddFixedLine(point(1, 1), point(1, 1), &e), E_INVALIDARG) << "no length";
  // A radius of 50 spans at most 100 m, and the chord here is 101 m.
  EXPECT_EQ(list->AddFixedCurve(point(0, 0), point(101, 0), 50, VARIANT_FALSE, &e), E_INVALIDARG)
      << "chord longer than the diameter";
  {
    // A half circle whose ends lie a rounding error farther apart than its diameter.
    CComPtr<IGrdxAlignmentEntity> half;
    // The excess is about 3e-14 m, so a strict comparison of chord and diameter would turn away a
    // valid half circle. The accepted curve has the length pi * 50, about 157.08 m.
    ASSERT_EQ(entities(addAlignment(siteless(), L"Halbkreis"))
                  ->AddFixedCurve(point(0, 0), point(100.00000000000003, 0), 50, VARIANT_FALSE, &half),
              S_OK);
    double length = 0;
    ASSERT_EQ(half->get_Length(&length), S_OK);
    EXPECT_NEAR(length, 50 * std::numbers::pi, 1e-9);
  }
  EXPECT_EQ(list->AddFixedLine(CComVariant(1.0), point(1, 1), &e), E_INVALIDARG) << "a point is an array";
  // The refusal is used up by the next AddFixedLine. That call must fail and leave the list empty,
  // which the count of 0 also shows for the refused calls above; the identical call after it
  // succeeds.
  refuseOnce("AddFixedLine");
  EXPECT_EQ(list->AddFixedLine(point(0, 0), point(10, 0), &e), E_FAIL);
  LONG count = -1;
  list->get_Count(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list->AddFixedLine(point(0, 0), point(10, 0), &e), S_OK);
}

TEST_F(AlignmentEntities, GroupsHandOutTheirPiecesWithSpiralRadiiSidesAndTurns) {
  CComPtr<IGrdxAlignment> a = addAlignment(siteless(), L"A");
  CComPtr<IGrdxAlignmentEntities> list = entities(a);
  CComPtr<IGrdxAlignmentEntity> tangent;
  ASSERT_EQ(list->AddFixedLine(point(0, 0), point(100, 0), &tangent), S_OK);
  LONG tangentId = 0;
  tangent->get_Id(&tangentId);
  // Spiral-arc-spiral to the right (R 250), then a spiral from R 600 into R 300 (compound).
  const double r = 250;
  // Each triple is a length with the curvature at its start and end; negative curvature turns
  // right. The group begins at the tangent's end (100, 0), heading east as angle 0, and is 60 + 80
  // + 60 = 200 m long.
  std::vector<geom::Piece> sas = geom::layOut({{100, 0}, 0}, {{60, 0, -1 / r}, {80, -1 / r, -1 / r}, {60, -1 / r, 0}});
  LONG groupId = 0, compoundId = 0;
  ASSERT_EQ(addAlignmentEntity(a, entityOf(geom::EntityType::SpiralArcSpiral, sas), tangentId, &groupId), S_OK);
  const geom::Pose end = sas.back().element.end();
  // Positive curvature turns left. The first spiral tightens from straight to R 600 over 50 m, and
  // the second goes on from R 600 to R 300 over 40 m, so the curvature has no jump where they
  // meet.
  std::vector<geom::Piece> sa =
      geom::layOut(end, {{50, 0, 1 / 600.0}, {40, 1 / 600.0, 1 / 300.0}});  // two spirals in a row
  ASSERT_EQ(addAlignmentEntity(a, entityOf(geom::EntityType::SpiralSpiral, sa), groupId, &compoundId), S_OK);

  CComPtr<IGrdxAlignmentEntity> group, pair;
  ASSERT_EQ(list->EntityAtId(groupId, &group), S_OK);
  LONG type = 0, pieces = 0;
  group->get_Type(&type);
  group->get_SubEntityCount(&pieces);
  EXPECT_EQ(type, 4);
  EXPECT_EQ(pieces, 3);
  EXPECT_FALSE(CComQIPtr<IGrdxAlignmentSpiral>(group)) << "a group is not itself a spiral";

  struct SpiralCase {
    const char* name;
    IGrdxAlignmentEntity* entity;
    LONG piece;
    double radiusIn, radiusOut;  // 0 = infinite
    LONG side, turn;
    bool compound;
  };
  ASSERT_EQ(list->EntityAtId(compoundId, &pair), S_OK);
  // The side follows from whether the curvature grows or fades along the piece: the entry spiral
  // goes from infinite radius to 250, the exit spiral back again. Only the last case has a finite
  // radius at both ends, which makes it compound.
  const SpiralCase cases[] = {
      {"entry spiral", group, 0, 0, r, kGrdxCurveSideIn, kGrdxTurnRight, false},
      {"exit spiral", group, 2, r, 0, kGrdxCurveSideOut, kGrdxTurnRight, false},
      {"spiral from the straight", pair, 0, 0, 600, kGrdxCurveSideIn, kGrdxTurnLeft, false},
      {"spiral between two radii", pair, 1, 600, 300, kGrdxCurveSideIn, kGrdxTurnLeft, true},
  };
  for (const SpiralCase& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IGrdxAlignmentSpiral> spiral = pieceOf<IGrdxAlignmentSpiral>(c.entity, c.piece);
    ASSERT_TRUE(spiral);
    double in = 0, out = 0;
    LONG side = 0, turn = 0, definition = 0;
    VARIANT_BOOL compound = VARIANT_FALSE;
    spiral->get_RadiusIn(&in);
    spiral->get_RadiusOut(&out);
    spiral->get_CurveSide(&side);
    spiral->get_TurnDirection(&turn);
    spiral->get_Compound(&compound);
    spiral->get_SpiralDefinition(&definition);
    // The table writes an infinite radius as 0, while the interface reports it as a huge number
    // close to the largest double, hence the bound of 1e308.
    if (c.radiusIn == 0) EXPECT_GT(in, 1e308); else EXPECT_NEAR(in, c.radiusIn, 1e-9);
    if (c.radiusOut == 0) EXPECT_GT(out, 1e308); else EXPECT_NEAR(out, c.radiusOut, 1e-9);
    EXPECT_EQ(side, c.side);
    EXPECT_EQ(turn, c.turn);
    EXPECT_EQ(compound != VARIANT_FALSE, c.compound);
    EXPECT_EQ(definition, geom::kSpiralClothoid);
  }
  CComPtr<IGrdxAlignmentArc> arc = pieceOf<IGrdxAlignmentArc>(group, 1);
  ASSERT_TRUE(arc);
  double station = 0;
  arc->get_StartStation(&station);
  // Counted from station 0: 100 m of tangent and 60 m of entry spiral.
  EXPECT_NEAR(station, 160.0, kLengthTolerance);
  CComPtr<IDispatch> beyond;
  // Pieces are numbered from 0, so a group of three ends at index 2.
  EXPECT_EQ(group->SubEntity(3, &beyond), E_INVALIDARG);

  // Geometry that does not match its type code, or an attachment that does not hold.
  LONG id = 0;
  // Three pieces, spiral, arc and spiral, cannot stand under the type code for a spiral and a
  // line.
  EXPECT_EQ(addAlignmentEntity(a, entityOf(geom::EntityType::SpiralLine, sas), 0, &id), E_INVALIDARG);
  // This is the call that succeeded before, with the same pieces and the same tangent. The
  // difference is that the tangent now has the group after it.
  EXPECT_EQ(addAlignmentEntity(a, entityOf(geom::EntityType::SpiralArcSpiral, sas), tangentId, &id), E_INVALIDARG);
}

TEST_F(AlignmentEntities, TheAlignmentIsACurveOfTheDrawingMeasuredAlongItsElements) {
  CComPtr<IGrdxAlignment> a = addAlignment(siteless(), L"A");
  CComPtr<IGrdxAlignmentEntities> list = entities(a);
  CComPtr<IGrdxAlignmentEntity> line1, curve, line2;
  ASSERT_EQ(list->AddFixedLine(point(0, 0), point(100, 0), &line1), S_OK);
  ASSERT_EQ(list->AddFixedCurve(point(100, 0), point(150, -50), 50.0, VARIANT_TRUE, &curve), S_OK);
  ASSERT_EQ(list->AddFixedLine(point(150, -50), point(150, -150), &line2), S_OK);
  LONGLONG raw = 0;
  a->get_ObjectId(&raw);
  PwDbObjectId id;
  // Automation hands the object id out as a plain integer; it is turned back into an id to open
  // the same alignment through the drawing interface.
  id.setFromOldId(raw);
  PwDbCurve* curveEntity = nullptr;
  ASSERT_EQ(pwdbOpenObject(curveEntity, id, PwDb::kForRead), Pwdb::eOk);
  const double arc = 25.0 * std::numbers::pi;
  double end = 0, dist = 0;
  ASSERT_EQ(curveEntity->getEndParam(end), Pwdb::eOk);
  // The curve's parameter is the distance along it, so the end parameter and the distance there
  // are equal: 100 + 78.54 + 100 = 278.54.
  EXPECT_NEAR(end, 200.0 + arc, 1e-9);
  ASSERT_EQ(curveEntity->getDistAtParam(end, dist), Pwdb::eOk);
  EXPECT_NEAR(dist, 200.0 + arc, 1e-9);
  PwGePoint3d p;
  // Halfway round the quarter circle the point lies at 45 degrees from the centre (100, -50), so
  // both coordinates differ from it by 50 * sqrt(0.5), about 35.36.
  ASSERT_EQ(curveEntity->getPointAtDist(100.0 + arc / 2.0, p), Pwdb::eOk);
  EXPECT_NEAR(p.x, 100.0 + 50.0 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(p.y, -50.0 + 50.0 * std::sqrt(0.5), 1e-9);
  // The station jig's step: the nearest point of the alignment and its distance.
  ASSERT_EQ(curveEntity->getClosestPointTo(PwGePoint3d(160, -100, 0), p), Pwdb::eOk);
  // The foot of (160, -100) on the last line is (150, -100), 50 m past the end of the arc: 100 +
  // arc + 50.
  ASSERT_EQ(curveEntity->getDistAtPoint(p, dist), Pwdb::eOk);
  EXPECT_NEAR(dist, 150.0 + arc, 1e-9);
  curveEntity->close();
}
