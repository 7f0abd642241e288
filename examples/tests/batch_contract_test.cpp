// The batch contract of every command: in a script, a command that fails (an error
// message, a file that cannot be read or written) ends pwhost with a non-zero exit
// status at that command, and nothing after it runs. The example road of demo.scr is
// the drawing every case opens; its run is the succeeding case of each kind of command.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "testing/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kSource = VELM_SOURCE_ROOT;
const std::string kBin = VELM_BIN_DIR;

// Every module of the kit and the host's civil modules.
constexpr const char* kModules[] = {"grdxuiland", "netwrapper",   "GWX_REB",       "GWX_VOLUME",
                                    "GWX_REB66",  "GWX_Lanes",    "GWX_HatchPoly", "GWX_VelmReport",
                                    "gwx_legend", "TinEditTools", "GWX_Loader"};

// A line after the command under test: it runs only when the script went on.
constexpr char kAfter[] = "LAYER\nAfterTheCommand\n\n";
constexpr char kWentOn[] = "Current layer: AfterTheCommand";

enum class Outcome {
  kFails,    // exit status 1, the script stops at the command
  kGoesOn,   // succeeds, is cancelled or only informs: exit status 0, the script goes on
  kEndsRun,  // QUIT: exit status 0, nothing after it runs
};

struct Case {
  const char* command;  // global name, as COMMANDS lists it
  std::string lines;    // the command and its answers
  Outcome outcome;
  // Why a command has no failing case (it only informs, or its only input is a
  // choice that cannot be wrong); empty for the failing cases.
  const char* exempt = "";
  // A shell command run in the folder before pwhost (a read-only file; the drawing is
  // case.dxf).
  std::string before = "";
  // What standard error says beside the script line; default: the command failed.
  std::string says = "";
};

// Inputs the failing cases give: garbage where a file is read, a path under a folder
// that does not exist where one is written.
const char kGarbage[] = "this is no REB file\n";
// What a script that leaves a refused entry as it is stops with.
const char kDialogStaysOpen[] = "is open and takes dlg lines or cancel";

const Case kCases[] = {
    // The host's own commands.
    {"OPEN", "OPEN nowhere/a.dxf\n", Outcome::kFails},
    {"SAVE", "SAVE\n", Outcome::kFails, "", "chmod a-w case.dxf"},
    {"SAVEAS", "SAVEAS nowhere/a.dxf\n", Outcome::kFails},
    {"PLOT", "PLOT nowhere/a.svg\n", Outcome::kFails},
    {"APPLOAD", "APPLOAD no_such_module\n", Outcome::kFails},
    {"APPUNLOAD", "APPUNLOAD no_such_module\n", Outcome::kGoesOn,
     "a module that is not loaded is already what was asked for"},
    {"COMMANDS", "COMMANDS\n", Outcome::kGoesOn, "only lists"},
    {"DUMP", "DUMP zz\n", Outcome::kFails, "", "", "DUMP takes a handle"},
    {"QUIT", "QUIT\n", Outcome::kEndsRun, "ends the run as asked"},
    {"MENUGROUPS", "MENUGROUPS\n", Outcome::kGoesOn, "only lists"},
    {"MENULOAD", "MENULOAD nowhere/a.cui\n", Outcome::kFails},
    {"UNDO", "UNDO\nUNDO\nUNDO\nUNDO\nUNDO\nUNDO\nUNDO\nUNDO\nUNDO\nUNDO\n", Outcome::kGoesOn,
     "nothing left to undo is information"},
    {"SETVAR", "SETVAR NO_SUCH_VARIABLE\n", Outcome::kFails},
    // Drawing commands take names, points and texts: an answer that does not fit stops
    // the run.
    {"LAYER", "LAYER\na*b\n", Outcome::kFails, "", "", "is not a valid layer name"},
    {"LINE", "LINE\nnot a point\n", Outcome::kFails, "", "", "not a point"},
    {"PLINE", "PLINE\nnot a point\n", Outcome::kFails, "", "", "not a point"},
    {"3DPOLY", "3DPOLY\nnot a point\n", Outcome::kFails, "", "", "not a point"},
    {"TEXT", "TEXT\nnot a point\n", Outcome::kFails, "", "", "not a point"},
    {"MOVE", "MOVE\nselect 9999,9999\n", Outcome::kGoesOn, "an empty selection moves nothing"},
    // The civil host.
    {"IMPORTLANDXML", "IMPORTLANDXML\nnowhere.xml\n", Outcome::kFails},
    {"TINVOLUME", "TINVOLUME\nV\nGE\nNoSuchSurface\n", Outcome::kFails},
    {"MOVEALIGNMENT", "MOVEALIGNMENT\nNoSuchAlignment\n0,20\n", Outcome::kFails},
    {"SAMPLELINES", "SAMPLELINES\nNoSuchAlignment\nQ\n0\n100\n20\n10\n10\n", Outcome::kFails},
    {"COGOPOINTS", "COGOPOINTS\nnowhere.txt\nGroup\n", Outcome::kFails},
    {"CORRIDOR", "CORRIDOR\nnowhere.txt\n", Outcome::kFails},
    {"SUPERELEVATION", "SUPERELEVATION\nAchse K1\nnowhere.txt\n", Outcome::kFails},
    // GWX_REB.
    // A file that gives no axis is refused in the dialog, which stays open for a better
    // one: a script that goes on with another command stops there.
    {"GWX_REB040IMPORT",
     "GWX_REB040IMPORT\ndlg set IDC_FILE garbage.040\ndlg set IDC_ALIGNMENT Neu\ndlg set IDC_LAYER C-Achse\n"
     "dlg click IDOK\nmsg ok\n",
     Outcome::kFails, "", "", kDialogStaysOpen},
    // An entry refused and put right in the dialog is no failure.
    {"GWX_REB040IMPORT",
     "GWX_REB040IMPORT\ndlg set IDC_FILE nowhere.040\ndlg click IDOK\nmsg ok\ndlg set IDC_FILE achse.040\n"
     "dlg set IDC_ALIGNMENT Neu\ndlg set IDC_LAYER C-Achse\ndlg click IDOK\n",
     Outcome::kGoesOn, "(the same command: a refusal put right)"},
    {"GWX_REB050IMPORT",
     "GWX_REB050IMPORT\ndlg set IDC_FILE garbage.050\ndlg set IDC_ALIGNMENT Neu\ndlg set IDC_LAYER C-Achse\n"
     "dlg click IDOK\nmsg ok\n",
     Outcome::kFails, "", "", kDialogStaysOpen},
    {"GWX_REB021IMPORT",
     "GWX_REB021IMPORT\ndlg set IDC_FILE garbage.021\ndlg set IDC_PROFILEVIEW Neu\ndlg set IDC_PROFILE Neu\n"
     "dlg set IDC_LAYER C-Gradiente\ndlg click IDOK\nmsg ok\n",
     Outcome::kFails},
    {"GWX_REB040EXPORT",
     "GWX_REB040EXPORT\ndlg set IDC_FILE nowhere/a.040\ndlg click IDC_CHOOSE\ndlg set IDC_KENNZAHL 1\n"
     "dlg click IDOK\ndlg click IDOK\nmsg ok\n",
     Outcome::kFails},
    {"GWX_REB050EXPORT",
     "GWX_REB050EXPORT\ndlg set IDC_FILE nowhere/a.050\ndlg click IDC_CHOOSE\ndlg set IDC_KENNZAHL 1\ndlg click IDOK\n"
     "dlg click IDOK\nmsg ok\n",
     Outcome::kFails},
    {"GWX_REB021EXPORT", "GWX_REB021EXPORT\ndlg set IDC_FILE nowhere/a.021\ndlg click IDOK\nmsg ok\n", Outcome::kFails},
    {"GWX_REB045IMPORT", "GWX_REB045IMPORT\ndlg set IDC_REB garbage.reb\ndlg click IDOK\nmsg ok\n", Outcome::kFails, "",
     "", kDialogStaysOpen},
    {"GWX_REB045EXPORT",
     "GWX_REB045EXPORT\ndlg set IDC_FILE nowhere/a.d45\ndlg select IDC_POINTGROUP Gelaende\ndlg click IDOK\nmsg ok\n",
     Outcome::kFails},
    {"GWX_REB058EXPORT",
     "GWX_REB058EXPORT\ndlg set IDC_REB nowhere/a.reb\ndlg select IDC_SURFACE GE\ndlg click IDOK\nmsg ok\n",
     Outcome::kFails},
    {"GWX_REBDA11EXPORT",
     "GWX_REBDA11EXPORT\ndlg set IDC_FILE nowhere/a.txt\ndlg select IDC_SURFACE GE\ndlg click IDOK\nmsg ok\n",
     Outcome::kFails},
    {"GWX_VOLUMES1",
     "GWX_VOLUMES1\ndlg set IDC_REPORT nowhere/a.txt\ndlg select IDC_UPPER_SURFACE GE\n"
     "dlg check IDC_LOWER_IS_SURFACE 1\ndlg select IDC_LOWER_SURFACE Planum\ndlg click IDOK\nmsg ok\n",
     Outcome::kFails},
    {"GWX_VOLUMES2",
     "GWX_VOLUMES2\ndlg set IDC_REPORT nowhere/a.txt\ndlg set IDC_REB gelaende.reb\ndlg click IDOK\nmsg ok\n",
     Outcome::kFails},
    // GWX_VOLUME: the files tab.
    {"GWX_REB21003",
     "GWX_REB21003\ndlg select IDC_TABS Dateien\ndlg set IDC_CONTROLFILE nowhere.13D\ndlg set IDC_VOL a.vol\n"
     "dlg click IDOK\nmsg ok\n",
     Outcome::kFails},
    {"GWX_REB21013",
     "GWX_REB21013\ndlg select IDC_TABS Dateien\ndlg set IDC_CONTROLFILE garbage.6D\ndlg set IDC_VOL a.vol\n"
     "dlg click IDOK\nmsg ok\n",
     Outcome::kFails},
    {"GWX_REB21033",
     "GWX_REB21033\ndlg select IDC_TABS Dateien\ndlg set IDC_CONTROLFILE garbage.7D\ndlg set IDC_VOL a.vol\n"
     "dlg click IDOK\nmsg ok\n",
     Outcome::kFails},
    // GWX_REB66.
    {"GWX_REB066EXPORT",
     "GWX_REB066EXPORT\ndlg set 101 nowhere/a.066\ndlg select 111 GE\ndlg click 100\ndlg click IDOK\n"
     "dlg click IDOK\nmsg ok\n",
     Outcome::kFails},
    {"GWX_REB066IMPORT", "GWX_REB066IMPORT\ndlg set 101 garbage.066\ndlg click IDOK\nmsg ok\n", Outcome::kFails},
    // GWX_Lanes.
    {"GWX_LANES", "GWX_LANES\ndlg click IDOK\ndlg set IDC_LANE_LAYER a*b\ndlg click IDOK\nmsg ok\n", Outcome::kFails,
     "", "", kDialogStaysOpen},
    {"GWX_COUNTRY", "GWX_COUNTRY\ndlg select IDC_COUNTRY Schweiz\ndlg click IDOK\n", Outcome::kFails, "",
     "chmod a-w GWX_VELM_Einstellungen.xml"},
    {"GWX_EXTENSIONVER", "GWX_EXTENSIONVER\ndlg click IDOK\n", Outcome::kGoesOn, "only informs"},
    {"GWX_LANESTEST", "GWX_LANESTEST\ncancel\n", Outcome::kGoesOn, "its input is picked and chosen"},
    {"GWX_CHECKSTANDARD",
     "GWX_CHECKSTANDARD\ndlg check IDC_NEWSTANDARDS 1\ndlg select IDC_CATEGORY EKA 3\ndlg click IDOK\n"
     "dlg click IDC_EXPORT\nnowhere/r.txt\nmsg ok\ndlg click IDOK\n",
     Outcome::kFails},
    // GWX_HatchPoly.
    {"GWX_HATCHPOLY", "GWX_HATCHPOLY\ndlg click IDCANCEL\n", Outcome::kGoesOn, "its input is picked"},
    {"GWX_HATCHPOLY_EDIT", "GWX_HATCHPOLY_EDIT\ncancel\n", Outcome::kGoesOn, "its input is picked"},
    {"GWX_HATCHPOLY_DELETE", "GWX_HATCHPOLY_DELETE\ncancel\n", Outcome::kGoesOn, "its input is picked"},
    // GWX_VelmReport.
    {"Report_Que", "Report_Que\ndlg select IDC_SURFACE GE\ndlg set IDC_OUTPUT nowhere/q\ndlg click IDOK\n",
     Outcome::kFails},
    {"Report_Points",
     "Report_Points\ndlg select IDC_POINT_GROUP Gelaende\ndlg set IDC_OUTPUT nowhere/p\ndlg click IDOK\n"
     "dlg click IDCANCEL\n",
     Outcome::kFails},
    {"Report_GLS", "Report_GLS\ndlg set IDC_OUTPUT nowhere/l\ndlg click IDOK\n", Outcome::kFails},
    // gwx_legend.
    {"_wq_legendmanager", "wq_legendmanager\ndlg click IDCANCEL\n", Outcome::kGoesOn, "its input is chosen"},
    {"_gwx_legendmanager", "gwx_legendmanager\ndlg click IDCANCEL\n", Outcome::kGoesOn, "its input is chosen"},
    {"_gwx_legendread", "gwx_legendread\ncancel\n", Outcome::kGoesOn, "its input is picked"},
    // GWX_Loader.
    {"BrennicRibbon", "BrennicRibbon\n", Outcome::kGoesOn, "takes no input from the script"},
    // TinEditTools.
    {"DTMTRIANGLEANNOTATION", "DTMTRIANGLEANNOTATION\ncancel\n", Outcome::kGoesOn, "its input is picked"},
    {"DTMDEPTH", "SETVAR\nGRIDUNIT\n0,0\nDTMDEPTH\n\ndlg select 110 Planum\ndlg click 1\nTiefenzahlen\n",
     Outcome::kFails},
};

std::string searchPaths(const fs::path& folder) {
  return "--search-path '" + folder.string() + "' --search-path '" + kSource + "/support' --search-path '" + kBin +
         "/../support' --search-path '" + kSource + "/examples'";
}

std::string loads() {
  std::string s;
  for (const char* m : kModules) s += std::string(" --load ") + m;
  return s;
}

class BatchContract : public testing::Test {
 protected:
  // The example road, once: its drawing for every case.
  static void SetUpTestSuite() {
    s_folder = new velm::testing::ScratchFolder;
    const fs::path& f = s_folder->path();
    for (const auto& entry : fs::directory_iterator(kSource + "/examples/data"))
      fs::copy(entry.path(), f / entry.path().filename());
    fs::copy(kSource + "/support/GWX_VELM_Einstellungen.xml", f / "GWX_VELM_Einstellungen.xml");
    fs::copy(kSource + "/support/gwx_velm_legendenmanager.xml", f / "gwx_velm_legendenmanager.xml");
    fs::create_directories(f / "tmp");
    velm::testing::HostRunOptions how;
    how.before = "export TMPDIR='" + (f / "tmp").string() + "'";
    s_demo = new velm::testing::HostRun(
        velm::testing::runPwhostIn(f, searchPaths(f) + " '" + kSource + "/examples/demo.scr'", how));
    for (const char* name :
         {"garbage.040", "garbage.050", "garbage.021", "garbage.reb", "garbage.6D", "garbage.7D", "garbage.066"})
      s_folder->write(name, kGarbage);
  }
  static void TearDownTestSuite() {
    delete s_demo;
    delete s_folder;
  }

  // The case's lines after the modules are loaded, on a copy of the example drawing.
  velm::testing::HostRun run(const Case& c) const {
    const fs::path& f = s_folder->path();
    // What an earlier case made read-only is writable again.
    std::error_code ignored;
    fs::permissions(f / "case.dxf", fs::perms::owner_write, fs::perm_options::add, ignored);
    fs::permissions(f / "GWX_VELM_Einstellungen.xml", fs::perms::owner_write, fs::perm_options::add);
    fs::copy(f / "demo.dxf", f / "case.dxf", fs::copy_options::overwrite_existing);
    s_folder->write("case.scr", c.lines + kAfter);
    velm::testing::HostRunOptions how;
    how.separateErrors = true;
    how.before = "export TMPDIR='" + (f / "tmp").string() + "'";
    if (!c.before.empty()) how.before += " && " + c.before;
    return velm::testing::runPwhostIn(f, searchPaths(f) + loads() + " case.dxf case.scr", how);
  }

  static velm::testing::ScratchFolder* s_folder;
  static velm::testing::HostRun* s_demo;
};

velm::testing::ScratchFolder* BatchContract::s_folder = nullptr;
velm::testing::HostRun* BatchContract::s_demo = nullptr;

}  // namespace

TEST_F(BatchContract, TheExampleRoadRunsEveryKindOfCommandToTheEnd) {
  ASSERT_EQ(s_demo->status, 0) << s_demo->transcript.substr(
      s_demo->transcript.size() > 3000 ? s_demo->transcript.size() - 3000 : 0);
  EXPECT_TRUE(fs::exists(s_folder->path() / "demo.dxf"));
}

TEST_F(BatchContract, EveryRegisteredCommandHasItsCase) {
  ASSERT_EQ(s_demo->status, 0);
  velm::testing::HostRunOptions how;
  s_folder->write("commands.scr", "COMMANDS\n");
  const velm::testing::HostRun listed =
      velm::testing::runPwhostIn(s_folder->path(), searchPaths(s_folder->path()) + loads() + " commands.scr", how);
  ASSERT_EQ(listed.status, 0) << listed.transcript;
  std::set<std::string> cased;
  for (const Case& c : kCases) cased.insert(c.command);
  std::istringstream lines(listed.transcript);
  int commands = 0;
  for (std::string line; std::getline(lines, line);) {
    // "GROUP NAME (LOCAL), flags N"
    const size_t comma = line.find(", flags ");
    if (comma == std::string::npos) continue;
    std::istringstream words(line.substr(0, comma));
    std::string group, name;
    words >> group >> name;
    ++commands;
    EXPECT_TRUE(cased.count(name)) << name << " (" << group << ") has no case";
  }
  EXPECT_GT(commands, 0) << listed.transcript;
}

TEST_F(BatchContract, AFailedCommandStopsTheScriptWithANonZeroExit) {
  ASSERT_EQ(s_demo->status, 0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.command) + (*c.exempt ? std::string(" (exempt: ") + c.exempt + ")" : std::string()));
    const velm::testing::HostRun r = run(c);
    switch (c.outcome) {
      case Outcome::kFails: {
        EXPECT_EQ(r.status, 1) << r.transcript;
        EXPECT_FALSE(r.says(kWentOn)) << "the script went on after the failed command";
        const std::string said = c.says.empty() ? "the command " + std::string(c.command) + " failed" : c.says;
        // The line named is the command's last; a dialog left open refuses the line after it.
        const auto lines = std::count(c.lines.begin(), c.lines.end(), '\n') + (c.says == kDialogStaysOpen ? 1 : 0);
        EXPECT_NE(r.errors.find("pwhost: case.scr:" + std::to_string(lines) + ": "), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find(said), std::string::npos) << r.errors;
        break;
      }
      case Outcome::kGoesOn:
        EXPECT_EQ(r.status, 0) << r.errors << r.transcript;
        EXPECT_TRUE(r.says(kWentOn)) << r.transcript;
        break;
      case Outcome::kEndsRun:
        EXPECT_EQ(r.status, 0) << r.errors;
        EXPECT_FALSE(r.says(kWentOn));
        break;
    }
  }
}
