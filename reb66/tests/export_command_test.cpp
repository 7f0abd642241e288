// GWX_REB066EXPORT through its dialogs, driven by the lines a script gives.
#include <gtest/gtest.h>

#include "common/plugin/land_connection.h"
#include "reb66/core/da66_file.h"
#include "reb66/plugin/civil_objects.h"
#include "reb66/commands/shell.h"
#include "reb66/tests/reb66_fixture.h"
#include "reb66/tests/section_check.h"

using namespace reb66;
using reb66::testing::Reb66Drawing;

namespace {

// Runs the export command on scripted dialog answers and judges it by the transcript and by the
// file it leaves. SetUp builds the road drawing, a test may add alignments or sample lines, and
// run() hands over the answers before it starts the command, so a script must list them in the
// order in which the dialogs and message boxes appear. Control numbers belong to a dialog: 101 is
// the file name in the main dialog but the code in the dialog for a chosen surface. read() loads
// the written file through the DA066 reader.
class ExportCommand : public Reb66Drawing {
 protected:
  void SetUp() override {
    Reb66Drawing::SetUp();
    buildRoad(true);
  }
  // Runs the command on the dialog lines; the file is named in edit 101 first.
  void run(const std::wstring& lines, const std::string& file = "strasse.066") {
    // With an empty file name the edit is not touched, which is how a test leaves the file out.
    answers((file.empty() ? L"" : L"dlg set 101 " + wpath(file) + L"\n") + lines);
    CmdReb066Export();
  }
  // A missing file and a bad line both fail the expectation, but the set is still returned,
  // possibly empty. Callers check the number of sections before they index.
  tda66set read(const std::string& file) {
    tda66set set;
    EXPECT_GT(ReadDa66File(CString(wpath(file).c_str()), set), 0) << file;
    return set;
  }
  // Includes the line break, so the text must match to the end of the box and not just its
  // beginning.
  std::wstring message(int number) const { return L"Message box (error): " + text(number) + L"\n"; }
  // The alignment "Zufahrt" of no site, without sample lines; its handle.
  std::wstring addSitelessAlignment() {
    // An ASSERT inside the lambda leaves only the lambda. The handle then stays empty.
    std::wstring handle;
    build([&](IGrdxDocument* document, IGrdxDatabase*) {
      CComPtr<IGrdxAlignments> siteless;
      CComPtr<IGrdxAlignment> a;
      document->get_AlignmentsSiteless(&siteless);
      ASSERT_EQ(siteless->Add(CComBSTR(L"Zufahrt"), nullptr, nullptr, nullptr, &a), S_OK);
      CComPtr<IGrdxAlignmentEntities> entities;
      a->get_Entities(&entities);
      entities->AddFixedLine(reb66::testing::planPoint(0, 50), reb66::testing::planPoint(50, 50), nullptr);
      LONGLONG id = 0;
      a->get_ObjectId(&id);
      // The automation interface gives a numeric object id, while a pick line in a script takes
      // the handle as text.
      handle = PwDbObjectId().setFromOldId(id).handle().text();
    });
    return handle;
  }
};

// Confirming the code dialog unchanged accepts the proposed code: Planum gets 1 and Gelaende 2.
// They are chosen in the opposite order to the drawing's, so a test can tell which order the file
// follows.
const std::wstring kChooseBoth =
    L"dlg select 111 Planum\ndlg click 100\ndlg click IDOK\n"
    L"dlg select 111 Gelaende\ndlg click 100\ndlg click IDOK\n";

}  // namespace

// Ten sample lines with two surfaces give 20 surface lines, and 40 records are two per line on
// average. The message counts records only, without the extra one in the writer's status.
TEST_F(ExportCommand, WritesASectionPerSampleLineAndTheSurfacesAtTheirElevations) {
  run(kChooseBoth + L"dlg click IDOK\n");
  EXPECT_TRUE(says(L"DA066-Datei " + wpath("strasse.066") + L" geschrieben: 40 S\u00e4tze.")) << transcript();
  // The kink at station 100 is a warning only: its section is written.
  EXPECT_TRUE(says(L"\nWarnung: Probelinie QP 100 liegt an einem Richtungswechsel der Achse.")) << transcript();
  const tda66set set = read("strasse.066");
  ASSERT_EQ(set.sections.size(), 10u);
  for (size_t i = 0; i < set.sections.size(); ++i) {
    SCOPED_TRACE(i);
    const tprof& section = *set.sections[i];
    EXPECT_DOUBLE_EQ(section.station, 20.0 * static_cast<double>(i));
    // Surfaces in the drawing's order, whatever the chosen list's order: Gelaende (2),
    // then Planum (1); each from 15 m left to 15 m right.
    ASSERT_EQ(section.surfaces.size(), 2u);
    EXPECT_EQ(section.surfaces[0]->code, 2);
    EXPECT_EQ(section.surfaces[1]->code, 1);
    for (const auto& line : section.surfaces) {
      EXPECT_DOUBLE_EQ(line->offsets.front(), -15.0);
      EXPECT_DOUBLE_EQ(line->offsets.back(), 15.0);
      EXPECT_TRUE(std::is_sorted(line->offsets.begin(), line->offsets.end()));
    }
  }
  // Left of the eastward straight is north: at station 20, 15 m left is (20, 15).
  EXPECT_NEAR(set.sections[1]->surfaces[0]->elevations.front(), reb66::testing::groundAt(20, 15), 0.03);
  // The file holds codes only, so the surfaces are matched to 2 and 1 by name before every point
  // is compared with the surface it was cut from.
  build([&](IGrdxDocument*, IGrdxDatabase*) {
    std::map<int, CComPtr<IGrdxSurface>> surfaces;
    for (const auto& s : drawingSurfaces()) {
      CComBSTR name;
      s->get_Name(&name);
      surfaces[textOf(name) == L"Gelaende" ? 2 : 1] = s;
    }
    const auto agreement =
        reb66::testing::compareWithSurfaces(findAlignment(L"Ortsumgehung", L"Achse 1"), set, surfaces);
    // Makes sure that the comparison looked at something; with no points the two checks after it
    // would pass as well.
    EXPECT_GT(agreement.points, 100);
    EXPECT_EQ(agreement.missed, 0);
    // Half a millimetre is the most that rounding to three decimals can shift a value; the small
    // addition absorbs floating-point error.
    EXPECT_LE(agreement.largest, 0.0005 + 1e-9);
  });
}

TEST_F(ExportCommand, DialogChecksRefuseWhatIsMissingAndKeepTheDialogOpen) {
  // No file, then no surface chosen; then cancel: nothing is written.
  run(L"dlg click IDOK\nmsg ok\n", "");
  EXPECT_TRUE(says(L"Message box (error): Keine Eingabedatei angegeben: DA66\n")) << transcript();
  // This run names a file, so it passes the check that stopped the first one and reaches the check
  // for chosen surfaces.
  run(L"dlg click IDOK\nmsg ok\ncancel\n");
  EXPECT_TRUE(says(message(kMsgNoSurfaceChosen))) << transcript();
  EXPECT_FALSE(std::filesystem::exists(m_folder / "strasse.066"));
}

TEST_F(ExportCommand, AnAlignmentWithoutSampleLineGroupsIsRefusedAndEmptySitesAreNotOffered) {
  addSitelessAlignment();
  // The site Leer has no alignments and must be absent from the drop-down list expected below.
  build([&](IGrdxDocument*, IGrdxDatabase* database) {
    CComPtr<IGrdxSites> sites;
    CComPtr<IGrdxSite> empty;
    database->get_Sites(&sites);
    sites->Add(CComBSTR(L"Leer"), &empty);
  });
  // The alignments without a site come first, under message 9.
  run(L"dlg select 111 Planum\ndlg click 100\ndlg click IDOK\ndlg click IDOK\nmsg ok\ncancel\n");
  // The script does not touch the site list, so this entry is the preselected one, and its
  // alignment Zufahrt has no sample line group. The refusal comes only when the main dialog is
  // confirmed.
  EXPECT_TRUE(says(L"103 drop-down list \"*Keine*\" of [*Keine* | Ortsumgehung]")) << transcript();
  EXPECT_TRUE(says(L"105 drop-down list \"Zufahrt\" of [Zufahrt]")) << transcript();
  EXPECT_TRUE(says(message(kMsgNoSampleLineGroup))) << transcript();
}

TEST_F(ExportCommand, ListRulesForChosenSurfacesAndTheirCodes) {
  // Gelaende takes 7, so Planum is offered 8. An empty code is refused, and so is 0007, which
  // counts as 7 despite its zeros. When a chosen surface is edited, its own code is accepted but
  // that of the other one is not; the cancel after that message leaves 7 in place.
  run(L"dlg select 111 Gelaende\ndlg click 100\ndlg set 101 7\ndlg click IDOK\n"  // Gelaende gets 7
      L"dlg dblclick 111 Gelaende\nmsg ok\n"                                           // already chosen
      L"dlg select 111 Planum\ndlg click 100\n"                                        // proposes 8
      L"dlg set 101 \ndlg click IDOK\nmsg ok\n"                                        // empty code
      L"dlg set 101 0007\ndlg click IDOK\nmsg ok\n"                                    // 7 is in use
      L"dlg set 101 3\ndlg click IDOK\n"
      L"dlg dblclick 112 7  [Gelaende]\ndlg click IDOK\n"  // its own code is accepted
      L"dlg dblclick 112 7  [Gelaende]\ndlg set 101 3\ndlg click IDOK\nmsg ok\ncancel\n"  // Planum's
      L"dlg dblclick 112 3  [Planum]\ndlg set 101 12\ndlg click IDOK\n"
      L"dlg select 112 7  [Gelaende]\ndlg click 102\n"
      L"dlg click IDOK\n");
  EXPECT_TRUE(says(L"101 edit \"8\"")) << transcript();
  EXPECT_TRUE(says(message(kMsgSurfaceChosen))) << transcript();
  EXPECT_TRUE(says(message(kMsgEmptyCode))) << transcript();
  EXPECT_TRUE(says(message(kMsgCodeInUse))) << transcript();
  // The list keeps the order of choosing: 7 stands before 3, and changing 3 to 12 does not move
  // the entry.
  EXPECT_TRUE(says(L"112 list [] of [7  [Gelaende] | 3  [Planum]]")) << transcript();
  EXPECT_TRUE(says(L"112 list [] of [7  [Gelaende] | 12  [Planum]]")) << transcript();
  const tda66set set = read("strasse.066");
  ASSERT_FALSE(set.sections.empty());
  // Button 102 took Gelaende out of the list before the export, so only code 12 reaches the file.
  EXPECT_EQ(set.names, std::vector<CString>{L"12"});
}

TEST_F(ExportCommand, BentAndSkewedSampleLinesAreLeftOutOthersKeepTheirSide) {
  // One degree in radians. At 20 m from the axis it moves the end of a line by about 0.35 m.
  const double turn = 3.14159265358979 / 180;
  // Of the five lines, gedreht is turned about its crossing at station 70 and geknickt has its
  // corner on the axis at 91, and both are left out. The line that starts on the axis at 80 is
  // turned just as much but is used.
  addPolylineGroup(L"Schief",
                   {{L"gerade", {{50, 20}, {50, 0}, {50, -20}}},
                    {L"verkehrt", {{60, -20}, {60, 20}}},
                    {L"gedreht", {{70 + 20 * std::sin(turn), 20 * std::cos(turn)}, {70 - 20 * std::sin(turn), -20 * std::cos(turn)}}},
                    {L"gedreht ab Achse", {{80, 0}, {80 - 20 * std::sin(turn), -20 * std::cos(turn)}}},
                    {L"geknickt", {{90, 20}, {91, 0}, {90, -20}}}});
  run(L"dlg select 106 Schief\ndlg select 111 Planum\ndlg click 100\ndlg click IDOK\ndlg click IDOK\n");
  EXPECT_TRUE(says(text(kMsgSkewed) + L" gedreht (70.000).\n")) << transcript();
  // The station in the message is where the line meets the axis, here the middle vertex at x = 91,
  // not its ends at x = 90.
  EXPECT_TRUE(says(text(kMsgSkewed) + L" geknickt (91.000).\n")) << transcript();
  const tda66set set = read("strasse.066");
  // Left are gerade, verkehrt and gedreht ab Achse at stations 50, 60 and 80, in the order of the
  // group.
  ASSERT_EQ(set.sections.size(), 3u);
  EXPECT_NEAR(set.sections[0]->station, 50, 1e-9);
  EXPECT_NEAR(set.sections[2]->station, 80, 1e-9);
  const tsurf& reversed = *set.sections[1]->surfaces[0];
  // Drawn from right to left: the points come from the right, the offsets keep their side.
  EXPECT_DOUBLE_EQ(reversed.offsets.front(), 20.0);
  EXPECT_DOUBLE_EQ(reversed.offsets.back(), -20.0);
  // The last offset is -20, left of the axis, which is y = 20 on this eastward straight although
  // the line was drawn towards it.
  EXPECT_NEAR(reversed.elevations.back(), reb66::testing::formationAt(60, 20), 0.0005);
}

TEST_F(ExportCommand, CancelChangesNothingAndPickBringsTheDialogBackWithTheAlignment) {
  const std::wstring alignment = addSitelessAlignment();
  const std::wstring line = addPolyline({{0, -30}, {10, -30}});
  // A polyline is no alignment: message 310 and a new prompt; Escape brings the dialog
  // back with what it held; picking the siteless alignment selects it under message 9.
  run(L"dlg select 103 Ortsumgehung\ndlg select 111 Planum\ndlg click 100\ndlg click IDOK\n"
      L"dlg click 107\npick " + line + L"\nmsg ok\ncancel\n"
      L"dlg click 107\npick " + alignment + L"\ncancel\n");
  // The prompt must follow directly after the message, which shows that a wrong pick asks again
  // without going through the dialog.
  EXPECT_TRUE(says(message(kMsgNotAnAlignment) + L"Answer (ok): msg ok\n\n" + text(kMsgPickAlignment))) << transcript();
  EXPECT_TRUE(says(L"112 list [] of [1  [Planum]]\n  100 button \">\" [disabled]")) << transcript();
  // Only the last showing of the dialog counts. The site list can already have stood on *Keine*
  // when the dialog first opened, so a search from the start could match that showing instead.
  const size_t last = transcript().rfind(L"Dialog 107");
  ASSERT_NE(last, std::wstring::npos);
  EXPECT_NE(transcript().find(L"103 drop-down list \"*Keine*\" of [*Keine* | Ortsumgehung]", last), std::wstring::npos)
      << transcript();
  EXPECT_NE(transcript().find(L"105 drop-down list \"Zufahrt\" of [Zufahrt]", last), std::wstring::npos);
  EXPECT_NE(transcript().find(L"101 edit \"" + wpath("strasse.066") + L"\"", last), std::wstring::npos);
  // Both the file name and a surface had been given, so it is the cancel alone that keeps the file
  // from being written.
  EXPECT_FALSE(std::filesystem::exists(m_folder / "strasse.066"));
  // The land connection must be given back on the way out through cancel too.
  EXPECT_FALSE(reb::isLandConnected());
}

// The folder fehlt does not exist and is not created. The dialog accepts the name, so the failure
// appears only when the file is written.
TEST_F(ExportCommand, AFileThatCannotBeWrittenIsReportedWithItsName) {
  run(L"dlg select 111 Planum\ndlg click 100\ndlg click IDOK\ndlg click IDOK\nmsg ok\n", "fehlt/strasse.066");
  EXPECT_TRUE(says(L"Message box (error): Die Datei " + wpath("fehlt/strasse.066") +
                   L" konnte nicht geschrieben werden; es wurde nichts ge\u00e4ndert.\n"))
      << transcript();
}

TEST_F(ExportCommand, AStationTheFieldCannotHoldIsLeftOutWithItsName) {
  build([&](IGrdxDocument* document, IGrdxDatabase*) {
    CComPtr<IGrdxAlignments> siteless;
    CComPtr<IGrdxAlignment> a;
    CComPtr<IGrdxAlignmentEntities> entities;
    CComPtr<IGrdxSampleLineGroups> groups;
    CComPtr<IGrdxSampleLineGroup> group;
    CComPtr<IGrdxSampleLines> lines;
    document->get_AlignmentsSiteless(&siteless);
    ASSERT_EQ(siteless->Add(CComBSTR(L"Fern"), nullptr, nullptr, nullptr, &a), S_OK);
    a->get_Entities(&entities);
    entities->AddFixedLine(reb66::testing::planPoint(0, 0), reb66::testing::planPoint(30, 0), nullptr);
    // The axis is 30 m long and now runs from station 999980 to 1000010, across the largest
    // station the field can hold. The line vorher lies below that limit and danach at 1000000,
    // which would need ten digits in nine columns.
    a->put_StartingStation(999980);
    a->get_SampleLineGroups(&groups);
    ASSERT_EQ(groups->Add(CComBSTR(L"Ende"), nullptr, nullptr, nullptr, nullptr, &group), S_OK);
    group->get_SampleLines(&lines);
    ASSERT_EQ(lines->AddByStation(CComBSTR(L"vorher"), 999995, 5, 5, nullptr), S_OK);
    ASSERT_EQ(lines->AddByStation(CComBSTR(L"danach"), 1000000, 5, 5, nullptr), S_OK);
  });
  run(L"dlg select 103 *Keine*\ndlg select 111 Planum\ndlg click 100\ndlg click IDOK\ndlg click IDOK\n");
  EXPECT_TRUE(says(text(kMsgStationTooLarge) + L" danach (1000000.000).\n")) << transcript();
  // Code 1, then station 999995.000 as 999995000 in its full nine columns, then record number 01.
  // Without a blank between them they read as one number.
  EXPECT_EQ(contents("strasse.066").substr(0, 21), "66      199999500001 ");
}
