// The small drawing and automation routines of the lanes plug-in that no command of
// its own calls: the roadway connection, lines and the widening of a narrow line.
#include <gtest/gtest.h>

#include "grdx/automation/corridor_interfaces.h"
#include "grdx/model/refusal.h"
#include "lanes/plugin/lane_helpers.h"
#include "lanes/tests/lanes_fixture.h"
#include "pwsdk/database.h"

namespace lanes {
namespace {

using LaneHelpers = testing::LanesDrawing;

// The connection is opened, used once and released twice. The first release gives 1 and drops the
// document, the second gives 0 because nothing is held any more.
TEST_F(LaneHelpers, TheRoadwayConnectionHoldsTheDocumentUntilItIsReleased) {
  ASSERT_EQ(connectRoadwayApplication(), 1);
  ASSERT_NE(roadwayDocument(), nullptr);
  CComPtr<IGrdxCorridors> corridors;
  EXPECT_EQ(roadwayDocument()->get_Corridors(&corridors), S_OK);
  // Let go by hand, since the smart pointer would otherwise keep the collection until the end of
  // the test, past the release of the application.
  corridors.Release();
  EXPECT_EQ(releaseRoadwayApplication(), 1);
  EXPECT_EQ(roadwayDocument(), nullptr);
  EXPECT_EQ(releaseRoadwayApplication(), 0) << "nothing held";
  EXPECT_EQ(transcript().find(L"Message box"), std::wstring::npos);
}

TEST_F(LaneHelpers, AFailedRoadwayConnectionSaysWhereItStoppedAndHoldsNothing) {
  struct Case {
    const char* what;
    void (*fail)();
    const wchar_t* box;
  } cases[] = {
      {"host not running", [] { grdx::revokeHostApplication(); },
       L"Message box (error): Keine Verbindung zur Stra\u00dfenbau-Anwendung (3)"},
      {"no roadway application", [] { grdx::refuseOnce("GetInterfaceObject"); },
       L"Message box (error): Keine Verbindung zur Stra\u00dfenbau-Anwendung (1)"},
      {"no active document", [] { grdx::refuseOnce("ActiveDocument"); },
       L"Message box (error): Keine Verbindung zur Stra\u00dfenbau-Anwendung (1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The answer has to be waiting before the connection is tried, because the message box opens
    // inside connectRoadwayApplication.
    answers(L"msg ok\n");
    c.fail();
    EXPECT_EQ(connectRoadwayApplication(), 0);
    // The first case revokes the host. Registering it again after each case lets the next one
    // reach its own failing step instead of stopping at a missing host.
    grdx::registerHostApplication();
    EXPECT_NE(transcript().find(c.box), std::wstring::npos) << transcript();
    EXPECT_EQ(roadwayDocument(), nullptr);
    EXPECT_EQ(releaseRoadwayApplication(), 0);
  }
}

// The first row needs a layer made on the way, the second draws on layer 0, which keeps its colour
// 7 while the line itself takes colour 3.
TEST_F(LaneHelpers, LinesTakeTheirLayerMadeWhenMissingAndTheirColour) {
  struct Case {
    const wchar_t* layer;
    int colour;
    int entityColour;  // 256: by layer
    int layerColour;
  } cases[] = {
      {L"Querlinien", 255, 256, 4},  // a missing layer is made in colour 4; 255 leaves the line by layer
      {L"0", 3, 3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.layer).GetString());
    const PwDbObjectId id = createLine(PwGePoint3d(1, 2, 0), PwGePoint3d(4, 6, 0), c.layer, c.colour);
    ASSERT_FALSE(id.isNull());
    PwDbLine* line = nullptr;
    ASSERT_EQ(pwdbOpenObject(line, id, PwDb::kForRead), Pwdb::eOk);
    EXPECT_EQ(line->layer(), c.layer);
    EXPECT_EQ(line->colorIndex(), c.entityColour);
    EXPECT_EQ(line->startPoint(), PwGePoint3d(1, 2, 0));
    EXPECT_EQ(line->endPoint(), PwGePoint3d(4, 6, 0));
    PwDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(pwdbOpenObject(layer, line->layerId(), PwDb::kForRead), Pwdb::eOk);
    EXPECT_EQ(layer->colorIndex(), c.layerColour);
    // Both objects were opened for reading and are closed before the next case; an object left
    // open could not be opened for writing later.
    layer->close();
    line->close();
  }
}

TEST(LaneText, ANarrowLineIsWidenedByteForCharacterAndTerminated) {
  wchar_t wide[16];
  // Filled with x so that the terminator has to come from toWideLine; a buffer of zeros would hide
  // a missing one.
  wmemset(wide, L'x', 16);
  // Ten characters without the terminator: the single byte FC becomes the one character U+00FC, so
  // bytes and wide characters count the same.
  EXPECT_EQ(toWideLine(wide, "Kr\xFCmmung 3"), 10);
  EXPECT_EQ(std::wstring(wide), L"Kr\u00fcmmung 3");
  EXPECT_EQ(toWideLine(wide, ""), 0);
  EXPECT_EQ(wide[0], L'\0');
}

}  // namespace
}  // namespace lanes
