// The three report commands in pwhost, on the example road: the axis and profile from
// the REB files, the natural ground, the corridor, sample lines every 20 m and five
// survey points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "report_test_support.h"
#include "testing/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

using velm::testing::HostRun;

const char kRoad[] = R"(APPLOAD grdxuiland
APPLOAD GWX_REB
GWX_REB040IMPORT
dlg set IDC_FILE achse.040
dlg set IDC_ALIGNMENT Achse K1
dlg select IDC_DRAWMODE #1
dlg click IDOK
GWX_REB021IMPORT
dlg set IDC_FILE gradiente.021
dlg set IDC_PROFILEVIEW Höhenplan
dlg set IDC_PROFILE Gradiente
dlg click IDOK
0,-150
IMPORTLANDXML
gelaende.xml
CORRIDOR
corridor_reb.txt
SAMPLELINES
Achse K1
Querprofile
0
240
SPACING
15
15
COGOPOINTS
vermessung.txt
Bestandspunkte
APPLOAD GWX_VelmReport
)";

class ReportInPwhost : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path examples = fs::path(VELM_SOURCE_ROOT) / "examples";
    for (const auto& entry : fs::directory_iterator(examples / "data"))
      fs::copy(entry.path(), folder / entry.path().filename());
    fs::copy(examples / "corridor_reb.txt", folder / "corridor_reb.txt");
    // The reports' dates, the same every run.
    setenv("VELM_LOCAL_TIME", "2026-12-17 08:30:00", 1);
  }
  void TearDown() override {
    unsetenv("VELM_LOCAL_TIME");
    unsetenv("PWXLS_UNAVAILABLE");
  }

  HostRun run(const std::string& lines, const std::string& spacing = "20") const {
    std::string road = kRoad;
    road.replace(road.find("SPACING"), 7, spacing);
    std::ofstream(folder / "s.scr") << road << lines << "QUIT\n";
    const std::string bin = VELM_BIN_DIR;
    return velm::testing::runPwhostIn(folder, "--search-path '" + std::string(VELM_SUPPORT) + "' --search-path '" +
                                                  bin + "/../support' s.scr");
  }

  // The handle of the first object of a class, from a dump of the same drawing.
  std::string handleOf(const std::string& dxfClass) const {
    const HostRun dump = run("DUMP\n");
    const size_t at = dump.transcript.find(" " + dxfClass + " owner");
    if (at == std::string::npos) return {};
    const size_t lineStart = dump.transcript.rfind('\n', at) + 1;
    return dump.transcript.substr(lineStart, at - lineStart);
  }

  std::string file(const std::string& name) const { return reporttest::fileContents(folder / name); }

  // name=value|... of the cells an independent reader finds, with the number format of
  // number cells.
  std::string workbookCells(const std::string& name, const std::string& cells) const {
    if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0) return "no openpyxl";
    const fs::path out = folder / (name + ".cells");
    const std::string command =
        "/usr/bin/python3 -c \"import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1]).active; "
        "open(sys.argv[3],'w',encoding='utf-8').write('|'.join('%s=%s%s' % (a, ws[a].value, "
        "'' if ws[a].number_format=='General' else ':'+ws[a].number_format) for a in sys.argv[2].split(',')))\" '" +
        (folder / name).string() + "' " + cells + " '" + out.string() + "'";
    if (std::system(command.c_str()) != 0) return "reader failed";
    return reporttest::fileContents(out);
  }

  velm::testing::ScratchFolder m_scratch;
  const fs::path& folder = m_scratch.path();
};

TEST_F(ReportInPwhost, AllThreeReportsInEveryForm) {
  const HostRun r = run(R"(Report_Points
dlg select IDC_POINT_GROUP Bestandspunkte
dlg set IDC_OUTPUT ./punkte
dlg click IDOK
Report_Que
dlg set IDC_OUTPUT ./qp
dlg click IDOK
Report_GLS
dlg set IDC_OUTPUT ./gls
dlg click IDOK
dlg click IDOK
)");
  ASSERT_EQ(r.status, 0) << r.transcript;
  for (const char* base : {"punkte", "qp", "gls"}) {
    SCOPED_TRACE(base);
    for (const char* extension : {".txt", ".xlsx", ".html"})
      EXPECT_TRUE(fs::exists(folder / (std::string(base) + extension)));
    EXPECT_EQ(reporttest::parseMarkup(folder / (std::string(base) + ".html")), "");
    EXPECT_EQ(file(std::string(base) + ".txt").rfind(std::string(55, '*') + "\r\n", 0), 0u);
  }
  // Sorted by station; the survey point with markup in its description stays intact.
  const std::string points = file("punkte.txt");
  EXPECT_NE(points.find("             5       140.000        12.000       103.400            P5Baum <Linde> & Hecke"),
            std::string::npos)
      << points;
  EXPECT_NE(file("punkte.html").find("Baum &lt;Linde&gt; &amp; Hecke"), std::string::npos);
  EXPECT_EQ(workbookCells("punkte.xlsx", "A2,A10,A11,B11,I11,J11"),
            "A2=* Punktbericht|A10=Nummer|A11=1|B11=12:0.000|I11=0+012.000|J11=-4.2:0.000");

  // The first sample line lies at the start of the axis, 15 m either side, every
  // triangle edge crossed.
  const std::string sections = file("qp.txt");
  EXPECT_NE(sections.find("SL 1   0+000.000\r\n   -15.000"), std::string::npos) << sections;
  EXPECT_EQ(workbookCells("qp.xlsx", "A10,B10"), "A10=SL 1|B10=0+000.000");

  // The table: stations added to the corridor give corridor values on every station row.
  const std::string table = file("gls.txt");
  EXPECT_NE(table.find("|  SL 1   |  0+000.000|         |"), std::string::npos) << table;
  const size_t lastRow = table.find("|  SL 13  |");
  ASSERT_NE(lastRow, std::string::npos) << table;
  EXPECT_EQ(table.find("|     -|     -|"), table.find("|     -|     -|", lastRow)) << table;
  EXPECT_TRUE(r.says("Dialog 122 \"Korridore\"")) << r.transcript;
  EXPECT_EQ(workbookCells("gls.xlsx", "A12,B12,I12"), "A12=SL 1|B12=0+000.000|I12=-2.5:0.000");
}

TEST_F(ReportInPwhost, AFailedSpreadsheetStartKeepsTheOldFile) {
  std::ofstream(folder / "qp.xlsx") << "old workbook";
  setenv("PWXLS_UNAVAILABLE", "1", 1);
  const HostRun r = run(R"(Report_Que
dlg set IDC_OUTPUT ./qp
dlg check IDC_TEXT 0
dlg check IDC_HTML 0
dlg click IDOK
msg yes
msg ok
)");
  // No workbook was written: the command has failed.
  ASSERT_EQ(r.status, 1) << r.transcript;
  EXPECT_TRUE(r.says("Message box: Couldn't start the spreadsheet application and get its Application object."))
      << r.transcript;
  EXPECT_EQ(file("qp.xlsx"), "old workbook");
  EXPECT_FALSE(fs::exists(folder / "qp.txt"));
}

// Report files in place of a symbolic link go into the file it points to; a read-only
// one stays as it was and is named on the command line, and the other forms are written.
TEST_F(ReportInPwhost, ALinkIsWrittenThroughAndAReadOnlyFileIsRefusedByName) {
  fs::create_directory(folder / "store");
  std::ofstream(folder / "store" / "qp.txt") << "old text";
  std::ofstream(folder / "store" / "qp.xlsx") << "old workbook";
  fs::create_symlink("store/qp.txt", folder / "qp.txt");
  fs::create_symlink("store/qp.xlsx", folder / "qp.xlsx");
  std::ofstream(folder / "qp.html") << "old page";
  fs::permissions(folder / "qp.html", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const HostRun r = run(R"(Report_Que
dlg set IDC_OUTPUT ./qp
dlg click IDOK
msg yes
msg yes
msg yes
)");
  // The page was not written: the command has failed, after the other forms.
  ASSERT_EQ(r.status, 1) << r.transcript;
  EXPECT_TRUE(fs::is_symlink(folder / "qp.txt"));
  EXPECT_TRUE(fs::is_symlink(folder / "qp.xlsx"));
  EXPECT_EQ(file("store/qp.txt").rfind(std::string(55, '*') + "\r\n", 0), 0u);
  EXPECT_EQ(workbookCells("store/qp.xlsx", "A10,B10"), "A10=SL 1|B10=0+000.000");
  EXPECT_EQ(file("qp.html"), "old page");
  EXPECT_TRUE(r.says("The file ./qp.html is read-only; it was not replaced.")) << r.transcript;
}

TEST_F(ReportInPwhost, OverwriteQuestionsAndAPathWithoutFolder) {
  std::ofstream(folder / "qp.txt") << "old text";
  // A path without a folder writes nothing: the command has failed.
  const HostRun refused = run(R"(Report_Que
dlg set IDC_OUTPUT qp
dlg click IDOK
msg ok
)");
  ASSERT_EQ(refused.status, 1) << refused.transcript;
  EXPECT_TRUE(refused.says("Bitte einen vollständigen Pfad mit Ordner angeben.")) << refused.transcript;
  const HostRun r = run(R"(Report_Que
dlg set IDC_OUTPUT ./qp
dlg click IDOK
msg no
)");
  ASSERT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("./qp.txt existiert bereits. Überschreiben?")) << r.transcript;
  EXPECT_EQ(file("qp.txt"), "old text");
  EXPECT_TRUE(fs::exists(folder / "qp.xlsx"));
  EXPECT_TRUE(fs::exists(folder / "qp.html"));
}

TEST_F(ReportInPwhost, StationsGoIntoTheCorridorOnlyAfterYes) {
  // Sample lines every 15 m: the corridor's sections every 10 m miss every other one.
  const std::string table =
      "Report_GLS\ndlg set IDC_OUTPUT ./NAME\ndlg check IDC_HTML 0\ndlg check IDC_SHEET 0\n"
      "dlg click IDOK\n";
  auto report = [&](const std::string& name, const char* answer) {
    std::string lines = table;
    lines.replace(lines.find("NAME"), 4, name);
    return lines + "dlg click " + answer + "\n";
  };
  const HostRun r = run(report("nein", "IDCANCEL") + report("ja", "IDOK") + report("danach", "IDCANCEL"), "15");
  ASSERT_EQ(r.status, 0) << r.transcript;
  auto rowOf = [&](const std::string& name, const std::string& label) {
    const std::string text = file(name + ".txt");
    const size_t found = text.find(label);
    if (found == std::string::npos) return std::string();
    const size_t at = text.rfind('\n', found) + 1;
    return text.substr(at, text.find('\n', at) - at);
  };
  EXPECT_NE(rowOf("nein", " SL 2 ").find("|     -|     -|"), std::string::npos)
      << rowOf("nein", " SL 2 ");
  EXPECT_NE(rowOf("ja", " SL 2 ").find("|  -2.5|  -2.5|"), std::string::npos)
      << rowOf("ja", " SL 2 ");
  // Once added, the stations stay: a later "no" finds them.
  EXPECT_EQ(rowOf("danach", " SL 2 "), rowOf("ja", " SL 2 "));
}

TEST_F(ReportInPwhost, OnlyTheReportAlignmentsCorridorsTakeItsStations) {
  // A second corridor on an alignment of its own, 0 to 60 m: the table of "Achse K1"
  // has stations there too (every 15 m), which mean nothing on the other alignment.
  std::ofstream(folder / "nebenweg.txt")
      << "corridor Nebenweg\nalignment Nebenachse\nstart 0 50 100\nline 60\n"
         "profile Nebenprofil\npvi 0 100\npvi 60 101\nassembly RQ 9\nregion 0 60 25\n";
  const HostRun r =
      run("CORRIDOR\nnebenweg.txt\nReport_GLS\ndlg set IDC_OUTPUT ./gls\ndlg check IDC_HTML 0\n"
          "dlg check IDC_SHEET 0\ndlg click IDOK\ndlg click IDOK\nDUMP\n",
          "15");
  ASSERT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("      stations 0 25 50 60\n")) << r.transcript;
  EXPECT_TRUE(r.says("      stations 0 10 15 20 30 40 45 50 ")) << r.transcript;
}

TEST_F(ReportInPwhost, PickedAlignmentAndSelectedPoints) {
  // The axis's handle from a dump of the same drawing; the first pick hits the corridor
  // or the surface over it and is refused.
  const std::string handle = handleOf("GRDX_ALIGNMENT");
  ASSERT_FALSE(handle.empty());
  const HostRun r =
      run("Report_Points\n"
          "dlg click IDC_SELECT_POINTS\n"
          "select 12,4.2 58.5,5\n"
          "dlg click IDC_PICK_ALIGNMENT\n"
          "pick 30,0\n"
          "msg ok\n"
          "pick " +
          handle +
          "\n"
          "dlg set IDC_OUTPUT ./auswahl\n"
          "dlg check IDC_SHEET 0\n"
          "dlg check IDC_HTML 0\n"
          "dlg click IDOK\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("Message box (error): Das gewählte Objekt ist keine Achse.")) << r.transcript;
  EXPECT_TRUE(r.says("2 Punkte")) << r.transcript;
  const std::string text = file("auswahl.txt");
  EXPECT_NE(text.find("P1"), std::string::npos) << text;
  EXPECT_NE(text.find("P3"), std::string::npos) << text;
  EXPECT_EQ(text.find("P2"), std::string::npos) << text;
}

TEST_F(ReportInPwhost, PicksOfAProfileAndASurfaceChooseThemInTheDialogs) {
  const std::string alignment = handleOf("GRDX_ALIGNMENT"), profile = handleOf("GRDX_PROFILE"),
                    surface = handleOf("GRDX_TIN_SURFACE");
  ASSERT_FALSE(profile.empty());
  ASSERT_FALSE(surface.empty());
  const HostRun r = run("Report_Que\ndlg click IDC_PICK_SURFACE\npick " + alignment + "\nmsg ok\npick " + surface +
                        "\ncancel\nReport_GLS\ndlg click IDC_PICK_PROFILE\npick " + surface + "\nmsg ok\npick " +
                        profile + "\ncancel\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("Message box (error): Das gewählte Objekt ist kein DGM.")) << r.transcript;
  EXPECT_TRUE(r.says("268 drop-down list \"Gelaende\"")) << r.transcript;
  EXPECT_TRUE(r.says("Message box (error): Das gewählte Objekt ist kein Längsprofil.")) << r.transcript;
  EXPECT_TRUE(r.says("112 drop-down list \"Gradiente\"")) << r.transcript;
}

}  // namespace
