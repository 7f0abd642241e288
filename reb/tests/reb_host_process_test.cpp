// pwhost as a program with GWX_REB: loading it by name, its commands, its unload.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct HostRun {
  int status = -1;
  std::string transcript;
  std::string errors;
  bool says(const std::string& text) const { return transcript.find(text) != std::string::npos; }
};

class RebInPwhost : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "reb-pwhost-XXXXXX").string();
    folder = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(folder); }

  HostRun script(const std::string& lines, const std::string& options) const {
    std::ofstream(folder / "s.scr") << lines;
    const std::string command = "cd '" + folder.string() + "' && '" + std::string(VELM_BIN_DIR) + "/pwhost' " +
                                options + " s.scr < /dev/null 2> stderr.txt";
    HostRun result;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return result;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) result.transcript.append(buffer, n);
    const int raw = pclose(out);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ostringstream errors;
    errors << std::ifstream(folder / "stderr.txt").rdbuf();
    result.errors = errors.str();
    return result;
  }

  fs::path folder;
};

}  // namespace

TEST_F(RebInPwhost, LoadsFromTheSearchPathListsItsCommandsAndLeavesTheSharedGroupToOthers) {
  const HostRun r =
      script("COMMANDS ZARN_\nAPPUNLOAD GWX_REB\nCOMMANDS ZARN_\nQUIT\n",
             "--search-path '" + std::string(VELM_REB_RESOURCES) + "' --load reb_zarn_neighbour --load GWX_REB");
  EXPECT_EQ(r.status, 0) << r.errors << r.transcript;
  // Loading prints nothing but the host's own lines.
  EXPECT_EQ(
      r.transcript.rfind("\"reb_zarn_neighbour.pwx\" loaded.\n\"GWX_REB.pwx\" loaded.\nCommand: COMMANDS ZARN_\n", 0),
      0u)
      << r.transcript;
  EXPECT_FALSE(r.says("Message box")) << r.transcript;
  EXPECT_TRUE(r.says("\"GWX_REB.pwx\" unloaded.\n")) << r.transcript;
  // The other module's command of the group survives GWX_REB's unload.
  EXPECT_TRUE(
      r.says("Command: COMMANDS ZARN_\nZARN_ TESTZARNNEIGHBOUR, flags 3\n1 command(s) in the group ZARN_.\n"
             "Command: QUIT\n"))
      << r.transcript;
}

TEST_F(RebInPwhost, WithoutItsResourceLibrariesItSaysSoOnceAndStaysLoaded) {
  const HostRun r = script("msg ok\nCOMMANDS ZARN_\n", "--load GWX_REB");
  EXPECT_EQ(r.status, 0) << r.errors << r.transcript;
  EXPECT_TRUE(r.says("Message box (error): Could not load resource dll file: GWX_REBRes.dll\n")) << r.transcript;
  EXPECT_TRUE(r.says("\"GWX_REB.pwx\" loaded.\n"));
}
