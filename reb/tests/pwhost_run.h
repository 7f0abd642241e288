// GWX_REB's commands in pwhost as a program in a scratch folder, which is also pwhost's
// temporary folder: a script in, the transcript, its errors and the exit status out.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/scratch_folder.h"

namespace reb::testing {

namespace fs = std::filesystem;

using velm::testing::HostRun;

class RebInPwhost : public ::testing::Test {
 protected:
  HostRun script(const std::string& lines, const std::string& options) const {
    std::ofstream(folder / "s.scr") << lines;
    velm::testing::HostRunOptions how;
    how.separateErrors = true;
    how.temporaryFilesInFolder = true;
    return velm::testing::runPwhostIn(folder, options + " s.scr", how);
  }

  // With GWX_REB and the civil host loaded and the English resource library alone on
  // the search path, so that the texts are the built-in ones.
  HostRun runWithEnglishTexts(const std::string& lines) const {
    const fs::path english = folder / "english";
    if (!fs::exists(english)) {
      fs::create_directory(english);
      fs::create_symlink(fs::path(VELM_REB_RESOURCES) / "GWX_REBRes.so", english / "GWX_REBRes.so");
    }
    return script("APPLOAD grdxuiland\nAPPLOAD GWX_REB\n" + lines + "QUIT\n",
                  "--search-path '" + english.string() + "'");
  }
  std::string contents(const char* name) const { return velm::testing::fileContents(folder / name); }

  velm::testing::ScratchFolder m_scratch;
  const fs::path& folder = m_scratch.path();
};

}  // namespace reb::testing
