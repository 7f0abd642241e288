// pwhost as a program in a scratch folder: a script in, the transcript and the exit
// status out.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/scratch_folder.h"

namespace reb::testing {

namespace fs = std::filesystem;

struct HostRun {
  int status = -1;
  std::string transcript;
  std::string errors;
  bool says(const std::string& text) const { return transcript.find(text) != std::string::npos; }
};

class RebInPwhost : public ::testing::Test {
 protected:
  HostRun script(const std::string& lines, const std::string& options) const {
    std::ofstream(folder / "s.scr") << lines;
    const std::string command = "cd '" + folder.string() + "' && TMPDIR='" + folder.string() + "' '" +
                                std::string(VELM_BIN_DIR) + "/pwhost' " + options + " s.scr < /dev/null 2> stderr.txt";
    HostRun result;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return result;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) result.transcript.append(buffer, n);
    const int raw = pclose(out);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.errors = velm::testing::fileContents(folder / "stderr.txt");
    return result;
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
