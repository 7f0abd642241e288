// Helpers of the plug-in that no command uses: the line maker and the roadway
// connection.
#include <gtest/gtest.h>

#include <functional>

#include "grdx/automation/corridor_interfaces.h"
#include "reb66/plugin/entity_makers.h"
#include "reb66/plugin/roadway_connection.h"
#include "reb66/tests/reb66_fixture.h"

using reb66::testing::Reb66Drawing;

namespace {

// Adds the release of the roadway connection to the fixture. It comes before the base's teardown,
// so that a test stopped by an assertion between connecting and releasing does not carry the
// connection into it.
class Reb66Helpers : public Reb66Drawing {
 protected:
  void TearDown() override {
    reb66::releaseRoadwayApplication();
    Reb66Drawing::TearDown();
  }
};

// Colours 0 to 254 are set on the line as given. For 255 and 256 the line keeps 256, the value of
// a new entity, and so follows its layer.
TEST_F(Reb66Helpers, AddLineSetsTheColourOnlyBelow255) {
  const struct {
    int color;
    int kept;  // 256: by layer, the colour of a new entity
  } cases[] = {{0, 0}, {1, 1}, {254, 254}, {255, 256}, {256, 256}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    const PwDbObjectId id = reb66::AddLine(PwGePoint3d(1, 2, 3), PwGePoint3d(11, 2, 5), L"Linien", c.color);
    ASSERT_FALSE(id.isNull());
    PwDbLine* line = nullptr;
    ASSERT_EQ(pwdbOpenObject(line, id, PwDb::kForRead), Pwdb::eOk);
    EXPECT_EQ(line->startPoint(), PwGePoint3d(1, 2, 3));
    EXPECT_EQ(line->endPoint(), PwGePoint3d(11, 2, 5));
    EXPECT_EQ(line->colorIndex(), c.kept);
    EXPECT_EQ(line->layer(), CString(L"Linien"));
    EXPECT_EQ(line->ownerId(), m_drawing->modelSpaceId());
    line->close();
  }
  // The layer was made for the first line, in colour 7.
  PwDbLayerTable* layers = nullptr;
  // The table is needed only to find the layer's id and is closed again before the record itself
  // is opened.
  ASSERT_EQ(m_drawing->getLayerTable(layers, PwDb::kForRead), Pwdb::eOk);
  PwDbObjectId layerId;
  ASSERT_EQ(layers->getAt(L"Linien", layerId), Pwdb::eOk);
  layers->close();
  PwDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(pwdbOpenObject(layer, layerId, PwDb::kForRead), Pwdb::eOk);
  EXPECT_EQ(layer->colorIndex(), 7);
  layer->close();
}

// The second round shows that connecting works again after a release. A further release returns 0
// and does no harm.
TEST_F(Reb66Helpers, TheRoadwayConnectionHoldsTheDocumentUntilReleased) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(reb66::connectRoadwayApplication(), 1);
    ASSERT_NE(reb66::roadwayDocument(), nullptr);
    CComPtr<IGrdxCorridors> corridors;
    EXPECT_EQ(reb66::roadwayDocument()->get_Corridors(&corridors), S_OK);
    // Released by hand, because the pointer would otherwise live to the end of the loop body and
    // its object would still be counted in the comparison below.
    corridors.Release();
    EXPECT_EQ(reb66::releaseRoadwayApplication(), 1);
    EXPECT_EQ(reb66::roadwayDocument(), nullptr);
    EXPECT_EQ(reb66::releaseRoadwayApplication(), 0) << "nothing left to release";
    // The live counts must return to their starting values, which shows that the connection kept
    // no reference.
    EXPECT_EQ(pwcom::LiveCounts(), m_before);
  }
  EXPECT_TRUE(transcript().empty()) << transcript();
}

// Each row breaks a different stage of connecting: the host, its civil module, the roadway
// application, then the active document. All must return 0, show one box and leave no document
// behind.
TEST_F(Reb66Helpers, EveryRoadwayFailureShowsItsBoxAndHoldsNothing) {
  const struct {
    const char* what;
    std::function<void()> arrange;
    int message;
  } cases[] = {
      {"host not running", [] { grdx::revokeHostApplication(); }, reb66::kMsgNoHost},
      {"civil host not loaded", [] { grdx::unloadLandModule(); }, reb66::kMsgNoCivilHost},
      {"roadway application refused", [] { grdx::refuseOnce("GetInterfaceObject"); }, reb66::kMsgNoCivilHost},
      {"no active document", [] { grdx::refuseOnce("ActiveDocument"); }, reb66::kMsgNoCivilHost},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The box is looked for at position 0 of the transcript, so the output of the previous round
    // has to go first.
    m_capture.clear();
    answers(L"msg ok\n");
    c.arrange();
    EXPECT_EQ(reb66::connectRoadwayApplication(), 0);
    EXPECT_EQ(transcript().find(L"Message box (error): " + text(c.message) + L"\n"), 0u) << transcript();
    // Searching from position 1 skips the expected box and finds a second one if there is any.
    EXPECT_EQ(transcript().find(L"Message box", 1), std::wstring::npos) << "one box\n" << transcript();
    EXPECT_EQ(reb66::roadwayDocument(), nullptr);
    EXPECT_EQ(reb66::releaseRoadwayApplication(), 0);
    // Undoes whatever the row arranged, whichever it was. The module is loaded only if it is
    // missing, as just one row unloads it.
    grdx::clearRefusals();
    grdx::registerHostApplication();
    if (!grdx::landModuleLoaded()) grdx::loadLandModule();
    EXPECT_EQ(pwcom::LiveCounts(), m_before) << "nothing is left half-connected";
    // A connection that now succeeds shows both that the host is restored and that the failed
    // attempt left nothing in the way.
    EXPECT_EQ(reb66::connectRoadwayApplication(), 1);
    EXPECT_EQ(reb66::releaseRoadwayApplication(), 1);
  }
}

}  // namespace
