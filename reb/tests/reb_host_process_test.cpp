// pwhost as a program with GWX_REB: loading it by name, its commands, its unload.
#include "reb/tests/pwhost_run.h"

using reb::testing::HostRun;
using reb::testing::RebInPwhost;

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
