// GWX_REB66 as pwhost loads it: its command group, its message file, its unload.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct HostRun {
  int status = -1;
  std::string transcript;
  bool says(const std::string& text) const { return transcript.find(text) != std::string::npos; }
};

HostRun runHost(const fs::path& folder, const std::string& script, const std::string& options) {
  std::ofstream(folder / "s.scr") << script;
  const std::string command = "cd '" + folder.string() + "' && '" + std::string(VELM_BIN_DIR) + "/pwhost' " + options +
                              " s.scr < /dev/null 2>&1";
  HostRun r;
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return r;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) r.transcript.append(buffer, n);
  const int raw = pclose(out);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

class Reb66InPwhost : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "reb66-host-XXXXXX").string();
    folder = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

}  // namespace

TEST_F(Reb66InPwhost, RegistersTwoApplicationCommandsAndRemovesThemOnUnload) {
  const HostRun r = runHost(folder, "COMMANDS ZARNGWX_REB66\nAPPUNLOAD GWX_REB66\nCOMMANDS ZARNGWX_REB66\n",
                            "--search-path '" + std::string(VELM_SUPPORT) + "' --load GWX_REB66");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_FALSE(r.says("Message box")) << r.transcript;
  EXPECT_TRUE(r.says("ZARNGWX_REB66 GWX_REB066EXPORT, flags 2097153\nZARNGWX_REB66 GWX_REB066IMPORT, flags 2097153\n"
                     "2 command(s) in the group ZARNGWX_REB66.\n"))
      << r.transcript;
  EXPECT_TRUE(r.says("\"GWX_REB66.pwx\" unloaded.\n")) << r.transcript;
  EXPECT_TRUE(r.says("0 command(s) in the group ZARNGWX_REB66.\n")) << r.transcript;
}

TEST_F(Reb66InPwhost, WithoutItsMessageFileItSaysSoAndWorksWithTheBuiltInTexts) {
  const HostRun r = runHost(folder, "msg ok\nGWX_REB066IMPORT\ncancel\n", "--load grdxuiland --load GWX_REB66");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("Message box (error): Can't find file: GWX_REB_OKSTRA_MSG.txt\n")) << r.transcript;
  // The import's dialog still opens, its captions empty as the built-in texts have none.
  EXPECT_TRUE(r.says("Dialog 102 \"\"\n  1 button \"OK\" [default]\n  2 button \"Cancel\"\n")) << r.transcript;
}
