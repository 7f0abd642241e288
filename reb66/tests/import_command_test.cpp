// GWX_REB066IMPORT through its dialog: surfaces per code, their point files and
// boundaries, and what the command says about files and refusals.
#include <gtest/gtest.h>

#include <filesystem>

#include "grdx/model/refusal.h"
#include "reb66/core/da66_file.h"
#include "reb66/plugin/civil_objects.h"
#include "reb66/commands/shell.h"
#include "reb66/tests/reb66_fixture.h"
#include "win/command_failure.h"

using namespace reb66;
using reb66::testing::Reb66Drawing;

namespace {

// One section line: the code and the (offset, elevation) pairs.
struct Line {
  // Pairs alternate in one flat list, so {-10, 101, 0, 100} is two points: offset -10 at elevation
  // 101 and offset 0 at elevation 100. Negative offsets lie left of the road.
  int code;
  std::vector<double> pairs;
};

// The tests write a DA066 file into the scratch folder, run the command with a scripted dialog,
// and then look at three results: the surfaces in the drawing, the point files in the folder and
// the transcript.
class ImportCommand : public Reb66Drawing {
 protected:
  // The base must come first, since the road is built through the drawing and folder it prepares.
  // The road is built without its two ground surfaces, as the import makes its own.
  void SetUp() override {
    Reb66Drawing::SetUp();
    buildRoad(false);
  }
  // A DA066 file written by the plug-in's own writer.
  void writeSections(const std::string& name, const std::vector<std::pair<double, std::vector<Line>>>& sections) {
    // Only the station, the code and the sampled pairs are filled in, and the writer turns these
    // into records. Tests about damaged or unusual records therefore write their text directly
    // instead of calling this.
    tda66set set;
    for (const auto& [station, lines] : sections) {
      auto section = std::make_unique<tprof>();
      section->station = station;
      for (const Line& l : lines) {
        auto s = std::make_unique<tsurf>();
        s->code = l.code;
        s->sampled = l.pairs;
        section->surfaces.push_back(std::move(s));
      }
      set.sections.push_back(std::move(section));
    }
    // A failed assertion here leaves the helper only. The calling test would go on without a
    // usable file, so look at this message first when several expectations fail together.
    ASSERT_GT(WriteDa66File(CString(wpath(name).c_str()), &set).status, 0);
  }
  // The whole script has to be queued before the command starts, because the dialog reads its
  // answers while the command runs. A message box that comes after OK needs its own line in
  // `more`, such as "msg ok".
  void run(const std::string& file, const std::wstring& more = L"") {
    answers(L"dlg set 101 " + wpath(file) + L"\ndlg click IDOK\n" + more);
    CmdReb066Import();
  }

  // The defaults describe a surface that was not found, so a test can read `points` and `boundary`
  // without checking `exists` first.
  struct Built {
    bool exists = false;
    LONG points = 0;
    std::vector<double> boundary;  // x, y, z of each boundary vertex
  };
  // Reads the surface back over a fresh connection, after the command has finished. The returns
  // inside the lambda end only the lambda, so its pointers go and build() still releases the
  // connection.
  Built surface(const wchar_t* name) {
    Built b;
    build([&](IGrdxDocument* document, IGrdxDatabase*) {
      CComPtr<IGrdxSurfaces> surfaces;
      CComPtr<IGrdxSurface> s;
      document->get_Surfaces(&surfaces);
      // A failed lookup by name is taken as "no such surface" and leaves `exists` false.
      if (FAILED(surfaces->Item(CComVariant(name), &s))) return;
      b.exists = true;
      CComPtr<IGrdxSurfaceStatistics> statistics;
      s->get_Statistics(&statistics);
      statistics->get_PointCount(&b.points);
      CComQIPtr<IGrdxTinSurface> tin(s);
      CComPtr<IGrdxSurfaceBoundaries> boundaries;
      CComPtr<IGrdxSurfaceBoundary> boundary;
      LONG count = 0;
      tin->get_Boundaries(&boundaries);
      boundaries->get_Count(&count);
      // A surface without a boundary keeps its point count and gives an empty `boundary`; the
      // single-point case relies on this to tell it from a missing surface.
      if (count == 0 || FAILED(boundaries->Item(0, &boundary))) return;
      CComVariant points;
      boundary->GetPoints(&points);
      pwcom::readDoubleArray(points, &b.boundary);
    });
    return b;
  }
};

// The left end is higher than the right one (101 against 99), so a boundary with its sides swapped
// shows up in z as well as in y.
const std::vector<double> kThreePoints = {-10, 101, 0, 100, 10, 99};

}  // namespace

// Code 1 has three points in both sections, which makes 6; code 2 has three and then two, which
// makes 5.
TEST_F(ImportCommand, ASurfacePerCodeFromPointFilesBesideTheFileInsideABoundary) {
  writeSections("road.066", {{20, {{1, kThreePoints}, {2, {-10, 91, 0, 90, 10, 89}}}},
                             {40, {{1, kThreePoints}, {2, {-10, 93, 10, 92}}}}});
  run("road.066");
  const Built one = surface(L"1"), two = surface(L"2");
  ASSERT_TRUE(one.exists);
  ASSERT_TRUE(two.exists);
  EXPECT_EQ(one.points, 6);
  EXPECT_EQ(two.points, 5);
  // Left ends down the sections, across the last through its points, right ends back,
  // across the first, closed; left of the eastward road is north.
  const std::vector<double> expected = {20, 10, 101, 40, 10, 101, 40, 0, 100, 40, -10, 99,
                                        20, -10, 99, 20, 0, 100, 20, 10, 101};
  // The sizes must agree before the loop, which indexes both lists. Seven vertices of x, y, z make
  // 21 values, the last vertex repeating the first.
  ASSERT_EQ(one.boundary.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(one.boundary[i], expected[i], 1e-9) << i;
  // Point numbers run on from one code's file to the next.
  EXPECT_EQ(contents("DA66roadSURF1.TXT").substr(0, 47), "0 20.000000000000 10.000000000000 101.000 \r\n1 2");
  // The first file uses the numbers 0 to 5 for its six points, so the second opens with 6.
  EXPECT_EQ(contents("DA66roadSURF2.TXT").substr(0, 2), "6 ");
  EXPECT_TRUE(says(L"\nDGM 1 aus 6 Punkten der Datei " + wpath("road.066") + L" erstellt.")) << transcript();
  build([&](IGrdxDocument*, IGrdxDatabase*) {
    PwDbLayerTable* layers = nullptr;
    ASSERT_EQ(m_drawing->getLayerTable(layers, PwDb::kForRead), Pwdb::eOk);
    EXPECT_TRUE(layers->has(L"DA66_Grenze_1"));
    EXPECT_TRUE(layers->has(L"DA66_Grenze_2"));
    layers->close();
  });
}

// Three records lie at or just past the end of the 200 m road and are kept; the one at 200.0104 is
// dropped.
TEST_F(ImportCommand, SectionsJustBeyondTheEndCountAtTheEndOthersAreLeftOut) {
  // The road ends at station 200. A line of one point adds to the point file only.
  write("ende.066",
        "66      1    199.001  -10000 101000       0 100000   10000  99000\r\n"
        "66      1 200.000502  -10000 101000       0 100000   10000  99000\r\n"
        "66      2 200.000503       0  50000\r\n"
        "66      1   200.0104  -10000 101000       0 100000   10000  99000\r\n");
  run("ende.066");
  const std::string points = contents("DA66endeSURF1.TXT");
  // Three points from each of the first two records make six lines. If the last record were taken
  // too, there would be nine.
  EXPECT_EQ(std::count(points.begin(), points.end(), '\n'), 6) << points;
  // Both kept sections form a closed ring of seven vertices: two left ends, the middle and right
  // end of the last section, then the right end, middle and left end of the first.
  EXPECT_EQ(surface(L"1").boundary.size(), 7u * 3);
  // The lone point takes number 6, after 0 to 5 of code 1. Its left and right ends are the same
  // point, so there is nothing to enclose and no boundary is made.
  EXPECT_EQ(contents("DA66endeSURF2.TXT").substr(0, 2), "6 ");
  EXPECT_TRUE(surface(L"2").boundary.empty());
}

// Two sections of 601 points, with offsets from -30 to 30 in steps of 0.1, must give 1202 points.
// A line cut at a fixed length would fall short.
TEST_F(ImportCommand, ALineOfMoreThanFiveHundredPointsIsKeptWhole) {
  std::vector<double> pairs;
  for (int i = 0; i < 601; ++i) pairs.insert(pairs.end(), {-30.0 + i * 0.1, 100.0 + 0.001 * i});
  writeSections("lang.066", {{20, {{5, pairs}}}, {60, {{5, pairs}}}});
  run("lang.066");
  EXPECT_EQ(surface(L"5").points, 1202);
}

// The second record has a letter O in place of a zero. The first record is sound, yet surface 1
// must not exist: an error anywhere in the file stops the import before it builds. A file holding
// nothing but the end record is refused as having no data.
TEST_F(ImportCommand, ABadLineIsNamedAndNothingIsBuilt) {
  write("schlecht.066",
        "66      1    2000001  -10000 101000       0 100000   10000  99000\r\n"
        "66      1    4000002  -10000 1O1000       0 100000   10000  99000\r\n");
  run("schlecht.066", L"msg ok\n");
  EXPECT_TRUE(says(L"Message box (error): Syntaxfehler in Zeile 2 (Datei " + wpath("schlecht.066") + L").\n"))
      << transcript();
  EXPECT_FALSE(surface(L"1").exists);
  write("leer.066", "99\r\n");
  run("leer.066", L"msg ok\n");
  EXPECT_TRUE(says(L"Message box (error): Fehler beim \u00d6ffnen der Datei " + wpath("leer.066") +
                   L" oder keine Daten in der Datei.\n"))
      << transcript();
}

// The first record carries two pairs instead of three, which ends its line, so the record after it
// has nothing to continue. The message closes with 1, the number of the line before the stray one.
// Its two points are left out, giving 2 + 3 = 5.
TEST_F(ImportCommand, AContinuationOfAnEndedLineIsReportedWithThePrecedingLine) {
  write("weiter.066",
        "66      1    2000001  -10000 101000       0 100000\r\n"
        "66      1    2000002   10000  99000\r\n"
        "66      1    4000003  -10000 101000       0 100000   10000  99000\r\n");
  run("weiter.066");
  EXPECT_TRUE(says(L"\n" + text(kMsgLineGoesOn) + L"1")) << transcript();
  EXPECT_EQ(surface(L"1").points, 5) << transcript();
}

// Each row makes a different step of the import fail. A refused boundary leaves the surface with
// its points in place; after the other failures no surface 1 may remain.
TEST_F(ImportCommand, RefusalsAndUnwritablePointFilesAreReportedAndLeaveNoHalfSurface) {
  const struct {
    const char* refusal;
    int message;
    bool surfaceStays;
  } cases[] = {
      {"AddTinSurface", kMsgSurfaceRefused, false},
      {"AddPointFile", kMsgPointFileRefused, false},
      {"AddBoundary", kMsgBoundaryRefused, true},
      {nullptr, kMsgPointFileNotCreated, false},
  };
  writeSections("road.066", {{20, {{1, kThreePoints}}}, {40, {{1, kThreePoints}}}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The boundary row leaves its surface behind, and the next row expects none, so surface 1 is
    // removed before every run. In the first round there is nothing to remove, and the result is
    // not checked.
    build([](IGrdxDocument* document, IGrdxDatabase*) {
      CComPtr<IGrdxSurfaces> surfaces;
      document->get_Surfaces(&surfaces);
      surfaces->Remove(CComVariant(L"1"));
    });
    // The previous round may have left a file or a folder under this name, and remove_all takes
    // away either.
    std::filesystem::remove_all(m_folder / "DA66roadSURF1.TXT");
    if (c.refusal) {
      grdx::refuseOnce(c.refusal);
    } else {
      // A folder with the name of the point file keeps the file from being created, without any
      // refusal in the automation.
      std::filesystem::create_directory(m_folder / "DA66roadSURF1.TXT");
    }
    // As the host runs it: said on the command line only, and the command has failed.
    pwin::setCommandRunning(true);
    run("road.066");
    pwin::setCommandRunning(false);
    // The message text has places for values, so only the fixed part before the first % is
    // compared, both in the transcript and in the failure's reason.
    const std::wstring said = text(c.message);
    EXPECT_TRUE(says(said.substr(0, said.find(L'%')))) << transcript();
    const auto failure = pwin::takeCommandFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->reason.substr(0, said.find(L'%')), said.substr(0, said.find(L'%')));
    EXPECT_EQ(surface(L"1").exists, c.surfaceStays);
    // Drops a refusal that was armed but not used up, so it cannot strike in the next round.
    grdx::clearRefusals();
  }
}

// OK without a file shows the box and returns to the dialog, which is why the script still has to
// cancel. The last check makes sure that cancelling gives up the connection to the civil host.
TEST_F(ImportCommand, DialogChecksAndCancel) {
  answers(L"dlg click IDOK\nmsg ok\ncancel\n");
  CmdReb066Import();
  EXPECT_TRUE(says(L"Message box (error): Keine Eingabedatei angegeben: DA66\n")) << transcript();
  EXPECT_TRUE(says(L"104 drop-down list \"Achse 1\" of [Achse 1]")) << transcript();
  EXPECT_FALSE(reb::isLandConnected());
}

// Runs on the plain fixture, because ImportCommand would build the road and with it a site. The
// file itself is valid, so the missing site is what stops the import, before a point file is
// written.
TEST_F(Reb66Drawing, ImportWithoutAnyAlignmentAsksForASite) {
  write("road.066", "66      1    2000001  -10000 101000       0 100000   10000  99000\r\n");
  answers(L"dlg set 101 " + wpath("road.066") + L"\ndlg click IDOK\nmsg ok\ncancel\n");
  CmdReb066Import();
  EXPECT_TRUE(says(L"103 drop-down list \"\" of []")) << transcript();
  EXPECT_TRUE(says(L"Message box (error): " + text(kMsgNoSiteChosen) + L"\n")) << transcript();
  EXPECT_FALSE(std::filesystem::exists(m_folder / "DA66roadSURF1.TXT"));
}

// The line after the click on 100 answers the file selection. The chosen path must then stand in
// field 101, from where button 102 passes it to the viewer. The dialog is cancelled, so no surface
// appears.
TEST_F(ImportCommand, BrowseViewAndHelpButtons) {
  write("road.066", "66      1    2000001  -10000 101000       0 100000   10000  99000\r\n");
  answers(L"dlg click 100\n" + wpath("road.066") + L"\ndlg click 102\ndlg click 119\ncancel\n");
  CmdReb066Import();
  EXPECT_TRUE(says(L"101 edit \"" + wpath("road.066") + L"\"")) << transcript();
  EXPECT_TRUE(says(L"Shell open: notepad.exe " + wpath("road.066"))) << transcript();
  EXPECT_TRUE(says(L"Plotwyn Gradewell Extension.chm::/project-resources/GWX_003_005.html")) << transcript();
  EXPECT_FALSE(surface(L"1").exists);
}
