// TinEditTools against the civil model: the annotation the custom-draw module draws
// when a surface is plotted, the number grid, and the plug-in in pwhost.
#include <filesystem>
#include <fstream>

#include "customdraw/custom_draw.h"
#include "grdx/automation/surface_interfaces.h"
#include "grdx/tests/civil_fixture.h"
#include "pwsdk/editor.h"
#include "pwsdk/db/plot_svg.h"
#include "testing/scratch_folder.h"
#include "tintools/plugin/depth_grid.h"
#include "tintools/plugin/dtm_tools_record.h"
#include "tintools/plugin/selection_helpers.h"
#include "tintools/plugin/triangle_annotation.h"
#include "win/console.h"

namespace {

// Three triangles around the corner (5,5): it is shared by all of them.
constexpr char kThreeTriangles[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
  <Surfaces><Surface name="Drei" desc="drei Dreiecke"><Definition surfType="TIN">
    <Pnts><P id="1">0 0 10</P><P id="2">0 10 11</P><P id="3">10 10 13</P><P id="4">10 0 12</P>
      <P id="5">5 5 -2.5</P></Pnts>
    <Faces><F>1 2 5</F><F>2 3 5</F><F>3 4 5</F></Faces>
  </Definition></Surface></Surfaces>
</LandXML>
)";

struct Drawn {
  std::wstring text;
  double x, y;
  int color;
};

// Gives each test a drawing with one imported surface and a custom-draw client that already has
// the annotation callback registered.
class TinTools : public grdx::testing::CivilDrawing {
 protected:
  // The order matters: the base class provides m_document, the import provides the surface, and
  // the client must be created before a callback can be registered on it.
  void SetUp() override {
    CivilDrawing::SetUp();
    m_folder.write("drei.xml", kThreeTriangles);
    CComPtr<IGrdxSurfaces> surfaces;
    ASSERT_EQ(m_document->get_Surfaces(&surfaces), S_OK);
    ASSERT_EQ(surfaces->ImportLandXML(CComBSTR(Utf8ToWide(m_folder.path("drei.xml").string()).c_str()), &m_surface),
              S_OK);
    // The automation side hands out the id as a 64-bit number, while the drawing, record and grid
    // functions take a PwDbObjectId.
    LONGLONG id = 0;
    m_surface->get_ObjectId(&id);
    m_id.setFromOldId(id);
    customDrawClientCreate(client(), L"DTM_TOOLS_App");
    ASSERT_EQ(tintools::registerDrawCallback(client()), 0);
  }
  // The client goes first. The surface is released by hand because its smart pointer is a member
  // and would otherwise hold on until the fixture is destroyed, after the base class has finished
  // its TearDown.
  void TearDown() override {
    customDrawClientDestroy(client());
    m_surface.Release();
    CivilDrawing::TearDown();
  }
  GrdxCustomDrawClient* client() { return reinterpret_cast<GrdxCustomDrawClient*>(m_client); }

  // The texts the module draws for the surface.
  std::vector<Drawn> plotted() {
    // Draws into a recording context instead of a device and keeps the texts in drawing order.
    // Other primitives are dropped, so an empty result means that no text was drawn, not that
    // nothing was.
    PwDbPlotContext context;
    customdraw::drawSurface(m_id, context);
    std::vector<Drawn> texts;
    for (const auto& p : context.primitives())
      if (p.kind == PwDbPlotContext::Primitive::kText) texts.push_back({p.text, p.points[0].x, p.points[0].y, p.color});
    return texts;
  }
  static std::vector<std::wstring> textsOf(const std::vector<Drawn>& drawn) {
    std::vector<std::wstring> out;
    for (const Drawn& d : drawn) out.push_back(d.text);
    return out;
  }

  velm::testing::ScratchFolder m_folder;
  CComPtr<IGrdxTinSurface> m_surface;
  PwDbObjectId m_id;
  // Raw storage of the client's size and alignment. No constructor runs for it, so it counts as a
  // client only between customDrawClientCreate in SetUp and customDrawClientDestroy in TearDown.
  alignas(GrdxCustomDrawClient) unsigned char m_client[sizeof(GrdxCustomDrawClient)];
};

// The faces 1 2 5, 2 3 5 and 3 4 5 first name their points in the order 1, 2, 5, 3, 4, which gives
// the elevations 10, 11, -2.5, 13 and 12.
TEST_F(TinTools, WithoutARecordEachCornerShowsItsElevationOnce) {
  // The capture has to exist before the surface is drawn, since the message is printed during
  // drawing.
  pwin::TranscriptCapture out;
  const std::vector<Drawn> drawn = plotted();
  // First-appearance order of the triangle list; the shared corner once.
  EXPECT_EQ(textsOf(drawn), (std::vector<std::wstring>{L"10.0000", L"11.0000", L"-2.5000", L"13.0000", L"12.0000"}));
  EXPECT_EQ(out.text(), L"\nDGM-Beschriftung wird neu erstellt");
}

TEST_F(TinTools, TheStoredRecordNumbersCornersAndTrianglesAndColoursByRange) {
  tintools::DtmToolsSettings settings;
  settings.showCornerNumbers = settings.showTriangleNumbers = settings.colouredDepthNumbers = 1;
  // The settings reach the callback through the record on the surface, not as arguments, so they
  // must be written before plotting. Reading them back first separates a storage failure from a
  // drawing failure.
  ASSERT_TRUE(tintools::writeDtmToolsRecord(settings, m_id, tintools::kDtmToolsKey));
  tintools::DtmToolsSettings read;
  EXPECT_EQ(tintools::readDtmToolsRecord(read, m_id, tintools::kDtmToolsKey), 8);
  CComPtr<IGrdxElevationRanges> ranges;
  ASSERT_EQ(m_surface->get_ElevationRanges(&ranges), S_OK);
  CComPtr<IGrdxElevationRange> below, above;
  // The two ranges meet at 0: -2.5 falls in the lower one with colour 1, and 10 to 13 fall in the
  // upper one with colour 3.
  ranges->Add(-10, 0, 1, &below);
  ranges->Add(0, 20, 3, &above);

  const std::vector<Drawn> drawn = plotted();
  // Sorted by x, then y: (0,0) (0,10) (5,5) (10,0) (10,10); number above elevation.
  // (LandXML gives northing first.)
  EXPECT_EQ(textsOf(drawn),
            (std::vector<std::wstring>{L"1", L"10.0000", L"2", L"12.0000", L"3", L"-2.5000", L"4", L"11.0000", L"5",
                                       L"13.0000", L"1", L"2", L"3"}));
  // Number and elevation alternate, so corner n has its elevation at index 2n - 1: the third
  // corner's is at 5. Ten corner texts precede the triangle numbers, which start at index 10.
  EXPECT_EQ(drawn[5].color, 1) << "the shared corner lies in the lower range";
  EXPECT_EQ(drawn[1].color, 3);
  // The first triangle has the corners (0,0), (10,0) and (5,5), so its centroid y is (0 + 0 + 5) /
  // 3.
  EXPECT_DOUBLE_EQ(drawn[10].y, 5.0 / 3.0);  // centroid of the first triangle
}

TEST_F(TinTools, TheWrappersPutTheAnnotationOnAClientAndTakeItOffAgain) {
  // Registered in SetUp: the surface is annotated.
  ASSERT_FALSE(plotted().empty());
  // Compared as a difference, so the test does not depend on what else is registered in the
  // module.
  const int before = customdraw::registeredCallbacks();
  EXPECT_EQ(tintools::unregisterDrawCallbacks(client()), 1);
  EXPECT_EQ(customdraw::registeredCallbacks(), before - 1);
  EXPECT_TRUE(plotted().empty()) << "no callback of the client is called";
  EXPECT_EQ(tintools::unregisterDrawCallbacks(client()), 0) << "nothing left to take off";

  // A client stays usable after its callbacks were taken off: registering once more brings back
  // the same five texts.
  EXPECT_EQ(tintools::registerDrawCallback(client()), 0);
  EXPECT_EQ(textsOf(plotted()), (std::vector<std::wstring>{L"10.0000", L"11.0000", L"-2.5000", L"13.0000", L"12.0000"}));
  EXPECT_EQ(tintools::registerDrawCallback(nullptr), -1) << "no client";
}

TEST_F(TinTools, InvisibleTrianglesDrawNothing) {
  CComPtr<IGrdxSurfaceStyle> style;
  CComPtr<IGrdxTriangleDisplay> display;
  CComPtr<IGrdxDisplayComponent> plan;
  ASSERT_EQ(m_surface->get_Style(&style), S_OK);
  ASSERT_EQ(style->get_TriangleDisplay(&display), S_OK);
  ASSERT_EQ(display->get_PlanDisplay(&plan), S_OK);
  // Only the plan component of the triangle display is switched off. The callback stays
  // registered, so the empty result comes from the visibility and not from a missing callback.
  plan->put_Visible(VARIANT_FALSE);
  EXPECT_TRUE(plotted().empty());
  plan->put_Visible(VARIANT_TRUE);
}

TEST_F(TinTools, TheGridWritesOneBlockOfSignedNumbersAndRefusesAZeroUnit) {
  // The restype tells the receiver which member of the resval union to read, so the type code and
  // the member filled must agree here and in the next lambda.
  auto point = [](double x, double y) {
    resbuf v{};
    v.restype = RTPOINT;
    v.resval.rpoint[0] = x;
    v.resval.rpoint[1] = y;
    return v;
  };
  auto real = [](double value) {
    resbuf v{};
    v.restype = RTREAL;
    v.resval.rreal = value;
    return v;
  };
  // The grid takes its extent, spacing and text offset from system variables, so all four are set
  // before the call.
  resbuf limMin = point(0, 0), limMax = point(20, 11), grid = point(5, 5), offset = real(0.5);
  pwedSetVar(L"LIMMIN", &limMin);
  pwedSetVar(L"LIMMAX", &limMax);
  pwedSetVar(L"GRIDUNIT", &grid);
  pwedSetVar(L"USERR1", &offset);
  ASSERT_TRUE(tintools::writeDepthNumberGrid(m_id, 1));

  PwDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(pwdbOpenObject(model, m_drawing->modelSpaceId(), PwDb::kForRead), Pwdb::eOk);
  // The ids are copied out so that model space can be closed before its entities are opened. The
  // new block reference is the last entity.
  const PwDbObjectIdArray entities = model->entityIds();
  model->close();
  PwDbBlockReference* reference = nullptr;
  ASSERT_EQ(pwdbOpenObject(reference, entities.last(), PwDb::kForRead), Pwdb::eOk);
  PwDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(pwdbOpenObject(block, reference->blockTableRecord(), PwDb::kForRead), Pwdb::eOk);
  // The reference is needed just for the id of its block, so it is closed as soon as the block is
  // open.
  reference->close();
  EXPECT_TRUE(block->isAnonymous());
  std::vector<std::wstring> texts;
  for (PwDbObjectId id : block->entityIds()) {
    PwDbText* text = nullptr;
    ASSERT_EQ(pwdbOpenObject(text, id, PwDb::kForRead), Pwdb::eOk);
    // Checks the first text alone: node x 0 plus the offset 0.5 from USERR1.
    if (texts.empty()) {
      EXPECT_DOUBLE_EQ(text->position().x, 0.5);
    }
    texts.push_back(text->textString().GetString());
    text->close();
  }
  block->close();
  // Nodes x 0, 5, 10, 15 and y 0, 5 (the limit 11 holds two whole units); (0,5) and
  // x 15 lie off the surface. A negative elevation reads as a depth without sign.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"+10.0000", L"+10.5000", L"2.5000", L"+11.0000", L"+12.0000"}));

  // With a unit of zero the call must fail before it touches the drawing, which the unchanged
  // entity count shows.
  resbuf zero = point(0, 0);
  pwedSetVar(L"GRIDUNIT", &zero);
  pwin::TranscriptCapture out;
  EXPECT_FALSE(tintools::writeDepthNumberGrid(m_id, 1));
  ASSERT_EQ(pwdbOpenObject(model, m_drawing->modelSpaceId(), PwDb::kForRead), Pwdb::eOk);
  EXPECT_EQ(model->entityIds().length(), entities.length()) << "nothing inserted";
  model->close();
  // System variables outlast the call, so a usable grid unit is put back.
  resbuf ten = point(10, 10);
  pwedSetVar(L"GRIDUNIT", &ten);
}

TEST(TinToolsHelpers, AChainPrintsOneLinePerItemByItsCode) {
  const double point[3] = {1, 2, 3};
  // The closing 0 ends the variable argument list and is not an item of the chain. The caller owns
  // the chain and releases it after printing.
  resbuf* chain = pwutBuildList(1, L"LINE", 10, point, 40, 2.5, 70, 3, RTSTR, L"text", 0);
  ASSERT_NE(chain, nullptr);
  pwin::TranscriptCapture out;
  tintools::printResbufList(chain);
  pwutRelRb(chain);
  // Strings under a DXF code are quoted, points drop the dot and list three coordinates, and RTSTR
  // is printed by its name instead of its number.
  EXPECT_EQ(out.text(), L"(1 . \"LINE\")\n(10 1.000 2.000 3.000)\n(40 . 2.500)\n(70 . 3)\nRTSTR : text\n");
}

// Runs the plug-in in a separate host process, so loading, unloading, commands and dialogs are
// tested through a script and judged by the transcript and the files saved.
class TinToolsInPwhost : public testing::Test {
 protected:
  // Puts the surface file in the scratch folder and places its import ahead of the script, so each
  // script starts with the three triangles in the drawing.
  velm::testing::HostRun run(const std::string& script) {
    m_folder.write("drei.xml", kThreeTriangles);
    return velm::testing::runPwhost(m_folder, "APPLOAD grdxuiland\nIMPORTLANDXML\ndrei.xml\n" + script,
                                    "--search-path '" + std::string(VELM_SUPPORT) + "' --load TinEditTools");
  }
  velm::testing::ScratchFolder m_folder;
};

TEST_F(TinToolsInPwhost, TheShellLoadsTheCustomDrawModuleAndTakesEverythingAwayAtUnload) {
  // The same two steps, counting commands and plotting, run before and after the unload. The last
  // line asks for the custom-draw module, which must already have gone along with the plug-in.
  const auto r = run("COMMANDS DTM_TOOLS\nPLOT a.svg\nAPPUNLOAD TinEditTools\nCOMMANDS DTM_TOOLS\nPLOT b.svg\n"
                     "APPUNLOAD GrdxCustomDraw138\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("2 command(s) in the group DTM_TOOLS.")) << r.transcript;
  EXPECT_TRUE(r.says("\"GrdxCustomDraw138\" is not loaded.")) << "unloaded with the plug-in\n" << r.transcript;
  EXPECT_TRUE(r.says("0 command(s) in the group DTM_TOOLS.")) << r.transcript;
  // The shared corner's elevation serves as the mark of the annotation, matched together with the
  // brackets of its SVG element.
  EXPECT_NE(m_folder.contents("a.svg").find(">-2.5000<"), std::string::npos);
  EXPECT_EQ(m_folder.contents("b.svg").find(">-2.5000<"), std::string::npos) << "the callback is gone";
}

// The counterpart of the previous test: here the host loaded the module before the plug-in, so it
// must still be there to unload afterwards. It has its own suite name because googletest does not
// allow TEST and TEST_F in one suite.
TEST(TinToolsInPwhostLoaded, ACustomDrawModuleTheHostLoadedStaysLoaded) {
  velm::testing::ScratchFolder folder;
  const auto r = velm::testing::runPwhost(folder, "APPUNLOAD TinEditTools\nAPPUNLOAD GrdxCustomDraw138\n",
                                          "--load GrdxCustomDraw138 --load TinEditTools");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("\"GrdxCustomDraw138.pwx\" unloaded.")) << r.transcript;
}

TEST_F(TinToolsInPwhost, TheSettingsDialogRefusesHeightsOutOfRangeAndStoresOnlyOnOk) {
  // The empty line answers the pick with Enter, which opens the list, and clicking 1 (OK) accepts
  // its first row. The height 2000 is refused with a message, then 2 cancels. The second pass
  // enters a valid 7.5 and ends with OK.
  const auto r = run("DTMTRIANGLEANNOTATION\n\ndlg click 1\ndlg set 103 2000\ndlg click 1\nmsg ok\ndlg click 2\n"
                     "SAVEAS cancelled.dxf\n"
                     "DTMTRIANGLEANNOTATION\n\ndlg click 1\ndlg set 103 7.5\ndlg check 100 1\ndlg click 1\n"
                     "SAVEAS stored.dxf\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("Please enter a number between 0 and 1000.")) << r.transcript;
  EXPECT_EQ(m_folder.contents("cancelled.dxf").find("DTM_TOOLS"), std::string::npos);
  const std::string stored = m_folder.contents("stored.dxf");
  // The search for the height starts at the record's name, so an equal value elsewhere in the file
  // does not count.
  const size_t record = stored.find("DTM_TOOLS");
  ASSERT_NE(record, std::string::npos);
  EXPECT_NE(stored.find(" 40\n7.5", record), std::string::npos) << stored.substr(record, 600);
}

TEST_F(TinToolsInPwhost, ACancelledKeywordPromptWritesNoGrid) {
  // A cancelled pick ends without the list; a cancelled keyword ends without the grid.
  const auto r = run("DTMDEPTH\ncancel\nDTMDEPTH\n\ndlg click 1\ncancel\nDUMP\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  // Two commands but one list: the first command's cancel must end it instead of falling through
  // to the list as Enter does.
  const size_t list = r.transcript.find("Dialog 103");
  ASSERT_NE(list, std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find("Dialog 103", list + 1), std::string::npos) << "the list opens once" << r.transcript;
  // Anonymous blocks have names starting with *U, so their absence from the dump shows that no
  // grid block was made.
  EXPECT_EQ(r.transcript.find("*U"), std::string::npos) << r.transcript;
}

TEST_F(TinToolsInPwhost, TheLispFunctionWritesHeightNumbersAndRefusesOtherArguments) {
  const auto r = run("(DtmDepth (entlast))\n(DtmDepth 5)\nSAVEAS out.dxf\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("First argument should be an entity name.")) << r.transcript;
  const std::string dxf = m_folder.contents("out.dxf");
  // The line breaks on both sides make the match a whole value, so +10.0000 cannot pass for
  // 10.0000.
  EXPECT_NE(dxf.find("\n10.0000\n"), std::string::npos);
  EXPECT_EQ(dxf.find("\n+10.0000\n"), std::string::npos) << "height numbers, not depth numbers";
}

}  // namespace
