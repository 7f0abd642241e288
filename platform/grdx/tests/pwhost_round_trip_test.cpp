// The civil objects in the host program: a drawing opened, dumped, saved and opened
// again by pwhost keeps its alignment and profile, with the civil host loaded (live
// objects) and without it (kept unchanged as objects the host does not know).
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "grdx/tests/sample_drawing.h"

using namespace grdx;
using namespace grdx::testing;
namespace fs = std::filesystem;

namespace {

struct HostRun {
  int status = -1;
  std::string transcript;
};

HostRun runHost(const fs::path& folder, const std::string& arguments) {
  const std::string pwhost = std::string(VELM_BIN_DIR) + "/pwhost";
  const std::string command = "cd '" + folder.string() + "' && '" + pwhost + "' " + arguments + " < /dev/null 2>&1";
  HostRun run;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) run.transcript.append(buffer, n);
  const int raw = pclose(out);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace

class CivilDrawingInHost : public CivilDrawing {
 protected:
  void SetUp() override {
    CivilDrawing::SetUp();
    std::string pattern = (fs::temp_directory_path() / "grdx-host-XXXXXX").string();
    m_folder = mkdtemp(pattern.data());
  }
  void TearDown() override {
    fs::remove_all(m_folder);
    CivilDrawing::TearDown();
  }
  // Reads a drawing file into the fixture's drawing and reconnects.
  void reopen(const fs::path& file) {
    disconnect();
    auto read = std::make_unique<PwDbDatabase>(false);
    ASSERT_EQ(read->readDxfFile(file.wstring().c_str()), Pwdb::eOk) << read->lastError().c_str();
    pwdbHostApplicationServices()->setWorkingDatabase(read.get());
    m_drawing.swap(read);
    read.reset();
    connect();
  }
  fs::path m_folder;
};

TEST_F(CivilDrawingInHost, AlignmentWithItsProfileSurvivesSaveAsAndOpen) {
  if (!fs::exists(fs::path(VELM_BIN_DIR) / "pwhost")) GTEST_SKIP() << "pwhost is not built";
  buildSampleDrawing(sites());
  const Snapshot before = snapshot(m_database);
  ASSERT_EQ(m_drawing->saveAs((m_folder / "start.dxf").wstring().c_str()), Pwdb::eOk);

  struct Case {
    const char* name;
    const char* load;
  };
  const Case cases[] = {{"civil host loaded", "--load grdxuiland "}, {"civil host absent", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(m_folder / "s.scr") << "DUMP\nSAVEAS saved.dxf\nOPEN saved.dxf\nSAVEAS again.dxf\nQUIT\n";
    const HostRun run = runHost(m_folder, std::string(c.load) + "start.dxf s.scr");
    ASSERT_EQ(run.status, 0) << run.transcript;
    EXPECT_NE(run.transcript.find("GRDX_ALIGNMENT"), std::string::npos) << "DUMP shows the civil objects";
    reopen(m_folder / "again.dxf");
    const Snapshot after = snapshot(m_database);
    EXPECT_EQ(after.alignment, before.alignment);
    EXPECT_EQ(after.profile, before.profile);
    EXPECT_EQ(after.entities, before.entities);
    EXPECT_EQ(after.pvis, before.pvis);
    EXPECT_EQ(after.samples, before.samples);
    EXPECT_EQ(after.display, VARIANT_TRUE);
  }
}
