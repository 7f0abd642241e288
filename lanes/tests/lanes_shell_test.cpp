// GWX_Lanes as pwhost loads it: its command group, the country choice, the unload.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>

#include "testing/scratch_folder.h"

using velm::testing::HostRun;
using velm::testing::runPwhost;

namespace {

// Each test gets a scratch folder of its own that holds a copy of the settings file, so a test may
// change that file without touching the one in the support folder or the one of another test.
class LanesInPwhost : public testing::Test {
 protected:
  void SetUp() override {
    // GWX_COUNTRY stores its choice in this file, and the checks read it back from the scratch
    // folder, so it has to be there before pwhost starts.
    std::filesystem::copy_file(std::string(VELM_SUPPORT) + "/GWX_VELM_Einstellungen.xml",
                               folder.path("GWX_VELM_Einstellungen.xml"));
  }
  HostRun run(const std::string& script) {
    // The scratch folder is named ahead of the support folder, because both hold a
    // GWX_VELM_Einstellungen.xml and the copy is the one the tests inspect.
    return runPwhost(folder, script,
                     "--search-path '" + folder.path().string() + "' --search-path '" + std::string(VELM_SUPPORT) +
                         "' --load GWX_Lanes");
  }
  velm::testing::ScratchFolder folder;
};

TEST_F(LanesInPwhost, RegistersItsCommandsAndRemovesTheGroupOnUnload) {
  const HostRun r = run("COMMANDS GWX_\nAPPUNLOAD GWX_Lanes\nCOMMANDS GWX_\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("GWX_ GWX_LANES, flags 3\nGWX_ GWX_COUNTRY, flags 3\nGWX_ GWX_EXTENSIONVER, flags 3\n"
                     "GWX_ GWX_LANESTEST, flags 3\n"))
      << r.transcript;
  EXPECT_TRUE(r.says("0 command(s) in the group GWX_.\n")) << r.transcript;
}

TEST_F(LanesInPwhost, TheCountryChosenIsStoredAndPreselectedNextTime) {
  const HostRun r = run(
      "GWX_COUNTRY\ndlg select IDC_COUNTRY Österreich\ndlg click IDOK\n"
      "GWX_COUNTRY\ndlg click IDCANCEL\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("217 drop-down list \"Österreich\" of [Deutschland | Österreich | Schweiz]\n  1 button \"OK\""))
      << r.transcript;
  // The list shows the country's name, but the file keeps its code: Österreich is stored as A. The
  // second GWX_COUNTRY ends with cancel and leaves that value in place.
  EXPECT_NE(folder.contents("GWX_VELM_Einstellungen.xml").find("  <Standard>A</Standard>\r\n"), std::string::npos);
}

TEST_F(LanesInPwhost, AHandWrittenCountryIsKeptOnCancel) {
  // POL is not one of the three countries offered, so the list falls back to Deutschland. That
  // preselection must not reach the file unless OK is pressed.
  folder.write("GWX_VELM_Einstellungen.xml", "<GWX_VELM>\r\n  <Standard>POL</Standard>\r\n</GWX_VELM>\r\n");
  const HostRun r = run("GWX_COUNTRY\ndlg click IDCANCEL\n");
  EXPECT_TRUE(r.says("217 drop-down list \"Deutschland\"")) << r.transcript;
  EXPECT_NE(folder.contents("GWX_VELM_Einstellungen.xml").find("<Standard>POL</Standard>"), std::string::npos);
}

TEST(LanesExports, TheReactorSwitchTakesPositiveNumbersAsOnAndTheLaneWidthIsZero) {
  void* module = dlopen((std::string(VELM_BIN_DIR) + "/GWX_Lanes.pwx").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto enable = reinterpret_cast<int (*)(int)>(dlsym(module, "enableLanesReactor"));
  auto width = reinterpret_cast<double (*)()>(dlsym(module, "getLaneWidth"));
  ASSERT_NE(enable, nullptr);
  ASSERT_NE(width, nullptr);
  // A count above zero switches on and gives 1; zero and negative numbers switch off and give 0,
  // so -5 is not taken as true the way a plain C condition would.
  const struct {
    int on;
    int result;
  } cases[] = {{0, 0}, {-5, 0}, {3, 1}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.on);
    EXPECT_EQ(enable(c.on), c.result);
  }
  EXPECT_EQ(width(), 0.0);
  EXPECT_NE(dlsym(module, "getLanes"), nullptr);
  EXPECT_NE(dlsym(module, "addLanesReactor"), nullptr);
  // The function pointers taken above point into the module, so no call through them may follow
  // this line.
  dlclose(module);
}

}  // namespace
