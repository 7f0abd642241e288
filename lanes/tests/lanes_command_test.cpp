// GWX_LANES through pwhost: the choice of the alignment, the lane dialog with its
// widening table, the interactive build, and the silent rebuild by the reactors.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "common/plugin/model_space.h"
#include "lanes/plugin/lane_hatch.h"
#include "lanes/plugin/record_access.h"
#include "lanes/tests/lanes_fixture.h"
#include "pwsdk/database.h"

using velm::testing::HostRun;
using velm::testing::runPwhost;

namespace lanes {
namespace {

// Each test prepares road.dxf in a scratch folder and then drives a host process that opens it.
// The host sees the file, not m_drawing, so a test that changes the drawing after SetUp has to
// save it again before calling run.
class LanesCommand : public testing::LanesDrawing {
 protected:
  // makeRoad is virtual and called from here rather than from a constructor, so a derived
  // fixture's alignment is the one that gets saved.
  void SetUp() override {
    LanesDrawing::SetUp();
    m_road = makeRoad();
    const std::wstring file = m_scratch.path("road.dxf").wstring();
    ASSERT_EQ(m_drawing->saveAs(file.c_str()), Pwdb::eOk);
    // The settings are copied beside the drawing because some tests replace the file or read back
    // what the host wrote into it.
    std::filesystem::copy_file(std::string(VELM_SUPPORT) + "/GWX_VELM_Einstellungen.xml",
                               m_scratch.path("GWX_VELM_Einstellungen.xml"));
  }
  // Loads the modules and opens the drawing before the given script. Every call opens road.dxf
  // anew, so a second run in one test finds the lanes of the first only if that script saved them.
  // The scratch folder stands before the support folder in the search path.
  HostRun run(const std::string& script) {
    return runPwhost(m_scratch, "APPLOAD grdxuiland\nOPEN road.dxf\nAPPLOAD GWX_Lanes\n" + script,
                     "--search-path '" + m_scratch.path().string() + "' --search-path '" + std::string(VELM_SUPPORT) +
                         "'");
  }
  // Gives the handle of the alignment the tests work on; a derived fixture overrides it to put
  // another alignment into road.dxf.
  virtual CString makeRoad() { return addRoad(); }
  // The regional settings the host finds.
  void settings(const std::string& text) { m_scratch.write("GWX_VELM_Einstellungen.xml", text); }
  // The first GWX_LANES steps: the site dialog's OK on the road.
  static std::string lanes() { return "GWX_LANES\ndlg select IDC_SITES Ortsumgehung\ndlg click IDOK\n"; }
  // Scripts are UTF-8 text, while the handle is kept as a wide string.
  std::string handle() const { return WideToUtf8(m_road.GetString()); }

  // The handle of the alignment as text. It names the same alignment in this process, in the
  // host's scripts and in a drawing read back from disk.
  CString m_road;
};

// Only the left width is changed, so the list read back must pair the typed 3.75 with the
// untouched default of 3.5 on the right. The focus moves to the right edit after the typing, so
// the left edit has lost it before OK.
TEST_F(LanesCommand, DefaultLanesAreShownStoredAndDrawnWithTheirHatch) {
  const HostRun r = run(lanes() +
                        "dlg set IDC_LEFT_WIDTH 3.75\ndlg focus IDC_RIGHT_WIDTH\n"
                        "dlg check IDC_HATCH 1\ndlg set IDC_HATCH_LAYER Fahrbahn\ndlg click IDOK\n"
                        "(gwx_getlanes \"" + handle() + "\")\nDUMP\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("233 edit \"3.5\"")) << r.transcript;
  EXPECT_TRUE(r.says("-1 \"SPUR_L\" 3.75 1\n1 \"SPUR_R\" 3.5 1\n")) << r.transcript;
  EXPECT_TRUE(r.says("  xdata \"GWX_LANE_HATCH\"")) << r.transcript;
  EXPECT_TRUE(r.says("GWX_HALIGNMENT_NOTIFIER1")) << r.transcript;
  EXPECT_FALSE(r.says("Message box")) << r.transcript;
}

// The 0 expected after the echoed call is the number of lanes, with no lane line before it. The
// quote that closes "GWX_LANE" in the last check keeps the longer name GWX_LANE_HATCH from
// matching.
TEST_F(LanesCommand, CancelStoresAndDrawsNothing) {
  const HostRun r = run(lanes() + "dlg click IDCANCEL\n(gwx_getlanes \"" + handle() + "\")\nDUMP\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("(gwx_getlanes \"" + handle() + "\")\n0\n")) << r.transcript;
  EXPECT_FALSE(r.says("xdata \"GWX_LANE\"")) << r.transcript;
}

// The lanes are built with their default widths of 3.5 m and the alignment is then moved. The dump
// comes after the move, so the coordinates it shows are those of the rebuilt edges.
TEST_F(LanesCommand, MovingTheAlignmentRedrawsItsLanesSilently) {
  const HostRun r = run(lanes() + "dlg click IDOK\nMOVEALIGNMENT\nAchse 1\n0,100\nDUMP\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  // The left edge starts 3.5 m left of the moved start (0, 100).
  EXPECT_TRUE(r.says(" 103.5)\n")) << r.transcript;
  // The right edge lies 3.5 m on the other side: 100 - 3.5 = 96.5.
  EXPECT_TRUE(r.says(" 96.5)\n")) << r.transcript;
  // The search for a dialog starts at the move, because the build before it rightly shows two of
  // them.
  const size_t moved = r.transcript.find("MOVEALIGNMENT");
  EXPECT_EQ(r.transcript.find("Dialog", moved), std::string::npos) << "the rebuild shows nothing";
}

// The cell is clicked after its row, and the new station goes into edit control 500. The typed
// 5000 lies beyond the next row and must be pulled back. Selecting all rows and copying them are
// two menu commands, each with its own right click, and the clipboard then shows the corrected
// station.
TEST_F(LanesCommand, TheTableEditsAStationInOrderAndCopiesTheSelectedRows) {
  const HostRun r = run(lanes() +
                        "dlg click IDC_TABLE #1\ndlg click IDC_TABLE #1 0\ndlg type 500 5000\ndlg key 500 Return\n"
                        "dlg rclick IDC_TABLE #1\nmenu 32801\n"
                        "dlg rclick IDC_TABLE #1\nmenu 32802\nclipboard\ndlg click IDCANCEL\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  // A station beyond the next row's goes back 0.01 m before it.
  EXPECT_TRUE(r.says("Menu: 32801 \"Alle auswählen\" | 32802 \"Kopieren\" | 32803 \"Auswahl aufheben\"")) << r.transcript;
  EXPECT_TRUE(r.says("Station         \t              Herkunft \t")) << r.transcript;
  // The copied row carries the corrected station, not the typed 5000: 167.229 is 0.01 m short of a
  // next row at 167.239.
  EXPECT_TRUE(r.says("\\n167.229000      \t")) << r.transcript;
}

// The widening is edited to 0.5 and the box cleared before OK, so the points have to be stored
// although they are not drawn. The second run checks the box again to bring the table back.
TEST_F(LanesCommand, UncheckingDrawWideningsAfterAnEditKeepsTheEditedPoints) {
  const HostRun r = run(lanes() +
                        "dlg click IDC_TABLE #1\ndlg click IDC_TABLE #1 2\ndlg set 500 0.5\ndlg key 500 Return\n"
                        "dlg check IDC_DRAW_WIDENINGS 0\ndlg click IDOK\n"
                        "GWX_LANES\ndlg select IDC_SITES Ortsumgehung\ndlg click IDOK\n"
                        "dlg check IDC_DRAW_WIDENINGS 1\ndlg click IDCANCEL\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  // The first run shows 0.500 too, right after the edit. Searching from the last GWX_LANES makes
  // sure the value comes from what was stored.
  const size_t second = r.transcript.rfind("Command: GWX_LANES");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(r.transcript.find("0.500", second), std::string::npos) << r.transcript.substr(second);
}

// The character < is not allowed in a layer name. After the box is answered, the script's IDCANCEL
// still needs a dialog to click, which is there only if OK did not close it.
TEST_F(LanesCommand, AnInvalidLayerNameKeepsTheDialogOpen) {
  const HostRun r = run(lanes() + "dlg set IDC_LANE_LAYER a<b\ndlg click IDOK\nmsg ok\ndlg click IDCANCEL\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("Message box (error): Ungültiger Layername.")) << r.transcript;
}

// The dialog opens with the second vehicle alone checked. The script tries to go below one and
// above two, and then selects the other guideline, whose captions the last checks read together
// with the states of the boxes.
TEST_F(LanesCommand, VehicleBoxesKeepOneOrTwoVehiclesAndTheGuidelineSwitchesTheirCaptions) {
  const HostRun r = run(lanes() +
                        "dlg check IDC_VEHICLE2 0\n"     // the only one: checked again
                        "dlg check IDC_VEHICLE1 1\n"     // two now
                        "dlg check IDC_VEHICLE3 1\n"     // a third is refused
                        "dlg select IDC_GUIDELINE #1\n"
                        "dlg click IDCANCEL\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  // Unchecking the only box and checking a third change nothing that shows.
  EXPECT_TRUE(r.says("> dlg check IDC_VEHICLE2 0\nFahrstreifen")) << r.transcript;
  EXPECT_TRUE(r.says("> dlg check IDC_VEHICLE3 1\nFahrstreifen")) << r.transcript;
  // Boxes 1 and 2 stay checked and box 3 stays clear, which shows that the refused third check was
  // undone and that changing the guideline kept the choice.
  EXPECT_TRUE(r.says("240 check \"Sz / Bus\" = 1\n  241 check \"Bus / Bus (neu)\" = 0")) << r.transcript;
  EXPECT_TRUE(r.says("239 check \"Sz / Sz\" = 1")) << r.transcript;
}

// Clearing IDC_KEEP after an edit by hand asks whether to compute the table again. The answer no
// has to leave the edited row in place and the box checked, and OK then stores both for the second
// run.
TEST_F(LanesCommand, DecliningTheRecomputationKeepsTheEditedTableAndItsPoints) {
  const HostRun r = run(lanes() +
                        "dlg check IDC_KEEP 1\n"
                        "dlg click IDC_TABLE #1\ndlg click IDC_TABLE #1 2\ndlg set 500 0.25\ndlg key 500 Return\n"
                        "dlg check IDC_KEEP 0\nmsg no\ndlg click IDOK\n"
                        "GWX_LANES\ndlg select IDC_SITES Ortsumgehung\ndlg click IDOK\ndlg click IDCANCEL\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("Message box (question): Die Tabelle wurde von Hand geändert.")) << r.transcript;
  // The second run shows the stored points, kept.
  const size_t second = r.transcript.rfind("Command: GWX_LANES");
  // Both checks search from the second command, because the first run shows the checked box and
  // the edited value as well.
  EXPECT_NE(r.transcript.find("238 check \"Diese Werte beibehalten\" = 1", second), std::string::npos)
      << r.transcript.substr(second);
  EXPECT_NE(r.transcript.find("| 0.250 |", second), std::string::npos) << r.transcript.substr(second);
}

// The alignment starts at station 1000 instead of 0. The picked point (50, 5) lies 50 m along it
// and 5 m to the side, so the new row must read 1000 + 50 = 1+050.000; a distance from the start
// alone would read 0+050.000.
TEST_F(LanesCommand, APickedStationIsTheAlignmentsStationWhereverItStarts) {
  ASSERT_GT(zarn_gwx_getGrdxObject(nullptr, nullptr), 0);
  // The station can be set only while the connection is held. The drawing is saved afterwards,
  // since the host reads the file.
  alignmentFromHandle(m_road)->put_StartingStation(1000);
  zarn_gwx_releaseGrdxObject();
  ASSERT_EQ(m_drawing->saveAs(m_scratch.path("road.dxf").wstring().c_str()), Pwdb::eOk);
  const HostRun r = run(lanes() + "dlg click IDC_PICK_STATION\ndrag 40,10\n50,5\ndlg click IDCANCEL\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("#1 1+050.000 | [0] | NULL |  | NULL\n")) << r.transcript;
  EXPECT_TRUE(r.says("*#0 1+000.000")) << r.transcript;
}

// The script draws a line first to have something that is not an alignment. Picking it raises the
// error box, and once that is answered the command still takes a second pick, this time the
// alignment by its handle.
TEST_F(LanesCommand, PickingInTheDrawingPreselectsTheAlignmentAndRefusesOtherObjects) {
  const HostRun r = run("LINE\n0,-50\n10,-50\n\n" + std::string("GWX_LANES\ndlg click IDC_PICK\n") +
                        "pick 0,-50\nmsg ok\npick " + handle() + "\ndlg click IDCANCEL\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("Message box (error): Das gewählte Objekt ist keine Achse.")) << r.transcript;
  EXPECT_TRUE(r.says("Achse wählen:")) << r.transcript;
}

// The setter and the getter take either a handle or a name. The script writes by name and reads by
// handle, then tries a handle that belongs to a line, a name nobody has and an entry with two
// fields missing.
TEST_F(LanesCommand, ScriptsNameTheAlignmentByHandleOrNameAndAreToldWhatIsWrong) {
  // A line beside the road, and a second alignment of the road's name in another site.
  PwDbObjectId lineId;
  auto line = std::make_unique<PwDbLine>(PwGePoint3d(0, -50, 0), PwGePoint3d(10, -50, 0));
  std::unique_ptr<PwDbEntity> entity = std::move(line);
  ASSERT_TRUE(appendToModelSpace(lineId, entity));
  const std::string lineHandle = WideToUtf8(handleText(lineId).GetString());
  // Saved again because the line was added after SetUp had written road.dxf.
  ASSERT_EQ(m_drawing->saveAs(m_scratch.path("road.dxf").wstring().c_str()), Pwdb::eOk);
  const HostRun r = run("(gwx_setlanes \"Achse 1\" \"-1 L1 3.25 1;1 R1 3.5 0\")\n(gwx_getlanes \"" + handle() +
                        "\")\n(gwx_getlanes \"" + lineHandle + "\")\n(gwx_setlanes \"Nirgendwo\" \"-1 L1 3 1\")\n"
                        "(gwx_setlanes \"Achse 1\" \"-1 L1 3.0 1;1 R1\")\n(gwx_getlanes \"Achse 1\")\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  // By name, read back by handle, and the other way round.
  EXPECT_TRUE(r.says("\"-1 L1 3.25 1;1 R1 3.5 0\")\n2\n")) << r.transcript;
  // One line for each lane as number, quoted label, width and driving flag, then the number of
  // lanes.
  EXPECT_TRUE(r.says("(gwx_getlanes \"" + handle() + "\")\n-1 \"L1\" 3.25 1\n1 \"R1\" 3.5 0\n2\n")) << r.transcript;
  EXPECT_TRUE(r.says("; error: gwx_getlanes: \"" + lineHandle + "\" is neither the handle nor the name of an alignment"))
      << r.transcript;
  EXPECT_TRUE(r.says("; error: gwx_setlanes: \"Nirgendwo\" is neither the handle nor the name of an alignment"))
      << r.transcript;
  // A malformed entry is named and nothing of the call is stored.
  EXPECT_TRUE(r.says("; error: gwx_setlanes: lane 2 \"1 R1\" is not NUMBER LABEL WIDTH DRIVING")) << r.transcript;
  // The first entry of the refused call was well formed and had the width 3.0. Reading 3.25 here
  // shows that it was not stored ahead of the faulty second one.
  EXPECT_TRUE(r.says("(gwx_getlanes \"Achse 1\")\n-1 \"L1\" 3.25 1\n1 \"R1\" 3.5 0\n2\n")) << r.transcript;
}

// A second site gets an alignment that is also called "Achse 1". The name then fits two alignments
// and is refused with their number, while the handle goes on working.
TEST_F(LanesCommand, ANameTwoAlignmentsShareIsRefused) {
  IGrdxDatabase* database = nullptr;
  ASSERT_GT(zarn_gwx_getGrdxObject(nullptr, &database), 0);
  CComPtr<IGrdxSites> sites;
  CComPtr<IGrdxSite> second;
  ASSERT_EQ(database->get_Sites(&sites), S_OK);
  ASSERT_EQ(sites->Add(CComBSTR(L"Zweites Gebiet"), &second), S_OK);
  CComPtr<IGrdxAlignments> alignments;
  CComPtr<IGrdxAlignment> namesake;
  ASSERT_EQ(second->get_Alignments(&alignments), S_OK);
  ASSERT_EQ(alignments->Add(CComBSTR(L"Achse 1"), nullptr, nullptr, nullptr, &namesake), S_OK);
  // The collections and objects are let go by hand, innermost first, because the smart pointers
  // would otherwise hold them past zarn_gwx_releaseGrdxObject and the save.
  namesake.Release();
  alignments.Release();
  second.Release();
  sites.Release();
  zarn_gwx_releaseGrdxObject();
  ASSERT_EQ(m_drawing->saveAs(m_scratch.path("road.dxf").wstring().c_str()), Pwdb::eOk);
  const HostRun r = run("(gwx_getlanes \"Achse 1\")\n(gwx_setlanes \"" + handle() + "\" \"1 R1 3.5 1\")\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("; error: gwx_getlanes: 2 alignments are named \"Achse 1\"; give the handle of one")) << r.transcript;
  EXPECT_TRUE(r.says("\"1 R1 3.5 1\")\n1\n")) << "the handle still names one";
}

// Opens the four dialogs in turn: sites, lanes, the standard's picture and the product box.
// Control numbers such as 216 occur in more than one of them, so each search starts at the heading
// of its own dialog, and each heading is looked for after the one before.
TEST_F(LanesCommand, TheDialogsShowTheirPicturesAndTheCountrysStandard) {
  const HostRun r = run("GWX_LANES\ndlg select IDC_SITES Ortsumgehung\ndlg click IDOK\ndlg click 220\ndlg click IDOK\n"
                        "dlg click IDCANCEL\nGWX_EXTENSIONVER\ndlg click IDOK\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  const std::string& t = r.transcript;
  // The site dialog: its pick button and the site and alignment labels.
  const size_t site = t.find("Dialog 236");
  ASSERT_NE(site, std::string::npos) << t;
  for (const char* shown : {"224 button \"B1\" [picture 16x16]", "222 picture 16x16", "221 picture 16x16"})
    EXPECT_NE(t.find(shown, site), std::string::npos) << shown;
  // The lane dialog: site, alignment, the two styles and both layers.
  const size_t lanes = t.find("Dialog 214");
  ASSERT_NE(lanes, std::string::npos) << t;
  for (const char* shown : {"285 picture 16x16", "286 picture 16x16", "287 picture 16x16", "288 picture 16x16",
                            "289 picture 16x16", "292 picture 16x16"})
    EXPECT_NE(t.find(shown, lanes), std::string::npos) << shown;
  // "View standard": the German picture, 448 x 400.
  const size_t standard = t.find("Dialog 230", lanes);
  ASSERT_NE(standard, std::string::npos) << t;
  EXPECT_NE(t.find("216 picture 448x400", standard), std::string::npos) << t.substr(standard, 400);
  // The product box.
  const size_t product = t.find("Dialog 260", standard);
  ASSERT_NE(product, std::string::npos) << t;
  EXPECT_NE(t.find("216 picture 597x390", product), std::string::npos) << t.substr(product, 400);
}

// GWX_LANESTEST runs first on the picked alignment; the lane dialog opened afterwards must show
// the speed 100.0 in its edit 273.
TEST_F(LanesCommand, TheLanesTestCommandGivesTheAlignmentItsDesignSpeed) {
  const HostRun r = run("GWX_LANESTEST\npick " + handle() + "\n" + lanes() + "dlg click IDCANCEL\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("273 edit \"100.0\"")) << r.transcript;
}

// The record holds one lane, number 2 on the right. The dialog adds the default left lane, and OK
// stores what it shows: -1 SPUR_L with 3.5, and R2 with its label and width but renumbered from 2
// to 1.
TEST_F(LanesCommand, ASingleStoredRightLaneIsStoredWithTheDefaultLeftLaneItIsShownWith) {
  const HostRun r = run("(gwx_setlanes \"" + handle() + "\" \"2 R2 3.0 1\")\n" + lanes() + "dlg click IDOK\n" +
                        "(gwx_getlanes \"" + handle() + "\")\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("-1 \"SPUR_L\" 3.5 1\n1 \"R2\" 3 1\n")) << r.transcript;
}

// Left lanes are listed from the outside in, -2 before -1, both in the table's columns and in the
// stored list. Changing the right width to 3.25 may touch lane 1 alone; the labels and the two
// left widths have to come back as they were.
TEST_F(LanesCommand, TwoLeftLanesKeepTheirOrderWhenTheRightWidthChanges) {
  const HostRun r = run("(gwx_setlanes \"" + handle() + "\" \"-2 L2 3.0 1;-1 L1 3.5 1;1 R1 3.5 1\")\n" + lanes() +
                        "dlg set IDC_RIGHT_WIDTH 3.25\ndlg focus IDC_LEFT_WIDTH\ndlg click IDOK\n" +
                        "(gwx_getlanes \"" + handle() + "\")\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  // The two left lanes head their columns with their labels, while the single right lane is headed
  // "Rechts".
  EXPECT_TRUE(r.says("[Station | Herkunft | L2 | L1 | Achse | Rechts]")) << r.transcript;
  EXPECT_TRUE(r.says("-2 \"L2\" 3 1\n-1 \"L1\" 3.5 1\n1 \"R1\" 3.25 1\n")) << r.transcript;
}

// A lane alignment is named from the base name and the lane label, so the base A1 gives "A1 -
// SPUR_L", which is made here beforehand. The refusal leaves the dialog open, and the base A2 then
// goes through for both lanes.
TEST_F(LanesCommand, LaneAlignmentsMayNotTakeANameInUse) {
  ASSERT_GT(zarn_gwx_getGrdxObject(nullptr, nullptr), 0);
  // Made in the road's own site and saved below, so that the host finds the name taken when OK is
  // clicked.
  ASSERT_EQ(zarn_gwx_createAlignment(L"Ortsumgehung", L"A1 - SPUR_L", 0.0, nullptr, nullptr, nullptr), 1);
  zarn_gwx_releaseGrdxObject();
  ASSERT_EQ(m_drawing->saveAs(m_scratch.path("road.dxf").wstring().c_str()), Pwdb::eOk);
  const HostRun r = run(lanes() + "dlg check IDC_AS_ALIGNMENTS 1\ndlg set IDC_BASE_NAME A1\ndlg click IDOK\nmsg ok\n" +
                        "dlg set IDC_BASE_NAME A2\ndlg click IDOK\nDUMP\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("Message box (error): Eine Achse dieses Namens gibt es schon.")) << r.transcript;
  EXPECT_TRUE(r.says("name \"A2 - SPUR_L\"")) << r.transcript;
  EXPECT_TRUE(r.says("name \"A2 - SPUR_R\"")) << r.transcript;
}

// The settings file is read after the host has ended, so the 5 has to be on disk and not merely in
// the host's memory.
TEST_F(LanesCommand, AChangedHatchColourIsKeptInTheRegionalSettings) {
  const HostRun r = run(lanes() + "dlg check IDC_HATCH 1\ndlg click IDC_SWATCH\ncolor 5\ndlg click IDOK\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_NE(m_scratch.contents("GWX_VELM_Einstellungen.xml").find("<RoadwayColor>5</RoadwayColor>"), std::string::npos)
      << r.transcript;
}

// G and R are pressed, R is let go and pressed again, and W comes last. The credits are expected
// once all three are down together; the released R must count again after its second press.
TEST_F(LanesCommand, TheProductBoxShowsTheCreditsOnlyWhileTheChordIsHeld) {
  const HostRun r = run("GWX_EXTENSIONVER\ndlg keydown IDOK G\ndlg keydown IDOK R\ndlg keyup IDOK R\n"
                        "dlg keydown IDOK R\ndlg keydown IDOK W\ndlg click IDOK\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("233 edit \"3.11.1.1\"")) << r.transcript;
  EXPECT_TRUE(r.says("221 label \"Die Menschen hinter dem Produkt:")) << r.transcript;
}

// With the lanes built as alignments, a move has to change the existing lane alignment in place.
// Its start goes to y = 100 + 3.5 = 103.5 and its name stays as it was.
TEST_F(LanesCommand, LaneAlignmentsAreReshapedWhenTheAlignmentMoves) {
  const HostRun r = run(lanes() + "dlg check IDC_AS_ALIGNMENTS 1\ndlg click IDOK\nMOVEALIGNMENT\nAchse 1\n0,100\nDUMP\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  // The dump is searched from the lane alignment's name onward, so that coordinates printed ahead
  // of it cannot satisfy the check.
  const size_t lane = r.transcript.find("name \"Achse 1 - SPUR_L\"");
  ASSERT_NE(lane, std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find(",103.5 direction 0 length", lane), std::string::npos) << r.transcript.substr(lane, 800);
  // A lane alignment made anew would meet the old one's name and could show up with a number
  // behind it.
  EXPECT_EQ(r.transcript.find("name \"Achse 1 - SPUR_L (2)\""), std::string::npos) << "reshaped, not made again";
}

// The first pass builds the lanes with a hatch so that there is something to remove. The second
// disables them, after which the record must count 0 lanes and the dump must show neither edges
// nor hatch.
TEST_F(LanesCommand, DisablingTheLanesRemovesThemFromTheDrawingAndTheRecord) {
  const HostRun r = run(lanes() + "dlg check IDC_HATCH 1\ndlg click IDOK\n" + lanes() +
                        "dlg check IDC_DISABLE_LANES 1\ndlg click IDOK\n(gwx_getlanes \"" + handle() + "\")\nDUMP\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("(gwx_getlanes \"" + handle() + "\")\n0\n")) << r.transcript;
  EXPECT_FALSE(r.says("  xdata \"GWX_LANE\"")) << r.transcript;
  EXPECT_FALSE(r.says("  xdata \"GWX_LANE_HATCH\"")) << r.transcript;
}

// Clearing IDC_COMPUTE opens the length for typing and leaves the computed 91.0 standing until
// 12.5 replaces it. The second dialog, opened in the same host, must show both the typed length
// and the cleared box.
TEST_F(LanesCommand, ATypedHalfTransitionLengthIsUsedAndStored) {
  const HostRun r = run(lanes() +
                        "dlg check IDC_COMPUTE 0\ndlg set IDC_TRANSITION 12.5\ndlg focus IDC_LEFT_WIDTH\ndlg click IDOK\n" +
                        lanes() + "dlg click IDCANCEL\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  const size_t first = r.transcript.find("> dlg check IDC_COMPUTE 0");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(r.transcript.find("232 edit \"91.0\"\n", first), std::string::npos) << "enabled, keeping its text";
  // The second run reads the stored length back.
  const size_t second = r.transcript.rfind("Command: GWX_LANES");
  // The computed length shows one decimal and the stored one six, so this text cannot be confused
  // with a value computed afresh.
  EXPECT_NE(r.transcript.find("232 edit \"12.500000\"", second), std::string::npos) << r.transcript.substr(second);
  EXPECT_NE(r.transcript.find("236 check \"Berechnen", second), std::string::npos);
  EXPECT_NE(r.transcript.find("Fahrbahnbreite)\" = 0", second), std::string::npos) << r.transcript.substr(second);
}

// "Kurve" in the site "Ortsumgehung": 100 m east from (0, 0), a left-hand arc of
// R = 300 m through 90 degrees (471.24 m) about (100, 300), then 100 m north.
class LanesOnACurve : public LanesCommand {
 protected:
  static constexpr double kRadius = 300;  // m

  // The two lines meet at (400, 0) at a right angle. An arc of 300 m fitted between them touches
  // each one 300 * tan(45 degrees) = 300 m from that corner, at (100, 0) and (400, 300), which
  // leaves 100 m of either line.
  CString makeRoad() override {
    return addAlignment(L"Kurve", [](IGrdxAlignmentEntities* entities) {
      CComPtr<IGrdxAlignmentEntity> east, north;
      entities->AddFixedLine(testing::planPoint(0, 0), testing::planPoint(400, 0), &east);
      entities->AddFixedLine(testing::planPoint(400, 0), testing::planPoint(400, 400), &north);
      // The free curve is attached to its neighbours by their ids, so both lines have to exist
      // before it is added.
      LONG a = 0, b = 0;
      east->get_Id(&a);
      north->get_Id(&b);
      EXPECT_EQ(entities->AddFreeCurve(a, b, kGrdxCurveByRadius, kRadius, VARIANT_FALSE, kGrdxArcCircular, nullptr),
                S_OK);
    });
  }

  // The widest offset of the inner (left) lane edge from the arc about the centre, in
  // a drawing the host saved: inside the arc's full widening, lane width plus widening.
  double innerEdgeOffset(const std::string& file, double cx, double cy) {
    // Created without default contents, because readDxfFile fills it from the saved file.
    PwDbDatabase saved(false);
    EXPECT_EQ(saved.readDxfFile(m_scratch.path(file).wstring().c_str()), Pwdb::eOk) << file;
    // The saved drawing becomes the working database for the search and the opening of its
    // entities. The former one is put back before the function returns, since saved is destroyed
    // there.
    PwDbDatabase* working = pwdbHostApplicationServices()->workingDatabase();
    pwdbHostApplicationServices()->setWorkingDatabase(&saved);
    double widest = 0;
    for (const MarkedEntity& e : findMarkedEntities(kLaneApp, m_road)) {
      PwDbPolyline* edge = nullptr;
      // The lane is compared first, so the edges of other lanes are never opened and the continue
      // leaves nothing to close.
      if (e.lane != -1 || pwdbOpenObject(edge, e.id, PwDb::kForRead) != Pwdb::eOk) continue;
      for (unsigned int i = 0; i < edge->numVerts(); ++i) {
        PwGePoint2d p;
        edge->getPointAt(i, p);
        // Only vertices of the quarter the arc turns through.
        if (p.x < cx || p.y > cy) continue;
        // The left edge runs inside the arc, nearer to the centre. A vertex 295.6 m from it gives
        // 300 - 295.6 = 4.4 m, and the largest value is the one at full widening.
        widest = std::max(widest, kRadius - std::hypot(p.x - cx, p.y - cy));
      }
      edge->close();
    }
    pwdbHostApplicationServices()->setWorkingDatabase(working);
    return widest;
  }
};

// One script saves the drawing after the dialog's build and again after the move has made the
// reactors rebuild it. Both files are measured against the same expected offset, 4.4 m for the
// Russian case and 3.8 m for the Polish one.
TEST_F(LanesOnACurve, TheDialogDrawsTheWideningTheReactorsRebuildDraws) {
  // The widening of the arc under a standard whose rule takes the road class or a
  // table: the lane dialog's points must be the ones the silent rebuild makes again,
  // or the inner edge jumps at the next change of the alignment.
  struct Case {
    const char* standard;
    const wchar_t* roadCategory;  // stored category, the Polish road class; empty: none
    double inner;                  // m: 3.5 m lane and the full widening
  } cases[] = {
      // The Russian table of support/: vehicle mask 8 reads "Medosna15-18", 0.9 m at 300.
      {"RU", L"", 3.5 + 0.9},
      // Poland, class 7 stored: the vehicles alone go to the rule, 40 m x 2 lanes / 300 m
      // = 0.267 m, rounded up to 0.3 m.
      {"POL", L"7", 3.5 + 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    // The category is written into the shared drawing and stays there. The case without one comes
    // first, so it runs before any category is stored.
    if (*c.roadCategory) {
      ASSERT_TRUE(writeRecordText(alignmentDictionary(m_road), L"ROAD_CATEGORY", c.roadCategory));
      ASSERT_EQ(m_drawing->saveAs(m_scratch.path("road.dxf").wstring().c_str()), Pwdb::eOk);
    }
    settings("<GWX_VELM>\n  <Standard>" + std::string(c.standard) + "</Standard>\n</GWX_VELM>\n");
    // Both results go to files of their own, so road.dxf is unchanged when the next case opens it.
    const HostRun r = run(lanes() + "dlg click IDOK\nSAVEAS built.dxf\nMOVEALIGNMENT\nKurve\n0,100\nSAVEAS moved.dxf\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_NEAR(innerEdgeOffset("built.dxf", 100, 300), c.inner, 0.001) << "drawn from the dialog's points";
    // The move shifts everything by 100 m in y, and the centre of the arc with it, from (100, 300)
    // to (100, 400).
    EXPECT_NEAR(innerEdgeOffset("moved.dxf", 100, 400), c.inner, 0.001) << "drawn again by the reactor";
  }
}

// Three runs share one drawing: the first changes the colour, the other two only click OK. The
// settings file is compared as a whole in the last two, so even rewriting it with the same values
// in another layout would fail.
TEST_F(LanesCommand, TheHatchColourIsStoredOnlyWhenTheUserChangesIt) {
  // A first build hatches in colour 3 and keeps 3 as the setting.
  settings("<GWX_VELM>\n  <Standard>DEU</Standard>\n  <RoadwayColor>9</RoadwayColor>\n</GWX_VELM>\n");
  // The closing SAVE writes the hatch into road.dxf, which the next run opens again. The setting
  // starts at 9, so the 3 found afterwards can only come from the swatch.
  ASSERT_EQ(run(lanes() + "dlg check IDC_HATCH 1\ndlg click IDC_SWATCH\ncolor 3\ndlg click IDOK\nSAVE\n").status, 0);
  EXPECT_NE(m_scratch.contents("GWX_VELM_Einstellungen.xml").find("<RoadwayColor>3</RoadwayColor>"), std::string::npos);
  // Another drawing chose 5 since; this drawing's hatch stays 3, the setting 5.
  const std::string chosenElsewhere = "<GWX_VELM>\n  <Standard>DEU</Standard>\n  <RoadwayColor>5</RoadwayColor>\n</GWX_VELM>\n";
  settings(chosenElsewhere);
  const HostRun r = run(lanes() + "dlg click IDOK\nDUMP\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("  xdata \"GWX_LANE_HATCH\"")) << r.transcript;
  EXPECT_EQ(m_scratch.contents("GWX_VELM_Einstellungen.xml"), chosenElsewhere) << "not even rewritten";
  // A file without the setting is left as it is.
  const std::string without = "<GWX_VELM>\n  <Standard>DEU</Standard>\n</GWX_VELM>\n";
  settings(without);
  // The drawing still has its hatch from the first run, so this OK builds a hatch with no colour
  // setting to go by, and must not add one to the file.
  ASSERT_EQ(run(lanes() + "dlg click IDOK\n").status, 0);
  EXPECT_EQ(m_scratch.contents("GWX_VELM_Einstellungen.xml"), without);
}

}  // namespace
}  // namespace lanes
