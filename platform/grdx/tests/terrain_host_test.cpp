// The land module in the host program: its commands come and go with it.
#include "grdx/tests/terrain_fixture.h"
#include "grdx/terrain_commands.h"
#include "pwsdk/editor.h"

using namespace grdx;
using namespace grdx::testing;

class TerrainInHost : public TerrainDrawing {};

TEST_F(TerrainInHost, TheLandModuleBringsItsCommandsAndTakesThemAway) {
  PwEdCommandStack* stack = pwedCommandStack();
  // A null lookup means the command is not registered, and both names are checked even if the
  // first fails.
  for (const wchar_t* name : {L"IMPORTLANDXML", L"TINVOLUME"}) EXPECT_NE(stack->lookupGlobalCmd(name), nullptr) << name;
  disconnect();
  // The test stops here if unloading fails, since the lookups below would say nothing about a
  // module that is still loaded.
  ASSERT_TRUE(unloadLandModule());
  for (const wchar_t* name : {L"IMPORTLANDXML", L"TINVOLUME"}) EXPECT_EQ(stack->lookupGlobalCmd(name), nullptr) << name;
  ASSERT_TRUE(loadLandModule());
  connect();
  EXPECT_NE(stack->lookupGlobalCmd(L"TINVOLUME"), nullptr);
}
