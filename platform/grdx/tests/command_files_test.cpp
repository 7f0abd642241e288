// The civil host's commands on files they cannot use: each command fails, naming the
// file and what is wrong with it (and the line where there is one).
#include <filesystem>
#include <fstream>

#include "grdx/tests/civil_fixture.h"

using namespace grdx::testing;
namespace fs = std::filesystem;

// Runs the pwhost program on small scripts in the test's folder and reads its exit status and
// transcript. Bad input files are written first, then one script per case feeds a file name to a
// command. A failing command has to end the run with status 1 and its exact message, before the
// SAVEAS that follows it.
class CommandFiles : public CivilDrawingInFolder {};

TEST_F(CommandFiles, AFolderAnEmptyFileOrAnOversizedOneIsNamedWithWhatIsWrong) {
  if (!fs::exists(fs::path(VELM_BIN_DIR) / "pwhost")) GTEST_SKIP() << "pwhost is not built";
  fs::create_directory(m_folder / "sub");
  std::ofstream(m_folder / "empty.txt");
  std::ofstream(m_folder / "comments.txt") << "# easting northing elevation\n\n";
  std::ofstream(m_folder / "short.txt") << "100 200 50.5 P1\n110 205\n";
  std::ofstream(m_folder / "points.txt") << "100 200 50.5 P1\n110 205 51 P2 Baum\n";
  // One byte past 16 * 1024 * 1024, the smallest size that is over the limit.
  std::ofstream(m_folder / "huge.txt") << std::string(16 * 1024 * 1024 + 1, '#');
  const struct {
    const char* lines;
    const char* failure;
  } cases[] = {
      {"COGOPOINTS\nsub\nG\n", "the command COGOPOINTS failed: The file sub cannot be read: it is a folder."},
      {"COGOPOINTS\nempty.txt\nG\n", "the command COGOPOINTS failed: The file empty.txt holds no points."},
      {"COGOPOINTS\ncomments.txt\nG\n", "the command COGOPOINTS failed: The file comments.txt holds no points."},
      {"COGOPOINTS\nshort.txt\nG\n",
       "the command COGOPOINTS failed: short.txt, line 2: easting, northing and elevation expected."},
      {"IMPORTLANDXML\nsub\n",
       "the command IMPORTLANDXML failed: No surface was imported: the file sub cannot be read: it is a folder"},
      {"CORRIDOR\nsub\n", "the command CORRIDOR failed: No corridor was made: the file sub cannot be read: it is a folder"},
      {"CORRIDOR\nhuge.txt\n",
       "the command CORRIDOR failed: No corridor was made: the file huge.txt cannot be read: it is larger than 16 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    // The script is overwritten for each case.
    std::ofstream(m_folder / "s.scr", std::ios::trunc) << c.lines << "SAVEAS after.dxf\n";
    const HostRun run = runHost(m_folder, "--load grdxuiland s.scr");
    EXPECT_EQ(run.status, 1) << run.transcript;
    EXPECT_TRUE(run.says(c.failure)) << run.transcript;
    EXPECT_FALSE(fs::exists(m_folder / "after.dxf")) << "the script stops at the failed command";
  }
  // The counterpart: well-formed points, one with extra text after its name, end with status 0 and
  // a count of 2.
  std::ofstream(m_folder / "s.scr", std::ios::trunc) << "COGOPOINTS\npoints.txt\nG\nQUIT\n";
  const HostRun good = runHost(m_folder, "--load grdxuiland s.scr");
  EXPECT_EQ(good.status, 0) << good.transcript;
  EXPECT_TRUE(good.says("Point group G: 2 points.")) << good.transcript;
}
