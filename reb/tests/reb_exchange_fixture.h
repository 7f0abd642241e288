// The exchange commands through pwhost: a civil drawing built in the test process and
// saved into a scratch folder, pwhost run on it with the civil host and GWX_REB loaded
// and a script, and the drawing it saved read back.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "grdx/tests/civil_fixture.h"
#include "testing/scratch_folder.h"

namespace reb::testing {

class ExchangeInPwhost : public grdx::testing::CivilDrawingInFolder {
 protected:
  void SetUp() override {
    CivilDrawingInFolder::SetUp();
    if (!std::filesystem::exists(std::filesystem::path(VELM_BIN_DIR) / "pwhost")) GTEST_SKIP() << "no pwhost";
  }

  // Saves the fixture's drawing as start.dxf and runs the script on it; the script
  // should end with "SAVEAS end.dxf" when the drawing is looked at afterwards. Typed
  // on the terminal instead, the session goes on after a command that failed, so the
  // drawing it left can be saved and looked at.
  grdx::testing::HostRun run(const std::string& lines, bool typed = false) {
    EXPECT_EQ(m_drawing->saveAs((m_folder / "start.dxf").wstring().c_str()), Pwdb::eOk);
    const std::string arguments =
        "--search-path '" + std::string(VELM_REB_RESOURCES) + "' --load grdxuiland --load GWX_REB start.dxf";
    if (typed) {
      velm::testing::HostRunOptions how;
      how.input = lines;
      how.terminal = true;
      m_last = velm::testing::runPwhostIn(m_folder, arguments, how);
    } else {
      std::ofstream(m_folder / "s.scr") << lines;
      m_last = grdx::testing::runHost(m_folder, arguments + " s.scr");
    }
    return m_last;
  }

  void put(const std::string& name, const std::string& text) const {
    std::ofstream(m_folder / name, std::ios::binary) << text;
  }
  std::string contents(const std::string& name) const { return velm::testing::fileContents(m_folder / name); }
  std::string path(const std::string& name) const { return (m_folder / name).string(); }

  bool says(const std::string& text) const { return m_last.transcript.find(text) != std::string::npos; }

  grdx::testing::HostRun m_last;
};

}  // namespace reb::testing
