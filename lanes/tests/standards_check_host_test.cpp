// GWX_CHECKSTANDARD through pwhost: the example corridor's alignment and profile with
// its superelevation, the category dialogs driven by script lines, the report shown
// and exported, and the category stored in the drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "grdx/tests/civil_fixture.h"
#include "lanes/core/settings_file.h"
#include "lanes/ui/pic_dlg.h"
#include "lanes/ui/std_report_dlg.h"
#include "testing/scratch_folder.h"

namespace {

const std::filesystem::path kExamples = std::filesystem::path(VELM_SOURCE_ROOT) / "examples";

// Runs the standards check in a pwhost process, driven by a script, and judges it by the
// transcript and the files it leaves. SetUp copies the example road into a scratch folder, run()
// writes and plays the script there, and says() and contents() look at the result. The folder
// lives as long as the test, so files written before run() can be used by the script.
class CheckStandardInPwhost : public ::testing::Test {
 protected:
  void SetUp() override {
    // Where pwhost has not been built the tests are skipped instead of failing.
    if (!std::filesystem::exists(std::filesystem::path(VELM_BIN_DIR) / "pwhost")) GTEST_SKIP() << "no pwhost";
    for (const char* name : {"corridor.txt", "superelevation.txt"})
      std::filesystem::copy_file(kExamples / name, m_folder / name);
  }

  // The example road, then the lines given.
  grdx::testing::HostRun run(const std::string& country, const std::string& lines) {
    // The stream is a temporary that is closed at the end of this statement, so the script is
    // complete on disk before the host reads it. QUIT is appended directly after `lines`, which
    // therefore has to end with a line break or be empty.
    std::ofstream(m_folder / "s.scr") << "CORRIDOR\ncorridor.txt\nSUPERELEVATION\nAchse K1\nsuperelevation.txt\n"
                                      << "STANDARDCOUNTRY\n" << country << "\n" << lines << "QUIT\n";
    // The result is also kept in m_last for says(). A second run() in the same test replaces it,
    // so a test that needs both transcripts must hold on to the returned copies.
    m_last = grdx::testing::runHost(m_folder, "--search-path '" + std::string(VELM_SOURCE_ROOT) +
                                                  "/support' --load grdxuiland --load netwrapper "
                                                  "--load lanes_standards_check s.scr");
    return m_last;
  }
  std::string contents(const std::string& name) const { return m_scratch.contents(name); }
  bool says(const std::string& text) const { return m_last.says(text); }

  velm::testing::ScratchFolder m_scratch;
  // This refers to the path inside m_scratch, so m_scratch has to stay declared before it: members
  // are initialised in the order of their declaration.
  const std::filesystem::path& m_folder = m_scratch.path();
  grdx::testing::HostRun m_last;
};

TEST_F(CheckStandardInPwhost, GermanCategoryIsStoredAndTheReportExported) {
  // The script runs the command twice. The first run chooses EKA 3, exports the report and closes
  // it; the second is cancelled at once and serves to show what was stored.
  const auto r = run("DEU",
                     "GWX_CHECKSTANDARD\ndlg check IDC_NEWSTANDARDS 1\ndlg select IDC_CATEGORY EKA 3\n"
                     "dlg click IDOK\ndlg click IDC_EXPORT\nreport.txt\ndlg click IDOK\n"
                     "GWX_CHECKSTANDARD\ncancel\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  const std::string report = contents("report.txt");
  // The string is split after \xFC because a hex escape takes in all hex digits that follow, and
  // the f of "fung" is one.
  EXPECT_NE(report.find("Pr\xFC" "fung der Trassierungsparameter\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Achse: Achse K1\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Kategorie: EKA 3\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Entwurfsgeschwindigkeit: 80\r\n"), std::string::npos) << report;
  // The report file is in the default code page, one byte a character.
  EXPECT_NE(report.find("Lageplan:"), std::string::npos);
  EXPECT_NE(report.find("H\xF6" "henplan:"), std::string::npos);
  EXPECT_NE(report.find("Querneigung:"), std::string::npos);
  EXPECT_NE(report.find("Station=0+"), std::string::npos) << report;
  // The report dialog colours its spans: values blue, findings red, fulfilled checks green.
  EXPECT_NE(r.transcript.find("269 rich edit \"Courier\""), std::string::npos);
  const size_t colours = r.transcript.find("colours [");
  ASSERT_NE(colours, std::string::npos) << r.transcript;
  // The search is limited to the rest of this one line, so a colour value printed elsewhere in the
  // transcript cannot satisfy the check.
  const std::string spans = r.transcript.substr(colours, r.transcript.find('\n', colours) - colours);
  for (const char* colour : {"#0000FF", "#FF0000", "#00FF00"}) EXPECT_NE(spans.find(colour), std::string::npos) << spans;
  // The second run opens with the stored category.
  const size_t second = r.transcript.rfind("GWX_CHECKSTANDARD");
  // The last mention of the command belongs to the second run. Searching from there keeps the EKA
  // 3 of the first run from counting.
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(r.transcript.find("EKA 3", second), std::string::npos) << r.transcript.substr(second);
}

TEST_F(CheckStandardInPwhost, AustrianDialogFollowsItsReportBoxesAndCancelWritesNothing) {
  // The first run clears all three boxes and sets one again, to pass through the states where
  // lists are disabled, and is cancelled after a speed was chosen. The second run opens the
  // parameters for 120 km/h and is cancelled as well.
  const auto r = run("A",
                     "GWX_CHECKSTANDARD\ndlg check IDC_HORIZONTAL 0\ndlg check IDC_VERTICAL 0\n"
                     "dlg check IDC_CROSSFALL 0\ndlg check IDC_HORIZONTAL 1\ndlg select IDC_SPEED 120\ncancel\n"
                     "GWX_CHECKSTANDARD\ndlg select IDC_SPEED 120\ndlg click IDC_PARAMETERS\ndlg click IDOK\n"
                     "cancel\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  const std::string& t = r.transcript;
  // Opening runs the box rule: every box checked, everything enabled.
  EXPECT_NE(t.find("Dialog 251 \"RVS 03.03.23"), std::string::npos) << t;
  // With the vertical box cleared the profile list is disabled, and all lists with
  // every box cleared.
  EXPECT_NE(t.find("262 drop-down list \"Gradiente\" of [Gradiente] [disabled]"), std::string::npos) << t;
  EXPECT_NE(t.find("261 drop-down list \"<ohne Gebiet>\" of [<ohne Gebiet>] [disabled]"), std::string::npos) << t;
  // The parameters of 120 km/h, read-only; the rows without a value are hidden.
  const size_t params = t.find("Dialog 242");
  ASSERT_NE(params, std::string::npos) << t;
  // The parameter dialog is cut out up to the word "closed", so that the absence of row 234 is
  // judged within this dialog and not over the whole transcript.
  const std::string shown = t.substr(params, t.find("closed", params) - params);
  // The values 600 and 67 are the ones that also stand behind the speed 120 in the Austrian record
  // of FurtherNationalDialogsFillTheirRecords, where 67 comes first.
  EXPECT_NE(shown.find("232 edit \"600\" [disabled]"), std::string::npos) << shown;
  EXPECT_NE(shown.find("233 edit \"67\" [disabled]"), std::string::npos) << shown;
  EXPECT_NE(shown.find("240 edit \"1\" [disabled]"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("234 edit"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\"Smax [%]\""), std::string::npos) << shown;
  // Cancel after the change: the second run still offers the first speed.
  const size_t second = t.find("Dialog 251", t.find("Dialog 251") + 1);
  ASSERT_NE(second, std::string::npos);
  // The first run had 120 selected when it was cancelled. Had cancel stored it, the list would
  // open with 120 instead of 130.
  EXPECT_NE(t.find("217 drop-down list \"130\"", second), std::string::npos) << t.substr(second, 2000);
}

TEST_F(CheckStandardInPwhost, SwissRoadTypeAndLocationKeepEachOtherValid) {
  // A choice such as #2 goes by position counted from zero. The first Innerorts and the separation
  // are undone by the road type chosen next; the second Innerorts then changes the road type
  // instead. So the choice made last wins and the other lists give way.
  const auto r = run("CH",
                     "GWX_CHECKSTANDARD\ndlg select IDC_LOCATION Innerorts\ndlg select IDC_SEPARATION #1\n"
                     "dlg select IDC_ROADTYPE #2\ndlg select IDC_LOCATION Innerorts\ndlg select IDC_SPEED 50\n"
                     "dlg click IDOK\ndlg click IDOK\nGWX_CHECKSTANDARD\ncancel\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  const std::string& t = r.transcript;
  // VS in town is not offered: VS switches location and separation back, and
  // choosing Innerorts with VS makes it HVS with its urban speeds.
  EXPECT_NE(t.find("219 drop-down list \"Ausserorts\""), std::string::npos);
  EXPECT_NE(t.find("260 drop-down list \"Ohne Richtungstrennung\""), std::string::npos);
  // The list is compared with all its entries, since the speeds on offer depend on road type and
  // location: 80 down to 50 for VS outside, 60 down to 40 for HVS in town.
  EXPECT_NE(t.find("259 drop-down list \"80\" of [80 | 70 | 60 | 50]"), std::string::npos) << t;
  EXPECT_NE(t.find("217 drop-down list \"Hauptverkehrsstrassen HVS\""), std::string::npos);
  EXPECT_NE(t.find("259 drop-down list \"60\" of [60 | 50 | 40]"), std::string::npos) << t;
  // The transcript prints a line break inside a text as a backslash and an n, hence the doubled
  // backslash in the search text.
  EXPECT_NE(t.find("Kategorie: Hauptverkehrsstrassen HVS - Innerorts\\nProjektierungsgeschwindigkeit: 50"),
            std::string::npos)
      << t;
  // The stored choice comes back with the next run.
  const size_t second = t.rfind("Dialog 252");
  // The search starts at the last opening of dialog 252, and the list there shows 50, while a
  // change of location had set it to 60 in the first run.
  EXPECT_NE(t.find("259 drop-down list \"50\" of [60 | 50 | 40]", second), std::string::npos) << t.substr(second);
}

TEST_F(CheckStandardInPwhost, CountryWithoutDialogEndsAtOnce) {
  // SLO does have a category dialog, which other tests open through STANDARDCATEGORY. This command
  // opens none for it and still ends with status 0.
  const auto r = run("SLO", "GWX_CHECKSTANDARD\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  // The shortened text matches 250, 251 and 252, so one search rules out the dialogs the other
  // tests see from this command.
  EXPECT_EQ(r.transcript.find("Dialog 25"), std::string::npos) << r.transcript;
}

TEST_F(CheckStandardInPwhost, ReportIsCopiedWholeAndAFailedExportSaysSo) {
  // All three sections are switched off to keep the report short enough to compare. It is copied
  // first, and the export then goes to a folder that does not exist; the script confirms the
  // message and closes the report as usual.
  const auto r = run("DEU",
                     "GWX_CHECKSTANDARD\ndlg check IDC_HORIZONTAL 0\ndlg check IDC_VERTICAL 0\n"
                     "dlg check IDC_CROSSFALL 0\ndlg click IDOK\ndlg click IDC_COPY\n"
                     "dlg click IDC_EXPORT\nno-such-folder/Report.txt\nmsg ok\ndlg click IDOK\n");
  // The export failed: the command has failed.
  ASSERT_EQ(r.status, 1) << r.transcript;
  const std::string& t = r.transcript;
  // Without sections the report is the header alone; the alignment name is proposed.
  EXPECT_NE(t.find("Achse: Achse K1\\nRichtlinie: RAS-L-1995\\nKategorie: A I\\n"), std::string::npos) << t;
  // A report section would show up as its heading followed by an escaped line break. The bare word
  // is not searched for, because it may stand elsewhere in the transcript.
  EXPECT_EQ(t.find("Lageplan:\\n"), std::string::npos);
  // The path keeps its case.
  EXPECT_NE(t.find("Der Bericht konnte nicht gespeichert werden: " + (m_folder / "no-such-folder/Report.txt").string()),
            std::string::npos)
      << t;
  // A failed export must not create the folder it was pointed at.
  EXPECT_FALSE(std::filesystem::exists(m_folder / "no-such-folder"));
}

TEST_F(CheckStandardInPwhost, PickingSomethingElseAsksAgain) {
  // The point 10,0 hits something that is not an alignment. After the message the pick is asked
  // for again; the empty line answers that prompt, and cancel closes the dialog that comes back.
  const auto r = run("DEU", "GWX_CHECKSTANDARD\ndlg select IDC_CATEGORY B I\ndlg click IDC_PICK\npick 10,0\nmsg ok\n"
                            "\ncancel\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  const std::string& t = r.transcript;
  EXPECT_NE(t.find("Das gew\u00e4hlte Objekt ist keine Achse."), std::string::npos) << t;
  // The dialog opens again with the choice taken before the pick.
  const size_t again = t.rfind("Dialog 250");
  // The first and the last opening must be at different places, which proves that the dialog was
  // opened at least twice.
  ASSERT_NE(again, t.find("Dialog 250")) << t;
  EXPECT_NE(t.find("217 drop-down list \"B I\"", again), std::string::npos) << t.substr(again);
}

TEST_F(CheckStandardInPwhost, PickingTheProfileSelectsItsAlignmentAndProfile) {
  // The drawing's handles, from a dump of the same drawing.
  const auto dump = run("DEU", "DUMP\n");
  // Finds the line with the given kind and returns what stands before it, which is the handle. If
  // that line is the first one, rfind gives npos and adding 1 wraps to 0, the correct start. An
  // unknown kind gives an empty string, which the assertions below catch.
  const auto handleOf = [&](const std::string& kind) {
    const size_t at = dump.transcript.find(" " + kind + " owner");
    if (at == std::string::npos) return std::string();
    const size_t start = dump.transcript.rfind('\n', at) + 1;
    return dump.transcript.substr(start, at - start);
  };
  const std::string profile = handleOf("GRDX_PROFILE"), alignment = handleOf("GRDX_ALIGNMENT");
  ASSERT_FALSE(profile.empty()) << dump.transcript;
  ASSERT_FALSE(alignment.empty());
  // This run builds its drawing with the same script lines as the dump, so the handles read there
  // are valid here too. The profile is picked first and the alignment second.
  const auto r = run("DEU", "GWX_CHECKSTANDARD\ndlg select IDC_CATEGORY B I\ndlg click IDC_PICK\npick " + profile +
                                "\ndlg click IDC_PICK\npick " + alignment + "\ncancel\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  // Three openings, each with the axis and its profile chosen and the choice kept.
  size_t at = 0;
  for (int opening = 0; opening < 3; ++opening) {
    // Starting one past the last hit moves on to the next opening: the first is the command
    // itself, the other two follow the picks. After the loop `at` stands on the third, where the
    // category is checked.
    at = r.transcript.find("Dialog 250", at + 1);
    ASSERT_NE(at, std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find("262 drop-down list \"Gradiente\"", at), std::string::npos);
  }
  EXPECT_NE(r.transcript.find("217 drop-down list \"B I\"", at), std::string::npos) << r.transcript.substr(at);
  // Picking a profile has to count as picking its alignment, so the refusal seen in the test
  // before must not appear.
  EXPECT_EQ(r.transcript.find("ist keine Achse"), std::string::npos);
}

TEST_F(CheckStandardInPwhost, EveryAlignmentChangedInOneRunIsWritten) {
  // The second road has an alignment and a profile with names of their own, so the choices made
  // for it can be told apart from those for Achse K1.
  std::ofstream(m_folder / "second.txt") << "corridor Nebenstrasse\nalignment Achse 2\nstart 0 50 100\nline 100\n"
                                            "profile Gradiente 2\npvi 0 100\npvi 100 101\nassembly RQ 9\n"
                                            "region 0 100 20\n";
  const auto r = run("DEU",
                     "CORRIDOR\nsecond.txt\nGWX_CHECKSTANDARD\ndlg select IDC_CATEGORY B I\n"
                     "dlg select IDC_ALIGNMENT Achse 2\ndlg select IDC_CATEGORY C II\n"
                     "dlg check IDC_HORIZONTAL 0\ndlg check IDC_VERTICAL 0\ndlg check IDC_CROSSFALL 0\n"
                     "dlg click IDOK\ndlg click IDOK\n"
                     "GWX_CHECKSTANDARD\ndlg select IDC_ALIGNMENT Achse 2\ncancel\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  const std::string& t = r.transcript;
  // Only the second alignment is reported, but both keep their categories.
  EXPECT_NE(t.find("Achse: Achse 2\\nRichtlinie: EAHV-93\\nKategorie: C II"), std::string::npos) << t;
  const size_t second = t.rfind("Dialog 250");
  ASSERT_NE(second, std::string::npos);
  const size_t choose = t.find("dlg select IDC_ALIGNMENT Achse 2", second);
  ASSERT_NE(choose, std::string::npos);
  EXPECT_NE(t.substr(second, choose - second).find("217 drop-down list \"B I\""), std::string::npos)
      << t.substr(second);
  EXPECT_NE(t.find("217 drop-down list \"C II\"", choose), std::string::npos) << t.substr(choose);
}

TEST_F(CheckStandardInPwhost, ParameterDialogHidesWhatTheCategoryLeavesOpen) {
  // Two parameter dialogs are opened in one script, the German one for D III and then one for the
  // Russian country, reached through STANDARDCATEGORY.
  const auto r = run("DEU", "GWX_CHECKSTANDARD\ndlg select IDC_CATEGORY D III\ndlg click IDC_PARAMETERS\n"
                            "dlg click IDOK\ncancel\nSTANDARDCATEGORY\nRU\ndlg click IDC_PARAMETERS\ndlg click IDOK\n"
                            "cancel\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  const std::string& t = r.transcript;
  const size_t german = t.find("Dialog 242");
  ASSERT_NE(german, std::string::npos) << t;
  const std::string rows = t.substr(german, t.find("closed", german) - german);
  // D III gives Rmin, Smax and the two vertical radii only.
  for (const char* shown : {"232 edit \"10\"", "239 edit \"8\"", "237 edit \"250\"", "238 edit \"150\""})
    EXPECT_NE(rows.find(shown), std::string::npos) << shown << rows;
  // These rows must be absent and not just empty, so the search is for the row number with its
  // edit field and no value.
  for (const char* hidden : {"233 edit", "234 edit", "235 edit", "236 edit", "240 edit", "268 edit"})
    EXPECT_EQ(rows.find(hidden), std::string::npos) << hidden << rows;
  EXPECT_NE(rows.find("Die maximale L\u00e4ngsneigung"), std::string::npos);
  // With the Russian country the grades are per mille.
  const size_t russian = t.find("Dialog 242", german + 1);
  ASSERT_NE(russian, std::string::npos) << t;
  // The sign changes with the country: the Austrian parameter dialog shows the same label with a
  // percent sign.
  EXPECT_NE(t.find("\"Smax [\u2030]\"", russian), std::string::npos) << t.substr(russian, 1500);
}

TEST_F(CheckStandardInPwhost, SlovenianStandardButtonShowsThePictureDialog) {
  const auto r = run("DEU", "STANDARDCATEGORY\nSLO\ndlg click IDC_STANDARDPICTURE\ndlg click IDOK\ncancel\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  const size_t picture = r.transcript.find("Dialog 230");
  ASSERT_NE(picture, std::string::npos) << r.transcript;
  // The category picture, 448 x 448.
  EXPECT_NE(r.transcript.find("216 picture 448x448", picture), std::string::npos) << r.transcript.substr(picture);
  // The first argument selects the kind of picture. With 1 it is the category picture, which SLO
  // has and DEU has not, so DEU gives null; with 0 it is the picture of the country's standard.
  EXPECT_STREQ(lanes::pictureBitmapName(1, L"SLO"), L"IDB_ZRKGWX_CATSLO");
  EXPECT_EQ(lanes::pictureBitmapName(1, L"DEU"), nullptr);
  EXPECT_STREQ(lanes::pictureBitmapName(0, L"CH"), L"IDB_ZRKGWX_CH");
}

TEST_F(CheckStandardInPwhost, PlugInCommandTakesTheCountryOfTheRegionalSettings) {
  // The country comes from this file alone here. That is why the test writes its own script: run()
  // would set one with STANDARDCOUNTRY, and it loads lanes_standards_check in place of GWX_Lanes.
  std::ofstream(m_folder / "GWX_VELM_Einstellungen.xml") << "<?xml version=\"1.0\"?>\n<VELM>\n<Standard>CH</Standard>\n"
                                                           "</VELM>\n";
  std::ofstream(m_folder / "s.scr") << "CORRIDOR\ncorridor.txt\nGWX_CHECKSTANDARD\ncancel\nQUIT\n";
  const auto r = grdx::testing::runHost(m_folder, "--search-path . --search-path '" + std::string(VELM_SOURCE_ROOT) +
                                                      "/support' --load grdxuiland --load GWX_Lanes s.scr");
  ASSERT_EQ(r.status, 0) << r.transcript;
  // Dialog 252 is the one the Swiss test works with, so CH was read from the settings.
  EXPECT_NE(r.transcript.find("Dialog 252"), std::string::npos) << r.transcript;
}

TEST(StandardReportDialog, ProposedNameColoursAndFile) {
  const CString report = L"Head\nSite: S\nAxis: Achse K1\n";
  // The numbers are triples of start, end and colour, with the end not included. The second
  // triple, 19 to 27, cuts "Achse K1" out of the text and gives the file name. With the site's
  // triple alone there is no name to propose.
  EXPECT_EQ(lanes::proposedReportFileName(report, {11, 12, 1, 19, 27, 1}), CString(L"Achse K1.TXT"));
  EXPECT_TRUE(lanes::proposedReportFileName(report, {11, 12, 1}).IsEmpty());
  EXPECT_EQ(lanes::reportColour(2), RGB(255, 0, 0));
  // A colour number outside the known ones falls back to black.
  EXPECT_EQ(lanes::reportColour(9), RGB(0, 0, 0));
  const velm::testing::ScratchFolder scratch;
  const std::filesystem::path& folder = scratch.path();
  const std::string path = (folder / "Mixed Case.txt").string();
  ASSERT_TRUE(lanes::writeReportFile(CString(path.c_str()), L"Kr\u00fcmmung\nzwei\n"));
  // Line feeds become CR LF and the umlaut takes one byte, as in the exported report.
  EXPECT_EQ(scratch.contents("Mixed Case.txt"), "Kr\xFC" "mmung\r\nzwei\r\n");
  EXPECT_FALSE(lanes::writeReportFile(CString((folder / "missing" / "r.txt").string().c_str()), L"x"));
}

TEST(LanesFileWriters, ALinkIsWrittenThroughThePermissionsStayAndAReadOnlyFileIsRefused) {
  namespace fs = std::filesystem;
  // Puts both file writers behind one signature, so that they go through the same steps. The
  // settings writer returns a line count, which is turned into success by testing for more than
  // zero.
  struct Writer {
    const char* what;
    std::string before;  // the file's bytes
    std::function<bool(const std::string& path)> write;
    std::string after;
  } writers[] = {
      {"regional settings", "<VELM>\n  <Standard>DEU</Standard>\n</VELM>\n",
       [](const std::string& path) { return lanes::writeSettingFile(path, L"Standard", L"A") > 0; },
       "<VELM>\r\n  <Standard>A</Standard>\r\n</VELM>\r\n"},
      {"standards report", "old report\r\n",
       [](const std::string& path) { return lanes::writeReportFile(CString(path.c_str()), L"Bericht\nzwei\n"); },
       "Bericht\r\nzwei\r\n"},
  };
  const fs::perms ownerAndGroup = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    const velm::testing::ScratchFolder scratch;
    scratch.write("real.txt", w.before);
    const fs::path real = scratch.path("real.txt"), link = scratch.path("link.txt");
    // The link's target is relative and is resolved from the link's own folder, so it leads to
    // real.txt beside it.
    fs::create_symlink("real.txt", link);
    fs::permissions(real, ownerAndGroup);
    ASSERT_TRUE(w.write(link.string()));
    // A writer that put a new file in place of the given path would replace the link and leave
    // real.txt with its old text. This check and the next two tell that apart from writing through
    // the link.
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays";
    EXPECT_EQ(scratch.contents("real.txt"), w.after);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, ownerAndGroup);
    // The file now holds the new text and loses its write permission. The second write has to
    // report failure and leave those bytes as they are.
    fs::permissions(real, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(w.write(real.string())) << "a read-only file is refused";
    EXPECT_EQ(scratch.contents("real.txt"), w.after);
  }
}

TEST_F(CheckStandardInPwhost, FurtherNationalDialogsFillTheirRecords) {
  struct Case {
    const char* country;
    const char* lines;
    const char* record;  // the alignment's 19 fields after OK
  };
  // The fields are separated by bars and counted from 0. Field 0 is the category and field 8 the
  // design speed: the German case selects category 18 at 120 km/h, and the 333 typed into row 232
  // lands in field 10. The last field is 10 for RU, whose grades are shown per mille, and 1 or
  // empty in the other cases.
  const Case cases[] = {
      {"SLO", "dlg set IDC_SPEED 87.5\ndlg click IDOK\n", "0|0|0||||0||87.5|85|325||3|5500|3750||||1"},
      {"RU", "dlg check IDC_SETTLEMENT 1\ndlg select IDC_CATEGORY #6\ndlg click IDOK\n",
       "6|0|1|0|0||0||60||125||70|2000|500||||10"},
      {"DEU", "dlg select IDC_CATEGORY #18\ndlg click IDC_PARAMETERS\ndlg set 232 333\ndlg click IDOK\ndlg click IDOK\n",
       "18||||||0||120||333||||||||"},
      {"POL", "dlg select IDC_LANES #1\ndlg click IDOK\n", "0||0|||1|0|130|120||750||4||4500||||1"},
      {"HUN", "dlg check IDC_SETTLEMENT 1\ndlg select IDC_CATEGORY #5\ndlg click IDOK\n",
       "5||1||||0||30||25|21|15|160|250|||600|1"},
      {"CZ", "dlg select IDC_CATEGORY #11\ndlg select IDC_TERRAIN #2\ndlg click IDOK\n",
       "11|2|||||0||30|30|35||12||||||1"},
      {"HRV", "dlg click IDOK\n", "0|0|||||0||120|95|750||4.0|19000|13000|33|||1"},
      {"A", "dlg select IDC_SPEED 120\ndlg click IDOK\n", "||||||0||120|67|600||4.5|12000|3700||||1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    // The country under test is the line after STANDARDCATEGORY. The DEU given to run() sets the
    // general country for the whole script and stays the same for all cases.
    const auto r = run("DEU", std::string("STANDARDCATEGORY\n") + c.country + "\n" + c.lines);
    ASSERT_EQ(r.status, 0) << r.transcript;
    // The line break at the end makes this a comparison of the whole record, so additional fields
    // would fail it as well.
    EXPECT_NE(r.transcript.find("Action 1\nAchse K1 modified 1: " + std::string(c.record) + "\n"), std::string::npos)
        << r.transcript;
  }
}

TEST_F(CheckStandardInPwhost, SlovenianSpeedOutsideTheTableIsRefused) {
  // The first refusal comes from 29, just below the lower limit of 30. The dialog stays open after
  // the message, so the script can go on to the combination without a table speed and finally to
  // 40, which is accepted.
  const auto r = run("DEU", "STANDARDCATEGORY\nSLO\ndlg set IDC_SPEED 29\ndlg click IDOK\nmsg ok\n"
                            "dlg select IDC_FUNCTION #3\ndlg select IDC_CATEGORY #1\ndlg select IDC_TERRAIN #2\n"
                            "dlg click IDOK\nmsg ok\ndlg set IDC_SPEED 40\ndlg click IDOK\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  const std::string refusal = "Die Geschwindigkeit muss zwischen 30 und 130 km/h liegen.";
  const size_t first = r.transcript.find(refusal);
  ASSERT_NE(first, std::string::npos) << r.transcript;
  // Function 3, category 1 on terrain 2 has no table speed: refused until one is typed.
  EXPECT_NE(r.transcript.find(refusal, first + 1), std::string::npos) << r.transcript;
  // The record begins with category 1, terrain 2 and function 3, although the script chose the
  // function first, and it holds the typed speed 40 in field 8.
  EXPECT_NE(r.transcript.find("Achse K1 modified 1: 1|2|3||||0||40|30|45|||800|600||||1"), std::string::npos)
      << r.transcript;
}

TEST_F(CheckStandardInPwhost, RussianSettlementHidesTheOutsideRows) {
  const auto r = run("DEU", "STANDARDCATEGORY\nRU\ndlg check IDC_SETTLEMENT 1\ncancel\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  const size_t click = r.transcript.find("dlg check IDC_SETTLEMENT 1");
  ASSERT_NE(click, std::string::npos);
  // The rows are visible until the box is checked, so what was printed before the click is cut off
  // and only the state after it is judged.
  const std::string after = r.transcript.substr(click);
  EXPECT_NE(after.find("219 hidden"), std::string::npos) << after;
  EXPECT_NE(after.find("220 hidden"), std::string::npos) << after;
  // The transcript is UTF-8, so the ß takes two bytes here, unlike the report file with its
  // single-byte characters. The string is split because the following e would be read as part of
  // the hex escape.
  EXPECT_NE(after.find("Ortsstra\xC3\x9F" "e 1"), std::string::npos) << after;
  EXPECT_NE(after.find("223 label \"100\""), std::string::npos) << after;
}

}  // namespace
