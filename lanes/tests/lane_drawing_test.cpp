// Lane edges beside a straight–clothoid–arc–clothoid–straight alignment, as polylines
// and as lane alignments, and the lane hatch with its reactor.
#include <gtest/gtest.h>

#include <cmath>

#include "lanes/plugin/build_lanes.h"
#include "lanes/plugin/draw_lanes.h"
#include "lanes/plugin/lane_hatch.h"
#include "lanes/plugin/record_access.h"
#include "lanes/tests/lanes_fixture.h"
#include "common/plugin/ensure_layer.h"
#include "libs/xlib/zarn_xdata.h"
#include "libs/xlib/zarn_xrecord.h"
#include "pwsdk/database.h"

namespace lanes {
namespace {

using testing::LanesDrawing;

// Tolerance for offsets and coordinates: 1 mm.
constexpr double kMm = 0.001;  // m

// Gives each test a drawing with one road and a specification of two lanes on the left and one on
// the right. Tests change the specification before they call drawLanes, and then look up what was
// drawn through the marks on the entities.
class LaneDrawingTest : public LanesDrawing {
 protected:
  void SetUp() override {
    LanesDrawing::SetUp();
    m_handle = addRoad();
    m_road = road(m_handle);
    ASSERT_TRUE(m_road);
    CPtrArray records;
    ASSERT_GT(zarn_gwx_gethelemp(m_road, &m_drawingSpec.startStation, &records, nullptr), 0);
    // The array holds bare pointers to records that deleteRecords frees on the next line, so each
    // element is copied into the specification first.
    for (INT_PTR i = 0; i < records.GetSize(); ++i) m_drawingSpec.elements.push_back(*static_cast<taxel*>(records[i]));
    deleteRecords<taxel>(records);
    m_drawingSpec.alignment = m_road;
    // Left lanes count downwards from -1, right lanes upwards from 1, both from the road outwards.
    // Widths are given as text and add up: the left edges lie at 3.5 and 3.5 + 3.0 = 6.5 m, the
    // right one at 3.25 m.
    m_drawingSpec.leftLanes.append(L"-1", L"L1", L"3.5", L"1");
    m_drawingSpec.leftLanes.append(L"-2", L"L2", L"3.0", L"1");
    m_drawingSpec.rightLanes.append(L"1", L"R1", L"3.25", L"1");
    m_drawingSpec.leftLayer = L"Spur links";
    m_drawingSpec.rightLayer = L"Spur rechts";
    m_drawingSpec.hatchLayer = L"Fahrbahn";
  }
  void TearDown() override {
    // The road's interface is let go before the base class takes the drawing down.
    m_road.Release();
    LanesDrawing::TearDown();
  }

  // Signed offset of a plan point from the road, positive to the right.
  double offsetOf(double x, double y) {
    double station = 0, offset = 0;
    EXPECT_EQ(m_road->StationOffset(x, y, &station, &offset), S_OK) << x << "," << y;
    return offset;
  }

  // Finds the lane edges by their mark and the road's handle; hatches carry another mark and are
  // not included. The tests rely on the order: 0 is the inner left edge, 1 the outer left edge and
  // 2 the right edge.
  std::vector<PwDbObjectId> edges() {
    std::vector<PwDbObjectId> ids;
    for (const MarkedEntity& e : findMarkedEntities(kLaneApp, m_handle)) ids.push_back(e.id);
    return ids;
  }

  CString m_handle;
  CComPtr<IGrdxAlignment> m_road;
  LaneDrawing m_drawingSpec;
};

// Measures each edge back against the road itself, so the check needs no second calculation of the
// clothoids: wherever a vertex lies, its offset has to be the sum of the lane widths up to that
// edge.
TEST_F(LaneDrawingTest, PolylineEdgesLieAtTheLaneOffsetsAlongStraightsSpiralsAndTheArc) {
  EXPECT_EQ(drawLanes(m_drawingSpec), 3);
  const std::vector<PwDbObjectId> ids = edges();
  ASSERT_EQ(ids.size(), 3u);
  const double expected[3] = {-3.5, -6.5, 3.25};  // the host counts offsets to the right
  for (size_t k = 0; k < ids.size(); ++k) {
    SCOPED_TRACE(k);
    PwDbPolyline* edge = nullptr;
    ASSERT_EQ(pwdbOpenObject(edge, ids[k], PwDb::kForRead), Pwdb::eOk);
    EXPECT_EQ(edge->layer(), k < 2 ? L"Spur links" : L"Spur rechts");
    ASSERT_GT(edge->numVerts(), 100u) << "the spirals are sampled";
    bool arcSeen = false;
    for (unsigned int i = 0; i < edge->numVerts(); ++i) {
      PwGePoint2d p;
      double bulge = 0;
      edge->getPointAt(i, p);
      edge->getBulgeAt(i, bulge);
      EXPECT_NEAR(offsetOf(p.x, p.y), expected[k], kMm) << "vertex " << i;
      // A bulge describes the segment from its vertex to the next one, so the last vertex of the
      // open polyline has none to check.
      if (bulge != 0 && i + 1 < edge->numVerts()) {
        // The middle of the bulged segment lies on the offset arc too.
        arcSeen = true;
        PwGePoint2d q;
        edge->getPointAt(i + 1, q);
        const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
        const double chord = std::hypot(q.x - p.x, q.y - p.y);
        // The bulge is the tangent of a quarter of the arc's angle, which makes the height of the
        // arc over its chord bulge * chord / 2. The normal points to the right of the direction of
        // travel, where a counter-clockwise arc, with its positive bulge, lies. For a chord from
        // (0, 0) to (2, 0) and a bulge of 1, the point is (1, -1), the bottom of the half circle.
        const double sagitta = bulge * chord / 2;
        const double nx = (q.y - p.y) / chord, ny = -(q.x - p.x) / chord;
        EXPECT_NEAR(offsetOf(mx + sagitta * nx, my + sagitta * ny), expected[k], kMm);
      }
    }
    EXPECT_TRUE(arcSeen);
    // Each edge carries its lane number and the handle of its road; the later lookup by handle
    // depends on the second.
    ZarnXdata xdata(edge);
    int lane = 0;
    CString owner;
    EXPECT_TRUE(xdata.GetValue(kLaneApp, &lane, 0));
    EXPECT_EQ(lane, k == 0 ? -1 : k == 1 ? -2 : 1);
    EXPECT_TRUE(xdata.GetValue(kAlignmentHandleApp, &owner, 0));
    EXPECT_EQ(owner, m_handle);
    edge->close();
  }
}

TEST_F(LaneDrawingTest, LaneAlignmentsFollowTheOffsetsAndNeverTakeOverAUserAlignment) {
  // An alignment the user made under the name the first lane would get.
  ASSERT_EQ(zarn_gwx_createAlignment(L"Ortsumgehung", L"Achse 1 - L1", 0.0, nullptr, nullptr, nullptr), 1);
  m_drawingSpec.baseName = L"Achse 1";
  m_drawingSpec.siteName = L"Ortsumgehung";
  EXPECT_EQ(drawLanes(m_drawingSpec), 3);
  CComPtr<IGrdxAlignment> own;
  ASSERT_EQ(zarn_gwx_getAlignmentPtr(L"Ortsumgehung", L"Achse 1 - L1", &own), 1);
  CComPtr<IGrdxAlignmentEntities> entities;
  LONG count = -1;
  own->get_Entities(&entities);
  entities->get_Count(&count);
  EXPECT_EQ(count, 0) << "the user's alignment keeps its geometry";
  const struct {
    const wchar_t* name;
    double offset;
  } lanes[] = {{L"Achse 1 - L1 (2)", -3.5}, {L"Achse 1 - L2", -6.5}, {L"Achse 1 - R1", 3.25}};
  for (const auto& l : lanes) {
    SCOPED_TRACE(CString(l.name).GetString());
    CComPtr<IGrdxAlignment> lane;
    ASSERT_EQ(zarn_gwx_getAlignmentPtr(L"Ortsumgehung", l.name, &lane), 1);
    double length = 0;
    lane->get_Length(&length);
    ASSERT_GT(length, 300);
    // Samples the lane at steps of 1/37 of its length, so that points on straights, spirals and
    // the arc are all compared with the road.
    for (double s = 0; s <= length; s += length / 37) {
      double x, y, bearing;
      ASSERT_EQ(lane->PointLocation(s, 0, &x, &y, &bearing), S_OK);
      EXPECT_NEAR(offsetOf(x, y), l.offset, kMm) << s;
    }
  }
  zarn_gwx_releaseGrdxObject();
}

// The marks are tied to the road's handle. Without a road there is none, so drawLanes has to stop
// before it leaves entities marked with an empty handle, which the last check looks for.
TEST_F(LaneDrawingTest, WithoutTheAlignmentsHandleNothingIsDrawnOrMarked) {
  LaneDrawing unknown = m_drawingSpec;
  unknown.alignment = nullptr;
  EXPECT_EQ(drawLanes(unknown), 0);
  EXPECT_TRUE(edges().empty());
  EXPECT_TRUE(findMarkedEntities(kLaneApp, L"").empty());
}

TEST_F(LaneDrawingTest, AWideningPointBeyondTheStartOpensTheFirstStretch) {
  // A point 50 m after the start: the edge runs at the plain width up to it and ramps
  // to the widening beyond it.
  twidening p;
  p.station = m_drawingSpec.startStation + 50;
  p.element = 0;
  // One value for each lane of the side, hence two on the left and one on the right.
  p.left = {0, 0};
  p.right = {0};
  twidening q = p;
  q.station = m_drawingSpec.startStation + 100;
  // From 50 m to 100 m after the start the right lane grows by 1.0 m, so its edge moves from 3.25
  // to 4.25 m.
  q.right = {1.0};
  m_drawingSpec.widenings = {p, q};
  std::vector<EdgeVertex> edge;
  ASSERT_TRUE(traceLaneEdge(m_drawingSpec, 1, edge));
  ASSERT_FALSE(edge.empty());
  EXPECT_NEAR(edge.front().x, 0, kMm);
  EXPECT_NEAR(offsetOf(edge.front().x, edge.front().y), 3.25, kMm);
  bool ramp = false;
  for (const EdgeVertex& v : edge) {
    const double o = offsetOf(v.x, v.y);
    // Only a vertex strictly between the two offsets counts: an edge that jumped from one width to
    // the other would have none.
    if (o > 3.25 + kMm && o < 4.25 - kMm) ramp = true;
  }
  EXPECT_TRUE(ramp);
  // Beyond the last point its widening holds to the end of the road.
  EXPECT_NEAR(offsetOf(edge.back().x, edge.back().y), 4.25, kMm);
  EXPECT_FALSE(traceLaneEdge(m_drawingSpec, 2, edge)) << "a lane beyond the count is refused";
}

TEST_F(LaneDrawingTest, TheHatchIsRebuiltWhenAnEdgeChangesButNotForItsOwnChanges) {
  m_drawingSpec.drawHatches = true;
  m_drawingSpec.hatchColour = 3;
  ASSERT_TRUE(ensureLayer(L"Fahrbahn", 1)) << "an existing layer: the hatch carries the colour";
  EXPECT_EQ(drawLanes(m_drawingSpec), 3);
  std::vector<MarkedEntity> hatches = findMarkedEntities(kLaneHatchApp, m_handle);
  ASSERT_EQ(hatches.size(), 1u);
  // The rebuild makes a new hatch instead of changing the old one, so a changed id is the sign
  // that it ran.
  const PwDbObjectId first = hatches[0].id;
  PwDbHatch* hatch = nullptr;
  ASSERT_EQ(pwdbOpenObject(hatch, first, PwDb::kForRead), Pwdb::eOk);
  EXPECT_EQ(hatch->colorIndex(), 3);
  EXPECT_EQ(hatch->layer(), L"Fahrbahn");
  hatch->close();

  // The outermost left edge carries the reactor; moving its first vertex rebuilds.
  std::vector<PwDbObjectId> ids = edges();
  PwDbPolyline* outer = nullptr;
  ASSERT_EQ(pwdbOpenObject(outer, ids[1], PwDb::kForWrite), Pwdb::eOk);
  outer->setPointAt(0, PwGePoint2d(-5, 20));
  // The checks follow the close, since the edge has to be closed before its change is complete and
  // the reactor can read it.
  outer->close();
  EXPECT_TRUE(lanesReactorEnabled) << "the switch is on again after the reactor's work";
  hatches = findMarkedEntities(kLaneHatchApp, m_handle);
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_NE(hatches[0].id, first);
  int loopType = 0;
  PwGePoint2dArray loop;
  PwGeDoubleArray bulges;
  ASSERT_EQ(pwdbOpenObject(hatch, hatches[0].id, PwDb::kForRead), Pwdb::eOk);
  ASSERT_EQ(hatch->getLoopAt(0, loopType, loop, bulges), Pwdb::eOk);
  // The hatch outline starts with the first vertex of the outer left edge, so the moved point has
  // to turn up there.
  EXPECT_EQ(loop[0], PwGePoint2d(-5, 20));
  EXPECT_EQ(hatch->colorIndex(), 3);
  hatch->close();

  // A change made while the switch is off, or to the inner edge, rebuilds nothing.
  const PwDbObjectId second = hatches[0].id;
  // Turns the shared switch off for one change only. It has to be on again before the inner edge
  // is moved, or the second half of the check would prove nothing about which edge carries the
  // reactor.
  lanesReactorEnabled = false;
  ASSERT_EQ(pwdbOpenObject(outer, ids[1], PwDb::kForWrite), Pwdb::eOk);
  outer->setPointAt(0, PwGePoint2d(-6, 20));
  outer->close();
  lanesReactorEnabled = true;
  ASSERT_EQ(pwdbOpenObject(outer, ids[0], PwDb::kForWrite), Pwdb::eOk);
  outer->setPointAt(0, PwGePoint2d(-7, 20));
  outer->close();
  hatches = findMarkedEntities(kLaneHatchApp, m_handle);
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(hatches[0].id, second);
}

TEST_F(LaneDrawingTest, TheAutomationSwitchZeroLeavesTheOldHatchInPlace) {
  m_drawingSpec.drawHatches = true;
  EXPECT_EQ(drawLanes(m_drawingSpec), 3);
  // Written after the drawing, so the hatch and its reactor already exist and only the reaction to
  // the later change is put to the test.
  ZarnXrecord(L"ZARN_AK", L"AUTOMATION_REACTOR").Set(1, CString(L"0"));
  const PwDbObjectId first = findMarkedEntities(kLaneHatchApp, m_handle).at(0).id;
  PwDbPolyline* outer = nullptr;
  ASSERT_EQ(pwdbOpenObject(outer, edges().at(1), PwDb::kForWrite), Pwdb::eOk);
  outer->setPointAt(0, PwGePoint2d(-5, 20));
  outer->close();
  EXPECT_EQ(findMarkedEntities(kLaneHatchApp, m_handle).at(0).id, first);
}

TEST_F(LaneDrawingTest, ErasingTheAlignmentErasesItsLanesHatchAndRecords) {
  m_drawingSpec.drawHatches = true;
  ASSERT_TRUE(writeRecordText(alignmentDictionary(m_handle), L"NAME", L"Achse 1"));
  EXPECT_EQ(drawLanes(m_drawingSpec), 3);
  // The id is taken while the road's interface is still held; afterwards it is the only way to
  // open the road.
  const PwDbObjectId roadId = alignmentObjectId(m_road);
  PwDbObject* road = nullptr;
  ASSERT_EQ(pwdbOpenObject(road, roadId, PwDb::kForWrite), Pwdb::eOk);
  EXPECT_TRUE(addLanesReactor(road));
  road->close();
  // Both releases come before the erase, so the test doesn't hold the road while it goes. m_handle
  // stays valid as text and still finds what was marked with it.
  m_road.Release();
  zarn_gwx_releaseGrdxObject();
  ASSERT_EQ(pwdbOpenObject(road, roadId, PwDb::kForWrite), Pwdb::eOk);
  road->erase();
  road->close();
  EXPECT_TRUE(edges().empty());
  EXPECT_TRUE(findMarkedEntities(kLaneHatchApp, m_handle).empty());
  EXPECT_TRUE(readRecordText(alignmentDictionary(m_handle), L"NAME").IsEmpty());
  EXPECT_TRUE(lanesReactorEnabled);
}

// Sets up a Russian standard with no table to read, and a file lookup that finds nothing. In
// reactor mode buildLanes still has to draw both lanes, without a message box in the transcript.
TEST_F(LaneDrawingTest, TheReactorsRebuildShowsNoMessageEvenWithoutTheRussianTable) {
  setCxMsgFileLookup([](const CString&, CString&) { return false; });
  ASSERT_TRUE(writeRecordText(alignmentDictionary(m_handle), L"NAME", L"Achse 1"));
  LaneList lanes;
  lanes.append(L"-1", L"L1", L"3.5", L"1");
  lanes.append(L"1", L"R1", L"3.5", L"1");
  ASSERT_EQ(writeAlignmentLanes(m_handle, lanes), 2);
  standardInForce.country = Country::kRussia;
  EXPECT_EQ(buildLanes(m_road, nullptr, kBuildReactor), 2);
  EXPECT_EQ(transcript().find(L"Message box"), std::wstring::npos) << transcript();
  EXPECT_EQ(edges().size(), 2u);
}

// Adds the reactor twice to one road: the road lists it once, yet the reactor is expected to count
// two users, and that count has to survive a trip through a DXF file.
TEST_F(LaneDrawingTest, SharedReactorsCountTheirEntitiesAndKeepTheCountThroughDxf) {
  const PwDbObjectId roadId = alignmentObjectId(m_road);
  PwDbObject* road = nullptr;
  ASSERT_EQ(pwdbOpenObject(road, roadId, PwDb::kForWrite), Pwdb::eOk);
  EXPECT_TRUE(addLanesReactor(road));
  EXPECT_TRUE(addLanesReactor(road));
  EXPECT_EQ(road->getPersistentReactors().length(), 1) << "one reactor of the class on the entity";
  road->close();
  PwDbDictionary* named = nullptr;
  // The way to the shared reactor leads from the drawing's named objects through the reactor
  // dictionary to the entry for alignments. Each dictionary is closed as soon as the next id is
  // known.
  ASSERT_EQ(pwdbOpenObject(named, m_drawing->namedObjectsDictionaryId(), PwDb::kForRead), Pwdb::eOk);
  PwDbObjectId dictId;
  ASSERT_EQ(named->getAt(kReactorDictionary, dictId), Pwdb::eOk);
  named->close();
  PwDbDictionary* shared = nullptr;
  ASSERT_EQ(pwdbOpenObject(shared, dictId, PwDb::kForRead), Pwdb::eOk);
  PwDbObjectId reactorId;
  ASSERT_EQ(shared->getAt(kAlignmentReactorKey, reactorId), Pwdb::eOk);
  shared->close();
  m_road.Release();
  zarn_gwx_releaseGrdxObject();

  const std::wstring file = m_scratch.path("reactors.dxf").wstring();
  ASSERT_EQ(m_drawing->saveAs(file.c_str()), Pwdb::eOk);
  PwDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(file.c_str()), Pwdb::eOk);
  PwDbObjectId again;
  // An object id is bound to its database, so the reactor is looked up in the reopened one by its
  // handle, which the file keeps.
  ASSERT_EQ(reopened.getPwDbObjectId(again, false, reactorId.handle()), Pwdb::eOk);
  auto* reactor = dynamic_cast<ZARNGWX_HAlignmentReactor*>(reopened.objectAt(again));
  // Fails too if the object came back from the file as something other than its own class.
  ASSERT_NE(reactor, nullptr);
  EXPECT_EQ(reactor->users(), 2);
}

}  // namespace
}  // namespace lanes
