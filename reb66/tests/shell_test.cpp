// GWX_REB66 as pwhost loads it: its command group, its message file, its unload.
#include <gtest/gtest.h>

#include "testing/scratch_folder.h"

using velm::testing::HostRun;
using velm::testing::runPwhost;

namespace {

// GoogleTest builds a new fixture object for each test, so the two runs do not share a folder
// object.
class Reb66InPwhost : public testing::Test {
 protected:
  velm::testing::ScratchFolder folder;
};

}  // namespace

TEST_F(Reb66InPwhost, RegistersTwoApplicationCommandsAndRemovesThemOnUnload) {
  // The same group is listed before and after the unload, so the count going from 2 to 0 shows
  // that the unload itself removed the commands.
  const HostRun r = runPwhost(folder, "COMMANDS ZARNGWX_REB66\nAPPUNLOAD GWX_REB66\nCOMMANDS ZARNGWX_REB66\n",
                            "--search-path '" + std::string(VELM_SUPPORT) + "' --load GWX_REB66");
  EXPECT_EQ(r.status, 0) << r.transcript;
  // With the search path given, loading must not raise the box that the next test expects.
  EXPECT_FALSE(r.says("Message box")) << r.transcript;
  EXPECT_TRUE(r.says("ZARNGWX_REB66 GWX_REB066EXPORT, flags 2097153\nZARNGWX_REB66 GWX_REB066IMPORT, flags 2097153\n"
                     "2 command(s) in the group ZARNGWX_REB66.\n"))
      << r.transcript;
  EXPECT_TRUE(r.says("\"GWX_REB66.pwx\" unloaded.\n")) << r.transcript;
  EXPECT_TRUE(r.says("0 command(s) in the group ZARNGWX_REB66.\n")) << r.transcript;
}

TEST_F(Reb66InPwhost, WithoutItsMessageFileItSaysSoAndWorksWithTheBuiltInTexts) {
  // No search path is passed here, which is what makes the message file impossible to find. The
  // script answers that box first, then starts the import and cancels its dialog.
  const HostRun r = runPwhost(folder, "msg ok\nGWX_REB066IMPORT\ncancel\n", "--load grdxuiland --load GWX_REB66");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("Message box (error): Can't find file: GWX_REB_OKSTRA_MSG.txt\n")) << r.transcript;
  // The import's dialog still opens, its captions empty as the built-in texts have none.
  EXPECT_TRUE(r.says("Dialog 102 \"\"\n  1 button \"OK\" [default]\n  2 button \"Cancel\"\n")) << r.transcript;
}
